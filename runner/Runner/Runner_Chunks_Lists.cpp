// The list chunks this loader reads itself: languages (LANG), strings
// (STRG), global initialisation code (GLOB), texture-page entries (TPAG)
// and texture pages (TXTR).
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"

LanguageTable g_Languages = {0, 0, nullptr, nullptr, -1};

namespace {

constexpr const char* TAG_LANGUAGE = "Files/Runner/Runner_Language";
constexpr const char* TAG_TEXTURE_PAGES = "Files/Runner/Runner_Texture";

// A list of record offsets whose records of `recordSize` bytes all lie
// inside the game data (0 marks an empty slot).
bool ReadRecordList(const IFF_ChunkContext& chunk, size_t recordSize, const char* what, IFF_ListChunk* out) {
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the %s count runs past the end of the chunk", what);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &offset);
        if (offset != 0 && !form.Record(offset, recordSize))
            return IFF_Fail(chunk.tag, "%s %u lies outside the game data", what, i);
    }
    *out = {uint32_t(chunk.offset + IFF_List::OFFSETS), count};
    return true;
}

}  // namespace

bool Strings_ReadList(const IFF_ChunkContext& chunk) {
    g_RunnerConsole->Output("ID_STRG\n");
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the string count runs past the end of the chunk");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        const char* text = nullptr;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &offset);
        if (offset > UINT32_MAX - IFF_Form::STRING_LENGTH_BEFORE ||
            !form.String(offset + uint32_t(IFF_Form::STRING_LENGTH_BEFORE), &text))
            return IFF_Fail(chunk.tag, "string %u lies outside the game data", i);
    }
    g_StringList = {uint32_t(chunk.offset + IFF_List::OFFSETS), count};
    return true;
}

bool Globals_Load(const IFF_ChunkContext& chunk) {
    uint32_t count = 0;
    if (!chunk.Chunk().Count(IFF_Globals::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the code count runs past the end of the chunk");
    g_GlobalCode = {uint32_t(chunk.offset + IFF_Globals::CODE_IDS), count};
    return true;
}

bool TPage_Load(const IFF_ChunkContext& chunk) {
    if (!ReadRecordList(chunk, IFF_TexturePage::ENTRY_SIZE, "texture-page entry", &g_TPageList)) return false;
    return TPage_LoadEntries(chunk.form, chunk.formSize, g_TPageList.offset, g_TPageList.count) ||
           IFF_Fail(chunk.tag, "the texture-page entries lie outside the game data");
}

bool Texture_Load(const IFF_ChunkContext& chunk) {
    if (!ReadRecordList(chunk, IFF_Texture::ENTRY_SIZE, "texture page", &g_TextureList)) return false;
    IFF_Reader form = chunk.Form();
    uint32_t count = g_TextureList.count;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = IFF_ReadU32(chunk.form + g_TextureList.offset + 4 * size_t(i));
        uint32_t image = 0;
        if (entry != 0 && form.U32(entry + IFF_Texture::IMAGE, &image) && image >= chunk.formSize)
            return IFF_Fail(chunk.tag, "the image of texture page %u lies outside the game data", i);
    }

    // A page whose image does not decode keeps −1, so its entries draw nothing.
    int32_t* ids = count ? static_cast<int32_t*>(MemoryManager_Alloc(4 * size_t(count), TAG_TEXTURE_PAGES, __LINE__, false))
                         : nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = IFF_ReadU32(chunk.form + g_TextureList.offset + 4 * size_t(i));
        uint32_t flags = 0, image = 0;
        ids[i] = -1;
        if (entry == 0) continue;
        form.U32(entry + IFF_Texture::FLAGS, &flags);
        form.U32(entry + IFF_Texture::IMAGE, &image);
        ids[i] = GR_Texture_CreateFromPage(chunk.form + image, chunk.formSize - image, flags & 1);
    }
    TPage_AdoptPageTextures(ids, count);

    for (int32_t e = 0; e < TPage_Count(); ++e) {
        TPageEntry* page = TPage_Get(e);
        if (page->texturePage >= 0 && uint32_t(page->texturePage) < count)
            page->texturePage = int16_t(ids[page->texturePage]);
        else
            g_RunnerConsole->Output("what!!!!\n");
    }
    return true;
}

void Language_Free() {
    MemoryManager_Free(g_Languages.keys);
    if (g_Languages.languages) MemoryManager_Free(g_Languages.languages[0].strings);
    MemoryManager_Free(g_Languages.languages);
    g_Languages = {0, 0, nullptr, nullptr, -1};
}

bool Language_Load(const IFF_ChunkContext& chunk) {
    Language_Free();
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    int32_t languages = 0, keys = 0;
    if (!data.I32(IFF_Language::LANGUAGE_COUNT, &languages) || !data.I32(IFF_Language::KEY_COUNT, &keys))
        return IFF_Fail(chunk.tag, "the language counts are cut off");
    if (languages <= 0 || keys <= 0) return true;

    // Both counts are checked against the chunk before they size anything.
    size_t keyBytes = size_t(keys) * 4;
    size_t recordSize = IFF_Language::RECORD_STRINGS + keyBytes;
    if (!data.Fits(IFF_Language::KEYS, keyBytes) ||
        size_t(languages) > (chunk.size - IFF_Language::KEYS - keyBytes) / recordSize)
        return IFF_Fail(chunk.tag, "%d languages of %d keys run past the end of the chunk", languages, keys);

    auto text = [&](size_t at, const char** out) {
        uint32_t offset = 0;
        data.U32(at, &offset);
        return form.String(offset, out);
    };
    LanguageTable table{keys, languages, nullptr, nullptr, 0};
    table.keys = static_cast<const char**>(MemoryManager_Alloc(keyBytes / 4 * sizeof(char*), TAG_LANGUAGE, __LINE__, true));
    table.languages = static_cast<LanguageRecord*>(
        MemoryManager_Alloc(size_t(languages) * sizeof(LanguageRecord), TAG_LANGUAGE, __LINE__, true));
    auto* strings = static_cast<const char**>(
        MemoryManager_Alloc(size_t(languages) * size_t(keys) * sizeof(char*), TAG_LANGUAGE, __LINE__, true));
    table.languages[0].strings = strings;
    g_Languages = table;

    for (int32_t k = 0; k < keys; ++k)
        if (!text(IFF_Language::KEYS + 4 * size_t(k), &table.keys[k])) {
            Language_Free();
            return IFF_Fail(chunk.tag, "key %d is no string of the game data", k);
        }
    for (int32_t g = 0; g < languages; ++g) {
        size_t at = IFF_Language::KEYS + keyBytes + size_t(g) * recordSize;
        LanguageRecord& record = table.languages[g];
        record.strings = strings + size_t(g) * size_t(keys);
        bool ok = text(at + IFF_Language::RECORD_NAME, &record.name) &&
                  text(at + IFF_Language::RECORD_REGION, &record.region);
        for (int32_t k = 0; ok && k < keys; ++k)
            ok = text(at + IFF_Language::RECORD_STRINGS + 4 * size_t(k), &record.strings[k]);
        if (!ok) {
            Language_Free();
            return IFF_Fail(chunk.tag, "a text of language %d is no string of the game data", g);
        }
    }
    return true;
}
