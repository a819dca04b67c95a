// libpng reports errors by jumping back to a setjmp point, so the functions
// that call it hold no objects with destructors, and what they change after
// the jump point is volatile.
#include "Graphics_API/PNG_Main.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Graphics/Graphics_Texture.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_PNG = "Files/Graphics_API/PNG_Main";
constexpr size_t SIGNATURE_SIZE = 8;

struct PngInput {
    const uint8_t* data;
    size_t length;
    size_t position;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input->length - input->position) png_error(png, "read past the end of the image");
    std::memcpy(out, input->data + input->position, count);
    input->position += count;
}

// The jump back is the whole report: the callers print their own lines.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}
png_voidp Allocate(png_structp, png_alloc_size_t size) { return MemoryManager_Alloc(size, TAG_PNG, __LINE__, false); }
void Release(png_structp, png_voidp block) { MemoryManager_Free(block); }

png_structp CreateReader() {
    return png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, Allocate, Release);
}

// Images decoded since the last release.
uint32_t** g_decoded = nullptr;
size_t g_decodedCount = 0;

void KeepDecoded(uint32_t* pixels) {
    size_t capacity = g_decoded ? MemoryManager_BlockCapacity(g_decoded) / sizeof(uint32_t*) : 0;
    if (g_decodedCount == capacity)
        MemoryManager_ReallocPtr(g_decoded, (capacity ? 2 * capacity : 4) * sizeof(uint32_t*), TAG_PNG, __LINE__);
    g_decoded[g_decodedCount++] = pixels;
}

// Reads the header and sets up the conversion to B, G, R, A bytes. Runs
// under the caller's jump point.
void ReadHeaderAndTransforms(png_structp png, png_infop info, PngInput* input) {
    png_set_read_fn(png, input, ReadBytes);
    png_set_sig_bytes(png, int(SIGNATURE_SIZE));
    png_set_user_limits(png, PNG_MAX_DIMENSION, PNG_MAX_DIMENSION);
    png_read_info(png, info);

    int colourType = png_get_color_type(png, info);
    bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // The filler is opaque at the 8-bit depth every image is read at.
    if ((colourType == PNG_COLOR_TYPE_PALETTE && !transparency) || colourType == PNG_COLOR_TYPE_GRAY ||
        colourType == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_PALETTE ||
        colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

uint32_t* Decode(const uint8_t* data, size_t length, int32_t* outWidth, int32_t* outHeight) {
    PngInput input{data, length, SIGNATURE_SIZE};
    png_structp png = CreateReader();
    if (!png) {
        g_RunnerConsole->Output("ReadPNG :: a PNG error occured\n");
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    uint8_t* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (!info || !endInfo || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        MemoryManager_Free(pixels);
        MemoryManager_Free(rows);
        g_RunnerConsole->Output("ReadPNG :: a PNG error occured\n");
        return nullptr;
    }
    ReadHeaderAndTransforms(png, info, &input);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");

    pixels = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(width) * height * 4, TAG_PNG, __LINE__, false));
    rows = static_cast<png_bytep*>(MemoryManager_Alloc(size_t(height) * sizeof(png_bytep), TAG_PNG, __LINE__, false));
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + size_t(y) * width * 4;
    png_read_image(png, rows);

    png_destroy_read_struct(&png, &info, &endInfo);
    MemoryManager_Free(rows);
    *outWidth = int32_t(width);
    *outHeight = int32_t(height);
    return reinterpret_cast<uint32_t*>(pixels);
}

bool ReadSize(const uint8_t* data, size_t length, int32_t* outWidth, int32_t* outHeight) {
    PngInput input{data, length, SIGNATURE_SIZE};
    png_structp png = CreateReader();
    if (!png) {
        g_RunnerConsole->Output("ReadPNG :: a PNG error occured\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        g_RunnerConsole->Output("ReadPNG :: a PNG error occured\n");
        return false;
    }
    ReadHeaderAndTransforms(png, info, &input);
    *outWidth = int32_t(png_get_image_width(png, info));
    *outHeight = int32_t(png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool PNG_HasSignature(const uint8_t* data, size_t length) {
    return data && length >= SIGNATURE_SIZE && png_sig_cmp(data, 0, SIGNATURE_SIZE) == 0;
}

uint32_t* ReadPNG(const uint8_t* data, size_t length, int32_t* outWidth, int32_t* outHeight) {
    int32_t width = -1, height = -1;
    uint32_t* pixels = nullptr;
    if (!PNG_HasSignature(data, length))
        g_RunnerConsole->Output("Not a PNG\n");
    else
        pixels = Decode(data, length, &width, &height);
    if (pixels) KeepDecoded(pixels);
    if (outWidth) *outWidth = pixels ? width : -1;
    if (outHeight) *outHeight = pixels ? height : -1;
    return pixels;
}

void PNG_Release() {
    for (size_t i = 0; i < g_decodedCount; ++i) MemoryManager_Free(g_decoded[i]);
    MemoryManager_Free(g_decoded);
    g_decoded = nullptr;
    g_decodedCount = 0;
}

bool PNG_ReadSize(const uint8_t* data, size_t length, int32_t* outWidth, int32_t* outHeight, bool scaled) {
    int32_t width = -1, height = -1;
    bool ok = false;
    if (!PNG_HasSignature(data, length))
        g_RunnerConsole->Output("Not a PNG\n");
    else
        ok = ReadSize(data, length, &width, &height);
    if (ok && scaled && GR_TextureGlobalScale > 1) {
        width /= GR_TextureGlobalScale;
        height /= GR_TextureGlobalScale;
    }
    if (outWidth) *outWidth = width;
    if (outHeight) *outHeight = height;
    return ok;
}
