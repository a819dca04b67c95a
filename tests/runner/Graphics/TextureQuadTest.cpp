// The geometry of textured quads, read from the vertex batch's memory
// without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"

namespace {

constexpr float kTexelW = 1.0f / 64, kTexelH = 1.0f / 32;

struct Corner {
    float x, y, u, v;
};

class TextureQuadTest : public testing::Test {
protected:
    void SetUp() override {
        GR_Batch_Flush();
        m_id = GR_Texture_Register(nullptr, 64, 32);
        // A 10 x 6 frame whose 4 x 3 trimmed image sits at (3, 2) in it and
        // at (8, 4) in the page.
        m_entry = {8, 4, 4, 3, 3, 2, 4, 3, 10, 6, int16_t(m_id)};
        GR_Depth = 0;
        GR_CornerIdEnabled = false;
        GR_DrawColour = 0xFF000000u;
    }
    void TearDown() override {
        GR_Batch_Flush();
        Textures_Shutdown();
        GR_Depth = 0;
        GR_CornerIdEnabled = false;
    }

    // The last n vertices reserved in the open batch.
    static std::vector<TexturedVertex> Last(int n, int type = PRIMITIVE_TRIANGLELIST) {
        GR_Batch_Unreserve(n);
        auto* p = static_cast<TexturedVertex*>(GR_Batch_AllocVerts(type, nullptr, 24, n));
        return {p, p + n};
    }
    // Whether anything was reserved since the last flush.
    static bool Flushed() {
        int32_t before = GR_Batch_Statistics().drawCalls;
        GR_Batch_Flush();
        return GR_Batch_Statistics().drawCalls != before;
    }
    static std::vector<Corner> Corners(const std::vector<TexturedVertex>& v) {
        std::vector<Corner> out;
        for (const TexturedVertex& t : v) out.push_back({t.x, t.y, t.u, t.v});
        return out;
    }
    static void ExpectCorners(const std::vector<TexturedVertex>& got, const std::vector<Corner>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].x, want[i].x, 1e-4);
            EXPECT_NEAR(got[i].y, want[i].y, 1e-4);
            EXPECT_NEAR(got[i].u, want[i].u, 1e-6);
            EXPECT_NEAR(got[i].v, want[i].v, 1e-6);
        }
    }

    int32_t m_id = -1;
    TPageEntry m_entry{};
};

TEST_F(TextureQuadTest, PageEntriesDrawTheirTrimmedImageInOrderA) {
    GR_DrawColour = 0x80123456u;
    GR_Depth = 7;
    ASSERT_TRUE(GR_TPage_Draw(&m_entry, 100, 50));
    std::vector<TexturedVertex> v = Last(6);
    float uL = 8 * kTexelW, uR = 12 * kTexelW, vT = 4 * kTexelH, vB = 7 * kTexelH;
    Corner tl{103, 52, uL, vT}, tr{107, 52, uR, vT}, br{107, 55, uR, vB}, bl{103, 55, uL, vB};
    ExpectCorners(v, {tl, tr, br, br, bl, tl});
    for (const TexturedVertex& t : v) {
        EXPECT_EQ(t.colour, 0x80FFFFFFu);
        EXPECT_EQ(t.z, 7.0f);
    }
}

TEST_F(TextureQuadTest, AnEmptyTargetIsDrawnAndKeptAsOnePixel) {
    m_entry.targetHeight = 0;
    ASSERT_TRUE(GR_TPage_DrawExt(&m_entry, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<TexturedVertex> v = Last(6);
    EXPECT_FLOAT_EQ(v[4].y - v[0].y, 1.0f);
    EXPECT_EQ(m_entry.targetHeight, 1);
}

TEST_F(TextureQuadTest, ScaledAndTurnedEntriesTurnAboutTheirPosition) {
    // Origin (3, 2) is the trimmed image's corner; scale 2 × 3, a quarter turn.
    ASSERT_TRUE(GR_TPage_DrawExt(&m_entry, 3, 2, 50, 60, 2, 3, float(M_PI / 2), 0x0000FF, 0.5f));
    std::vector<TexturedVertex> v = Last(6);
    // Offsets (dx, dy) become (dy, −dx) for a counter-clockwise quarter turn.
    EXPECT_NEAR(v[0].x, 50, 1e-4);
    EXPECT_NEAR(v[0].y, 60, 1e-4);
    EXPECT_NEAR(v[1].x, 50, 1e-4);  // top-right: dx = 8
    EXPECT_NEAR(v[1].y, 52, 1e-4);
    EXPECT_NEAR(v[2].x, 59, 1e-4);  // bottom-right: dy = 9
    EXPECT_NEAR(v[2].y, 52, 1e-4);
    EXPECT_EQ(v[0].colour, 0x7FFF0000u);  // red from 0xBBGGRR, alpha 127
}

TEST_F(TextureQuadTest, OnlyGeneralDrawingIgnoresTurnsBelowOneHundredth) {
    struct Case {
        const char* name;
        bool (*draw)(TPageEntry*);
        bool turned;
    } cases[] = {
        {"ext", [](TPageEntry* e) { return GR_TPage_DrawExt(e, 3, 2, 0, 0, 1, 1, 0.005f, 0xFFFFFF, 1); }, true},
        {"general",
         [](TPageEntry* e) { return GR_TPage_DrawGeneral(e, 3, 2, 4, 3, 0, 0, 1, 1, 0.005f, 0, 0, 0, 0, 1); }, false},
        {"ext below a thousandth",
         [](TPageEntry* e) { return GR_TPage_DrawExt(e, 3, 2, 0, 0, 1, 1, 0.0009f, 0xFFFFFF, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.draw(&m_entry));
        std::vector<TexturedVertex> v = Last(6);
        EXPECT_EQ(v[1].y != v[0].y, c.turned);
        GR_Batch_Flush();
    }
}

TEST_F(TextureQuadTest, CornerIdsMarkEachVertexPlaceWhateverTheOrder) {
    GR_CornerIdEnabled = true;
    const uint32_t expected[6] = {0, 1, 2, 2, 3, 0};
    auto idOf = [](uint32_t colour) { return (colour & 1) | (colour >> 15 & 2); };
    struct Case {
        const char* name;
        bool (*draw)(TPageEntry*, int32_t);
        bool marked;
    } cases[] = {
        {"page", [](TPageEntry* e, int32_t) { return GR_TPage_Draw(e, 0, 0); }, true},
        {"page part (order B)",
         [](TPageEntry* e, int32_t) { return GR_TPage_DrawPart(e, 3, 2, 4, 3, 0, 0, 1, 1, 0, 0xFFFFFF, 1); }, true},
        {"page general", [](TPageEntry* e, int32_t) {
             return GR_TPage_DrawGeneral(e, 3, 2, 4, 3, 0, 0, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
         }, true},
        {"texture ext", [](TPageEntry*, int32_t id) { return GR_Texture_DrawExt(id, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.draw(&m_entry, m_id));
        std::vector<TexturedVertex> v = Last(6);
        for (int k = 0; k < 6; ++k) {
            // Unmarked white keeps both low bits set.
            EXPECT_EQ(idOf(v[size_t(k)].colour), c.marked ? expected[k] : 3u) << k;
            EXPECT_EQ(v[size_t(k)].colour & 0xFFFEFFFE, 0xFFFEFFFEu);
        }
        GR_Batch_Flush();
    }
}

TEST_F(TextureQuadTest, PartsAreCroppedToTheTrimmedImageInOrderB) {
    // A part from (1, 1) of 6 × 3 in frame coordinates: 2 columns and 1 row
    // fall in the trimmed-away border, and the width is cut at the image.
    ASSERT_TRUE(GR_TPage_DrawPart(&m_entry, 1, 1, 6, 3, 20, 30, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<TexturedVertex> v = Last(6);
    float uL = 8 * kTexelW, vT = 4 * kTexelH;
    // Drawn at (22, 31): 4 × 2 pixels from the image's corner.
    Corner tl{22, 31, uL, vT}, tr{26, 31, uL + 4 * kTexelW, vT}, bl{22, 33, uL, vT + 2 * kTexelH},
        br{26, 33, uL + 4 * kTexelW, vT + 2 * kTexelH};
    ExpectCorners(v, {tl, tr, bl, tr, br, bl});
    GR_Batch_Flush();

    // Inside the image the crop offset moves the source; a trimmed image
    // at half size scales the source by the ratio.
    m_entry.sourceWidth = 8;
    ASSERT_TRUE(GR_TPage_DrawPart(&m_entry, 4, 3, 2, 1, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    v = Last(6);
    EXPECT_NEAR(v[0].u, (8 + 2 * 1) * kTexelW, 1e-6);
    EXPECT_NEAR(v[1].u, (8 + 2 * 1 + 2 * 2) * kTexelW, 1e-6);
    EXPECT_NEAR(v[0].v, (4 + 1) * kTexelH, 1e-6);
}

TEST_F(TextureQuadTest, APartInTheTrimmedBorderDrawsNothing) {
    const float parts[][4] = {{0, 0, 3, 6}, {7, 0, 3, 6}, {0, 0, 10, 2}, {0, 5, 10, 1}};
    for (const auto& p : parts) {
        EXPECT_TRUE(GR_TPage_DrawPart(&m_entry, p[0], p[1], p[2], p[3], 0, 0, 1, 1, 0, 0xFFFFFF, 1));
        EXPECT_FALSE(Flushed());
    }
    // General drawing always writes its quad.
    EXPECT_TRUE(GR_TPage_DrawGeneral(&m_entry, 0, 0, 3, 6, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
    EXPECT_TRUE(Flushed());
}

TEST_F(TextureQuadTest, GeneralDrawingRoundsAlphaAndColoursEachCorner) {
    ASSERT_TRUE(GR_TPage_DrawGeneral(&m_entry, 3, 2, 9, 9, 5, 5, 2, 2, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0.5f));
    std::vector<TexturedVertex> v = Last(6);
    // Order A: top-left, top-right, bottom-right, bottom-right, bottom-left.
    EXPECT_EQ(v[0].colour, 0x80FF0000u);
    EXPECT_EQ(v[1].colour, 0x8000FF00u);
    EXPECT_EQ(v[2].colour, 0x800000FFu);
    EXPECT_EQ(v[4].colour, 0x80563412u);
    // The size is cut to the trimmed image: 4 × 3 at scale 2.
    EXPECT_FLOAT_EQ(v[2].x, 5 + 8);
    EXPECT_FLOAT_EQ(v[2].y, 5 + 6);
    EXPECT_NEAR(v[2].u, 12 * kTexelW, 1e-6);
}

TEST_F(TextureQuadTest, FourFreeCornersTakeTheSourceRectangle) {
    ASSERT_TRUE(GR_TPage_DrawPos(&m_entry, 0, 0, 10, 1, 11, 12, -1, 9, 0xFFFFFF, 1));
    ExpectCorners(Last(6), {{0, 0, 8 * kTexelW, 4 * kTexelH},
                            {10, 1, 12 * kTexelW, 4 * kTexelH},
                            {11, 12, 12 * kTexelW, 7 * kTexelH},
                            {11, 12, 12 * kTexelW, 7 * kTexelH},
                            {-1, 9, 8 * kTexelW, 7 * kTexelH},
                            {0, 0, 8 * kTexelW, 4 * kTexelH}});
}

TEST_F(TextureQuadTest, WholeTexturesAndTheirParts) {
    ASSERT_TRUE(GR_Texture_DrawPart(m_id, 16, 8, 8, 4, 1, 2, 1, 2, 0, 0xFFFFFF, 1));
    ExpectCorners(Last(6), {{1, 2, 16 * kTexelW, 8 * kTexelH},
                            {9, 2, 24 * kTexelW, 8 * kTexelH},
                            {9, 10, 24 * kTexelW, 12 * kTexelH},
                            {9, 10, 24 * kTexelW, 12 * kTexelH},
                            {1, 10, 16 * kTexelW, 12 * kTexelH},
                            {1, 2, 16 * kTexelW, 8 * kTexelH}});
    GR_Batch_Flush();
    ASSERT_TRUE(GR_Texture_DrawExt(m_id, 32, 16, 100, 100, 0.5f, 0.5f, 0, 0xFFFFFF, 1));
    std::vector<TexturedVertex> v = Last(6);
    EXPECT_FLOAT_EQ(v[0].x, 84);
    EXPECT_FLOAT_EQ(v[2].x, 116);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
    GR_Batch_Flush();

    // A texture without a size is drawn as 8 × 8.
    int32_t empty = GR_Texture_Register(nullptr, 0, 0);
    ASSERT_TRUE(GR_Texture_DrawExt(empty, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    v = Last(6);
    EXPECT_FLOAT_EQ(v[2].x, 8);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
}

TEST_F(TextureQuadTest, InvalidTexturesDrawNothing) {
    TPageEntry stale = m_entry;
    stale.texturePage = int16_t(m_id + 1);
    TPageEntry negative = m_entry;
    negative.texturePage = -1;
    for (TPageEntry* e : {&stale, &negative, static_cast<TPageEntry*>(nullptr)}) {
        EXPECT_FALSE(GR_TPage_Draw(e, 0, 0));
        EXPECT_FALSE(GR_TPage_DrawExt(e, 0, 0, 0, 0, 1, 1, 0, 0, 1));
        EXPECT_FALSE(GR_TPage_DrawPart(e, 0, 0, 9, 9, 0, 0, 1, 1, 0, 0, 1));
        EXPECT_FALSE(GR_TPage_DrawGeneral(e, 0, 0, 9, 9, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
        EXPECT_FALSE(GR_TPage_DrawPos(e, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1));
        EXPECT_FALSE(GR_TPage_DrawTiled(e, 0, 0, 0, 0, 1, 1, true, true, 0, 1));
    }
    GR_Texture_Free(m_id);
    EXPECT_FALSE(GR_Texture_Draw(m_id, 0, 0));
    EXPECT_FALSE(GR_Texture_DrawExt(m_id, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_FALSE(GR_Texture_DrawGeneral(m_id, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
    EXPECT_FALSE(GR_Texture_DrawTiled(m_id, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 100, 100, 0, 1));
    EXPECT_FALSE(Flushed());
}

TEST_F(TextureQuadTest, PagesTileTheViewInOneListInOrderC) {
    GR_ViewBounds = {0, 0, 320, 16};
    m_entry = {0, 0, 16, 16, 0, 0, 16, 16, 16, 16, int16_t(m_id)};
    ASSERT_TRUE(GR_TPage_DrawTiled(&m_entry, 0, 0, 5, 0, 1, 1, true, false, 0xFFFFFF, 1));
    std::vector<TexturedVertex> v = Last(22 * 6);
    // Order C: bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    EXPECT_FLOAT_EQ(v[0].x, -11);
    EXPECT_FLOAT_EQ(v[0].y, 16);
    EXPECT_FLOAT_EQ(v[1].y, 0);
    EXPECT_FLOAT_EQ(v[2].x, 5);
    EXPECT_FLOAT_EQ(v.back().x, -11 + 21 * 16);
    GR_Batch_Flush();
    int32_t calls = GR_Batch_Statistics().drawCalls;
    ASSERT_TRUE(GR_TPage_DrawTiled(&m_entry, 0, 0, 5, 0, 1, 1, true, false, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().drawCalls, calls + 1);

    // Neither direction tiled: the entry once at its origin, then the tile pass once more.
    ASSERT_TRUE(GR_TPage_DrawTiled(&m_entry, 8, 8, 40, 40, 1, 1, false, false, 0xFFFFFF, 1));
    v = Last(12);
    EXPECT_FLOAT_EQ(v[0].x, 32);
    EXPECT_FLOAT_EQ(v[6 + 1].x, 40);
    GR_Batch_Flush();

    EXPECT_FALSE(GR_TPage_DrawTiled(&m_entry, 0, 0, 0, 0, 0.00001f, 1, true, true, 0xFFFFFF, 1));
}

TEST_F(TextureQuadTest, LongRowsOfTilesAreSplitIntoReservationsTheBatchCanHold) {
    // 4-pixel tiles at a tenth: over 30,000 columns in one row.
    GR_ViewBounds = {0, 0, 12000, 1};
    m_entry = {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, int16_t(m_id)};
    int32_t calls = GR_Batch_Statistics().drawCalls;
    ASSERT_TRUE(GR_TPage_DrawTiled(&m_entry, 0, 0, 0, 0, 0.1f, 0.1f, true, false, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_GE(GR_Batch_Statistics().drawCalls - calls, 3);
}

TEST_F(TextureQuadTest, WholeTexturesTileWithOneFanPerTile) {
    int32_t id = GR_Texture_Register(nullptr, 10, 10);
    int32_t calls = GR_Batch_Statistics().drawCalls;
    // Area 0..30 × 0..20 from x = 7: columns at −3, 7, 17, 27; rows at 0, 10.
    ASSERT_TRUE(GR_Texture_DrawTiled(id, 0, 0, 7, 0, 1, 1, true, true, 0, 0, 30, 20, 0xFFFFFF, 0.5f));
    std::vector<TexturedVertex> last = Last(4, PRIMITIVE_TRIANGLEFAN);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().drawCalls - calls, 8);
    EXPECT_FLOAT_EQ(last[0].x, 27);
    EXPECT_FLOAT_EQ(last[0].y, 10);
    EXPECT_FLOAT_EQ(last[2].x, 37);
    EXPECT_FLOAT_EQ(last[2].u, 1.0f);
    EXPECT_EQ(last[0].colour, 0x80FFFFFFu);

    // Untiled: one tile, and none once it starts right of the area.
    calls = GR_Batch_Statistics().drawCalls;
    ASSERT_TRUE(GR_Texture_DrawTiled(id, 5, 5, 12.4f, 3, 2, 2, false, false, 0, 0, 30, 20, 0xFFFFFF, 1));
    last = Last(4, PRIMITIVE_TRIANGLEFAN);
    EXPECT_FLOAT_EQ(last[0].x, 2);
    EXPECT_FLOAT_EQ(last[0].y, -7);
    ASSERT_TRUE(GR_Texture_DrawTiled(id, 0, 0, 30, 0, 1, 1, false, false, 0, 0, 30, 20, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().drawCalls - calls, 1);
}

TEST(MakeColourWithAlphaTest, SwapsRedAndBlueAndTruncatesAlpha) {
    struct Case {
        uint32_t colour;
        float alpha;
        uint32_t expected;
    } cases[] = {
        {0x123456, 1.0f, 0xFF563412}, {0x0000FF, 0.5f, 0x7FFF0000}, {0xFFFFFF, 2.0f, 0xFFFFFFFF},
        {0xFFFFFF, -1.0f, 0x00FFFFFF}, {0xFFFFFF, NAN, 0x00FFFFFF}, {0xAA000000u | 0x010203, 1.0f, 0xFF030201},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeColourWithAlpha(c.colour, c.alpha), c.expected) << std::hex << c.colour;
}

}  // namespace
