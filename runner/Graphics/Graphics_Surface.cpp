#include "Graphics/Graphics_Surface.h"

#include <algorithm>

#include <cstring>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Platform/Platform_Hash.h"
#include "Platform/TBitmap.h"
#include "Runner/Runner_Error.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr const char* TAG = "Files/Graphics/Graphics_Surface";
constexpr float SURFACE_DEGREES_TO_RADIANS = 0.01745329238474369f;
constexpr int32_t STACK_ENTRIES = SURFACE_STACK_LIMIT_WORDS / SURFACE_STACK_ENTRY_WORDS + 1;

constinit CHash<SurfaceRecord, 128> g_surfaces{TAG};
int32_t g_nextId = 0;
int32_t g_targets[SURFACE_TARGET_SLOTS] = {-1, -1, -1, -1};

struct StackEntry {
    int32_t viewport[4];
    int32_t view[4];  // truncated toward zero
    float angle;
    int32_t customOrtho;
    int32_t targets[SURFACE_TARGET_SLOTS];
};
static_assert(sizeof(StackEntry) == SURFACE_STACK_ENTRY_WORDS * 4);
StackEntry g_stack[STACK_ENTRIES];
int32_t g_stackWords = 0;

DeviceTexture* DeviceOf(const SurfaceRecord* surface) {
    return surface && surface->texture >= 0 ? GR_Texture_Get(surface->texture) : nullptr;
}

// The device's own texture of a surface, made now when it is made on demand.
gpu::Texture* GpuTextureOf(const SurfaceRecord* surface) {
    DeviceTexture* record = DeviceOf(surface);
    if (!record) return nullptr;
    GR_D3D_Texture_Ensure(record);
    return record->texture;
}

void SetRenderSize(int32_t width, int32_t height) {
    g_DeviceSizes.renderWidth = width;
    g_DeviceSizes.renderHeight = height;
}

// A render-target texture of w × h, or -1.
int32_t MakeTexture(int32_t width, int32_t height, int32_t formatSelector) {
    if (!GR_D3D_DeviceExists()) return -1;
    int32_t texture = GR_Texture_CreateEmpty(width, height, true, true, formatSelector);
    if (texture >= 0 && !GR_Texture_Get(texture)) {
        GR_Texture_Free(texture);
        texture = -1;
    }
    return texture;
}

bool IsApplicationSurface(const SurfaceRecord* surface) {
    return surface->id == g_AppSurface.id || g_AppSurface.creating;
}

void TakeTexture(SurfaceRecord* surface, int32_t texture, int32_t width, int32_t height) {
    surface->texture = texture;
    surface->width = width;
    surface->height = height;
    if (IsApplicationSurface(surface)) SetRenderSize(width, height);
}

int32_t CreateWith(int32_t width, int32_t height, int32_t id, int32_t formatSelector) {
    SurfaceRecord* surface;
    if (id < 0) {
        while (g_surfaces.Find(g_nextId)) ++g_nextId;
        surface = static_cast<SurfaceRecord*>(MemoryManager_Alloc(sizeof(SurfaceRecord), TAG, __LINE__, true));
        surface->id = g_nextId++;
        surface->texture = -1;
        g_surfaces.Add(surface->id, surface);
    } else {
        surface = g_surfaces.Find(id);
        if (!surface) return -1;
    }
    const int32_t texture = MakeTexture(width, height, formatSelector);
    if (texture < 0) {
        if (IsApplicationSurface(surface)) SetRenderSize(1, 1);
        g_surfaces.Delete(surface->id, 2);
        return -1;
    }
    TakeTexture(surface, texture, width, height);
    return surface->id;
}

bool IsCurrentTarget(int32_t id) {
    for (int32_t target : g_targets)
        if (target == id) return true;
    return false;
}

void RestoreView(const StackEntry& entry) {
    if (GR_GUIActive) {
        GR_GUI_Begin();
        return;
    }
    GR_D3D_SetViewport(entry.viewport[0], entry.viewport[1], entry.viewport[2], entry.viewport[3]);
    GR_SetPlainView(float(entry.view[0]), float(entry.view[1]), float(entry.view[2]), float(entry.view[3]),
                    entry.angle);
}

}  // namespace

int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t id) { return CreateWith(width, height, id, 0); }

int32_t GR_Surface_CreateFormat(int32_t width, int32_t height, int32_t id, int32_t format) {
    return CreateWith(width, height, id, format == 1 || format == 2 ? format : 0);
}

SurfaceRecord* GR_Surface_Get(int32_t id) { return g_surfaces.Find(id); }
bool GR_Surface_Exists(int32_t id) { return g_surfaces.Find(id) != nullptr; }

SurfaceRecord* GR_Surface_ReleaseTexture(int32_t id) {
    SurfaceRecord* surface = g_surfaces.Find(id);
    if (!surface) return nullptr;
    if (IsCurrentTarget(id)) GR_Surface_Reset_Target();
    if (surface->texture >= 0) GR_Texture_Free(surface->texture);
    surface->texture = -1;
    return surface;
}

void GR_Surface_Free(int32_t id, bool force) {
    if (id == g_AppSurface.id && !force) return;
    if (!g_surfaces.Find(id)) return;
    GR_Batch_Flush();
    GR_Surface_ReleaseTexture(id);
    g_surfaces.Delete(id, 2);
}

// The new texture is made before the old one goes, so a size the device
// refuses leaves the surface as it was instead of losing it.
bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height) {
    GR_Batch_Flush();
    SurfaceRecord* surface = g_surfaces.Find(id);
    if (!surface) return false;
    const int32_t texture = MakeTexture(width, height, 0);
    if (texture < 0) return false;
    GR_Surface_ReleaseTexture(id);
    TakeTexture(surface, texture, width, height);
    return true;
}

int32_t GR_Surface_Get_Width(int32_t id) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    if (!surface) return -1;
    return id == g_AppSurface.id ? g_DeviceSizes.renderWidth : surface->width;
}

int32_t GR_Surface_Get_Height(int32_t id) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    if (!surface) return -1;
    return id == g_AppSurface.id ? g_DeviceSizes.renderHeight : surface->height;
}

int32_t GR_Surface_Get_Texture(int32_t id) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    return surface ? surface->texture : -1;
}

bool GR_Surface_Set_Target_Ext(int32_t slot, int32_t id) {
    if (slot < 0 || slot >= SURFACE_TARGET_SLOTS || !GR_D3D_DeviceExists()) return false;
    const SurfaceRecord* surface = g_surfaces.Find(id);
    DeviceTexture* texture = DeviceOf(surface);
    if (!texture || g_stackWords > SURFACE_STACK_LIMIT_WORDS) return false;
    if (slot > 0) {
        g_targets[slot] = id;
        return GR_D3D_SetRenderTarget(slot, texture);
    }
    GR_Batch_Flush();
    StackEntry& entry = g_stack[g_stackWords / SURFACE_STACK_ENTRY_WORDS];
    GR_D3D_GetViewport(&entry.viewport[0], &entry.viewport[1], &entry.viewport[2], &entry.viewport[3]);
    entry.view[0] = int32_t(GR_ViewRect.x);
    entry.view[1] = int32_t(GR_ViewRect.y);
    entry.view[2] = int32_t(GR_ViewRect.w);
    entry.view[3] = int32_t(GR_ViewRect.h);
    entry.angle = GR_ViewRect.angle;
    entry.customOrtho = GR_CustomOrtho ? 1 : 0;
    std::memcpy(entry.targets, g_targets, sizeof g_targets);
    if (!GR_D3D_PushRenderTargets()) {
        ShowErrorMessage("surface stack is full - ensure surface_reset_target() is called for each surface_set_target().",
                         false);
        return false;
    }
    if (!GR_D3D_SetRenderTarget(0, texture)) {
        GR_D3D_PopRenderTargets();
        return false;
    }
    g_stackWords += SURFACE_STACK_ENTRY_WORDS;
    GR_D3D_SetViewport(0, 0, surface->width, surface->height);
    GR_SetPlainView(0.0f, 0.0f, float(surface->width), float(surface->height), 0.0f);
    g_targets[0] = id;
    GR_D3D_InvalidateWorldBounds();
    return true;
}

bool Surface_Set_Target_Direct(int32_t id) { return GR_Surface_Set_Target_Ext(0, id); }

bool GR_Surface_Reset_Target() {
    if (!GR_D3D_DeviceExists()) return false;
    GR_Batch_Flush();
    if (!GR_D3D_PopRenderTargets()) return false;
    if (g_stackWords == 0) {
        g_targets[0] = -1;
        return false;
    }
    g_stackWords -= SURFACE_STACK_ENTRY_WORDS;
    const StackEntry& entry = g_stack[g_stackWords / SURFACE_STACK_ENTRY_WORDS];
    std::memcpy(g_targets, entry.targets, sizeof g_targets);
    GR_CustomOrtho = entry.customOrtho != 0;
    RestoreView(entry);
    GR_D3D_InvalidateWorldBounds();
    return true;
}

int32_t GR_Surface_StackDepth() { return g_stackWords / SURFACE_STACK_ENTRY_WORDS; }

int32_t GR_Surface_CurrentTarget(int32_t slot) {
    return slot >= 0 && slot < SURFACE_TARGET_SLOTS ? g_targets[slot] : -1;
}

bool GR_Draw_Surface(int32_t id, float x, float y) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    return surface && GR_Texture_Draw(surface->texture, x, y);
}

bool GR_Draw_Surface_Ext(int32_t id, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                         float alpha) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    return surface && GR_Texture_DrawExt(surface->texture, 0.0f, 0.0f, x, y, xscale, yscale,
                                         angle * SURFACE_DEGREES_TO_RADIANS, colour, alpha);
}

bool GR_Draw_Surface_Part_Ext(int32_t id, float left, float top, float width, float height, float x, float y,
                              float xscale, float yscale, uint32_t colour, float alpha) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    if (!surface) {
        ReportRuntimeError("Trying to use non-existing surface.", false);
        return false;
    }
    return GR_Texture_DrawPart(surface->texture, left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha);
}

bool GR_Draw_Surface_General(int32_t id, float left, float top, float width, float height, float x, float y,
                             float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    return surface && GR_Texture_DrawGeneral(surface->texture, left, top, width, height, x, y, xscale, yscale,
                                             angle * SURFACE_DEGREES_TO_RADIANS, c1, c2, c3, c4, alpha);
}

void GR_Draw_Surface_Stretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                               float alpha) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    if (!surface || width <= 0.0f || height <= 0.0f || surface->width <= 0 || surface->height <= 0) return;
    GR_Texture_DrawExt(surface->texture, 0.0f, 0.0f, x, y, width / float(surface->width),
                       height / float(surface->height), 0.0f, colour, alpha);
}

bool GR_Draw_Surface_Tiled(int32_t id, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                           float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                           float alpha) {
    const SurfaceRecord* surface = g_surfaces.Find(id);
    return surface && GR_Texture_DrawTiled(surface->texture, 0.0f, 0.0f, x, y, xscale, yscale, htiled, vtiled,
                                           areaLeft, areaTop, areaWidth, areaHeight, colour, alpha);
}

bool GR_Surface_ReadRect(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* out) {
    if (!GR_D3D_DeviceExists() || width <= 0 || height <= 0) return false;
    gpu::Texture* texture = GpuTextureOf(g_surfaces.Find(id));
    if (!texture) return false;
    // What was drawn into it may still wait in the batch.
    GR_Batch_Flush();
    return gpu::ReadTexture(texture, x, y, width, height, out);
}

TBitmap* GR_Surface_Grab_Bitmap(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || !GpuTextureOf(g_surfaces.Find(id))) return nullptr;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    auto* pixels = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, TAG, __LINE__, false));
    if (!GR_Surface_ReadRect(id, x, y, width, height, pixels)) {
        MemoryManager_Free(pixels);
        return nullptr;
    }
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetFormat(TBITMAP_32BIT);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* address = nullptr;
        int32_t size = 0;
        bitmap->GetScanline(row, &address, &size);
        if (address) std::memcpy(address, pixels + size_t(row) * size_t(width) * 4, size_t(width) * 4);
    }
    bitmap->ReleaseScanline();
    MemoryManager_Free(pixels);
    return bitmap;
}

bool GR_Surface_Copy(int32_t destination, int32_t x, int32_t y, int32_t source, int32_t sx, int32_t sy,
                     int32_t width, int32_t height) {
    if (!GR_D3D_DeviceExists()) return false;
    gpu::Texture* to = GpuTextureOf(g_surfaces.Find(destination));
    gpu::Texture* from = GpuTextureOf(g_surfaces.Find(source));
    if (!to || !from) return false;
    GR_Batch_Flush();
    return gpu::CopyTextureRect(to, x, y, from, sx, sy, width, height);
}

void GR_Surface_DropStack() {
    GR_Batch_Flush();
    if (GR_D3D_DeviceExists()) GR_D3D_PopAllRenderTargets();
    g_stackWords = 0;
    for (int32_t& target : g_targets) target = -1;
}

std::vector<int32_t> GR_Surface_Ids() {
    std::vector<int32_t> ids;
    CHash<SurfaceRecord, 128>::Iterator it(g_surfaces);
    for (SurfaceRecord* surface = it.Next(); surface; surface = it.Next()) ids.push_back(surface->id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void GR_Surface_FreeAll() {
    GR_Batch_Flush();
    CHash<SurfaceRecord, 128>::Iterator it(g_surfaces);
    for (SurfaceRecord* surface = it.Next(); surface; surface = it.Next())
        if (surface->texture >= 0) GR_Texture_Free(surface->texture);
    g_surfaces.DeleteAll(2);
    g_AppSurface.id = SURFACE_NONE;
    GR_Surface_DropStack();
}
