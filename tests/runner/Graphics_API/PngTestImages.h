// PNG images for tests, written with libpng's own writer in any colour type
// and bit depth.
#pragma once

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace pngtest {

struct ImageDesc {
    int width;
    int height;
    int bitDepth;
    int colourType;
    std::vector<uint8_t> rows;        // packed rows as libpng takes them, top first
    std::vector<png_color> palette;
    std::vector<uint8_t> transparency;  // tRNS alphas of palette entries
    bool interlaced = false;
};

inline void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
inline void NoFlush(png_structp) {}

// libpng jumps back here on errors; nothing in this function has a destructor.
inline bool WriteInto(const ImageDesc* image, std::vector<uint8_t>* out, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, NoFlush);
    png_set_IHDR(png, info, png_uint_32(image->width), png_uint_32(image->height), image->bitDepth, image->colourType,
                 image->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image->palette.empty()) png_set_PLTE(png, info, image->palette.data(), int(image->palette.size()));
    if (!image->transparency.empty())
        png_set_tRNS(png, info, image->transparency.data(), int(image->transparency.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

inline std::vector<uint8_t> Write(const ImageDesc& image) {
    size_t rowBytes = image.rows.size() / size_t(image.height);
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y) rows[size_t(y)] = const_cast<png_bytep>(image.rows.data() + rowBytes * size_t(y));
    std::vector<uint8_t> out;
    if (!WriteInto(&image, &out, rows.data())) out.clear();
    return out;
}

inline uint32_t ReadBE32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Rewrites the size in the header chunk, with a CRC that matches, so only
// the size lies.
inline void SetHeaderSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    // Signature (8), length (4), "IHDR" (4), then width and height.
    put(16, width);
    put(20, height);
    uint32_t crc = uint32_t(crc32(0, png.data() + 12, 4 + 13));
    put(12 + 4 + 13, crc);
}

}  // namespace pngtest
