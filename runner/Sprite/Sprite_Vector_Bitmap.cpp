// The pictures of vector sprites: bitmap items decoded to 32-bit pixels,
// and the textures of gradient fills.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <zlib.h>

#include "Graphics/Graphics_Texture.h"
#include "Graphics/JPEG_Main.h"
#include "Graphics_API/PNG_Main.h"
#include "Platform/MemoryManager.h"
#include "Sprite/Sprite_Vector.h"

namespace {

constexpr const char* TAG_SPRITE_VECTOR = "Files/Sprite/Sprite_Vector";

uint32_t* NewPixels(int32_t width, int32_t height) {
    return static_cast<uint32_t*>(
        MemoryManager_Alloc(size_t(width) * size_t(height) * 4, TAG_SPRITE_VECTOR, __LINE__, true));
}

bool SizeFits(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= IMAGE_MAX_DIMENSION && height <= IMAGE_MAX_DIMENSION &&
           uint64_t(width) * uint64_t(height) <= IMAGE_MAX_PIXELS;
}

uint32_t Argb(const uint8_t* rgba) {
    return uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

uint32_t* DecodeJpeg(const uint8_t* data, size_t length, const uint8_t* tables, size_t tablesLength,
                     int32_t* width, int32_t* height) {
    if (!tables || tablesLength == 0) return JPEG_DecodeToRGBA(data, length, width, height);
    auto* joined = static_cast<uint8_t*>(MemoryManager_Alloc(tablesLength + length, TAG_SPRITE_VECTOR, __LINE__, false));
    std::memcpy(joined, tables, tablesLength);
    if (length) std::memcpy(joined + tablesLength, data, length);
    uint32_t* pixels = JPEG_DecodeToRGBA(joined, tablesLength + length, width, height);
    MemoryManager_Free(joined);
    return pixels;
}

// Inflates the alpha plane into the pixels' alpha, one byte per pixel in
// order. The output is bounded by the pixel count, so a small stream that
// inflates hugely cannot take more memory than the picture has pixels.
void ApplyAlpha(uint32_t* pixels, size_t count, const uint8_t* alpha, size_t length) {
    if (length == 0 || count == 0) return;
    auto* plane = static_cast<uint8_t*>(MemoryManager_Alloc(count, TAG_SPRITE_VECTOR, __LINE__, false));
    z_stream z;
    std::memset(&z, 0, sizeof z);
    size_t produced = 0;
    if (inflateInit(&z) == Z_OK) {
        z.next_in = const_cast<uint8_t*>(alpha);
        z.avail_in = uInt(std::min(length, size_t(UINT32_MAX)));
        z.next_out = plane;
        z.avail_out = uInt(count);
        int result = inflate(&z, Z_FINISH);
        if (result == Z_STREAM_END || ((result == Z_BUF_ERROR || result == Z_OK) && z.avail_out == 0))
            produced = count - z.avail_out;
        inflateEnd(&z);
    }
    for (size_t i = 0; i < produced; ++i) pixels[i] = (pixels[i] & 0x00FFFFFFu) | uint32_t(plane[i]) << 24;
    MemoryManager_Free(plane);
}

}  // namespace

uint32_t* VectorSprite_DecodeBitmap(int32_t kind, int32_t width, int32_t height, const uint8_t* data,
                                    size_t dataLength, const uint8_t* alpha, size_t alphaLength,
                                    const uint8_t* table, size_t tableLength, const uint8_t* jpegTables,
                                    size_t tablesLength, int32_t* outWidth, int32_t* outHeight) {
    int32_t w = 0, h = 0;
    uint32_t* pixels = nullptr;
    switch (kind) {
    case 0:
        pixels = DecodeJpeg(data, dataLength, jpegTables, tablesLength, &w, &h);
        break;
    case 1:
        pixels = JPEG_DecodeToRGBA(data, dataLength, &w, &h);
        break;
    case 2:
        pixels = JPEG_DecodeToRGBA(data, dataLength, &w, &h);
        if (pixels) ApplyAlpha(pixels, size_t(w) * size_t(h), alpha, alphaLength);
        break;
    case 3: {
        uint32_t* decoded = PNG_DecodeToRGBA(data, dataLength, &w, &h, 0);
        if (decoded && SizeFits(w, h)) {
            pixels = NewPixels(w, h);
            std::memcpy(pixels, decoded, size_t(w) * size_t(h) * 4);
        }
        PNG_FreeDecodeBuffers();
        break;
    }
    case 4:
        pixels = GIF_DecodeToRGBA(data, dataLength, &w, &h);
        break;
    case 5:
    case 8: {
        const size_t row = (size_t(width) + 3) & ~size_t(3);
        if (!SizeFits(width, height) || row * size_t(height) > dataLength) break;
        w = width;
        h = height;
        pixels = NewPixels(w, h);
        const size_t entries = tableLength / 4;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t index = data[size_t(y) * row + size_t(x)];
                // An index past the table stays transparent black.
                if (index < entries) pixels[size_t(y) * size_t(w) + size_t(x)] = Argb(table + 4 * index);
            }
        break;
    }
    case 6:
    case 7:
    case 9:
        if (!SizeFits(width, height) || uint64_t(width) * uint64_t(height) > dataLength / 4) break;
        w = width;
        h = height;
        pixels = NewPixels(w, h);
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) pixels[i] = Argb(data + 4 * i);
        break;
    default:
        break;
    }
    *outWidth = pixels ? w : 0;
    *outHeight = pixels ? h : 0;
    return pixels;
}

uint32_t VectorSprite_GradientColour(const VectorFill& gradient, int32_t ratio) {
    const std::vector<VectorStop>& stops = gradient.stops;
    if (stops.empty()) return 0;
    ratio = ratio < 0 ? 0 : ratio > 255 ? 255 : ratio;
    if (ratio < stops.front().ratio) return stops.front().colour;
    size_t next = 0;
    while (next < stops.size() && stops[next].ratio < ratio) ++next;
    if (next == stops.size()) return stops.back().colour;
    if (next == 0) return stops[0].colour;
    const VectorStop& a = stops[next - 1];
    const VectorStop& b = stops[next];
    const int32_t d = b.ratio == a.ratio ? 0 : ((ratio - a.ratio) * 256) / (b.ratio - a.ratio);
    uint32_t colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t c0 = int32_t(a.colour >> shift & 0xFF), c1 = int32_t(b.colour >> shift & 0xFF);
        const int32_t channel = (c0 * (256 - d)) / 256 + (c1 * d) / 256;
        colour |= uint32_t(channel & 0xFF) << shift;
    }
    return colour;
}

int32_t VectorSprite_CreateGradientTexture(const VectorFill& gradient) {
    if (gradient.kind == 0) {
        uint32_t pixels[256];
        for (int32_t i = 0; i < 256; ++i) pixels[i] = VectorSprite_GradientColour(gradient, i);
        return GR_Texture_CreateFromPixels(256, 1, reinterpret_cast<const uint8_t*>(pixels), sizeof pixels);
    }
    if (gradient.kind == 1) {
        static uint32_t pixels[64 * 64];
        for (int32_t i = 0; i < 64; ++i)
            for (int32_t j = 0; j < 64; ++j) {
                const float distance = std::sqrt(float((j - 31) * (j - 31) + (i - 31) * (i - 31)));
                pixels[i * 64 + j] = VectorSprite_GradientColour(gradient, int32_t(distance / 31.0f * 255.0f));
            }
        return GR_Texture_CreateFromPixels(64, 64, reinterpret_cast<const uint8_t*>(pixels), sizeof pixels);
    }
    return -1;
}

float Sprite_WrapFloat(float a, float b) {
    if (b <= 0.0f) return a;
    return (a / b - std::floor(a / b)) * b;
}
