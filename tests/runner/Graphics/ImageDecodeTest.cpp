// JPEG and GIF files decoded into 32-bit pixel words, and files that lie,
// end early or are not images at all.
#include <gtest/gtest.h>

#include <string>

#include "Graphics/JPEG_Main.h"
#include "ImageFixtures.h"
#include "Platform/MemoryManager.h"
#include "support/CapturedConsole.h"

namespace {

using namespace imagefixtures;

struct Decoded {
    uint32_t* pixels = nullptr;
    int32_t width = -7, height = -7;
    ~Decoded() {
        if (pixels) MemoryManager_Free(pixels);
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

void ExpectNearPixel(uint32_t actual, uint32_t expected, int tolerance, const std::string& what) {
    EXPECT_EQ(actual >> 24, expected >> 24) << what;
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(actual >> shift & 0xFF), int(expected >> shift & 0xFF), tolerance) << what << " shift " << shift;
}

TEST(JpegDecode, GreyAndColourImagesBecomeOpaquePixels) {
    std::vector<uint8_t> grey(16 * 8, 100);
    Decoded g;
    std::vector<uint8_t> jpeg = EncodeJpeg(16, 8, 1, grey);
    g.pixels = JPEG_DecodeToRGBA(jpeg.data(), jpeg.size(), &g.width, &g.height);
    ASSERT_NE(g.pixels, nullptr);
    EXPECT_EQ(g.width, 16);
    EXPECT_EQ(g.height, 8);
    for (int i = 0; i < 16 * 8; ++i) EXPECT_EQ(g.pixels[i], 0xFF646464u) << i;

    // Left half red, right half blue: red lands in bits 16-23, blue in 0-7.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) rgb.insert(rgb.end(), {uint8_t(x < 16 ? 255 : 0), 0, uint8_t(x < 16 ? 0 : 255)});
    Decoded c;
    jpeg = EncodeJpeg(32, 16, 3, rgb);
    c.pixels = JPEG_DecodeToRGBA(jpeg.data(), jpeg.size(), &c.width, &c.height);
    ASSERT_NE(c.pixels, nullptr);
    ExpectNearPixel(c.At(4, 8), 0xFFFF0000u, 8, "red half");
    ExpectNearPixel(c.At(28, 8), 0xFF0000FFu, 8, "blue half");
}

TEST(JpegDecode, DataEndingEarlyDecodesWhatItHolds) {
    // Noise keeps the coded rows long, so a cut halfway through the scan
    // leaves the first rows whole and the last ones missing.
    std::vector<uint8_t> samples;
    uint32_t seed = 12345;
    for (int i = 0; i < 64 * 64; ++i) {
        seed = seed * 1103515245u + 12345u;
        samples.insert(samples.end(), {uint8_t(seed >> 24 & 0x0F), uint8_t(192 + (seed >> 16 & 0x0F)), 0});
    }
    std::vector<uint8_t> jpeg = EncodeJpeg(64, 64, 3, samples);
    const size_t scan = JpegScanOffset(jpeg);
    ASSERT_GT(scan, 0u);
    jpeg.resize(scan + (jpeg.size() - scan) / 2);
    CapturedConsole console(g_RunnerConsole);
    Decoded d;
    d.pixels = JPEG_DecodeToRGBA(jpeg.data(), jpeg.size(), &d.width, &d.height);
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.width, 64);
    EXPECT_EQ(d.height, 64);
    ExpectNearPixel(d.At(0, 0), 0xFF08C800u, 24, "first row");
    ExpectNearPixel(d.At(63, 63), 0xFF808080u, 8, "a missing row is mid grey");
}

// The library's own error handler would end the process; each of these
// must fail its own decode only.
TEST(JpegDecode, BrokenFilesFailThatDecodeOnly) {
    const std::vector<uint8_t> good = SolidJpeg(16, 16, 10, 20, 30);
    const size_t sof = JpegSizeOffset(good);
    ASSERT_GT(sof, 0u);
    auto withByte = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto withSize = [&](uint16_t width, uint16_t height) {
        std::vector<uint8_t> bytes = good;
        bytes[sof] = uint8_t(height >> 8);
        bytes[sof + 1] = uint8_t(height);
        bytes[sof + 2] = uint8_t(width >> 8);
        bytes[sof + 3] = uint8_t(width);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not a JPEG", std::vector<uint8_t>(64, 0x41)},
        {"signature only", {0xFF, 0xD8, 0xFF}},
        {"unsupported sample precision", withByte(sof - 1, 7)},
        {"no components", withByte(sof + 4, 0)},
        {"a lying huge size", withSize(16000, 16000)},
        {"wider than any texture", withSize(65535, 8)},
        {"a zero width", withSize(0, 16)},
    };
    for (const auto& c : cases) {
        CapturedConsole console(g_RunnerConsole);
        Decoded d;
        d.pixels = JPEG_DecodeToRGBA(c.bytes.data(), c.bytes.size(), &d.width, &d.height);
        EXPECT_EQ(d.pixels, nullptr) << c.what;
        EXPECT_FALSE(console.text.empty()) << c.what << ": the reason goes to the console";
    }
    Decoded after;
    after.pixels = JPEG_DecodeToRGBA(good.data(), good.size(), &after.width, &after.height);
    EXPECT_NE(after.pixels, nullptr) << "a failed decode leaves the decoder usable";
}

TEST(GifDecode, TransparentIndexGivesAlphaZeroExactlyWhereItIsUsed) {
    GifImage image{0, 0, 4, 2, false, {0, 1, 2, 3, 3, 2, 1, 0}};
    const std::vector<uint32_t> colours = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<uint8_t> gif = EncodeGif(4, 2, colours, image, 3);
    Decoded d;
    d.pixels = GIF_DecodeToRGBA(gif.data(), gif.size(), &d.width, &d.height);
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.height, 2);
    for (int i = 0; i < 8; ++i) {
        const uint32_t alpha = image.indices[size_t(i)] == 3 ? 0u : 0xFF000000u;
        EXPECT_EQ(d.pixels[i], alpha | colours[image.indices[size_t(i)]]) << i;
    }
    gif = EncodeGif(4, 2, colours, image);
    Decoded opaque;
    opaque.pixels = GIF_DecodeToRGBA(gif.data(), gif.size(), &opaque.width, &opaque.height);
    ASSERT_NE(opaque.pixels, nullptr);
    EXPECT_EQ(opaque.At(3, 0), 0xFF0000FFu) << "without a control block every pixel is opaque";
}

TEST(GifDecode, InterlacedAndOffsetImagesLandInDisplayOrder) {
    GifImage interlaced{0, 0, 1, 10, true, {}};
    for (uint8_t row = 0; row < 10; ++row) interlaced.indices.push_back(row % 4);
    const std::vector<uint32_t> colours = {0x000001, 0x000002, 0x000003, 0x000004};
    std::vector<uint8_t> gif = EncodeGif(1, 10, colours, interlaced);
    Decoded d;
    d.pixels = GIF_DecodeToRGBA(gif.data(), gif.size(), &d.width, &d.height);
    ASSERT_NE(d.pixels, nullptr);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(d.At(0, row), 0xFF000000u | colours[size_t(row % 4)]) << row;

    // A 2 x 1 image at (1, 2) of a 4 x 4 screen: the rest stays transparent.
    GifImage small{1, 2, 2, 1, false, {1, 2}};
    gif = EncodeGif(4, 4, colours, small);
    Decoded s;
    s.pixels = GIF_DecodeToRGBA(gif.data(), gif.size(), &s.width, &s.height);
    ASSERT_NE(s.pixels, nullptr);
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.At(1, 2), 0xFF000002u);
    EXPECT_EQ(s.At(2, 2), 0xFF000003u);
    EXPECT_EQ(s.At(0, 0), 0u);
    EXPECT_EQ(s.At(3, 3), 0u);
}

TEST(GifDecode, BrokenFilesFailWithoutReadingPastTheirEnd) {
    GifImage image{0, 0, 8, 8, false, std::vector<uint8_t>(64, 1)};
    const std::vector<uint8_t> good = EncodeGif(8, 8, {0, 0xFFFFFF}, image);
    auto truncated = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    auto screen = [&](uint16_t width, uint16_t height) {
        std::vector<uint8_t> bytes = good;
        bytes[6] = uint8_t(width);
        bytes[7] = uint8_t(width >> 8);
        bytes[8] = uint8_t(height);
        bytes[9] = uint8_t(height >> 8);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not a GIF", std::vector<uint8_t>(32, 0x47)},
        {"the signature only", truncated(6)},
        {"the screen only", truncated(13)},
        {"cut inside the raster", truncated(good.size() - 6)},
        {"a lying huge screen", screen(16000, 16000)},
        {"an image outside the screen", screen(4, 4)},
    };
    for (const auto& c : cases) {
        Decoded d;
        d.pixels = GIF_DecodeToRGBA(c.bytes.data(), c.bytes.size(), &d.width, &d.height);
        EXPECT_EQ(d.pixels, nullptr) << c.what;
        EXPECT_EQ(d.width, -7) << c.what << ": the size is left alone";
    }
}

TEST(ImageSize, PlausibleSizesAreBoundedByDimensionAndData) {
    EXPECT_TRUE(Image_SizeIsPlausible(9000, 100, 1000));
    EXPECT_FALSE(Image_SizeIsPlausible(IMAGE_MAX_DIMENSION + 1, 1, 1 << 20));
    EXPECT_FALSE(Image_SizeIsPlausible(4096, 4096, 100)) << "more pixels than the bytes could encode";
    EXPECT_TRUE(Image_SizeIsPlausible(IMAGE_MAX_DIMENSION, 4096, size_t(1) << 30));
    EXPECT_FALSE(Image_SizeIsPlausible(IMAGE_MAX_DIMENSION, IMAGE_MAX_DIMENSION, size_t(1) << 30))
        << "a quarter of a billion pixels would need a gigabyte";
    EXPECT_FALSE(Image_SizeIsPlausible(0, 10, 100));
}

}  // namespace
