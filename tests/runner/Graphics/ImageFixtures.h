// JPEG and GIF files made in memory by the libraries' own encoders, for the
// decoders and the loaders that use them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace imagefixtures {

// components 1 (grey) or 3 (R, G, B); `samples` holds width × height ×
// components bytes, rows top first.
inline std::vector<uint8_t> EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples,
                                       int quality = 95) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) + size_t(info.next_scanline) * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

inline std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> samples;
    for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), {r, g, b});
    return EncodeJpeg(width, height, 3, samples);
}

// The position of the frame header's height word (SOF0 marker + 5).
inline size_t JpegSizeOffset(const std::vector<uint8_t>& jpeg) {
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
    return 0;
}

// The position just past the start-of-scan marker, where the coded pixels begin.
inline size_t JpegScanOffset(const std::vector<uint8_t>& jpeg) {
    for (size_t i = 0; i + 2 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2;
    return 0;
}

struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    std::vector<uint8_t> indices;  // width × height, rows top first
};

// One image on a screen of the given size with a global colour table of
// `colours` (0xRRGGBB); transparent ≥ 0 adds a graphic-control block.
inline std::vector<uint8_t> EncodeGif(int screenWidth, int screenHeight, const std::vector<uint32_t>& colours,
                                      const GifImage& image, int transparent = -1) {
    std::vector<uint8_t> bytes;
    auto write = [](GifFileType* gif, const GifByteType* data, int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
        out->insert(out->end(), data, data + length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    int size = 2;
    while (size < int(colours.size())) size *= 2;
    std::vector<GifColorType> table(size_t(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i)
        table[i] = {uint8_t(colours[i] >> 16), uint8_t(colours[i] >> 8), uint8_t(colours[i])};
    ColorMapObject* map = GifMakeMapObject(size, table.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    if (transparent >= 0) {
        GifByteType control[4] = {1, 0, 0, GifByteType(transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlace, nullptr);
    std::vector<uint8_t> indices = image.indices;
    if (image.interlace) {
        // The encoder writes rows as given; an interlaced file holds them in pass order.
        static const int START[4] = {0, 4, 2, 1}, STEP[4] = {8, 8, 4, 2};
        std::vector<uint8_t> ordered;
        for (int pass = 0; pass < 4; ++pass)
            for (int row = START[pass]; row < image.height; row += STEP[pass])
                ordered.insert(ordered.end(), indices.begin() + row * image.width,
                               indices.begin() + (row + 1) * image.width);
        indices = ordered;
    }
    for (int row = 0; row < image.height; ++row) EGifPutLine(gif, indices.data() + row * image.width, image.width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

}  // namespace imagefixtures
