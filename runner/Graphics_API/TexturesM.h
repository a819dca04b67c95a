// Device textures: the record behind every texture the runner draws with
// (texture pages, run-time images, surfaces, glyph atlases), the render-
// target stack of surfaces and the texture-stage set-up.
//
// With creation on demand ("CreateTexturesOnDemand" of the engine options)
// a record keeps its source (a "RAW " block, an encoded image or its pixel
// copy) and makes the device texture the first time it is bound, written,
// used as a render target or prefetched; flushing drops the device texture
// again and keeps the source.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gpu {
struct Texture;
}

// Format ids of the runner. The device stores the compressed and depth
// formats as 32-bit colour, so records carry ids 6, 9, 10 and 11 only.
enum DeviceTextureFormat : int32_t {
    DTFORMAT_IMAGE = 0,  // the image's own format
    DTFORMAT_DXT1 = 1,
    DTFORMAT_DXT5 = 5,
    DTFORMAT_A8R8G8B8 = 6,
    DTFORMAT_D32 = 7,
    DTFORMAT_D24S8 = 8,
    DTFORMAT_R16F = 9,
    DTFORMAT_R32F = 10,
    DTFORMAT_A4R4G4B4 = 11,
};

// Creation flags of GR_D3D_Texture_Create; a depth buffer comes only with a
// render target.
constexpr int32_t DTCREATE_RENDER_TARGET = 0x2;
constexpr int32_t DTCREATE_RENDER_TARGET_DEPTH = 0xA;

struct DeviceTexture {
    int32_t formatId;
    int32_t width;            // allocated size, 1..the maximum texture size
    int32_t height;
    int32_t levels;
    bool renderTarget;
    bool withDepth;           // a render target with its own depth-stencil buffer
    gpu::Texture* texture;    // null until made, and after a flush
    DeviceTexture* next;      // list of every record
    uint8_t* pixels;          // system-memory copy (width × height × bytes per pixel), or null
    const uint8_t* imageData; // "RAW " block or encoded image kept for creation on demand (not owned)
    size_t imageLength;

    int32_t BytesPerPixel() const;
};

// The "RAW " block: magic, width, height, pixel kind (0: R, G, B, A bytes;
// 1: 16-bit pixels of four 4-bit channels), then the rows.
namespace RawImage {
constexpr size_t MAGIC = 0;
constexpr size_t WIDTH = 4;
constexpr size_t HEIGHT = 8;
constexpr size_t KIND = 12;
constexpr size_t PIXELS = 16;
constexpr uint32_t KIND_RGBA8 = 0;
constexpr uint32_t KIND_RGBA4 = 1;
}  // namespace RawImage

// What the creation routines report about an image.
struct TextureImageInfo {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    int32_t mipLevels;
    int32_t formatId;
};

// The smaller of the device's maximum width and height; 8192 without a device.
int32_t GR_D3D_GetMaxTextureSize();

// A texture of at least width × height: plain textures are rounded up to
// powers of two (up to the maximum size) unless created on demand; render
// targets keep their size. Null ("CreateTexture failed - %08x") when the
// device cannot make it or the size is not positive.
DeviceTexture* GR_D3D_Texture_Create(int32_t width, int32_t height, int32_t flags, int32_t formatId);
// A 32-bit texture filled from width × height pixels in B, G, R, A order.
DeviceTexture* GR_D3D_Texture_CreateFromPixels(const uint8_t* pixels, int32_t width, int32_t height,
                                               TextureImageInfo* info);
// From a "RAW " block or a PNG image of `length` bytes; null when the data
// is neither or does not decode. The data must outlive the record when
// textures are created on demand.
DeviceTexture* GR_D3D_Texture_CreateFromImage(const uint8_t* data, size_t length, TextureImageInfo* info,
                                              int32_t formatId);

// Replaces the pixels of level 0 (rows of width × bytes per pixel; only the
// part that fits the texture is taken). False for other levels or when the
// device texture cannot be made.
bool GR_D3D_Texture_Upload(DeviceTexture* texture, int32_t level, int32_t width, int32_t height,
                           const uint8_t* pixels);
// Sends a rectangle of the pixel copy to the device; false without a copy.
bool GR_D3D_Texture_UpdateRect(DeviceTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);

// Makes the device texture of a record that has none.
void SetupD3DTexture(DeviceTexture* texture);
// SetupD3DTexture when creation on demand is on and the record has none.
void GR_D3D_Texture_Ensure(DeviceTexture* texture);
void GR_D3D_Texture_Prefetch(DeviceTexture* texture);
// With creation on demand: releases the device texture, keeping the record.
void GR_D3D_Texture_Flush(DeviceTexture* texture);
// Flushes every record (draw_texture_flush).
void GR_D3D_Texture_FlushAll();
// Releases everything and deletes the record; null is ignored.
void GR_D3D_Texture_Free(DeviceTexture* texture);
// Device release: drops the device texture of every record still alive and
// empties the render-target stack; the records stay.
void GR_D3D_Texture_ReleaseAll();

// Binds a record (or nothing) to a stage 0..8; other stages are ignored.
void GR_D3D_SetTexture(int32_t stage, DeviceTexture* texture);
// Texture changes counted by the binding (a statistic).
int64_t GR_D3D_TextureChangeCount();

// The render-target stack: at most 8 saved sets of the bound targets.
bool GR_D3D_PushRenderTargets();
// False without a device or with an empty stack.
bool GR_D3D_PopRenderTargets();
void GR_D3D_PopAllRenderTargets();
int32_t GR_D3D_RenderTargetStackDepth();
// Empties the stack without restoring anything (the end of a scene).
void GR_D3D_RenderTargetStackDrop();
// Binds a record as the render target of a slot (null in slot 0: the back
// buffer); false for a slot the device lacks or a record that cannot be made.
bool GR_D3D_SetRenderTarget(int32_t slot, DeviceTexture* texture);
// The record bound to a render-target slot; null for the back buffer.
DeviceTexture* GR_D3D_GetRenderTarget(int32_t slot);

// Stage 0: texture × vertex colour when textured, the first argument alone otherwise.
void GR_D3D_SetTextureStageMode(bool textured);
