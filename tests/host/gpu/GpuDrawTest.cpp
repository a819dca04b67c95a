#include <gtest/gtest.h>

#include <cstring>

#include "host/gpu/GpuTestDraw.h"

using namespace gputest;

namespace {

using GpuDraw = DeviceSuite<16, 16>;

// The pixel tests' expectations are the software rasteriser's; on a machine
// with a GPU the test main must still hand every context to it.
TEST_F(GpuDraw, TestsDrawWithTheSoftwareRasteriser) {
    EXPECT_NE(std::strstr(gpu::AdapterDescription(), "llvmpipe"), nullptr) << gpu::AdapterDescription();
}

TEST_F(GpuDraw, QuadsCoverExactlyTheirPixels) {
    const struct {
        int x0, y0, x1, y1;
    } rects[] = {{0, 0, 16, 16}, {2, 1, 6, 4}, {15, 15, 16, 16}, {5, 0, 6, 16}, {0, 9, 16, 10}};
    for (const auto& r : rects) {
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        DrawQuad(float(r.x0), float(r.y0), float(r.x1), float(r.y1), 0xFF20C040u);
        auto pixels = ReadAll(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool inside = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                ASSERT_EQ(At(pixels, x, y), inside ? 0xFF20C040u : 0xFF000000u) << "rect " << r.x0 << "," << r.y0 << " pixel " << x << "," << y;
            }
    }
}

TEST_F(GpuDraw, QuadOverAllOfClipSpaceFillsEveryPixel) {
    // Its edges lie on pixel centres: the top and left rows are inside, as
    // the renderer's full-target quads (manual clears) expect.
    float m[16];
    Identity(m);
    gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
    const V16 q[4] = {{-1, -1, 0, 0xFFFFFFFFu}, {-1, 1, 0, 0xFFFFFFFFu}, {1, -1, 0, 0xFFFFFFFFu}, {1, 1, 0, 0xFFFFFFFFu}};
    gpu::DrawUser(gpu::PRIM_TRIANGLESTRIP, gpu::LAYOUT_XYZ_COLOUR, q, 4);
    for (uint32_t p : ReadAll(kWidth, kHeight)) ASSERT_EQ(p, 0xFFFFFFFFu);
}

TEST_F(GpuDraw, PointAtAPixelCentreLandsOnThatPixel) {
    V16 point = {3.5f, 4.5f, 0.0f, 0xFFFFFFFFu};
    gpu::DrawUser(gpu::PRIM_POINTLIST, gpu::LAYOUT_XYZ_COLOUR, &point, 1);
    auto pixels = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(pixels, 3, 4), 0xFFFFFFFFu);
    int lit = 0;
    for (uint32_t p : pixels) lit += p != 0xFF000000u;
    EXPECT_EQ(lit, 1);
}

TEST_F(GpuDraw, PointFilteredTextureIsCopiedPixelForPixel) {
    uint32_t texels[16];
    for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 0x0F0B07u);
    gpu::Texture* t = gpu::CreateTexture(4, 4, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(gpu::UploadTexture(t, 0, 0, 4, 4, texels, 16));
    gpu::SetTexture(0, t);
    DrawQuad(3, 5, 7, 9, 0xFFFFFFFFu);   // 1:1
    DrawQuad(8, 0, 16, 8, 0xFFFFFFFFu);  // doubled
    auto pixels = ReadAll(kWidth, kHeight);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(pixels, 3 + x, 5 + y), texels[y * 4 + x]) << x << "," << y;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(pixels, 8 + x, y), texels[(y / 2) * 4 + x / 2]) << x << "," << y;
    gpu::FreeTexture(t);
    EXPECT_EQ(gpu::GetTexture(0), nullptr);
    // Freeing the bound texture leaves untextured drawing: the vertex colour.
    DrawQuad(0, 12, 2, 14, 0xFF30A050u);
    EXPECT_EQ(At(ReadAll(kWidth, kHeight), 1, 13), 0xFF30A050u);
}

TEST_F(GpuDraw, StageModesCombineTextureAndVertexColour) {
    uint32_t texel = 0x80FF8040u;
    gpu::Texture* t = gpu::CreateTexture(1, 1, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_TRUE(gpu::UploadTexture(t, 0, 0, 1, 1, &texel, 4));
    const struct {
        bool textured, modulate;
        uint32_t expected;
    } cases[] = {
        {true, true, 0x40804020u},   // texture x (half grey, half alpha)
        {true, false, 0x80FF8040u},  // texture alone
        {false, true, 0x80808080u},  // no texture: the vertex colour
        {false, false, 0x80808080u},
    };
    for (const auto& c : cases) {
        gpu::SetTexture(0, c.textured ? t : nullptr);
        gpu::SetTextureStageModulate(c.modulate);
        gpu::Clear(gpu::CLEAR_TARGET, 0, 1.0f, 0);
        DrawQuad(0, 0, 2, 2, 0x80808080u);
        uint32_t p = 0;
        gpu::ReadTarget(1, 1, 1, 1, &p);
        EXPECT_TRUE(Near(p, c.expected)) << std::hex << p << " textured " << c.textured << " modulate " << c.modulate;
    }
    gpu::FreeTexture(t);
}

TEST_F(GpuDraw, BlendFactorsMixSourceAndDestination) {
    const uint32_t dest = 0xFF204060u;
    const uint32_t src = 0x80FF0000u;  // red at half alpha
    const struct {
        uint32_t source, destination, expected;
    } cases[] = {
        {gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCALPHA, 0xBF8F2030u},
        {gpu::BLEND_SRCALPHA, gpu::BLEND_ONE, 0xFFA04060u},
        {gpu::BLEND_ZERO, gpu::BLEND_INVSRCCOLOR, 0x7F004060u},
        {gpu::BLEND_ONE, gpu::BLEND_ZERO, 0x80FF0000u},
        {gpu::BLEND_BOTHSRCALPHA, gpu::BLEND_ZERO, 0xBF8F2030u},
        {gpu::BLEND_DESTCOLOR, gpu::BLEND_ZERO, 0x80200000u},
    };
    gpu::SetRenderState(gpu::RS_ALPHABLENDENABLE, 1);
    for (const auto& c : cases) {
        gpu::Clear(gpu::CLEAR_TARGET, dest, 1.0f, 0);
        gpu::SetRenderState(gpu::RS_SRCBLEND, c.source);
        gpu::SetRenderState(gpu::RS_DESTBLEND, c.destination);
        DrawQuad(0, 0, 4, 4, src);
        uint32_t p = 0;
        gpu::ReadTarget(1, 1, 1, 1, &p);
        EXPECT_TRUE(Near(p, c.expected)) << std::hex << p << " for " << c.source << "," << c.destination;
    }
}

TEST_F(GpuDraw, SeparateAlphaBlendAppliesOnlyWhenSwitchedOn) {
    gpu::SetRenderState(gpu::RS_ALPHABLENDENABLE, 1);
    gpu::SetRenderState(gpu::RS_SRCBLEND, gpu::BLEND_ONE);
    gpu::SetRenderState(gpu::RS_DESTBLEND, gpu::BLEND_ZERO);
    gpu::SetRenderState(gpu::RS_SRCBLENDALPHA, gpu::BLEND_ZERO);
    gpu::SetRenderState(gpu::RS_DESTBLENDALPHA, gpu::BLEND_ONE);
    for (uint32_t separate : {0u, 1u}) {
        gpu::SetRenderState(gpu::RS_SEPARATEALPHABLENDENABLE, separate);
        gpu::Clear(gpu::CLEAR_TARGET, 0x40000000u, 1.0f, 0);
        DrawQuad(0, 0, 4, 4, 0xC0FFFFFFu);
        uint32_t p = 0;
        gpu::ReadTarget(0, 0, 1, 1, &p);
        EXPECT_EQ(p, separate ? 0x40FFFFFFu : 0xC0FFFFFFu);
    }
}

TEST_F(GpuDraw, AlphaTestComparesTheByteAlphaWithTheReference) {
    const struct {
        uint32_t func, ref, alpha;
        bool drawn;
    } cases[] = {
        {gpu::CMP_GREATER, 0x80, 0x80, false}, {gpu::CMP_GREATER, 0x80, 0x81, true},
        {gpu::CMP_GREATEREQUAL, 0x80, 0x80, true}, {gpu::CMP_LESS, 0x10, 0x0F, true},
        {gpu::CMP_EQUAL, 0x33, 0x33, true}, {gpu::CMP_NOTEQUAL, 0x33, 0x33, false},
        {gpu::CMP_NEVER, 0, 0xFF, false}, {gpu::CMP_ALWAYS, 0xFF, 0, true},
        {gpu::CMP_LESSEQUAL, 0x1FF, 0xFF, true},  // only the low byte of the reference counts
    };
    gpu::SetRenderState(gpu::RS_ALPHATESTENABLE, 1);
    for (const auto& c : cases) {
        gpu::SetRenderState(gpu::RS_ALPHAFUNC, c.func);
        gpu::SetRenderState(gpu::RS_ALPHAREF, c.ref);
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        DrawQuad(0, 0, 4, 4, (c.alpha << 24) | 0x00FFFFFFu);
        uint32_t p = 0;
        gpu::ReadTarget(1, 1, 1, 1, &p);
        EXPECT_EQ(p != 0xFF000000u, c.drawn) << "func " << c.func << " ref " << c.ref << " alpha " << c.alpha;
    }
    gpu::SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
    gpu::SetRenderState(gpu::RS_ALPHAFUNC, gpu::CMP_NEVER);
    DrawQuad(0, 0, 4, 4, 0xFF00FF00u);
    uint32_t p = 0;
    gpu::ReadTarget(1, 1, 1, 1, &p);
    EXPECT_EQ(p, 0xFF00FF00u) << "the comparison matters only while the test is on";
}

TEST_F(GpuDraw, CullModesDropFacesByTheirWindingOnScreen) {
    // On a screen whose y grows downwards, (0,0) (8,0) (0,8) turns clockwise.
    const V16 clockwise[3] = {{0, 0, 0, 0xFFFFFFFFu}, {8, 0, 0, 0xFFFFFFFFu}, {0, 8, 0, 0xFFFFFFFFu}};
    const V16 counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
    const struct {
        uint32_t mode;
        bool clockwiseDrawn, counterDrawn;
    } cases[] = {{1, true, true}, {2, false, true}, {3, true, false}};
    for (const auto& c : cases) {
        gpu::SetRenderState(gpu::RS_CULLMODE, c.mode);
        for (int which = 0; which < 2; ++which) {
            gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
            gpu::DrawUser(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR, which ? counter : clockwise, 3);
            uint32_t p = 0;
            gpu::ReadTarget(1, 1, 1, 1, &p);
            EXPECT_EQ(p == 0xFFFFFFFFu, which ? c.counterDrawn : c.clockwiseDrawn) << "mode " << c.mode << " counter " << which;
        }
    }
}

TEST_F(GpuDraw, DepthTestAndDepthWrites) {
    gpu::SetRenderState(gpu::RS_ZENABLE, 1);
    gpu::SetRenderState(gpu::RS_ZFUNC, gpu::CMP_LESSEQUAL);
    for (uint32_t writes : {1u, 0u}) {
        gpu::SetRenderState(gpu::RS_ZWRITEENABLE, writes);
        gpu::Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        DrawQuad(0, 0, 8, 8, 0xFFFF0000u, 0.25f);
        DrawQuad(0, 0, 8, 8, 0xFF00FF00u, 0.5f);  // farther
        uint32_t p = 0;
        gpu::ReadTarget(2, 2, 1, 1, &p);
        EXPECT_EQ(p, writes ? 0xFFFF0000u : 0xFF00FF00u);
    }
}

TEST_F(GpuDraw, ColourWriteMaskKeepsMaskedChannels) {
    gpu::Clear(gpu::CLEAR_TARGET, 0x11223344u, 1.0f, 0);
    gpu::SetRenderState(gpu::RS_COLORWRITEENABLE, 5);  // red and blue
    DrawQuad(0, 0, 4, 4, 0xFFFFFFFFu);
    uint32_t p = 0;
    gpu::ReadTarget(1, 1, 1, 1, &p);
    EXPECT_EQ(p, 0x11FF33FFu);
    gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    gpu::ReadTarget(1, 1, 1, 1, &p);
    EXPECT_EQ(p, 0xFF000000u) << "a clear writes every channel";
}

TEST_F(GpuDraw, FlatShadingTakesTheFirstVertexColour) {
    const V16 triangle[3] = {{0, 0, 0, 0xFFFF0000u}, {16, 0, 0, 0xFF00FF00u}, {0, 16, 0, 0xFF0000FFu}};
    for (uint32_t shade : {1u, 2u}) {
        gpu::SetRenderState(gpu::RS_SHADEMODE, shade);
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gpu::DrawUser(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR, triangle, 3);
        uint32_t p = 0;
        gpu::ReadTarget(6, 2, 1, 1, &p);
        if (shade == 1) EXPECT_EQ(p, 0xFFFF0000u);
        else EXPECT_NE(p, 0xFFFF0000u);
    }
}

TEST_F(GpuDraw, StencilMarksAndMasksARegion) {
    gpu::SetRenderState(gpu::RS_STENCILENABLE, 1);
    gpu::SetRenderState(gpu::RS_STENCILFUNC, gpu::CMP_ALWAYS);
    gpu::SetRenderState(gpu::RS_STENCILREF, 1);
    gpu::SetRenderState(gpu::RS_STENCILPASS, gpu::STENCILOP_REPLACE);
    gpu::SetRenderState(gpu::RS_COLORWRITEENABLE, 0);
    DrawQuad(4, 4, 8, 8, 0xFFFFFFFFu);
    gpu::SetRenderState(gpu::RS_COLORWRITEENABLE, 15);
    gpu::SetRenderState(gpu::RS_STENCILFUNC, gpu::CMP_EQUAL);
    gpu::SetRenderState(gpu::RS_STENCILPASS, gpu::STENCILOP_KEEP);
    DrawQuad(0, 0, 16, 16, 0xFF0000FFu);
    auto pixels = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(pixels, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(At(pixels, 3, 5), 0xFF000000u);
    EXPECT_EQ(At(pixels, 8, 8), 0xFF000000u);
}

TEST_F(GpuDraw, LinearTableFogFadesByDepth) {
    gpu::SetRenderState(gpu::RS_FOGENABLE, 1);
    gpu::SetRenderState(gpu::RS_FOGTABLEMODE, 3);
    gpu::SetRenderState(gpu::RS_FOGCOLOR, 0xFF0000FFu);
    gpu::SetRenderState(gpu::RS_FOGSTART, 0x00000000u);  // 0.0
    gpu::SetRenderState(gpu::RS_FOGEND, 0x3F800000u);    // 1.0
    DrawQuad(0, 0, 4, 4, 0xFFFF0000u, 0.5f);
    uint32_t p = 0;
    gpu::ReadTarget(1, 1, 1, 1, &p);
    EXPECT_TRUE(Near(p, 0xFF800080u, 2)) << std::hex << p;
}

TEST_F(GpuDraw, VertexBuffersDrawFromOffsetsAndRefuseBadLocks) {
    const uint32_t quadBytes = 6 * sizeof(V24);
    gpu::VertexBuffer* vb = gpu::CreateVertexBuffer(4 * quadBytes, true);
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(gpu::LockVertexBuffer(vb, 4 * quadBytes, 1, gpu::LOCK_NOOVERWRITE), nullptr);
    auto* at = static_cast<unsigned char*>(gpu::LockVertexBuffer(vb, 0, 2 * quadBytes, gpu::LOCK_DISCARD));
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(gpu::LockVertexBuffer(vb, 0, 8, gpu::LOCK_NONE), nullptr) << "already locked";
    auto a = Quad(0, 0, 2, 2, 0xFFFF0000u), b = Quad(4, 0, 6, 2, 0xFF00FF00u);
    std::memcpy(at, a.data(), quadBytes);
    std::memcpy(at + quadBytes, b.data(), quadBytes);
    uint64_t before = gpu::DrawCallCount();
    gpu::DrawBuffer(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, vb, 0, 6);
    EXPECT_EQ(gpu::DrawCallCount(), before) << "a locked buffer is not drawn";
    ASSERT_TRUE(gpu::UnlockVertexBuffer(vb));
    // A later lock that keeps what is there, at an offset no stride divides.
    auto* more = static_cast<unsigned char*>(gpu::LockVertexBuffer(vb, 2 * quadBytes + 16, quadBytes, gpu::LOCK_NOOVERWRITE));
    ASSERT_NE(more, nullptr);
    auto c = Quad(8, 0, 10, 2, 0xFF0000FFu);
    std::memcpy(more, c.data(), quadBytes);
    ASSERT_TRUE(gpu::UnlockVertexBuffer(vb));
    gpu::DrawBuffer(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, vb, quadBytes, 6);
    gpu::DrawBuffer(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, vb, 2 * quadBytes + 16, 6);
    gpu::DrawBuffer(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, vb, 0, 2);  // no whole triangle
    gpu::DrawBuffer(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, vb, 3 * quadBytes + 16, 6);  // runs past the end
    EXPECT_EQ(gpu::DrawCallCount(), before + 2);
    auto pixels = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(pixels, 1, 1), 0xFF000000u);
    EXPECT_EQ(At(pixels, 5, 1), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 9, 1), 0xFF0000FFu);
    gpu::FreeVertexBuffer(vb);
}

TEST_F(GpuDraw, UserDrawsOutlastTheCallersMemory) {
    // Four rounds of 1.15 MB wrap the device's 4 MB stream.
    std::vector<V24> q = Quad(0, 0, 16, 16, 0xFF102030u);
    std::vector<V24> many;
    for (int i = 0; i < 8000; ++i) many.insert(many.end(), q.begin(), q.end());
    for (int round = 0; round < 4; ++round) {
        for (V24& v : many) v.colour = 0xFF000000u | uint32_t(round + 1) * 0x101010u;
        gpu::DrawUser(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, many.data(), int(many.size()));
    }
    std::memset(many.data(), 0, many.size() * sizeof(V24));
    uint32_t p = 0;
    gpu::ReadTarget(8, 8, 1, 1, &p);
    EXPECT_EQ(p, 0xFF404040u);
}

TEST(GpuLayout, StridesAndPrimitiveCounts) {
    const struct {
        uint32_t layout;
        int stride;
    } layouts[] = {{0x42, 16}, {0x142, 24}, {0x152, 36}, {0x002, 12}, {0x242, 32}, {0x004, 0}, {0x1000042, 0}};
    for (const auto& l : layouts) EXPECT_EQ(gpu::LayoutStride(l.layout), l.stride) << std::hex << l.layout;
    const struct {
        int type, vertices, primitives;
    } counts[] = {{1, 5, 5}, {2, 5, 2}, {3, 5, 4}, {4, 7, 2}, {5, 5, 3}, {6, 5, 3}, {5, 2, 0}, {3, 1, 0}, {7, 9, 0}};
    for (const auto& c : counts) EXPECT_EQ(gpu::PrimitiveCount(c.type, c.vertices), c.primitives) << c.type << " " << c.vertices;
}

}  // namespace
