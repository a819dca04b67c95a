// Texture pages and device textures on a real (display-less) device, drawn
// through the vertex batch and read back pixel by pixel.
#include <cstring>
#include <string>
#include <vector>

#include "../Graphics_API/PngTestImages.h"
#include "../Runner/LoadTestFixture.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "TexturePageFixture.h"
#include "host/gpu/GpuTestDraw.h"

namespace {

constexpr int W = 64, H = 64;
constexpr uint32_t kClear = 0xFF000000u;

class TexturePageGpuTest : public LoadTest {
protected:
    static void SetUpTestSuite() { gputest::Open(W, H); }
    static void TearDownTestSuite() {
        GR_Batch_FreeAll();
        gputest::Close();
    }
    void SetUp() override {
        LoadTest::SetUp();
        ASSERT_TRUE(gpu::DeviceExists());
        gputest::Reset2D(W, H);
        // The runner's own states, with blending off and point sampling, so
        // every pixel lands as it is in the texture.
        g_GPUState.Reset();
        g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 0);
        g_GPUState.SetSamplerState(0, GPUSAMPLER_MAGFILTER, 1);
        g_GPUState.SetSamplerState(0, GPUSAMPLER_MINFILTER, 1);
        g_GPUState.ForceApply();
        GR_Depth = 0;
    }
    void TearDown() override {
        GR_Batch_Flush();
        LoadTest::TearDown();
        Textures_Shutdown();
        g_WindowsOptions.createTexturesOnDemand = false;
    }

    static std::vector<uint32_t> Screen() {
        GR_Batch_Flush();
        return gputest::ReadAll(W, H);
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * W + size_t(x)]; }
    static void SetProjection(int width, int height) {
        float m[16];
        gputest::Ortho2D(m, width, height);
        gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
    }

    // The page's pixels in a rectangle, drawn at (x, y) of the screen.
    static void ExpectDrawn(const std::vector<uint32_t>& screen, const std::vector<uint32_t>& page, int pageWidth,
                            int sx, int sy, int w, int h, int x, int y) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                ASSERT_EQ(At(screen, x + i, y + j), page[size_t(sy + j) * pageWidth + size_t(sx + i)])
                    << "at " << x + i << "," << y + j;
        // Nothing spills over the edges.
        EXPECT_EQ(At(screen, x - 1, y), kClear);
        EXPECT_EQ(At(screen, x + w, y + h - 1), kClear);
        EXPECT_EQ(At(screen, x, y + h), kClear);
    }

    std::vector<uint8_t> TwoPages(const container::TexturePageDesc& second) {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::WriteTexturePageEntries(writer, {
                                                       {0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},  // page 0 whole
                                                       {2, 3, 4, 2, 1, 1, 4, 2, 6, 4, 0},  // a piece of page 0
                                                       {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 1},  // page 1 whole
                                                   });
        container::WriteTexturePages(writer, {texturetest::Page(8, 8, 0x40), second});
        return writer.Build();
    }
};

TEST_F(TexturePageGpuTest, PagesFromAContainerDrawPixelExact) {
    ASSERT_TRUE(Load(TwoPages(texturetest::Page(4, 4, 0x80))));
    std::vector<uint32_t> page0 = texturetest::Pattern(8, 8, 0x40), page1 = texturetest::Pattern(4, 4, 0x80);

    uint64_t calls = gpu::DrawCallCount();
    ASSERT_TRUE(GR_TPage_Draw(TPage_Get(0), 10, 20));
    ASSERT_TRUE(GR_TPage_Draw(TPage_Get(1), 30, 20));
    ASSERT_TRUE(GR_TPage_Draw(TPage_Get(2), 40, 40));
    std::vector<uint32_t> screen = Screen();
    // Two quads of one page share a draw; the other page needs its own.
    EXPECT_EQ(gpu::DrawCallCount() - calls, 2u);
    ExpectDrawn(screen, page0, 8, 0, 0, 8, 8, 10, 20);
    ExpectDrawn(screen, page0, 8, 2, 3, 4, 2, 31, 21);
    ExpectDrawn(screen, page1, 4, 0, 0, 4, 4, 40, 40);
}

TEST_F(TexturePageGpuTest, ScaledPartsOfAPageDrawWholePixels) {
    ASSERT_TRUE(Load(TwoPages(texturetest::Page(4, 4, 0x80))));
    std::vector<uint32_t> page0 = texturetest::Pattern(8, 8, 0x40);
    // Columns 2..5 and rows 1..3 of the frame, doubled.
    ASSERT_TRUE(GR_TPage_DrawPart(TPage_Get(0), 2, 1, 4, 3, 4, 4, 2, 2, 0, 0xFFFFFF, 1));
    std::vector<uint32_t> screen = Screen();
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 8; ++i) ASSERT_EQ(At(screen, 4 + i, 4 + j), page0[size_t(1 + j / 2) * 8 + size_t(2 + i / 2)]);
    EXPECT_EQ(At(screen, 12, 4), kClear);
}

TEST_F(TexturePageGpuTest, APageWithALyingSizeFailsAloneWithAMessage) {
    std::vector<uint8_t> lying = container::EncodePNG(4, 4, texturetest::Pattern(4, 4, 0x80));
    pngtest::SetHeaderSize(lying, 40, 40);
    ASSERT_TRUE(Load(TwoPages({0, 0, 0, {}, lying})));
    EXPECT_TRUE(Logged("ReadPNG :: a PNG error occured"));
    EXPECT_EQ(TPage_Get(2)->texturePage, -1);
    EXPECT_FALSE(GR_TPage_Draw(TPage_Get(2), 40, 40));
    ASSERT_TRUE(GR_TPage_Draw(TPage_Get(0), 10, 20));
    ExpectDrawn(Screen(), texturetest::Pattern(8, 8, 0x40), 8, 0, 0, 8, 8, 10, 20);
}

TEST_F(TexturePageGpuTest, PagesMadeOnDemandAppearWhenFirstDrawnAndAfterAFlush) {
    g_WindowsOptions.createTexturesOnDemand = true;
    ASSERT_TRUE(Load(TwoPages(texturetest::Page(4, 4, 0x80))));
    DeviceTexture* record = GR_Texture_Get(TPage_Get(2)->texturePage);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->texture, nullptr);
    std::vector<uint32_t> page1 = texturetest::Pattern(4, 4, 0x80);

    ASSERT_TRUE(GR_TPage_Draw(TPage_Get(2), 40, 40));
    ExpectDrawn(Screen(), page1, 4, 0, 0, 4, 4, 40, 40);
    EXPECT_NE(record->texture, nullptr);

    GR_Texture_FlushAll();
    EXPECT_EQ(record->texture, nullptr);
    gpu::Clear(gpu::CLEAR_TARGET, kClear, 1, 0);
    ASSERT_TRUE(GR_TPage_Draw(TPage_Get(2), 20, 10));
    ExpectDrawn(Screen(), page1, 4, 0, 0, 4, 4, 20, 10);
}

TEST_F(TexturePageGpuTest, PlainTexturesAreMadeInPowersOfTwoUnlessMadeOnDemand) {
    struct Case {
        bool onDemand;
        bool renderTarget;
        int width, height;
    } cases[] = {{false, false, 512, 256}, {true, false, 300, 200}, {false, true, 300, 200}, {true, true, 300, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onDemand << c.renderTarget);
        g_WindowsOptions.createTexturesOnDemand = c.onDemand;
        int32_t id = GR_Texture_CreateEmpty(300, 200, c.renderTarget, true, 0);
        DeviceTexture* record = GR_Texture_Get(id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->width, c.width);
        EXPECT_EQ(record->height, c.height);
        EXPECT_FLOAT_EQ(GR_Texture_GetEntry(id)->texelWidth, 1.0f / float(c.width));
        GR_D3D_Texture_Prefetch(record);
        ASSERT_NE(record->texture, nullptr);
        EXPECT_EQ(gpu::TextureWidth(record->texture), c.width);
        GR_Texture_Free(id);
    }
    g_WindowsOptions.createTexturesOnDemand = false;
    int limit = GR_D3D_GetMaxTextureSize();
    DeviceTexture* huge = GR_D3D_Texture_Create(limit + 1, 4, 0, DTFORMAT_A8R8G8B8);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->width, limit);
    GR_D3D_Texture_Free(huge);
}

TEST_F(TexturePageGpuTest, RawBlocksSwapToTheDeviceOrderAndStayAsTheyWere) {
    for (bool onDemand : {false, true}) {
        SCOPED_TRACE(onDemand);
        g_WindowsOptions.createTexturesOnDemand = onDemand;
        gpu::Clear(gpu::CLEAR_TARGET, kClear, 1, 0);
        const uint8_t rgba[16 + 4] = {'R', 'A', 'W', ' ', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
        const uint8_t nibbles[16 + 2] = {'R', 'A', 'W', ' ', 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x34, 0x12};
        int32_t full = GR_Texture_CreateFromPage(rgba, sizeof rgba, 0);
        int32_t small = GR_Texture_CreateFromPage(nibbles, sizeof nibbles, 0);
        ASSERT_TRUE(GR_Texture_Exists(full) && GR_Texture_Exists(small));
        EXPECT_EQ(rgba[16], 0x11);
        EXPECT_EQ(nibbles[16], 0x34);

        // Drawn without blending, the pixels land as they are.
        ASSERT_TRUE(GR_Texture_Draw(full, 1, 1));
        ASSERT_TRUE(GR_Texture_Draw(small, 3, 1));
        std::vector<uint32_t> screen = Screen();
        EXPECT_EQ(At(screen, 1, 1), 0x44112233u);
        EXPECT_EQ(At(screen, 3, 1), 0x44332211u);
        uint8_t read[4] = {};
        ASSERT_TRUE(gpu::ReadTexture(GR_Texture_Get(full)->texture, 0, 0, 1, 1, read));
        EXPECT_EQ(std::vector<uint8_t>(read, read + 4), (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x44}));
        GR_Texture_Free(full);
        GR_Texture_Free(small);
    }
}

TEST_F(TexturePageGpuTest, CoverageBecomesTheAlphaOfWhite) {
    const uint8_t coverage[] = {0, 0x80, 0xFF, 0x01};
    int32_t id = GR_Texture_CreateFromCoverage(2, 2, coverage);
    ASSERT_TRUE(GR_Texture_Exists(id));
    uint32_t read[4] = {};
    ASSERT_TRUE(gpu::ReadTexture(GR_Texture_Get(id)->texture, 0, 0, 2, 2, read));
    EXPECT_EQ(std::vector<uint32_t>(read, read + 4),
              (std::vector<uint32_t>{0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0x01FFFFFF}));
}

TEST_F(TexturePageGpuTest, UploadsTakeThePartThatFitsAndRectanglesFollowThePixelCopy) {
    DeviceTexture* texture = GR_D3D_Texture_Create(4, 2, 0, DTFORMAT_A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    std::vector<uint32_t> big(6 * 3);
    for (size_t i = 0; i < big.size(); ++i) big[i] = 0xFF000000u | uint32_t(i);
    ASSERT_TRUE(GR_D3D_Texture_Upload(texture, 0, 6, 3, reinterpret_cast<const uint8_t*>(big.data())));
    EXPECT_FALSE(GR_D3D_Texture_Upload(texture, 1, 6, 3, reinterpret_cast<const uint8_t*>(big.data())));
    uint32_t read[8] = {};
    ASSERT_TRUE(gpu::ReadTexture(texture->texture, 0, 0, 4, 2, read));
    EXPECT_EQ(std::vector<uint32_t>(read, read + 8),
              (std::vector<uint32_t>{0xFF000000, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000006, 0xFF000007,
                                     0xFF000008, 0xFF000009}));

    reinterpret_cast<uint32_t*>(texture->pixels)[5] = 0xFFABCDEF;
    reinterpret_cast<uint32_t*>(texture->pixels)[0] = 0xFF111111;
    ASSERT_TRUE(GR_D3D_Texture_UpdateRect(texture, 1, 1, 10, 10));
    ASSERT_TRUE(gpu::ReadTexture(texture->texture, 0, 0, 4, 2, read));
    EXPECT_EQ(read[5], 0xFFABCDEFu);
    EXPECT_EQ(read[0], 0xFF000000u);
    EXPECT_TRUE(GR_D3D_Texture_UpdateRect(texture, 5, 5, 1, 1));
    GR_D3D_Texture_Free(texture);
}

TEST_F(TexturePageGpuTest, ATextureFreedWhileItsQuadsWaitIsDrawnFirst) {
    std::vector<uint32_t> red(4, 0xFFFF0000u), green(4, 0xFF00FF00u);
    int32_t first = GR_Texture_CreateFromPixels(2, 2, reinterpret_cast<const uint8_t*>(red.data()), 16);
    ASSERT_TRUE(GR_Texture_Draw(first, 5, 5));
    GR_Texture_Free(first);
    int32_t second = GR_Texture_CreateFromPixels(2, 2, reinterpret_cast<const uint8_t*>(green.data()), 16);
    EXPECT_EQ(second, first);
    ASSERT_TRUE(GR_Texture_Draw(second, 9, 5));
    std::vector<uint32_t> screen = Screen();
    EXPECT_EQ(At(screen, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(At(screen, 9, 5), 0xFF00FF00u);
}

TEST_F(TexturePageGpuTest, DrawingIntoASurfaceShowsWhenItIsBoundAsATexture) {
    int32_t surface = GR_Texture_CreateEmpty(8, 8, true, true, 0);
    std::vector<uint32_t> blue(4, 0xFF0000FFu);
    int32_t paint = GR_Texture_CreateFromPixels(2, 2, reinterpret_cast<const uint8_t*>(blue.data()), 16);

    ASSERT_TRUE(GR_D3D_PushRenderTargets());
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, GR_Texture_Get(surface)));
    EXPECT_EQ(GR_D3D_GetRenderTarget(0), GR_Texture_Get(surface));
    SetProjection(8, 8);
    gpu::Clear(gpu::CLEAR_TARGET, 0xFF202020u, 1, 0);
    ASSERT_TRUE(GR_Texture_Draw(paint, 3, 3));
    ASSERT_TRUE(GR_D3D_PopRenderTargets());
    EXPECT_EQ(GR_D3D_GetRenderTarget(0), nullptr);
    SetProjection(W, H);

    ASSERT_TRUE(GR_Texture_Draw(surface, 20, 20));
    std::vector<uint32_t> screen = Screen();
    EXPECT_EQ(At(screen, 20, 20), 0xFF202020u);
    EXPECT_EQ(At(screen, 23, 23), 0xFF0000FFu);
    EXPECT_EQ(At(screen, 24, 24), 0xFF0000FFu);
    EXPECT_EQ(At(screen, 25, 25), 0xFF202020u);
}

// A nearer quad drawn first hides a farther one only where the target has
// a depth buffer of its own.
TEST_F(TexturePageGpuTest, ARenderTargetHasADepthBufferOnlyWhenAskedFor) {
    std::vector<uint32_t> red(4, 0xFFFF0000u), blue(4, 0xFF0000FFu);
    const int32_t near = GR_Texture_CreateFromPixels(2, 2, reinterpret_cast<const uint8_t*>(red.data()), 16);
    const int32_t far = GR_Texture_CreateFromPixels(2, 2, reinterpret_cast<const uint8_t*>(blue.data()), 16);
    for (bool withDepth : {true, false}) {
        const int32_t target = GR_Texture_CreateEmpty(8, 8, true, withDepth, 0);
        ASSERT_TRUE(GR_D3D_PushRenderTargets());
        ASSERT_TRUE(GR_D3D_SetRenderTarget(0, GR_Texture_Get(target)));
        SetProjection(8, 8);
        gpu::Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000u, 1, 0);
        g_GPUState.SetState(GPUSTATE_ZENABLE, 1);
        g_GPUState.SetState(GPUSTATE_ZWRITEENABLE, 1);
        GR_Depth = 0.2f;
        ASSERT_TRUE(GR_Texture_Draw(near, 3, 3));
        GR_Depth = 0.8f;
        ASSERT_TRUE(GR_Texture_Draw(far, 3, 3));
        GR_Batch_Flush();
        g_GPUState.SetState(GPUSTATE_ZENABLE, 0);
        ASSERT_TRUE(GR_D3D_PopRenderTargets());
        SetProjection(W, H);
        uint32_t pixel = 0;
        ASSERT_TRUE(gpu::ReadTexture(GR_Texture_Get(target)->texture, 3, 3, 1, 1, &pixel));
        EXPECT_EQ(pixel, withDepth ? 0xFFFF0000u : 0xFF0000FFu) << (withDepth ? "with depth" : "without");
        GR_Texture_Free(target);
    }
    GR_Depth = 0;
}

TEST_F(TexturePageGpuTest, TheRenderTargetStackHoldsEightLevels) {
    int32_t surface = GR_Texture_CreateEmpty(8, 8, true, true, 0);
    EXPECT_FALSE(GR_D3D_PopRenderTargets());
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(GR_D3D_PushRenderTargets());
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, GR_Texture_Get(surface)));
    EXPECT_FALSE(GR_D3D_PushRenderTargets());
    // The refused push saved nothing: one pop goes back to the screen.
    ASSERT_TRUE(GR_D3D_PopRenderTargets());
    EXPECT_EQ(GR_D3D_GetRenderTarget(0), nullptr);
    EXPECT_EQ(gpu::GetRenderTarget(0), nullptr);
    GR_D3D_PopAllRenderTargets();
    EXPECT_FALSE(GR_D3D_PopRenderTargets());

    // A plain texture and a slot the device lacks are refused.
    int32_t plain = GR_Texture_CreateEmpty(8, 8, false, false, 0);
    EXPECT_FALSE(GR_D3D_SetRenderTarget(0, GR_Texture_Get(plain)));
    EXPECT_FALSE(GR_D3D_SetRenderTarget(gpu::MaxRenderTargets(), GR_Texture_Get(surface)));

    // A surface freed while saved on the stack leaves the screen in its place.
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, GR_Texture_Get(surface)));
    ASSERT_TRUE(GR_D3D_PushRenderTargets());
    GR_Texture_Free(surface);
    ASSERT_TRUE(GR_D3D_PopRenderTargets());
    EXPECT_EQ(gpu::GetRenderTarget(0), nullptr);
}

TEST_F(TexturePageGpuTest, OnlyStagesUpToEightAreBound) {
    std::vector<uint32_t> red(4, 0xFFFF0000u);
    int32_t id = GR_Texture_CreateFromPixels(2, 2, reinterpret_cast<const uint8_t*>(red.data()), 16);
    int64_t changes = GR_D3D_TextureChangeCount();
    GR_D3D_SetTexture(9, GR_Texture_Get(id));
    GR_D3D_SetTexture(-1, GR_Texture_Get(id));
    EXPECT_EQ(GR_D3D_TextureChangeCount(), changes);
    GR_D3D_SetTexture(1, GR_Texture_Get(id));
    EXPECT_EQ(gpu::GetTexture(1), GR_Texture_Get(id)->texture);
    EXPECT_EQ(GR_D3D_TextureChangeCount(), changes + 1);
    GR_D3D_SetTexture(2, GR_Texture_Get(id));
    EXPECT_EQ(GR_D3D_TextureChangeCount(), changes + 1);
    GR_D3D_SetTexture(1, nullptr);
    EXPECT_EQ(gpu::GetTexture(1), nullptr);
}

}  // namespace
