// Reading back the bytes a container writer built: words and the data of a
// chunk found by its tag.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace containerbytes {

inline uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) { return IFF_ReadU32(bytes.data() + at); }

// The data offset of the first chunk with the tag; 0 (and a test failure)
// when there is none.
inline size_t ChunkData(const std::vector<uint8_t>& bytes, uint32_t tag) {
    for (size_t at = IFF_Form::FIRST_CHUNK; at + 8 <= bytes.size(); at += 8 + Word(bytes, at + 4))
        if (Word(bytes, at) == tag) return at + 8;
    ADD_FAILURE() << "no chunk " << IFF_TagText(tag).text;
    return 0;
}

// The pixels (0xAARRGGBB, top row first) of a PNG image; none when it
// cannot be read.
inline std::vector<uint32_t> DecodePNG(const uint8_t* data, size_t size, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    *width = int(image.width);
    *height = int(image.height);
    return pixels;
}

// The pixel at (x, y) of texture page `page` of the TXTR chunk; 0 (and a
// test failure) when the page cannot be read.
inline uint32_t PagePixel(const std::vector<uint8_t>& bytes, int32_t page, int32_t x, int32_t y) {
    const size_t chunk = ChunkData(bytes, IFF_TAG_TXTR);
    if (chunk == 0 || page < 0 || page >= int32_t(Word(bytes, chunk))) {
        ADD_FAILURE() << "no texture page " << page;
        return 0;
    }
    const uint32_t entry = Word(bytes, chunk + 4 + 4 * size_t(page));
    const uint32_t image = Word(bytes, entry + IFF_Texture::IMAGE);
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = DecodePNG(bytes.data() + image, bytes.size() - image, &width, &height);
    if (x < 0 || y < 0 || x >= width || y >= height) {
        ADD_FAILURE() << "(" << x << ", " << y << ") lies outside page " << page;
        return 0;
    }
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

}  // namespace containerbytes
