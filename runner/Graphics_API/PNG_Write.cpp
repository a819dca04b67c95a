// The image is encoded into memory and then written as a whole, so a failed
// encode or a full disk never leaves half a file in place of an old one.
// libpng reports errors by jumping back to a setjmp point: the functions
// under it hold no objects with destructors.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Graphics_API/PNG_Main.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_PNG_WRITE = "Files/Graphics_API/PNG_Write";

struct PngOutput {
    uint8_t* data;
    size_t size;
    size_t capacity;
};

void WriteBytes(png_structp png, png_bytep bytes, png_size_t length) {
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (length > out->capacity - out->size) {
        size_t capacity = out->capacity ? out->capacity : 4096;
        while (length > capacity - out->size) capacity *= 2;
        MemoryManager_ReallocPtr(out->data, capacity, TAG_PNG_WRITE, __LINE__);
        out->capacity = capacity;
    }
    std::memcpy(out->data + out->size, bytes, length);
    out->size += length;
}

void FlushNothing(png_structp) {}
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}
png_voidp Allocate(png_structp, png_alloc_size_t size) { return MemoryManager_Alloc(size, TAG_PNG_WRITE, __LINE__, false); }
void Release(png_structp, png_voidp block) { MemoryManager_Free(block); }

// Each stage under its own jump point, so a failure names its stage.
bool WriteStages(png_structp png, png_infop info, png_bytep* rows, int32_t width, int32_t height, PngOutput* out) {
    if (setjmp(png_jmpbuf(png))) {
        g_RunnerConsole->Output("[write_png_file] Error during init_io\n");
        return false;
    }
    png_set_write_fn(png, out, WriteBytes, FlushNothing);

    if (setjmp(png_jmpbuf(png))) {
        g_RunnerConsole->Output("[write_png_file] Error during writing header\n");
        return false;
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    if (setjmp(png_jmpbuf(png))) {
        g_RunnerConsole->Output("[write_png_file] Error during writing bytes\n");
        return false;
    }
    png_write_image(png, rows);

    if (setjmp(png_jmpbuf(png))) {
        g_RunnerConsole->Output("[write_png_file] Error during end of write\n");
        return false;
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool write_png_file(const char* fileName, const uint8_t* pixels, int32_t width, int32_t height) {
    if (!fileName || !pixels) return false;
    png_structp png =
        png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, Allocate, Release);
    if (!png) {
        g_RunnerConsole->Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        g_RunnerConsole->Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_bytep* rows = nullptr;
    if (width > 0 && height > 0) {
        rows = static_cast<png_bytep*>(MemoryManager_Alloc(size_t(height) * sizeof(png_bytep), TAG_PNG_WRITE, __LINE__, false));
        for (int32_t y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(pixels + size_t(y) * size_t(width) * 4);
    }
    PngOutput out{nullptr, 0, 0};
    bool ok = WriteStages(png, info, rows, width, height, &out);
    png_destroy_write_struct(&png, &info);
    MemoryManager_Free(rows);
    if (ok) ok = LoadSave_WriteSaveFile(fileName, out.data, out.size);
    MemoryManager_Free(out.data);
    return ok;
}
