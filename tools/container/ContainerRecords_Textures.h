// TXTR: the texture pages of a container, each stored as an encoded image.
#pragma once

#include <cstdint>
#include <vector>

#include "ContainerWriter.h"

namespace container {

// A page given as pixels (0xAARRGGBB words, top row first), encoded as PNG;
// or, when `image` is not empty, the bytes stored as they are (a prepared
// image, a "RAW " block, or deliberately broken data).
struct TexturePageDesc {
    uint32_t flags = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> image;
};

// The count, one offset per page to its entry {flags, offset of the image},
// the entries, then the images. Throws std::invalid_argument for pixels
// that do not match their size or that libpng cannot encode.
void WriteTexturePages(ContainerWriter& writer, const std::vector<TexturePageDesc>& pages);

// An 8-bit RGBA PNG of the pixels.
std::vector<uint8_t> EncodePNG(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

}  // namespace container
