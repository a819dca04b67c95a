#include "Platform/TBitmap.h"

#include <cstring>

#include "Platform/MemoryManager.h"
#include "Support/Support_Stream.h"

namespace {

constexpr const char* TAG_BITMAP = "Files/Platform/TBitmap";
// The block size is a 32-bit header field.
constexpr uint64_t MAX_BLOCK = 0x7FFFFFFF;

uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

int32_t BitsOfFormat(int32_t format) {
    switch (format) {
        case TBITMAP_1BIT: return 1;
        case TBITMAP_4BIT: return 4;
        case TBITMAP_8BIT: return 8;
        case TBITMAP_15BIT: return 15;
        case TBITMAP_16BIT: return 16;
        case TBITMAP_24BIT: return 24;
        default: return 32;
    }
}

// A zero-filled block of the header and `pixelBytes` of pixels.
uint8_t* MakeBlock(int32_t width, int32_t height, int32_t bits, size_t pixelBytes, size_t* outSize) {
    size_t size = TBitmapBlock::HEADER + pixelBytes;
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(size, TAG_BITMAP, __LINE__, true));
    using namespace TBitmapBlock;
    WriteU32(block + FILE_SIZE, uint32_t(size + 2));
    WriteU32(block + PIXEL_OFFSET, uint32_t(HEADER));
    WriteU32(block + HEADER_SIZE, INFO_HEADER_SIZE);
    WriteU32(block + WIDTH, uint32_t(width));
    WriteU32(block + HEIGHT, uint32_t(height));
    WriteU16(block + PLANES, 1);
    WriteU16(block + BITS_PER_PIXEL, uint16_t(bits));
    *outSize = size;
    return block;
}

// The pixels of a BMP file read into `file` (the bytes after "BM"), as a
// block of this class's layout; null when the header does not describe an
// image that lies inside the file.
uint8_t* RepackFile(const uint8_t* file, size_t fileSize, size_t* outSize) {
    using namespace TBitmapBlock;
    if (fileSize < HEADER) return nullptr;
    uint32_t headerSize = ReadU32(file + HEADER_SIZE);
    int32_t width = int32_t(ReadU32(file + WIDTH));
    int32_t height = int32_t(ReadU32(file + HEIGHT));
    int32_t bits = ReadU16(file + BITS_PER_PIXEL);
    uint32_t compression = ReadU32(file + COMPRESSION);
    uint32_t pixelOffset = ReadU32(file + PIXEL_OFFSET);
    // Uncompressed rows only (bit fields just name the channel masks of the
    // 16- and 32-bit rows as they lie).
    if (headerSize < INFO_HEADER_SIZE || (compression != 0 && compression != 3)) return nullptr;
    if (width <= 0 || height == 0 || height == INT32_MIN || pixelOffset < 2 + HEADER) return nullptr;
    bool topDown = height < 0;
    int32_t rows = topDown ? -height : height;
    int32_t format = TBitmap_FormatForBits(bits);
    bits = BitsOfFormat(format);

    // File rows are padded to whole 32-bit words; ours are not.
    uint64_t fileStride = (uint64_t(width) * uint64_t(bits) + 31) / 32 * 4;
    uint64_t pixelStart = pixelOffset - 2;
    if (pixelStart > fileSize || fileStride * uint64_t(rows) > fileSize - pixelStart) return nullptr;
    const uint8_t* source = file + pixelStart;
    auto fileRow = [&](int32_t row) { return source + fileStride * uint64_t(topDown ? row : rows - 1 - row); };

    if (format == TBITMAP_8BIT) {
        uint64_t pixelBytes = uint64_t(width) * uint64_t(rows) * 4;
        if (pixelBytes > MAX_BLOCK - HEADER) return nullptr;
        // Palette entries that lie before the pixels; an index past them is black.
        uint64_t paletteStart = uint64_t(HEADER_SIZE) + headerSize;
        uint32_t available = paletteStart < pixelStart ? uint32_t((pixelStart - paletteStart) / 4) : 0;
        uint32_t used = ReadU32(file + COLOURS_USED);
        uint32_t entries = used == 0 || used > 256 ? 256 : used;
        if (entries > available) entries = available;
        uint8_t* block = MakeBlock(width, rows, 32, size_t(pixelBytes), outSize);
        uint8_t* out = block + HEADER;
        for (int32_t row = 0; row < rows; ++row) {
            const uint8_t* in = fileRow(row);
            for (int32_t x = 0; x < width; ++x, out += 4) {
                uint32_t index = in[x];
                uint32_t colour = 0xFF000000u;
                if (index < entries) {
                    const uint8_t* entry = file + paletteStart + 4 * size_t(index);
                    colour |= uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
                }
                WriteU32(out, colour);
            }
        }
        return block;
    }

    int32_t rowSize = TBitmap_RowSize(format, width);
    uint64_t pixelBytes = uint64_t(rowSize) * uint64_t(rows);
    if (pixelBytes > MAX_BLOCK - HEADER) return nullptr;
    uint8_t* block = MakeBlock(width, rows, bits, size_t(pixelBytes), outSize);
    std::memcpy(block + HEADER_SIZE, file + HEADER_SIZE, HEADER - HEADER_SIZE);
    WriteU32(block + HEIGHT, uint32_t(rows));
    for (int32_t row = 0; row < rows; ++row)
        std::memcpy(block + HEADER + size_t(rowSize) * size_t(row), fileRow(row), size_t(rowSize));
    return block;
}

}  // namespace

void* IBitmap::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_BITMAP, __LINE__, true); }
void IBitmap::operator delete(void* p) { MemoryManager_Free(p); }
void* IBitmapLoader::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_BITMAP, __LINE__, true); }
void IBitmapLoader::operator delete(void* p) { MemoryManager_Free(p); }

int32_t TBitmap_RowSize(int32_t format, int32_t width) {
    if (width <= 0) return 0;
    switch (format) {
        case TBITMAP_1BIT: return int32_t((int64_t(width) + 7) / 8);
        case TBITMAP_4BIT: return int32_t((int64_t(width) + 1) / 2);
        case TBITMAP_8BIT: return width;
        case TBITMAP_15BIT:
        case TBITMAP_16BIT: return width > INT32_MAX / 2 ? 0 : width * 2;
        case TBITMAP_24BIT: return width > INT32_MAX / 3 ? 0 : width * 3;
        default: return width > INT32_MAX / 4 ? 0 : width * 4;
    }
}

int32_t TBitmap_FormatForBits(int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: return TBITMAP_1BIT;
        case 4: return TBITMAP_4BIT;
        case 8: return TBITMAP_8BIT;
        case 15: return TBITMAP_15BIT;
        case 16: return TBITMAP_16BIT;
        case 24: return TBITMAP_24BIT;
        default: return TBITMAP_32BIT;
    }
}

TBitmap::TBitmap()
    : m_block(nullptr), m_tag(0), m_pixels(nullptr), m_blockSize(0), m_format(TBITMAP_32BIT), m_width(0),
      m_height(0), m_rowSize(0), m_changes(-1) {}

TBitmap::~TBitmap() { MemoryManager_Free(m_block); }

TBitmap* TBitmap_New() { return new TBitmap(); }

void TBitmap::UpdateRowSize() { m_rowSize = TBitmap_RowSize(m_format, m_width); }

void TBitmap::DropPixels() {
    MemoryManager_Free(m_block);
    m_block = nullptr;
    m_pixels = nullptr;
    m_blockSize = 0;
}

void TBitmap::SetWidth(int32_t width) {
    if (width != m_width) DropPixels();
    m_width = width;
    UpdateRowSize();
    ++m_changes;
}

void TBitmap::SetHeight(int32_t height) {
    if (height != m_height) DropPixels();
    m_height = height;
    ++m_changes;
}

void TBitmap::SetFormat(int32_t format) {
    if (format != m_format) DropPixels();
    m_format = format;
    UpdateRowSize();
    ++m_changes;
}

void TBitmap::Free() {
    DropPixels();
    ++m_changes;
}

uint8_t* TBitmap::GetScanline(int32_t row, uint8_t** rowAddress, int32_t* rowSize) {
    if (!m_block) {
        uint64_t bytes = uint64_t(m_rowSize) * uint64_t(m_height > 0 ? m_height : 0);
        if (bytes == 0 || bytes > MAX_BLOCK - TBitmapBlock::HEADER) {
            if (rowAddress) *rowAddress = nullptr;
            if (rowSize) *rowSize = m_rowSize;
            return nullptr;
        }
        m_block = MakeBlock(m_width, m_height, BitsOfFormat(m_format), size_t(bytes), &m_blockSize);
        m_pixels = m_block + TBitmapBlock::HEADER;
    }
    if (rowAddress) *rowAddress = row >= 0 && row < m_height ? m_pixels + size_t(m_rowSize) * size_t(row) : nullptr;
    if (rowSize) *rowSize = m_rowSize;
    return m_pixels;
}

bool TBitmap::TakeHeader() {
    using namespace TBitmapBlock;
    if (!m_block || m_blockSize < HEADER) return false;
    uint32_t pixelOffset = ReadU32(m_block + PIXEL_OFFSET);
    int32_t width = int32_t(ReadU32(m_block + WIDTH));
    int32_t height = int32_t(ReadU32(m_block + HEIGHT));
    int32_t format = TBitmap_FormatForBits(ReadU16(m_block + BITS_PER_PIXEL));
    int32_t rowSize = TBitmap_RowSize(format, width);
    if (width <= 0 || height <= 0 || rowSize <= 0 || pixelOffset < HEADER || pixelOffset > m_blockSize ||
        uint64_t(rowSize) * uint64_t(height) > m_blockSize - pixelOffset)
        return false;
    m_pixels = m_block + pixelOffset;
    m_width = width;
    m_height = height;
    m_format = format;
    m_rowSize = rowSize;
    return true;
}

void TBitmap::LoadFromStream(CStream* stream) {
    DropPixels();
    ++m_changes;
    if (!stream || stream->GetPosition() >= stream->GetSize()) return;
    uint8_t signature[2] = {};
    if (stream->Read(signature, 2) != 2 || signature[0] != 'B' || signature[1] != 'M') return;
    int64_t rest = stream->GetSize() - stream->GetPosition();
    if (rest <= 0 || uint64_t(rest) > MAX_BLOCK) return;
    auto* file = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(rest), TAG_BITMAP, __LINE__, false));
    size_t fileSize = size_t(stream->Read(file, rest));
    m_block = RepackFile(file, fileSize, &m_blockSize);
    MemoryManager_Free(file);
    if (!TakeHeader()) DropPixels();
}

void TBitmap::Assign(IBitmap* other) {
    DropPixels();
    ++m_changes;
    if (!other || other == this) return;
    m_width = other->GetWidth();
    m_height = other->GetHeight();
    UpdateRowSize();
    auto* source = dynamic_cast<TBitmap*>(other);
    if (!source || !source->m_block) return;
    m_block = static_cast<uint8_t*>(MemoryManager_Alloc(source->m_blockSize, TAG_BITMAP, __LINE__, false));
    std::memcpy(m_block, source->m_block, source->m_blockSize);
    m_blockSize = source->m_blockSize;
    if (!TakeHeader()) DropPixels();
}

void TBitmap::Attach(uint8_t* block, size_t size) {
    using namespace TBitmapBlock;
    if (!block || size < HEADER || ReadU16(block + BITS_PER_PIXEL) != 32) return;
    uint8_t* previous = m_block;
    size_t previousSize = m_blockSize;
    m_block = block;
    m_blockSize = size;
    if (!TakeHeader()) {
        m_block = previous;
        m_blockSize = previousSize;
        return;
    }
    MemoryManager_Free(previous);
    ++m_changes;
}

BitmapLoader::BitmapLoader(const uint32_t* pixels, int32_t width, int32_t height)
    : m_block(nullptr), m_blockSize(0), m_frameCount(1) {
    size_t bytes = size_t(width) * size_t(height) * 4;
    m_block = MakeBlock(width, height, 32, bytes, &m_blockSize);
    std::memcpy(m_block + TBitmapBlock::HEADER, pixels, bytes);
}

BitmapLoader::~BitmapLoader() { MemoryManager_Free(m_block); }

TBitmap* BitmapLoader::GetFrame(int32_t n) {
    if (n < 0 || n >= m_frameCount) return nullptr;
    auto* copy = static_cast<uint8_t*>(MemoryManager_Alloc(m_blockSize, TAG_BITMAP, __LINE__, false));
    std::memcpy(copy, m_block, m_blockSize);
    TBitmap* bitmap = TBitmap_New();
    bitmap->Attach(copy, m_blockSize);
    return bitmap;
}

BitmapLoader* BitmapLoader_New(const uint32_t* pixels, int32_t width, int32_t height) {
    if (!pixels || width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) * 4 > MAX_BLOCK - TBitmapBlock::HEADER)
        return nullptr;
    return new BitmapLoader(pixels, width, height);
}
