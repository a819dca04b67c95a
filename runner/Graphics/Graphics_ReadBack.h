// Pixels between device textures and system memory, and texture-to-texture
// copies. Pixel buffers are width × height 32-bit pixels, bytes B, G, R, A,
// rows top first without gaps, from the memory manager; the caller frees
// them. Screen read-back is GR_D3D_ReadScreenRegion (Graphics_API_Device.h).
#pragma once

#include <cstdint>

struct DeviceTexture;

// A zero-filled buffer of width × height holding the part of the rectangle
// that lies inside the texture at its place (a region reaching past the
// texture's edge comes back at the size asked, zero beyond the edge). Null
// without a device or texture, for a size below 1 or above the maximum
// texture size, or when the read fails.
// Negative x or y become 0.
uint8_t* GR_D3D_ReadTextureRegion(DeviceTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
inline uint8_t* GR_D3D_ReadTextureRect(DeviceTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
    return GR_D3D_ReadTextureRegion(texture, x, y, width, height);
}

// Writes the part of width × height pixels that fits the texture at (x, y);
// negative x or y become 0.
void GR_D3D_WriteTextureRegion(const uint8_t* pixels, DeviceTexture* texture, int32_t x, int32_t y, int32_t width,
                               int32_t height);

// Copies a rectangle between textures after clipping it to both: a negative
// source corner shortens the rectangle and moves the destination by as much,
// a negative destination corner shortens it and moves the source, then it is
// cut to what both textures hold. 0 when copied or nothing was left to
// copy; −1 without a device or texture, or when the device refuses.
int32_t GR_D3D_CopyTextureRegion(DeviceTexture* destination, int32_t dx, int32_t dy, DeviceTexture* source,
                                 int32_t sx, int32_t sy, int32_t width, int32_t height);
