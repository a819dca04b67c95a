// The decoders report fatal errors by long jumps; the routines that call
// them hold no objects with destructors, and every resource they own is in
// a plain struct that the failure path releases.
#include "Graphics/JPEG_Main.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>

#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_JPEG = "Files/Graphics/JPEG_Main";

// ---------------------------------------------------------------- JPEG

struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void JpegFail(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    if (g_RunnerConsole) g_RunnerConsole->Output("%s\n", message);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings (a corrupt marker, data that ends early) let decoding go on.
void JpegWarn(j_common_ptr, int) {}

const JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

void SourceInit(j_decompress_ptr) {}
void SourceTerm(j_decompress_ptr) {}

// The data ran out before the image ended: an end-of-image marker lets the
// library finish with what it has.
boolean SourceFill(j_decompress_ptr info) {
    info->src->next_input_byte = END_OF_IMAGE;
    info->src->bytes_in_buffer = sizeof END_OF_IMAGE;
    return TRUE;
}

void SourceSkip(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = info->src;
    size_t skip = size_t(count) < src->bytes_in_buffer ? size_t(count) : src->bytes_in_buffer;
    src->next_input_byte += skip;
    src->bytes_in_buffer -= skip;
}

struct JpegJob {
    jpeg_decompress_struct info;
    JpegError error;
    jpeg_source_mgr source;
    uint8_t* scanline;
    uint32_t* pixels;
};

void JpegRelease(JpegJob* job, bool keepPixels) {
    jpeg_destroy_decompress(&job->info);
    if (job->scanline) MemoryManager_Free(job->scanline);
    if (job->pixels && !keepPixels) MemoryManager_Free(job->pixels);
    job->scanline = nullptr;
    if (!keepPixels) job->pixels = nullptr;
}

uint32_t ConvertJpegPixel(const uint8_t* p, int components) {
    switch (components) {
        case 1: return 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[0]) << 8 | p[0];
        case 3: return 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        case 4: return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        default: return 0;
    }
}

// ---------------------------------------------------------------- GIF

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

int GifRead(GifFileType* file, GifByteType* out, int wanted) {
    auto* src = static_cast<GifSource*>(file->UserData);
    if (wanted <= 0) return 0;
    size_t left = src->size - src->at;
    size_t n = size_t(wanted) < left ? size_t(wanted) : left;
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
    return int(n);
}

// The graphic-control blocks before the first image: the last one that
// marks a transparent index names it.
void NoteTransparency(const GifByteType* block, int* transparent) {
    if (block && block[0] == 4 && (block[1] & 1)) *transparent = block[4];
}

bool ReadFirstImageDesc(GifFileType* gif, int* transparent) {
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE) NoteTransparency(block, transparent);
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

// Reads the first image's rows into `indices` (width × height), in display
// order whether or not the file interlaces them.
bool ReadIndices(GifFileType* gif, GifByteType* indices, int width, int height) {
    if (!gif->Image.Interlace) {
        for (int row = 0; row < height; ++row)
            if (DGifGetLine(gif, indices + size_t(row) * width, width) == GIF_ERROR) return false;
        return true;
    }
    static const int START[4] = {0, 4, 2, 1};
    static const int STEP[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = START[pass]; row < height; row += STEP[pass])
            if (DGifGetLine(gif, indices + size_t(row) * width, width) == GIF_ERROR) return false;
    return true;
}

}  // namespace

bool Image_SizeIsPlausible(int64_t width, int64_t height, size_t size) {
    if (width < 1 || height < 1 || width > IMAGE_MAX_DIMENSION || height > IMAGE_MAX_DIMENSION) return false;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    return pixels <= IMAGE_MAX_PIXELS && pixels <= uint64_t(size) * IMAGE_MAX_PIXELS_PER_BYTE;
}

uint32_t* JPEG_DecodeToRGBA(const uint8_t* data, size_t size, int32_t* outWidth, int32_t* outHeight) {
    if (!data || size == 0) return nullptr;
    JpegJob job;
    std::memset(&job, 0, sizeof job);
    job.info.err = jpeg_std_error(&job.error.base);
    job.error.base.error_exit = JpegFail;
    job.error.base.emit_message = JpegWarn;
    if (setjmp(job.error.jump)) {
        JpegRelease(&job, false);
        return nullptr;
    }
    jpeg_create_decompress(&job.info);
    job.info.mem->max_memory_to_use = JPEG_MAX_WORKING_MEMORY;
    job.source.next_input_byte = data;
    job.source.bytes_in_buffer = size;
    job.source.init_source = SourceInit;
    job.source.fill_input_buffer = SourceFill;
    job.source.skip_input_data = SourceSkip;
    job.source.resync_to_restart = jpeg_resync_to_restart;
    job.source.term_source = SourceTerm;
    job.info.src = &job.source;

    int header = jpeg_read_header(&job.info, FALSE);
    while (header == JPEG_HEADER_TABLES_ONLY) header = jpeg_read_header(&job.info, FALSE);
    if (header != JPEG_HEADER_OK ||
        !Image_SizeIsPlausible(job.info.image_width, job.info.image_height, size)) {
        if (header == JPEG_HEADER_OK && g_RunnerConsole)
            g_RunnerConsole->Output("JPEG image of %u x %u is too large for its data\n", job.info.image_width,
                                    job.info.image_height);
        JpegRelease(&job, false);
        return nullptr;
    }
    jpeg_start_decompress(&job.info);
    const int width = int(job.info.output_width);
    const int height = int(job.info.output_height);
    const int components = job.info.output_components;
    job.scanline = static_cast<uint8_t*>(MM_ALLOC(size_t(width) * size_t(components), TAG_JPEG));
    job.pixels = static_cast<uint32_t*>(MM_ALLOC_ZERO(size_t(width) * size_t(height) * 4, TAG_JPEG));
    while (job.info.output_scanline < job.info.output_height) {
        uint32_t* row = job.pixels + size_t(job.info.output_scanline) * size_t(width);
        JSAMPROW line = job.scanline;
        if (jpeg_read_scanlines(&job.info, &line, 1) != 1) break;
        for (int x = 0; x < width; ++x) row[x] = ConvertJpegPixel(job.scanline + size_t(x) * components, components);
    }
    jpeg_finish_decompress(&job.info);
    uint32_t* pixels = job.pixels;
    JpegRelease(&job, true);
    *outWidth = width;
    *outHeight = height;
    return pixels;
}

uint32_t* GIF_DecodeToRGBA(const uint8_t* data, size_t size, int32_t* outWidth, int32_t* outHeight) {
    if (!data || size == 0) return nullptr;
    GifSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (!gif) return nullptr;
    int transparent = -1;
    uint32_t* pixels = nullptr;
    GifByteType* indices = nullptr;
    bool ok = ReadFirstImageDesc(gif, &transparent);
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    const int screenW = gif->SWidth, screenH = gif->SHeight;
    ok = ok && map && Image_SizeIsPlausible(screenW, screenH, size) &&
         Image_SizeIsPlausible(desc.Width, desc.Height, size) && desc.Left >= 0 && desc.Top >= 0 &&
         int64_t(desc.Left) + desc.Width <= screenW && int64_t(desc.Top) + desc.Height <= screenH;
    if (ok) {
        indices = static_cast<GifByteType*>(MM_ALLOC(size_t(desc.Width) * size_t(desc.Height), TAG_JPEG));
        ok = ReadIndices(gif, indices, desc.Width, desc.Height);
    }
    if (ok) {
        pixels = static_cast<uint32_t*>(MM_ALLOC_ZERO(size_t(screenW) * size_t(screenH) * 4, TAG_JPEG));
        for (int y = 0; y < desc.Height; ++y) {
            uint32_t* out = pixels + size_t(desc.Top + y) * size_t(screenW) + desc.Left;
            const GifByteType* in = indices + size_t(y) * size_t(desc.Width);
            for (int x = 0; x < desc.Width; ++x) {
                int index = in[x];
                if (index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                uint32_t alpha = index == transparent ? 0u : 0xFF000000u;
                out[x] = alpha | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
            }
        }
        *outWidth = screenW;
        *outHeight = screenH;
    }
    if (indices) MemoryManager_Free(indices);
    DGifCloseFile(gif, &error);
    return pixels;
}
