// The 32-bit picture class: fills, gradients, conversions from device-
// independent bitmaps, background removal and the pixel passes; and the
// colour conversions and mixes that fills, text and particles share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;

// A 32-bit TBitmap of 0xAARRGGBB words (B, G, R, A bytes).
std::unique_ptr<TBitmap> Make32(int32_t w, int32_t h, const std::vector<uint32_t>& words) {
    std::unique_ptr<TBitmap> bitmap(TBitmap_New());
    bitmap->SetFormat(TBITMAP_32BIT);
    bitmap->SetWidth(w);
    bitmap->SetHeight(h);
    uint8_t* rows = nullptr;
    bitmap->GetScanline(0, &rows, nullptr);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = rows + size_t(y) * size_t(bitmap->RowSize()) + size_t(x) * 4;
            const uint32_t word = words[size_t(y * w + x)];
            p[0] = uint8_t(word);
            p[1] = uint8_t(word >> 8);
            p[2] = uint8_t(word >> 16);
            p[3] = uint8_t(word >> 24);
        }
    return bitmap;
}

std::vector<uint32_t> Pixels(const CBitmap32& b) {
    if (!b.GetPixels()) return {};
    return std::vector<uint32_t>(b.GetPixels(), b.GetPixels() + size_t(b.GetWidth()) * size_t(b.GetHeight()));
}

TEST(Bitmap32, FillsAndRectanglesKeepTheirSizeRules) {
    CBitmap32 one(0, -5, 0x0000FF);  // red as a script writes it
    EXPECT_TRUE(one.IsValid());
    EXPECT_EQ(one.GetWidth(), 1);
    EXPECT_EQ(Pixels(one), std::vector<uint32_t>{RED});

    CBitmap32 fill(3, 2, 0xFF0000);
    const struct {
        int32_t x, y, w, h;
        bool valid;
    } parts[] = {{1, 0, 2, 2, true}, {0, 0, 3, 2, true}, {2, 0, 2, 1, false}, {-1, 0, 1, 1, false}, {0, 1, 1, 2, false}};
    for (const auto& p : parts) {
        CBitmap32 part(fill, p.x, p.y, p.w, p.h);
        EXPECT_EQ(part.IsValid(), p.valid) << p.x << "," << p.y << " " << p.w << "x" << p.h;
        if (p.valid) EXPECT_EQ(Pixels(part), std::vector<uint32_t>(size_t(p.w * p.h), BLUE));
    }
    CBitmap32 none(nullptr, false, false);
    EXPECT_FALSE(none.IsValid());
    CBitmap32 copy(none);
    EXPECT_FALSE(copy.IsValid());
    TBitmap* nothing = none.ToTBitmap();
    EXPECT_EQ(nothing, nullptr);
}

TEST(Bitmap32, ConversionsTakeOrDropAlpha) {
    auto source = Make32(2, 1, {0x80FF0000u, 0x0000FF00u});
    CBitmap32 converted(source.get(), false, false);
    EXPECT_EQ(Pixels(converted), (std::vector<uint32_t>{RED, GREEN})) << "the converting form is opaque";
    CBitmap32 raw(source.get(), false, false, true);
    EXPECT_EQ(Pixels(raw), (std::vector<uint32_t>{0x80FF0000u, 0x0000FF00u}));

    std::unique_ptr<TBitmap> back(raw.ToTBitmap());
    ASSERT_NE(back, nullptr);
    uint8_t* row = nullptr;
    back->GetScanline(0, &row, nullptr);
    // Red, green, blue, alpha: the byte order the PNG writer takes.
    EXPECT_EQ((std::vector<uint8_t>(row, row + 8)), (std::vector<uint8_t>{0xFF, 0, 0, 0x80, 0, 0xFF, 0, 0}));
}

TEST(Bitmap32, RemovedBackgroundTakesNeighbourColoursAndSmoothsEdges) {
    // Bottom-left is the key colour (red).
    auto source = Make32(3, 2, {RED, GREEN, RED, RED, BLUE, RED});
    CBitmap32 removed(source.get(), true, false);
    EXPECT_EQ(Pixels(removed), (std::vector<uint32_t>{0x00FF00u, GREEN, 0x00FF00u, 0x0000FFu, BLUE, 0x0000FFu}));

    // 1 x 3 column: top transparent, the middle opaque pixel sits next to two
    // transparent ones and loses 2 × 32; the bottom is the key.
    auto column = Make32(1, 3, {RED, GREEN, RED});
    CBitmap32 smoothed(column.get(), true, true);
    EXPECT_EQ(Pixels(smoothed)[1], 0xBF00FF00u);
}

TEST(Bitmap32, StretchBoundsAndAlphaFromAnotherPicture) {
    auto source = Make32(2, 1, {RED, BLUE});
    CBitmap32 wide(source.get(), false, false);
    wide.Stretch(4, 1);
    EXPECT_EQ(Pixels(wide), (std::vector<uint32_t>{RED, RED, BLUE, BLUE}));
    wide.Stretch(4, 1);
    EXPECT_EQ(wide.GetWidth(), 4);

    auto clear = Make32(10, 8, std::vector<uint32_t>(80, 0x00123456u));
    CBitmap32 transparent(clear.get(), false, false, true);
    Bitmap32Rect* bounds = transparent.GetOpaqueBounds();
    EXPECT_EQ((std::vector<int32_t>{bounds->left, bounds->top, bounds->right, bounds->bottom}),
              (std::vector<int32_t>{9, 7, 0, 0}));
    MemoryManager_Free(bounds);
    std::vector<uint32_t> dots(80, 0);
    dots[2 * 10 + 3] = RED;
    dots[5 * 10 + 6] = RED;
    auto dotted = Make32(10, 8, dots);
    CBitmap32 some(dotted.get(), false, false, true);
    bounds = some.GetOpaqueBounds();
    EXPECT_EQ((std::vector<int32_t>{bounds->left, bounds->top, bounds->right, bounds->bottom}),
              (std::vector<int32_t>{3, 2, 6, 5}));
    MemoryManager_Free(bounds);

    // Grey (30 + 60 + 90) / 3 = 60 caps the alpha; a lower alpha stays.
    CBitmap32 target(2, 1, 0xFFFFFF);
    auto greySource = Make32(1, 1, {0xFF1E3C5Au});
    CBitmap32 grey(greySource.get(), false, false);
    target.SetAlphaFromBitmap(&grey);
    EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{0x3CFFFFFFu, 0xFFFFFFFFu})) << "only over the common area";
}

TEST(Bitmap32, GradientsMixTheirColoursByKind) {
    CBitmap32 horizontal(4, 1, 0x000000, 0xFFFFFF, 0);
    EXPECT_EQ(Pixels(horizontal), (std::vector<uint32_t>{0xFF000000u, 0xFF404040u, 0xFF808080u, 0xFFBFBFBFu}));
    CBitmap32 vertical(1, 2, 0x0000FF, 0xFF0000, 1);
    EXPECT_EQ(Pixels(vertical), (std::vector<uint32_t>{RED, 0xFF800080u}));
    CBitmap32 doubled(5, 1, 0x000000, 0xFFFFFF, 4);
    EXPECT_EQ(Pixels(doubled)[0], 0xFF000000u);
    EXPECT_EQ(Pixels(doubled)[2], 0xFF000000u | 0xCCCCCCu) << "2 / 2.5 of the way";
    CBitmap32 ellipse(9, 9, 0x000000, 0xFFFFFF, 3);
    EXPECT_EQ(Pixels(ellipse)[0], 0xFF000000u) << "corners keep the first colour";
    EXPECT_EQ(Pixels(ellipse)[4 * 9 + 4], 0xFFAAAAAAu) << "the centre takes the innermost ring that covers it";
    CBitmap32 unknown(3, 3, 0xFFFFFF, 0xFFFFFF, 9);
    EXPECT_EQ(Pixels(unknown), std::vector<uint32_t>(9, 0xFF000000u));
    EXPECT_EQ(ColourMix(0x000000, 0xFFFFFF, 0.5), 0x808080u) << "127.5 rounds to even";
}

// The ellipse gradient painted ring after ring, each over the last, as the
// picture is defined; the class may get there faster but not differently.
std::vector<uint32_t> PaintedEllipse(int32_t w, int32_t h, uint32_t c1, uint32_t c2) {
    const double W = w, H = h, m = std::min(W, H) / 2.0;
    auto opaque = [](uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); };
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), opaque(c1));
    for (int32_t i = 0; i < m; ++i) {
        const uint32_t colour = opaque(ColourMix(c1, c2, i / m));
        const double rx = (W - 2 * i) / 2, ry = (H - 2 * i) / 2;
        for (int32_t y = i; y <= h - 1 - i; ++y)
            for (int32_t x = i; x <= w - 1 - i; ++x) {
                const double dx = x - W / 2, dy = y - H / 2;
                if (dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0) pixels[size_t(y) * size_t(w) + size_t(x)] = colour;
            }
    }
    return pixels;
}

TEST(Bitmap32, EllipseGradientsMatchRingByRingPainting) {
    const struct {
        int32_t w, h;
    } sizes[] = {{1, 1}, {2, 7}, {9, 9}, {10, 6}, {17, 4}, {33, 20}, {64, 63}};
    for (const auto& size : sizes) {
        CBitmap32 ellipse(size.w, size.h, 0x102030, 0xF0E0D0, 3);
        EXPECT_EQ(Pixels(ellipse), PaintedEllipse(size.w, size.h, 0x102030, 0xF0E0D0)) << size.w << "x" << size.h;
    }
}

TEST(Bitmap32, PicturesTooBigToAddressStayInvalid) {
    CBitmap32 huge(50000, 50000, 0xFFFFFF);
    EXPECT_FALSE(huge.IsValid());
    EXPECT_EQ(huge.GetPixels(), nullptr);
    EXPECT_EQ(huge.GetByteSize(), 0);
    EXPECT_EQ(huge.ToTBitmap(), nullptr);
    Bitmap32Rect* bounds = huge.GetOpaqueBounds();
    EXPECT_EQ(bounds->right, 0);
    MemoryManager_Free(bounds);

    CBitmap32 small(2, 2, 0xFFFFFF);
    small.Stretch(40000, 40000);
    EXPECT_EQ(small.GetWidth(), 2) << "a stretch that would overflow leaves the picture as it was";
    EXPECT_EQ(Pixels(small), std::vector<uint32_t>(4, 0xFFFFFFFFu));
}

TEST(Colour, HueSaturationAndValueRoundTheirBytes) {
    const struct {
        uint32_t colour;
        int32_t hue, saturation, value;
    } cases[] = {
        {0x0000FF, 0, 255, 255},     // red
        {0x00FF00, 85, 255, 255},    // green: 120 degrees
        {0xFF0000, 170, 255, 255},   // blue: 240 × 255 / 360 = 170.0
        {0x808080, 0, 0, 128},       // grey has no hue
        {0x000000, 0, 0, 0},
        {0x0100FF, 255, 255, 255},   // red with a trace of blue: just below 360 degrees
        {0x00FFFF, 43, 255, 255},    // yellow: 42.5 rounds up
        {0x4080C0, 21, 170, 192},
    };
    for (const auto& c : cases) {
        int32_t h = -1, s = -1, v = -1;
        Colour_ToHSV(c.colour, &h, &s, &v);
        EXPECT_EQ((std::vector<int32_t>{h, s, v}), (std::vector<int32_t>{c.hue, c.saturation, c.value}))
            << std::hex << c.colour;
    }

    const struct {
        int32_t hue, saturation, value;
        uint32_t colour;
    } back[] = {
        {0, 0, 128, 0x808080},     // no saturation: grey of the value
        {0, 255, 255, 0x0000FF},
        {85, 255, 255, 0x00FF00},
        {170, 255, 255, 0xFF0000},
        {255, 255, 255, 0x0000FF},  // 360 degrees is 0
        {43, 255, 255, 0x00FFFC},  // 60.7 degrees: a little less red than yellow
        {128, 128, 200, 0xC8C764},
    };
    for (const auto& c : back)
        EXPECT_EQ(Colour_HSVToColour(c.hue, c.saturation, c.value), c.colour)
            << c.hue << "," << c.saturation << "," << c.value;
}

TEST(Colour, MergingRoundsHalvesToEvenAndDropsAlpha) {
    const struct {
        uint32_t a, b;
        float amount;
        uint32_t merged;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0.5f, 0x808080},   // 127.5 goes to 128
        {0x000000, 0x010101, 0.5f, 0x000000},   // 0.5 goes to 0
        {0x000000, 0x030303, 0.5f, 0x020202},   // 1.5 goes to 2
        {0x0000FF, 0x00FF00, 0.25f, 0x0040BF},
        {0xFF0000FF, 0xFF0000FF, 0.0f, 0x0000FF},
        {0x000000, 0xFFFFFF, 2.0f, 0xFFFFFF},   // past the second colour: held at 255
    };
    for (const auto& c : cases)
        EXPECT_EQ(GR_Merge_Colour(c.a, c.b, c.amount), c.merged) << std::hex << c.a << " " << c.b << " " << c.amount;
}

}  // namespace
