#include "Graphics/Graphics_TPage.h"

#include <algorithm>

#include "Graphics/Graphics_Texture.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr const char* TAG_TPAGE = "Files/Graphics/Graphics_TPage";

// Entries in list order, and the list's record offsets sorted for lookups
// (each with its entry's index).
struct OffsetIndex {
    uint32_t offset;
    int32_t index;
};

TPageEntry* g_entries = nullptr;
OffsetIndex* g_byOffset = nullptr;
int32_t g_count = 0;
int32_t* g_pageTextures = nullptr;
uint32_t g_pageCount = 0;

void FreePageTextures() {
    for (uint32_t i = 0; i < g_pageCount; ++i) GR_Texture_Free(g_pageTextures[i]);
    MemoryManager_Free(g_pageTextures);
    g_pageTextures = nullptr;
    g_pageCount = 0;
}

int16_t ReadI16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

}  // namespace

bool TPage_LoadEntries(const uint8_t* form, size_t formSize, uint32_t listOffset, uint32_t count) {
    TPage_FreeEntries();
    if (count == 0) return true;
    if (size_t(listOffset) + 4 * size_t(count) > formSize) return false;
    g_entries = static_cast<TPageEntry*>(MemoryManager_Alloc(sizeof(TPageEntry) * count, TAG_TPAGE, __LINE__, true));
    g_byOffset = static_cast<OffsetIndex*>(MemoryManager_Alloc(sizeof(OffsetIndex) * count, TAG_TPAGE, __LINE__, true));
    int32_t indexed = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = IFF_ReadU32(form + listOffset + 4 * size_t(i));
        if (offset == 0) continue;
        if (size_t(offset) + IFF_TexturePage::ENTRY_SIZE > formSize) {
            TPage_FreeEntries();
            return false;
        }
        int16_t* fields = &g_entries[i].sourceX;
        for (size_t f = 0; f < IFF_TexturePage::ENTRY_SIZE / 2; ++f) fields[f] = ReadI16(form + offset + 2 * f);
        g_byOffset[indexed++] = {offset, int32_t(i)};
    }
    std::sort(g_byOffset, g_byOffset + indexed,
              [](const OffsetIndex& a, const OffsetIndex& b) { return a.offset < b.offset; });
    g_count = int32_t(count);
    // Unused tail slots of the index sort after every real offset.
    for (int32_t i = indexed; i < g_count; ++i) g_byOffset[i] = {UINT32_MAX, -1};
    return true;
}

void TPage_FreeEntries() {
    FreePageTextures();
    MemoryManager_Free(g_entries);
    MemoryManager_Free(g_byOffset);
    g_entries = nullptr;
    g_byOffset = nullptr;
    g_count = 0;
}

int32_t TPage_Count() { return g_count; }

TPageEntry* TPage_Get(int32_t index) {
    return index >= 0 && index < g_count ? &g_entries[index] : nullptr;
}

TPageEntry* TPage_FromOffset(uint32_t offset) {
    if (offset == 0 || offset == UINT32_MAX) return nullptr;
    OffsetIndex* end = g_byOffset + g_count;
    OffsetIndex* found = std::lower_bound(g_byOffset, end, offset,
                                          [](const OffsetIndex& a, uint32_t value) { return a.offset < value; });
    return found != end && found->offset == offset ? &g_entries[found->index] : nullptr;
}

int64_t TPage_GetHandle(const TPageEntry* entry) {
    uintptr_t at = reinterpret_cast<uintptr_t>(entry);
    uintptr_t first = reinterpret_cast<uintptr_t>(g_entries);
    if (!entry || at < first || at >= first + sizeof(TPageEntry) * size_t(g_count)) return -1;
    return TPAGE_HANDLE_BASE + int64_t((at - first) / sizeof(TPageEntry));
}

TPageEntry* TPage_FromHandle(int64_t handle) {
    if (handle < TPAGE_HANDLE_BASE || handle - TPAGE_HANDLE_BASE >= g_count) return nullptr;
    return &g_entries[handle - TPAGE_HANDLE_BASE];
}

void TPage_AdoptPageTextures(int32_t* ids, uint32_t count) {
    FreePageTextures();
    g_pageTextures = ids;
    g_pageCount = count;
}

void TPage_ForgetPageTextures() {
    MemoryManager_Free(g_pageTextures);
    g_pageTextures = nullptr;
    g_pageCount = 0;
}
