#include "Graphics/Graphics_Text.h"

#include <cmath>
#include <cstring>

#include "Debug/Debug_Overlay.h"
#include "Font/Font_Builtin.h"
#include "Font/Font_Main.h"
#include "Function/UTF8.h"
#include "Graphics/Graphics_Colour.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Graphics/Graphics_Text";
constexpr float PI_SINGLE = 3.1415927f;

int32_t g_font = -1;
int32_t g_halign = TEXT_ALIGN_LEFT;
int32_t g_valign = TEXT_ALIGN_TOP;
CFontLF* g_builtin = nullptr;

void AddLine(TStringList* lines, int32_t start) {
    if (lines->count == lines->startCapacity) {
        lines->startCapacity = lines->startCapacity ? lines->startCapacity * 2 : 8;
        lines->starts = static_cast<int32_t*>(
            MM_REALLOC(lines->starts, sizeof(int32_t) * size_t(lines->startCapacity), TAG));
    }
    lines->starts[lines->count++] = start;
}

// Room for one more character: a cut word gains a space.
void InsertSpace(TStringList* lines, int32_t at) {
    if (lines->length + 1 >= lines->capacity) {
        lines->capacity = lines->capacity * 2 + 2;
        lines->text = static_cast<char16_t*>(
            MM_REALLOC(lines->text, sizeof(char16_t) * size_t(lines->capacity), TAG));
    }
    std::memmove(lines->text + at + 1, lines->text + at, sizeof(char16_t) * size_t(lines->length - at + 1));
    lines->text[at] = u' ';
    ++lines->length;
}

void SplitUnwrapped(TStringList* lines) {
    char16_t* text = lines->text;
    int32_t start = 0;
    for (int32_t i = 0;; ++i) {
        char16_t c = text[i];
        if (c == 0) {
            AddLine(lines, start);
            return;
        }
        if (c != u'\r' && c != u'\n') continue;
        text[i] = 0;
        AddLine(lines, start);
        char16_t pair = c == u'\r' ? u'\n' : u'\r';
        if (text[i + 1] == pair) text[++i] = 0;
        start = i + 1;
    }
}

void SplitWrapped(TStringList* lines, CFontLF* font, int32_t wrap) {
    int32_t start = 0;
    while (start < lines->length) {
        char16_t* text = lines->text;
        int32_t i = start;
        while (i < lines->length && text[i] == u' ') ++i;
        int32_t sum = 0;
        int32_t at = i;
        while (at < lines->length && text[at] != u'\r') {
            sum += font->GlyphAdvance(text[at]);
            ++at;
            if (sum >= wrap) break;
        }
        if (sum > wrap) --at;
        if (at >= lines->length) {
            AddLine(lines, start);
            return;
        }
        if (text[at] == u'\r') {
            text[at] = 0;
            AddLine(lines, start);
            start = at + 1;
            continue;
        }
        if (at == start) return;
        if (text[at] != u' ') {
            int32_t back = at;
            while (back > start && text[back - 1] != u' ') --back;
            if (back > start) {
                at = back - 1;
            } else {
                InsertSpace(lines, at);
                text = lines->text;
            }
        }
        int32_t end = at;
        while (end > start && text[end - 1] == u' ') --end;
        text[end] = 0;
        text[at] = 0;
        if (end > start) AddLine(lines, start);
        start = at + 1;
    }
}

struct TextLayout {
    CFontLF* font;
    TStringList lines;
    int32_t separation;
};

void Layout(TextLayout& layout, const char* text, int32_t separation, int32_t wrapWidth) {
    layout.font = GR_Text_Font();
    GR_Text_SplitLines(text, wrapWidth, &layout.lines);
    layout.separation = separation < 0 ? layout.font->GetHeight() : separation;
}

int32_t HorizontalShift(int32_t width) {
    if (g_halign == TEXT_ALIGN_CENTRE) return -(width / 2);
    if (g_halign == TEXT_ALIGN_RIGHT) return -width;
    return 0;
}

// Every text draw call shows as one "Text" timing bar.
struct TextTimeBar {
    TextTimeBar() { DebugTimeBar_Begin(TIMEBAR_TEXT, "Text"); }
    ~TextTimeBar() { DebugTimeBar_End(); }
    TextTimeBar(const TextTimeBar&) = delete;
    TextTimeBar& operator=(const TextTimeBar&) = delete;
};

// Lines of one font's draw call, each at (x, y) moved along the line
// direction by its alignment shift; `line` draws one.
template <class DrawOne>
void DrawLines(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, DrawOne line) {
    TextTimeBar bar;
    TextLayout layout;
    Layout(layout, text, separation, wrapWidth);
    int32_t count = layout.lines.count;
    if (g_valign == TEXT_ALIGN_MIDDLE) y -= float(layout.separation * count / 2);
    if (g_valign == TEXT_ALIGN_BOTTOM) y -= float(layout.separation * count);
    for (int32_t i = 0; i < count; ++i) {
        const char16_t* l = layout.lines.Line(i);
        if (*l) line(layout.font, x + float(HorizontalShift(layout.font->LineWidth(l))), y, l);
        y += float(layout.separation);
    }
}

template <class DrawOne>
void DrawLinesTransformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, float xscale,
                          float yscale, float angle, DrawOne line) {
    TextTimeBar bar;
    TextLayout layout;
    Layout(layout, text, separation, wrapWidth);
    float a = angle * PI_SINGLE / 180.0f;
    float cosine = std::cos(a), sine = std::sin(a);
    float stepX = sine * yscale * float(layout.separation);
    float stepY = cosine * yscale * float(layout.separation);
    int32_t count = layout.lines.count;
    if (g_valign == TEXT_ALIGN_MIDDLE) {
        x -= stepX * float(count) * 0.5f;
        y -= stepY * float(count) * 0.5f;
    } else if (g_valign == TEXT_ALIGN_BOTTOM) {
        x -= stepX * float(count);
        y -= stepY * float(count);
    }
    for (int32_t i = 0; i < count; ++i) {
        const char16_t* l = layout.lines.Line(i);
        if (*l) {
            float width = float(layout.font->LineWidth(l));
            float shift = g_halign == TEXT_ALIGN_CENTRE ? -width * xscale * 0.5f
                          : g_halign == TEXT_ALIGN_RIGHT ? -width * xscale
                                                         : 0.0f;
            line(layout.font, x + shift * cosine, y - shift * sine, l);
        }
        x += stepX;
        y += stepY;
    }
}

}  // namespace

TStringList::~TStringList() {
    MemoryManager_Free(text);
    MemoryManager_Free(starts);
}

void GR_Text_SetFont(int32_t font) {
    if (Font_Exists(font)) {
        g_font = font;
        return;
    }
    if (!g_builtin) g_builtin = Font_CreateBuiltin();
    g_font = -1;
}

int32_t GR_Text_GetFont() { return g_font; }

void GR_Text_SetHAlign(int32_t align) { g_halign = align >= 0 && align <= 2 ? align : TEXT_ALIGN_LEFT; }
void GR_Text_SetVAlign(int32_t align) { g_valign = align >= 0 && align <= 2 ? align : TEXT_ALIGN_TOP; }
int32_t GR_Text_GetHAlign() { return g_halign; }
int32_t GR_Text_GetVAlign() { return g_valign; }

CFontLF* GR_Text_Font() {
    if (CFontLF* font = Font_Get(g_font)) return font;
    if (!g_builtin) g_builtin = Font_CreateBuiltin();
    return g_builtin;
}

void GR_Text_SplitLines(const char* text, int32_t wrapWidth, TStringList* lines) {
    if (!text || !*text) return;
    int32_t n = UTF8_Length(text);
    lines->capacity = n + 1;
    lines->text = static_cast<char16_t*>(MM_ALLOC(sizeof(char16_t) * size_t(lines->capacity), TAG));
    const char* cursor = text;
    for (int32_t i = 0; i < n; ++i) lines->text[i] = char16_t(UTF8_DecodeChar(&cursor));
    lines->text[n] = 0;
    lines->length = n;
    if (wrapWidth < 0)
        SplitUnwrapped(lines);
    else
        SplitWrapped(lines, GR_Text_Font(), wrapWidth);
}

int32_t GR_Text_Width(const char* text, int32_t wrapWidth) {
    TextLayout layout;
    Layout(layout, text, -1, wrapWidth);
    int32_t widest = 0;
    for (int32_t i = 0; i < layout.lines.count; ++i) {
        int32_t width = layout.font->LineWidth(layout.lines.Line(i));
        if (width > widest) widest = width;
    }
    return widest;
}

int32_t GR_Text_Height(const char* text, int32_t separation, int32_t wrapWidth) {
    TextLayout layout;
    Layout(layout, text, separation, wrapWidth);
    if (layout.lines.count == 0) return 0;
    return layout.font->GetHeight() + layout.separation * (layout.lines.count - 1);
}

void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t wrapWidth) {
    uint32_t colour = GR_Draw_Get_Colour() & 0xFFFFFFu;
    float alpha = GR_Draw_Get_Alpha();
    DrawLines(x, y, text, separation, wrapWidth, [&](CFontLF* font, float lx, float ly, const char16_t* line) {
        font->DrawLine(lx, ly, line, colour, alpha);
    });
}

void GR_Text_Draw_Colour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, uint32_t c1,
                         uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    DrawLines(x, y, text, separation, wrapWidth, [&](CFontLF* font, float lx, float ly, const char16_t* line) {
        font->DrawLineColour(lx, ly, line, c1, c2, c3, c4, alpha);
    });
}

void GR_Text_Draw_Transformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                              float xscale, float yscale, float angle) {
    uint32_t colour = GR_Draw_Get_Colour() & 0xFFFFFFu;
    float alpha = GR_Draw_Get_Alpha();
    DrawLinesTransformed(x, y, text, separation, wrapWidth, xscale, yscale, angle,
                         [&](CFontLF* font, float lx, float ly, const char16_t* line) {
                             font->DrawLineTransformed(lx, ly, line, xscale, yscale, angle, colour, alpha);
                         });
}

void GR_Text_Draw_Transformed_Colour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                                     float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                     uint32_t c3, uint32_t c4, float alpha) {
    DrawLinesTransformed(x, y, text, separation, wrapWidth, xscale, yscale, angle,
                         [&](CFontLF* font, float lx, float ly, const char16_t* line) {
                             font->DrawLineTransformedColour(lx, ly, line, xscale, yscale, angle, c1, c2, c3, c4,
                                                             alpha);
                         });
}

void GR_Text_Reset() {
    g_font = -1;
    g_halign = TEXT_ALIGN_LEFT;
    g_valign = TEXT_ALIGN_TOP;
    GR_Draw_ResetColour();
}

void GR_Text_Free() {
    delete g_builtin;
    g_builtin = nullptr;
    GR_Text_Reset();
}
