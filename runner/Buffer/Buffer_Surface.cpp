// Surface pixels into and out of a buffer.
#include <cstring>

#include "Buffer/IBuffer.h"
#include "Graphics/Graphics_ReadBack.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_Texture.h"
#include "Platform/MemoryManager.h"

namespace {

// The byte range rows of a surface take in a buffer: each row is
// width × 4 bytes, rows `gap` bytes apart. False when the surface is
// missing, the layout is not one (negative offset or gap) or the buffer
// of `size` bytes cannot hold it.
bool Layout(int32_t surface, int32_t offset, int32_t gap, int32_t size, const SurfaceRecord** out) {
    const SurfaceRecord* record = GR_Surface_Get(surface);
    if (!record || record->width <= 0 || record->height <= 0 || offset < 0 || gap < 0) return false;
    const int64_t row = int64_t(record->width) * 4;
    const int64_t end = int64_t(offset) + int64_t(record->height) * (row + gap) - gap;
    if (end > size) return false;
    *out = record;
    return true;
}

}  // namespace

void IBuffer::GetSurface(int32_t surface, int32_t /*mode*/, int32_t offset, int32_t rowGap) {
    const SurfaceRecord* record = nullptr;
    if (!data || !Layout(surface, offset, rowGap, size, &record)) return;
    const int32_t width = record->width, height = record->height;
    const size_t row = size_t(width) * 4;
    if (rowGap == 0) {
        GR_Surface_ReadRect(surface, 0, 0, width, height, data + offset);
        return;
    }
    auto* pixels = static_cast<uint8_t*>(MemoryManager_Alloc(row * size_t(height), BUFFER_MEMORY_TAG, __LINE__, false));
    if (GR_Surface_ReadRect(surface, 0, 0, width, height, pixels))
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(data + offset + size_t(y) * (row + size_t(rowGap)), pixels + size_t(y) * row, row);
    MemoryManager_Free(pixels);
}

// The row gap is honoured as GetSurface writes it, so a buffer filled by
// one goes back unchanged through the other.
void IBuffer::SetSurface(int32_t surface, int32_t offset, int32_t rowGap) {
    const SurfaceRecord* record = nullptr;
    if (!data || !Layout(surface, offset, rowGap, size, &record)) return;
    DeviceTexture* texture = GR_Texture_Get(record->texture);
    if (!texture) return;
    const int32_t width = record->width, height = record->height;
    const size_t row = size_t(width) * 4;
    if (rowGap == 0) {
        GR_D3D_WriteTextureRegion(data + offset, texture, 0, 0, width, height);
        return;
    }
    auto* pixels = static_cast<uint8_t*>(MemoryManager_Alloc(row * size_t(height), BUFFER_MEMORY_TAG, __LINE__, false));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(pixels + size_t(y) * row, data + offset + size_t(y) * (row + size_t(rowGap)), row);
    GR_D3D_WriteTextureRegion(pixels, texture, 0, 0, width, height);
    MemoryManager_Free(pixels);
}
