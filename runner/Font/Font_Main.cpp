#include "Font/Font_Main.h"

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
