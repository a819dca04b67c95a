// The device-independent bitmap that images move in between decoders, the
// 32-bit picture class and device textures. A TBitmap holds its pixels in
// the layout of a BMP file (without the two signature bytes): a 52-byte
// header, then rows without padding, top row first.
#pragma once

#include <cstddef>
#include <cstdint>

class CStream;

// Pixel formats; the bits per pixel of each, and its row size in bytes.
enum TBitmapFormat : int32_t {
    TBITMAP_1BIT = 1,
    TBITMAP_4BIT = 2,
    TBITMAP_8BIT = 3,
    TBITMAP_15BIT = 4,
    TBITMAP_16BIT = 5,
    TBITMAP_24BIT = 6,
    TBITMAP_32BIT = 7,
};

// Layout of the image block (little-endian).
namespace TBitmapBlock {
constexpr size_t FILE_SIZE = 0;
constexpr size_t PIXEL_OFFSET = 8;
constexpr size_t HEADER_SIZE = 12;
constexpr size_t WIDTH = 16;
constexpr size_t HEIGHT = 20;
constexpr size_t PLANES = 24;
constexpr size_t BITS_PER_PIXEL = 26;
constexpr size_t COMPRESSION = 28;
constexpr size_t COLOURS_USED = 44;
constexpr size_t HEADER = 52;   // header bytes of the blocks made here; pixels follow
constexpr uint32_t INFO_HEADER_SIZE = 40;
}  // namespace TBitmapBlock

class IBitmap {
public:
    virtual ~IBitmap() = default;
    static void* operator new(size_t size);
    static void operator delete(void* p);
    virtual void LoadFromStream(CStream* stream) = 0;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() = 0;
    virtual void SetFormat(int32_t format) = 0;
    virtual int32_t GetFormat() = 0;
    // The pixels (allocated, zero-filled, on first use); the address and
    // byte size of `row` through the out parameters that are given.
    virtual uint8_t* GetScanline(int32_t row, uint8_t** rowAddress, int32_t* rowSize) = 0;
    virtual void ReleaseScanline() = 0;
    virtual void Assign(IBitmap* other) = 0;
    virtual void Free() = 0;
    virtual uint32_t GetTag() = 0;
    // Takes a memory-manager block with the 52-byte header and 32-bit
    // pixels as its own image.
    virtual void Attach(uint8_t* block, size_t size) = 0;
};

class TBitmap final : public IBitmap {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Reads a BMP file from the stream's position; anything else leaves the
    // bitmap empty. 8-bit images become 32-bit.
    void LoadFromStream(CStream* stream) override;
    // A change of size or format drops pixels that no longer fit it.
    void SetWidth(int32_t width) override;
    int32_t GetWidth() override { return m_width; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() override { return m_height; }
    void SetFormat(int32_t format) override;
    int32_t GetFormat() override { return m_format; }
    // Null when the size gives no pixels; the row address is null for a row
    // outside the image.
    uint8_t* GetScanline(int32_t row, uint8_t** rowAddress, int32_t* rowSize) override;
    void ReleaseScanline() override {}
    void Assign(IBitmap* other) override;
    void Free() override;
    uint32_t GetTag() override { return m_tag; }
    // A block whose header does not describe 32-bit pixels inside it is
    // refused (and stays the caller's).
    void Attach(uint8_t* block, size_t size) override;

    int32_t RowSize() const { return m_rowSize; }
    size_t BlockSize() const { return m_blockSize; }
    int32_t ChangeCount() const { return m_changes; }

private:
    void UpdateRowSize();
    void DropPixels();
    // Takes width, height, format and the pixel address from the block's header.
    bool TakeHeader();

    uint8_t* m_block;
    uint32_t m_tag;
    uint8_t* m_pixels;
    size_t m_blockSize;
    int32_t m_format;
    int32_t m_width;
    int32_t m_height;
    int32_t m_rowSize;
    int32_t m_changes;  // -1 when made; every set, free, assign or load adds 1
};

TBitmap* TBitmap_New();

// Row size in bytes of a row of `width` pixels in a format.
int32_t TBitmap_RowSize(int32_t format, int32_t width);
// The format of a bit count.
int32_t TBitmap_FormatForBits(int32_t bitsPerPixel);

// A block of 32-bit pixels presented as a one-frame image that hands out
// TBitmap copies.
class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    static void* operator new(size_t size);
    static void operator delete(void* p);
    virtual bool IsAnimated() = 0;
    virtual int32_t GetFrameCount() = 0;
    // A new TBitmap of frame n that the caller deletes; null when there is
    // no such frame.
    virtual TBitmap* GetFrame(int32_t n) = 0;
};

class BitmapLoader final : public IBitmapLoader {
public:
    BitmapLoader(const uint32_t* pixels, int32_t width, int32_t height);
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;

    bool IsAnimated() override { return false; }
    int32_t GetFrameCount() override { return m_frameCount; }
    TBitmap* GetFrame(int32_t n) override;

private:
    uint8_t* m_block;
    size_t m_blockSize;
    int32_t m_frameCount;
};

// Pixels as 0xAARRGGBB words (B, G, R, A in memory), top row first. Null
// for a size without pixels.
BitmapLoader* BitmapLoader_New(const uint32_t* pixels, int32_t width, int32_t height);
inline BitmapLoader* BitmapLoader_FromPixels(const uint32_t* pixels, int32_t width, int32_t height) {
    return BitmapLoader_New(pixels, width, height);
}
