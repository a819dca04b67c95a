#include "Graphics/Graphics_Texture.h"

#include "Graphics/Graphics_TPage.h"
#include "Graphics_API/TexturesM.h"
#include "Platform/MemoryManager.h"

int32_t GR_TextureGlobalScale = 1;

namespace {

constexpr const char* TAG_TEXTURE_TABLE = "Files/Graphics/Graphics_Texture";

// A freed id keeps its entry (not in use) for the next allocation.
TextureEntry** g_entries = nullptr;
int32_t g_count = 0;

void Fill(int32_t id, DeviceTexture* texture, int32_t width, int32_t height) {
    TextureEntry* entry = g_entries[id];
    entry->texture = texture;
    entry->width = uint16_t(width);
    entry->height = uint16_t(height);
    entry->texelWidth = texture ? 1.0f / float(texture->width) : 1.0f;
    entry->texelHeight = texture ? 1.0f / float(texture->height) : 1.0f;
}

// A new id for a device texture, or −1 (and the texture freed) when the
// table is full.
int32_t Enter(DeviceTexture* texture, int32_t width, int32_t height) {
    int32_t id = GR_Texture_AllocSlot();
    if (id < 0) {
        GR_D3D_Texture_Free(texture);
        return -1;
    }
    Fill(id, texture, width, height);
    return id;
}

}  // namespace

int32_t GR_Texture_AllocSlot() {
    for (int32_t id = 0; id < g_count; ++id)
        if (!g_entries[id]->inUse) {
            *g_entries[id] = TextureEntry{nullptr, 0, 0, 1.0f, 1.0f, 1};
            return id;
        }
    if (g_count >= TEXTURE_ID_LIMIT) return -1;
    size_t capacity = g_entries ? MemoryManager_BlockCapacity(g_entries) / sizeof(TextureEntry*) : 0;
    if (size_t(g_count) == capacity)
        MemoryManager_ReallocPtr(g_entries, (capacity ? 2 * capacity : 64) * sizeof(TextureEntry*), TAG_TEXTURE_TABLE,
                                 __LINE__);
    auto* entry = static_cast<TextureEntry*>(MemoryManager_Alloc(sizeof(TextureEntry), TAG_TEXTURE_TABLE, __LINE__, true));
    *entry = TextureEntry{nullptr, 0, 0, 1.0f, 1.0f, 1};
    g_entries[g_count] = entry;
    return g_count++;
}

int32_t GR_Texture_Count() { return g_count; }

bool GR_Texture_Exists(int32_t id) { return id >= 0 && id < g_count && g_entries[id]->inUse; }

TextureEntry* GR_Texture_GetEntry(int32_t id) { return GR_Texture_Exists(id) ? g_entries[id] : nullptr; }

DeviceTexture* GR_Texture_Get(int32_t id) { return GR_Texture_Exists(id) ? g_entries[id]->texture : nullptr; }

void GR_Texture_Free(int32_t id) {
    if (!GR_Texture_Exists(id)) return;
    GR_D3D_Texture_Free(g_entries[id]->texture);
    g_entries[id]->texture = nullptr;
    g_entries[id]->inUse = 0;
}

int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, bool withDepth, int32_t formatSelector) {
    int32_t format = formatSelector == 1 ? 12 : formatSelector == 2 ? 13 : DTFORMAT_A8R8G8B8;
    const int32_t usage = !renderTarget ? 0 : withDepth ? DTCREATE_RENDER_TARGET_DEPTH : DTCREATE_RENDER_TARGET;
    DeviceTexture* texture = GR_D3D_Texture_Create(width, height, usage, format);
    return Enter(texture, width, height);
}

int32_t GR_Texture_Register(DeviceTexture* texture, int32_t width, int32_t height) {
    int32_t id = GR_Texture_AllocSlot();
    if (id < 0) return -1;
    TextureEntry* entry = g_entries[id];
    entry->texture = texture;
    entry->width = uint16_t(width);
    entry->height = uint16_t(height);
    entry->texelWidth = width > 0 ? 1.0f / float(width) : 1.0f;
    entry->texelHeight = height > 0 ? 1.0f / float(height) : 1.0f;
    return id;
}

int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const uint8_t* data, size_t size) {
    if (!data || width <= 0 || height <= 0) return -1;
    TextureImageInfo info{};
    DeviceTexture* texture = size == size_t(width) * size_t(height) * 4
                                 ? GR_D3D_Texture_CreateFromPixels(data, width, height, &info)
                                 : GR_D3D_Texture_CreateFromImage(data, size, &info, DTFORMAT_A8R8G8B8);
    if (!texture) return -1;
    return Enter(texture, width, height);
}

int32_t GR_Texture_CreateFromPage(const uint8_t* data, size_t size, uint32_t flags) {
    TextureImageInfo info{};
    DeviceTexture* texture = GR_D3D_Texture_CreateFromImage(data, size, &info, DTFORMAT_A8R8G8B8);
    if (!texture) return -1;
    return Enter(texture, info.width, info.height);
}

int32_t GR_Texture_CreateFromCoverage(int32_t width, int32_t height, const uint8_t* coverage) {
    if (!coverage || width <= 0 || height <= 0) return -1;
    DeviceTexture* texture = GR_D3D_Texture_Create(width, height, 0, DTFORMAT_A8R8G8B8);
    if (!texture) return -1;
    size_t count = size_t(width) * size_t(height);
    auto* pixels = static_cast<uint32_t*>(MemoryManager_Alloc(count * 4, TAG_TEXTURE_TABLE, __LINE__, false));
    for (size_t i = 0; i < count; ++i) pixels[i] = 0x00FFFFFFu | uint32_t(coverage[i]) << 24;
    bool uploaded = GR_D3D_Texture_Upload(texture, 0, width, height, reinterpret_cast<const uint8_t*>(pixels));
    MemoryManager_Free(pixels);
    if (!uploaded) {
        GR_D3D_Texture_Free(texture);
        return -1;
    }
    return Enter(texture, width, height);
}

float GR_Texture_GetUVWidth(int32_t id) {
    const TextureEntry* entry = GR_Texture_GetEntry(id);
    return entry ? entry->texelWidth * float(entry->width) : 1.0f;
}

float GR_Texture_GetUVHeight(int32_t id) {
    const TextureEntry* entry = GR_Texture_GetEntry(id);
    return entry ? entry->texelHeight * float(entry->height) : 1.0f;
}

void GR_Texture_Preload(int32_t id) {
    if (DeviceTexture* texture = GR_Texture_Get(id)) GR_D3D_Texture_Prefetch(texture);
}

void GR_Texture_SetPriority(int32_t id, float priority) {}

void GR_Texture_Clear() {
    TPage_ForgetPageTextures();
    for (int32_t id = 0; id < g_count; ++id) MemoryManager_Free(g_entries[id]);
    MemoryManager_Free(g_entries);
    g_entries = nullptr;
    g_count = 0;
}

void GR_Texture_FreeAll() {
    for (int32_t id = 0; id < g_count; ++id)
        if (g_entries[id]->inUse) GR_D3D_Texture_Free(g_entries[id]->texture);
    GR_Texture_Clear();
}

void Textures_Shutdown() { GR_Texture_FreeAll(); }

void GR_Texture_FlushAll() { GR_D3D_Texture_FlushAll(); }
