#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"
#include "Support/Support_Stream.h"

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// A BMP file: 54-byte header, `palette` entries of 4 bytes, then the rows
// as given (already in file order and padding).
std::vector<uint8_t> Bmp(int32_t width, int32_t height, uint16_t bits, const std::vector<uint8_t>& palette,
                         const std::vector<uint8_t>& rows, uint32_t coloursUsed = 0) {
    std::vector<uint8_t> b(54 + palette.size());
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, uint32_t(54 + palette.size()));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    Put16(b, 26, 1);
    Put16(b, 28, bits);
    Put32(b, 46, coloursUsed);
    if (!palette.empty()) std::memcpy(b.data() + 54, palette.data(), palette.size());
    b.insert(b.end(), rows.begin(), rows.end());
    Put32(b, 2, uint32_t(b.size()));
    return b;
}

void Load(TBitmap& bitmap, const std::vector<uint8_t>& file) {
    CStream stream;
    stream.Write(file.data(), int64_t(file.size()));
    stream.Seek(0, 0);
    bitmap.LoadFromStream(&stream);
}

std::vector<uint8_t> Row(TBitmap& bitmap, int32_t row) {
    uint8_t* address = nullptr;
    int32_t size = 0;
    bitmap.GetScanline(row, &address, &size);
    if (!address) return {};
    return {address, address + size};
}

TEST(TBitmapTest, A24BitFileLoadsTopRowFirstWithoutRowPadding) {
    // Width 3: 9 bytes of pixels, padded to 12 in the file; bottom row first.
    std::vector<uint8_t> rows = {
        7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0,  // bottom row
        1, 2, 3, 4, 5, 6, 0xA, 0xB, 0xC, 0, 0, 0,  // top row
    };
    TBitmap bitmap;
    Load(bitmap, Bmp(3, 2, 24, {}, rows));
    EXPECT_EQ(bitmap.GetFormat(), TBITMAP_24BIT);
    EXPECT_EQ(bitmap.GetWidth(), 3);
    EXPECT_EQ(bitmap.GetHeight(), 2);
    EXPECT_EQ(bitmap.RowSize(), 9);
    EXPECT_EQ(Row(bitmap, 0), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0xA, 0xB, 0xC}));
    EXPECT_EQ(Row(bitmap, 1), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(TBitmapTest, ATopDownFileKeepsItsRowOrder) {
    std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6, 7, 8};
    TBitmap bitmap;
    Load(bitmap, Bmp(1, -2, 32, {}, rows));
    EXPECT_EQ(bitmap.GetHeight(), 2);
    EXPECT_EQ(Row(bitmap, 0), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(TBitmapTest, An8BitFileBecomesOpaque32BitPixelsThroughItsPalette) {
    std::vector<uint8_t> palette(6 * 4, 0);
    palette[5 * 4 + 0] = 1;  // blue
    palette[5 * 4 + 1] = 2;  // green
    palette[5 * 4 + 2] = 3;  // red
    palette[1 * 4 + 0] = 0xFF;
    // Two pixels of index 5 and 1, then an index past the six entries given.
    std::vector<uint8_t> rows = {5, 1, 200, 0};
    TBitmap bitmap;
    Load(bitmap, Bmp(3, 1, 8, palette, rows, 6));
    EXPECT_EQ(bitmap.GetFormat(), TBITMAP_32BIT);
    EXPECT_EQ(bitmap.BlockSize(), size_t(3 * 4 + 52));
    uint32_t pixels[3];
    std::memcpy(pixels, bitmap.GetScanline(0, nullptr, nullptr), sizeof pixels);
    EXPECT_EQ(pixels[0], 0xFF030201u);
    EXPECT_EQ(pixels[1], 0xFF0000FFu);
    EXPECT_EQ(pixels[2], 0xFF000000u);
}

TEST(TBitmapTest, StreamsThatAreNoWholeBitmapLeaveItEmpty) {
    std::vector<uint8_t> good = Bmp(2, 2, 32, {}, std::vector<uint8_t>(16, 0x55));
    std::vector<uint8_t> notBmp = good;
    notBmp[0] = 'P';
    std::vector<uint8_t> cutShort = good;
    cutShort.resize(cutShort.size() - 1);
    std::vector<uint8_t> hugeSize = good;
    Put32(hugeSize, 18, 0x40000000);
    std::vector<uint8_t> pixelsPastEnd = good;
    Put32(pixelsPastEnd, 10, 0x7FFFFFF0);
    std::vector<uint8_t> compressed = good;
    Put32(compressed, 30, 1);

    for (const auto* file : {&notBmp, &cutShort, &hugeSize, &pixelsPastEnd, &compressed}) {
        TBitmap bitmap;
        Load(bitmap, good);
        ASSERT_NE(bitmap.BlockSize(), 0u);
        Load(bitmap, *file);
        EXPECT_EQ(bitmap.BlockSize(), 0u);
    }
    TBitmap atEnd;
    CStream empty;
    atEnd.LoadFromStream(&empty);
    EXPECT_EQ(atEnd.BlockSize(), 0u);
}

TEST(TBitmapTest, ScanlinesAreAllocatedZeroedAndResizingDropsPixelsThatNoLongerFit) {
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetFormat(TBITMAP_24BIT);
    bitmap->SetWidth(5);
    bitmap->SetHeight(3);
    uint8_t* row2 = nullptr;
    int32_t rowSize = 0;
    uint8_t* pixels = bitmap->GetScanline(2, &row2, &rowSize);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(rowSize, 15);
    EXPECT_EQ(row2, pixels + 30);
    for (int i = 0; i < 45; ++i) EXPECT_EQ(pixels[i], 0);
    uint8_t* outside = pixels;
    bitmap->GetScanline(3, &outside, nullptr);
    EXPECT_EQ(outside, nullptr);

    // A wider image gets fresh rows of the new size rather than the old block.
    bitmap->SetWidth(100);
    uint8_t* last = nullptr;
    bitmap->GetScanline(2, &last, &rowSize);
    EXPECT_EQ(rowSize, 300);
    EXPECT_EQ(bitmap->BlockSize(), size_t(300 * 3 + 52));
    std::memset(last, 0xAB, size_t(rowSize));
    delete bitmap;

    TBitmap none;
    none.SetWidth(4);
    EXPECT_EQ(none.GetScanline(0, nullptr, nullptr), nullptr);
}

TEST(TBitmapTest, AssignCopiesAndAttachTakesOnlyBlocksThatHoldTheirPixels) {
    TBitmap source;
    Load(source, Bmp(2, 1, 32, {}, {1, 2, 3, 4, 5, 6, 7, 8}));
    TBitmap copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetFormat(), TBITMAP_32BIT);
    EXPECT_EQ(Row(copy, 0), Row(source, 0));
    EXPECT_NE(copy.GetScanline(0, nullptr, nullptr), source.GetScanline(0, nullptr, nullptr));

    auto attachable = [](uint32_t width, uint32_t height, size_t size) {
        auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(size, "test", __LINE__, true));
        block[TBitmapBlock::PIXEL_OFFSET] = 52;
        std::memcpy(block + TBitmapBlock::WIDTH, &width, 4);
        std::memcpy(block + TBitmapBlock::HEIGHT, &height, 4);
        block[TBitmapBlock::BITS_PER_PIXEL] = 32;
        return block;
    };
    TBitmap target;
    uint8_t* good = attachable(2, 2, 52 + 16);
    target.Attach(good, 52 + 16);
    EXPECT_EQ(target.GetHeight(), 2);
    EXPECT_EQ(target.GetScanline(0, nullptr, nullptr), good + 52);

    uint8_t* lying = attachable(2, 200, 52 + 16);
    target.Attach(lying, 52 + 16);
    EXPECT_EQ(target.GetHeight(), 2);
    EXPECT_EQ(target.GetScanline(0, nullptr, nullptr), good + 52);
    MemoryManager_Free(lying);
}

TEST(TBitmapTest, BitmapLoaderHandsOutCopiesOfItsOneFrame) {
    const uint32_t pixels[] = {0xFF112233, 0x80445566, 0x00778899, 0xFFAABBCC, 0x01020304, 0x05060708};
    IBitmapLoader* loader = BitmapLoader_FromPixels(pixels, 3, 2);
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->IsAnimated());
    EXPECT_EQ(loader->GetFrameCount(), 1);
    EXPECT_EQ(loader->GetFrame(1), nullptr);
    EXPECT_EQ(loader->GetFrame(-1), nullptr);

    TBitmap* first = loader->GetFrame(0);
    TBitmap* second = loader->GetFrame(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 3);
    EXPECT_EQ(first->GetHeight(), 2);
    EXPECT_EQ(first->GetFormat(), TBITMAP_32BIT);
    uint8_t* row1 = nullptr;
    first->GetScanline(1, &row1, nullptr);
    EXPECT_EQ(std::memcmp(row1, pixels + 3, 12), 0);
    EXPECT_NE(first->GetScanline(0, nullptr, nullptr), second->GetScanline(0, nullptr, nullptr));
    delete first;
    delete second;
    delete loader;

    EXPECT_EQ(BitmapLoader_FromPixels(pixels, 0, 2), nullptr);
}

}  // namespace
