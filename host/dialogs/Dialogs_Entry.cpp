#include "host/dialogs/Dialogs_Entry.h"

#include <SDL.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

namespace dialogs::entry {
namespace {

// The plain face of the font package the project depends on.
constexpr const char* FACE_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int TEXT_PIXELS = 12;

constexpr Uint32 BACKGROUND = 0xF0F0F0, TEXT = 0x000000, FIELD = 0xFFFFFF, BORDER = 0x7A7A7A,
                 BUTTON = 0xE1E1E1, DEFAULT_BORDER = 0x0078D7;
// Room between a field's or button's border and its text.
constexpr int INSET = 4;

// Dialog units of the desktop's 8-point dialog font to pixels.
Rect Units(int x, int y, int w, int h) { return {x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8}; }

Uint32 Map(SDL_Surface* surface, Uint32 rgb) {
    return SDL_MapRGB(surface->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
}

void Fill(SDL_Surface* surface, const Rect& r, Uint32 rgb) {
    const SDL_Rect area{r.x, r.y, r.w, r.h};
    SDL_FillRect(surface, &area, Map(surface, rgb));
}

void Frame(SDL_Surface* surface, const Rect& r, Uint32 rgb) {
    Fill(surface, {r.x, r.y, r.w, 1}, rgb);
    Fill(surface, {r.x, r.y + r.h - 1, r.w, 1}, rgb);
    Fill(surface, {r.x, r.y, 1, r.h}, rgb);
    Fill(surface, {r.x + r.w - 1, r.y, 1, r.h}, rgb);
}

// The next code point of the UTF-8 text at *at, which moves past it; a
// malformed byte reads as itself.
uint32_t NextCodePoint(const std::string& text, size_t* at) {
    const unsigned char lead = static_cast<unsigned char>(text[(*at)++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t cp = more == 3 ? lead & 0x07u : more == 2 ? lead & 0x0Fu : more == 1 ? lead & 0x1Fu : lead;
    while (more-- > 0 && *at < text.size() && (static_cast<unsigned char>(text[*at]) & 0xC0) == 0x80)
        cp = cp << 6 | (static_cast<unsigned char>(text[(*at)++]) & 0x3Fu);
    return cp;
}

std::string Stars(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return std::string(n, '*');
}

Rect Inner(const Rect& r) { return {r.x + INSET, r.y + 1, r.w - 2 * INSET, r.h - 2}; }

int LineTop(const Rect& r) { return r.y + (r.h - TEXT_PIXELS) / 2 - 1; }

void DrawButton(SDL_Surface* surface, Font& font, const Rect& r, const char* label, bool isDefault) {
    Fill(surface, r, BUTTON);
    Frame(surface, r, isDefault ? DEFAULT_BORDER : BORDER);
    font.Draw(surface, r.x + (r.w - font.Width(label)) / 2, LineTop(r), label, TEXT, r);
}

void DrawField(SDL_Surface* surface, Font& font, const Rect& r, const std::string& shown, bool focused) {
    Fill(surface, r, FIELD);
    Frame(surface, r, focused ? DEFAULT_BORDER : BORDER);
    const Rect inner = Inner(r);
    const int width = font.Width(shown);
    // A text wider than the field shows its end, where the caret is.
    const int x = width < inner.w ? inner.x : inner.x + inner.w - 1 - width;
    font.Draw(surface, x, LineTop(r), shown, TEXT, inner);
    if (focused) Fill(surface, {x + width, r.y + 4, 1, r.h - 8}, TEXT);
}

}  // namespace

Layout LayoutFor(Kind kind) {
    Layout layout;
    if (kind == Kind::Login) {
        layout.width = 296;
        layout.height = 133;
        layout.labels[0] = Units(14, 20, 38, 12);
        layout.labels[1] = Units(15, 39, 38, 12);
        layout.fields[0] = Units(55, 20, 124, 14);
        layout.fields[1] = Units(55, 38, 123, 14);
        layout.ok = Units(7, 61, 50, 14);
        layout.cancel = Units(140, 61, 50, 14);
        return layout;
    }
    layout.width = 479;
    layout.height = 120;
    layout.prompt = Units(17, 16, 248, 8);
    layout.fields[0] = Units(17, 27, 282, 14);
    layout.ok = Units(205, 53, 50, 14);
    layout.cancel = Units(262, 53, 50, 14);
    return layout;
}

Hit HitTest(const Layout& layout, int x, int y) {
    if (layout.fields[0].Contains(x, y)) return Hit::FirstField;
    if (layout.fields[1].Contains(x, y)) return Hit::SecondField;
    if (layout.ok.Contains(x, y)) return Hit::Ok;
    if (layout.cancel.Contains(x, y)) return Hit::Cancel;
    return Hit::None;
}

std::string PromptOf(const Request& request) {
    if (request.kind != Kind::OpenFile && request.kind != Kind::SaveFile) return request.text;
    std::string what = request.text.empty() ? (request.kind == Kind::OpenFile ? "Open" : "Save as") : request.text;
    return request.filter.empty() ? what : what + " [" + request.filter + "]";
}

Font::Font() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, FACE_PATH, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, TEXT_PIXELS) != 0) {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return;
    }
    m_library = library;
    m_face = face;
}

Font::~Font() {
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

int Font::Width(const std::string& text) {
    if (!m_face) return 0;
    auto face = static_cast<FT_Face>(m_face);
    int width = 0;
    for (size_t at = 0; at < text.size();)
        if (FT_Load_Char(face, NextCodePoint(text, &at), FT_LOAD_DEFAULT) == 0) width += int(face->glyph->advance.x >> 6);
    return width;
}

void Font::Draw(SDL_Surface* surface, int x, int top, const std::string& text, uint32_t rgb, const Rect& clip) {
    if (!m_face || surface->format->BytesPerPixel != 4) return;
    auto face = static_cast<FT_Face>(m_face);
    const int baseline = top + int(face->size->metrics.ascender >> 6);
    const Uint8 ink[3] = {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb)};
    SDL_LockSurface(surface);
    for (size_t at = 0; at < text.size();) {
        if (FT_Load_Char(face, NextCodePoint(text, &at), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int py = baseline - glyph->bitmap_top + int(row);
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int px = x + glyph->bitmap_left + int(column);
                const unsigned coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + column];
                if (!coverage || !clip.Contains(px, py) || px >= surface->w || py >= surface->h || px < 0 || py < 0)
                    continue;
                auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + py * surface->pitch) + px;
                Uint8 old[3];
                SDL_GetRGB(*pixel, surface->format, &old[0], &old[1], &old[2]);
                Uint8 mixed[3];
                for (int c = 0; c < 3; ++c) mixed[c] = Uint8((old[c] * (255 - coverage) + ink[c] * coverage) / 255);
                *pixel = SDL_MapRGB(surface->format, mixed[0], mixed[1], mixed[2]);
            }
        }
        x += int(glyph->advance.x >> 6);
    }
    SDL_UnlockSurface(surface);
}

void Draw(SDL_Surface* surface, Font& font, const Layout& layout, const Request& request, const std::string fields[2],
          int focus) {
    Fill(surface, {0, 0, surface->w, surface->h}, BACKGROUND);
    const bool login = request.kind == Kind::Login;
    if (layout.prompt.w > 0) {
        // Each line of the prompt below the last, as far as its label reaches.
        const std::string prompt = PromptOf(request);
        int top = layout.prompt.y;
        size_t start = 0;
        const Rect clip = {layout.prompt.x, layout.prompt.y, layout.prompt.w, layout.fields[0].y - layout.prompt.y};
        while (start <= prompt.size()) {
            size_t end = prompt.find_first_of("\r\n", start);
            if (end == std::string::npos) end = prompt.size();
            font.Draw(surface, layout.prompt.x, top, prompt.substr(start, end - start), TEXT, clip);
            top += TEXT_PIXELS + 2;
            start = end + 1;
        }
    }
    const char* labels[2] = {"Username", "Password"};
    for (int i = 0; i < 2; ++i) {
        // A label may run on up to its field.
        const Rect& label = layout.labels[i];
        if (label.w > 0)
            font.Draw(surface, label.x, LineTop(label), labels[i], TEXT, {label.x, label.y, layout.fields[i].x - label.x, label.h});
        if (layout.fields[i].w > 0)
            DrawField(surface, font, layout.fields[i], login && i == 1 ? Stars(fields[i]) : fields[i], focus == i);
    }
    DrawButton(surface, font, layout.ok, "OK", true);
    DrawButton(surface, font, layout.cancel, "Cancel", false);
}

}  // namespace dialogs::entry
