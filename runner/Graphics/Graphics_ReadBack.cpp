#include "Graphics/Graphics_ReadBack.h"

#include <algorithm>
#include <cstring>

#include "host/gpu/Gpu.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/TexturesM.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_READBACK = "Files/Graphics/Graphics_ReadBack";

// The device texture of a record, made first when it is made on demand.
gpu::Texture* Ready(DeviceTexture* texture) {
    if (!texture || !gpu::DeviceExists()) return nullptr;
    GR_Batch_Flush();
    GR_D3D_Texture_Ensure(texture);
    return texture->texture;
}

// The columns and rows of a rectangle at (x, y) that the texture holds.
void ClipToTexture(const gpu::Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* cw,
                   int32_t* ch) {
    *cw = int32_t(std::clamp<int64_t>(int64_t(gpu::TextureWidth(texture)) - x, 0, width));
    *ch = int32_t(std::clamp<int64_t>(int64_t(gpu::TextureHeight(texture)) - y, 0, height));
}

// A record that keeps a system-memory copy is re-made from it after a
// flush, so pixels that reached the device by a copy go into it as well.
void KeepCopy(DeviceTexture* record, gpu::Texture* device, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!record->pixels || record->BytesPerPixel() != 4) return;
    auto* part = static_cast<uint8_t*>(MM_ALLOC(size_t(width) * size_t(height) * 4, TAG_READBACK));
    if (gpu::ReadTexture(device, x, y, width, height, part)) {
        for (int32_t row = 0; row < height; ++row)
            std::memcpy(record->pixels + (size_t(y + row) * size_t(record->width) + size_t(x)) * 4,
                        part + size_t(row) * size_t(width) * 4, size_t(width) * 4);
    }
    MemoryManager_Free(part);
}

}  // namespace

uint8_t* GR_D3D_ReadTextureRegion(DeviceTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (width < 1 || height < 1) return nullptr;
    // No texture is larger than this, so a bigger region could only add
    // zeros; refusing it keeps a lying size from sizing a huge buffer.
    const int32_t limit = GR_D3D_GetMaxTextureSize();
    if (width > limit || height > limit) return nullptr;
    gpu::Texture* device = Ready(texture);
    if (!device) return nullptr;
    int32_t cw = 0, ch = 0;
    ClipToTexture(device, x, y, width, height, &cw, &ch);
    const size_t rowBytes = size_t(width) * 4;
    auto* pixels = static_cast<uint8_t*>(MM_ALLOC_ZERO(rowBytes * size_t(height), TAG_READBACK));
    if (cw < 1 || ch < 1) return pixels;
    bool ok;
    if (cw == width) {
        ok = gpu::ReadTexture(device, x, y, cw, ch, pixels);
    } else {
        auto* part = static_cast<uint8_t*>(MM_ALLOC(size_t(cw) * size_t(ch) * 4, TAG_READBACK));
        ok = gpu::ReadTexture(device, x, y, cw, ch, part);
        for (int32_t row = 0; ok && row < ch; ++row)
            std::memcpy(pixels + size_t(row) * rowBytes, part + size_t(row) * size_t(cw) * 4, size_t(cw) * 4);
        MemoryManager_Free(part);
    }
    if (ok) return pixels;
    MemoryManager_Free(pixels);
    return nullptr;
}

void GR_D3D_WriteTextureRegion(const uint8_t* pixels, DeviceTexture* texture, int32_t x, int32_t y, int32_t width,
                               int32_t height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (!pixels || width < 1 || height < 1) return;
    gpu::Texture* device = Ready(texture);
    if (!device) return;
    int32_t cw = 0, ch = 0;
    ClipToTexture(device, x, y, width, height, &cw, &ch);
    if (cw < 1 || ch < 1) return;
    gpu::UploadTexture(device, x, y, cw, ch, pixels, width * 4);
    // A record made on demand is re-created from its copy after a flush.
    if (texture->pixels && texture->BytesPerPixel() == 4) {
        for (int32_t row = 0; row < ch; ++row)
            std::memcpy(texture->pixels + (size_t(y + row) * size_t(texture->width) + size_t(x)) * 4,
                        pixels + size_t(row) * size_t(width) * 4, size_t(cw) * 4);
    }
}

int32_t GR_D3D_CopyTextureRegion(DeviceTexture* destination, int32_t dx, int32_t dy, DeviceTexture* source,
                                 int32_t sx, int32_t sy, int32_t width, int32_t height) {
    gpu::Texture* to = Ready(destination);
    gpu::Texture* from = Ready(source);
    if (!to || !from) return -1;
    int64_t w = width, h = height, x0 = sx, y0 = sy, x1 = dx, y1 = dy;
    if (x0 < 0) w += x0, x1 -= x0, x0 = 0;
    if (y0 < 0) h += y0, y1 -= y0, y0 = 0;
    if (x1 < 0) w += x1, x0 -= x1, x1 = 0;
    if (y1 < 0) h += y1, y0 -= y1, y1 = 0;
    w = std::min({w, int64_t(gpu::TextureWidth(to)) - x1, int64_t(gpu::TextureWidth(from)) - x0});
    h = std::min({h, int64_t(gpu::TextureHeight(to)) - y1, int64_t(gpu::TextureHeight(from)) - y0});
    if (w <= 0 || h <= 0) return 0;
    if (!gpu::CopyTextureRect(to, int(x1), int(y1), from, int(x0), int(y0), int(w), int(h))) return -1;
    KeepCopy(destination, to, int32_t(x1), int32_t(y1), int32_t(w), int32_t(h));
    return 0;
}
