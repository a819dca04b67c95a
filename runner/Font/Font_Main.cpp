#include "Font/Font_Main.h"

#include <cstdio>
#include <string>

#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

#include "Script/AssetTable_Load.h"

namespace {

// Fonts added at run time grow the table five slots at a time.
constexpr int32_t FONT_GROWTH = 5;
constexpr size_t CODE_PAGE_SIZE = 512;

AssetTable<CFontLF> g_fonts{"Files/Font/Font_Main", FONT_GROWTH};
// Inside the loaded container.
const uint8_t* g_codePage = nullptr;

}  // namespace

void Font_Init() {
    g_fonts.Clear();
    g_codePage = nullptr;
}

bool Font_Load(const IFF_ChunkContext& chunk) {
    Font_Init();
    IFF_Reader list;
    if (chunk.size < CODE_PAGE_SIZE || !chunk.Chunk().Sub(0, chunk.size - CODE_PAGE_SIZE, &list))
        return IFF_Fail(chunk.tag, "the code-page table is cut off");
    if (!AssetTable_LoadNamed(g_fonts, chunk, list, "font")) return false;
    IFF_Reader form = chunk.Form();
    for (int32_t i = 0; i < g_fonts.Count(); ++i) {
        CFontLF* font = g_fonts.Get(i);
        if (!font) continue;
        uint32_t record = 0;
        list.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        const char* fault = nullptr;
        if (!font->LoadFromChunk(form, record, &fault)) {
            g_fonts.Clear();
            return IFF_Fail(chunk.tag, "font %d: %s", int(i), fault);
        }
    }
    g_codePage = chunk.Data() + chunk.size - CODE_PAGE_SIZE;
    return true;
}

int32_t Font_Count() { return g_fonts.Count(); }
bool Font_Exists(int32_t index) { return g_fonts.Exists(index); }
CFontLF* Font_Get(int32_t index) { return g_fonts.Get(index); }
const char* Font_GetName(int32_t index) { return g_fonts.GetName(index); }
int32_t Font_Find(const char* name) { return g_fonts.FindFirst(name); }

bool Font_Delete(int32_t index) { return g_fonts.Delete(index); }

int32_t Font_CodePage(int32_t byte) {
    if (!g_codePage || byte < 0 || byte > 255) return -1;
    return g_codePage[2 * byte] | g_codePage[2 * byte + 1] << 8;
}

void Font_Free() {
    g_fonts.Clear();
    g_codePage = nullptr;
}

namespace {

void AppendUtf8(std::string& text, uint32_t code) {
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xF0 | ((code >> 18) & 0x07));
        text += char(0x80 | ((code >> 12) & 0x3F));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

// One character per frame of the sprite, from `first` on.
std::string SpriteCharacters(int32_t sprite, int32_t first, bool throughCodePage) {
    std::string text;
    const CSprite* source = Sprite_Get(sprite);
    const int32_t count = source ? source->GetFrameCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        int64_t code = int64_t(first) + i;
        if (throughCodePage) {
            const int32_t mapped = Font_CodePage(int32_t(code));
            if (mapped >= 0) code = mapped;
        }
        if (code <= 0 || code > 0x10FFFF) code = '?';
        AppendUtf8(text, uint32_t(code));
    }
    return text;
}

CFontLF* NewFileFont(const char* fileName, int32_t size, bool bold, bool italic, int32_t first, int32_t last) {
    auto* font = new CFontLF();
    font->CreateFromFile(fileName, size, bold, italic, first, last);
    return font;
}

CFontLF* NewSpriteFont(int32_t sprite, const char* characters, bool proportional, int32_t separation) {
    auto* font = new CFontLF();
    font->CreateFromSprite(sprite, characters ? characters : "", proportional, separation);
    return font;
}

bool ReplaceFont(int32_t index, CFontLF* font) {
    if (index < 0 || index >= g_fonts.Count()) {
        delete font;
        return false;
    }
    char name[64];
    const char* kept = g_fonts.NameOf(index);
    if (kept)
        std::snprintf(name, sizeof name, "%s", kept);
    else
        std::snprintf(name, sizeof name, "__newfont%d", index);
    // The old font goes only once the new one is built.
    std::string keptName = kept ? std::string(kept) : std::string(name);
    g_fonts.Delete(index);
    g_fonts.Fill(index, font, keptName.c_str());
    return true;
}

}  // namespace

int32_t Font_Add(const char* fileName, int32_t size, bool bold, bool italic, int32_t first, int32_t last) {
    return g_fonts.Append(NewFileFont(fileName, size, bold, italic, first, last), "__newfont");
}

int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    const std::string text = SpriteCharacters(sprite, first, true);
    return g_fonts.Append(NewSpriteFont(sprite, text.c_str(), proportional, separation), "__newfont");
}

int32_t Font_AddSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation) {
    return g_fonts.Append(NewSpriteFont(sprite, characters, proportional, separation), "__newfont");
}

bool Font_Replace(int32_t index, const char* fileName, int32_t size, bool bold, bool italic, int32_t first,
                  int32_t last) {
    if (index < 0 || index >= g_fonts.Count()) return false;
    return ReplaceFont(index, NewFileFont(fileName, size, bold, italic, first, last));
}

bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    if (index < 0 || index >= g_fonts.Count()) return false;
    const std::string text = SpriteCharacters(sprite, first, false);
    return ReplaceFont(index, NewSpriteFont(sprite, text.c_str(), proportional, separation));
}

bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation) {
    if (index < 0 || index >= g_fonts.Count()) return false;
    return ReplaceFont(index, NewSpriteFont(sprite, characters, proportional, separation));
}
