#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Graphics_API/TexturesM.h"
#include "host/gpu/Gpu.h"
#include "host/gpu/GpuTestDevice.h"
#include "host/window/Window.h"
#include "runner/Graphics_API/RunnerDevice.h"
#include "support/BuildPaths.h"

namespace {

constexpr int W = 32, H = 24;

struct Vertex {
    float x, y, z;
    uint32_t colour;
};

void ColourQuad(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.0f) {
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, nullptr, 16, 6));
    const Vertex q[6] = {{x0, y0, z, colour}, {x1, y0, z, colour}, {x0, y1, z, colour},
                         {x1, y0, z, colour}, {x1, y1, z, colour}, {x0, y1, z, colour}};
    std::memcpy(v, q, sizeof q);
}

// The device as start-up makes it: the main window, then the device over it.
class Device : public ::testing::Test {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        GR_ManualClears = false;
        GR_D3D_StartFrame();
    }
    void TearDown() override {
        GR_D3D_FinishFrame(false);
        GR_ManualClears = false;
    }
};

TEST_F(Device, StartUpMakesTheSizesAndTheWhiteTexture) {
    EXPECT_EQ(g_DeviceSizes.backBufferWidth, W);
    EXPECT_EQ(g_DeviceSizes.backBufferHeight, H);
    EXPECT_EQ(gpu::BackBufferWidth(), W);
    int32_t x, y, w, h;
    GR_D3D_GetViewport(&x, &y, &w, &h);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    ASSERT_NE(GR_D3D_WhiteTexture(), nullptr);
    EXPECT_GE(GR_D3D_WhiteTextureId(), 0);
    EXPECT_EQ(GR_SceneState, 1);
}

TEST_F(Device, TwoDimensionalViewPutsQuadsOnWholePixels) {
    // The view set-up's projection carries the half-pixel shift that
    // scripts see; the pixels must not.
    Matrix projection;
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &projection);
    EXPECT_NE(projection.m[12], 0.0f);
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    ColourQuad(2, 3, 6, 5, 0xFF00FF00u);
    GR_Batch_Flush();
    for (int py = 0; py < H; ++py)
        for (int px = 0; px < W; ++px) {
            bool inside = px >= 2 && px < 6 && py >= 3 && py < 5;
            ASSERT_EQ(gputest::BackPixel(px, py), inside ? 0xFF00FF00u : 0xFF000000u) << px << "," << py;
        }
}

TEST_F(Device, ClearSwapsRedAndBlueAndActsOnlyInAScene) {
    GR_D3D_Clear(0x80332211u, 1.0f, 0, 1);
    EXPECT_EQ(gputest::BackPixel(0, 0), 0x80112233u);
    EXPECT_EQ(GR_D3D_GetPixel(5, 5), 0x80332211u);
    GR_D3D_Clear(0xFFFFFFFFu, 1.0f, 0, 0);
    EXPECT_EQ(gputest::BackPixel(0, 0), 0x80112233u) << "no flags, no clear";
    GR_D3D_FinishFrame(false);
    GR_D3D_Clear(0xFFFFFFFFu, 1.0f, 0, 1);
    EXPECT_EQ(gputest::BackPixel(0, 0), 0x80112233u) << "outside a scene nothing is cleared";
    GR_D3D_StartFrame();
}

TEST_F(Device, DeviceClearWritesDepthOneWhateverIsAsked) {
    g_GPUState.SetState(GPUSTATE_ZENABLE, 1);
    g_GPUState.SetState(GPUSTATE_ZFUNC, 4);
    GR_D3D_Clear(0xFF000000u, 0.0f, 0, 3);
    ColourQuad(0, 0, 4, 4, 0xFFFF0000u, 0.5f);
    GR_Batch_Flush();
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u);
    g_GPUState.SetState(GPUSTATE_ZENABLE, 0);
}

TEST_F(Device, ManualClearsDrawTheClearAndRestoreEverything) {
    GR_ManualClears = true;
    Matrix before;
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &before);
    g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 1);
    GR_D3D_Clear(0xFF0000FFu, 1.0f, 0, 3);
    EXPECT_EQ(gputest::BackPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(gputest::BackPixel(W - 1, H - 1), 0xFFFF0000u);

    // Depth alone: the colour stays; the depth becomes what was asked. The
    // 2D view maps z -7000 and -9000 to depths either side of 0.25.
    g_GPUState.SetState(GPUSTATE_ZENABLE, 1);
    g_GPUState.SetState(GPUSTATE_ZFUNC, 4);
    GR_D3D_Clear(0xFF00FF00u, 0.25f, 0, 2);
    EXPECT_EQ(gputest::BackPixel(0, 0), 0xFFFF0000u);
    ColourQuad(0, 0, 4, 4, 0xFF0000FFu, -7000.0f);
    ColourQuad(4, 0, 8, 4, 0xFF0000FFu, -9000.0f);
    GR_Batch_Flush();
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u) << "behind the cleared depth";
    EXPECT_EQ(gputest::BackPixel(5, 1), 0xFF0000FFu);
    g_GPUState.SetState(GPUSTATE_ZENABLE, 0);

    Matrix after;
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &after);
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    EXPECT_TRUE(GR_HalfPixelFlag);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ZFUNC), 4u);
}

TEST_F(Device, ManualClearFillsEveryBoundTargetAndRebindsThem) {
    GR_ManualClears = true;
    DeviceTexture* a = GR_D3D_Texture_Create(8, 8, DTCREATE_RENDER_TARGET, DTFORMAT_A8R8G8B8);
    DeviceTexture* b = GR_D3D_Texture_Create(8, 8, DTCREATE_RENDER_TARGET, DTFORMAT_A8R8G8B8);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, a));
    ASSERT_TRUE(GR_D3D_SetRenderTarget(1, b));
    GR_D3D_Clear(0xFF00FF00u, 1.0f, 0, 1);
    uint32_t pa = 0, pb = 0;
    ASSERT_TRUE(gpu::ReadTexture(a->texture, 7, 7, 1, 1, &pa));
    ASSERT_TRUE(gpu::ReadTexture(b->texture, 0, 0, 1, 1, &pb));
    EXPECT_EQ(pa, 0xFF00FF00u);
    EXPECT_EQ(pb, 0xFF00FF00u);
    EXPECT_EQ(GR_D3D_GetRenderTarget(0), a);
    EXPECT_EQ(GR_D3D_GetRenderTarget(1), b);
    GR_D3D_SetRenderTarget(1, nullptr);
    GR_D3D_SetRenderTarget(0, nullptr);
    GR_D3D_Texture_Free(a);
    GR_D3D_Texture_Free(b);
}

TEST_F(Device, FrameEndCountsTheFrameAndClosesTheBatch) {
    int64_t frames = GR_FrameCounter;
    int64_t batchFrame = GR_Batch_Statistics().frame;
    ColourQuad(0, 0, 2, 2, 0xFFFFFFFFu);
    GR_D3D_FinishFrame(true);
    EXPECT_EQ(GR_FrameCounter, frames + 1);
    EXPECT_EQ(GR_Batch_Statistics().frame, batchFrame + 1);
    EXPECT_EQ(GR_SceneState, 0);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFFFFFFu) << "the open batch was drawn before the frame ended";
    EXPECT_TRUE(window::IsVisible());
    GR_D3D_StartFrame();
}

TEST_F(Device, ResetTakesTheRequestedSize) {
    g_DeviceSizes.requestedWidth = 40;
    g_DeviceSizes.requestedHeight = 20;
    GR_D3D_FinishFrame(false);
    ASSERT_TRUE(GR_D3D_ResetAndRestore());
    EXPECT_EQ(gpu::BackBufferWidth(), 40);
    EXPECT_EQ(gpu::BackBufferHeight(), 20);
    EXPECT_EQ(g_DeviceSizes.renderWidth, 40);
    EXPECT_EQ(g_DeviceSizes.windowedWidth, 40);
    EXPECT_EQ(g_DeviceSizes.requestedWidth, -1);
    EXPECT_EQ(GR_ViewBounds.right, 40);
    GR_D3D_StartFrame();
    g_DeviceSizes.requestedWidth = W;
    g_DeviceSizes.requestedHeight = H;
    GR_D3D_FinishFrame(false);
    ASSERT_TRUE(GR_D3D_ResetAndRestore());
    GR_D3D_StartFrame();
}

TEST(DeviceView, BoundsOfAViewRectangle) {
    const struct {
        float x, y, w, h, angle;
        ViewBounds expected;
    } cases[] = {
        {0, 0, 320, 240, 0, {0, 0, 320, 240}},
        {10.5f, 20.25f, 100, 50, 0, {9, 19, 111, 71}},
        {10.5f, 20.25f, 100, 50, 0.0005f, {9, 19, 111, 71}},  // too small a turn to count
        {0, 0, 200, 100, 45, {-6, -56, 206, 156}},
        {-5, -5, 10, 10, 0, {-5, -5, 5, 5}},
    };
    for (const auto& c : cases) {
        GR_D3D_CalcViewBounds(c.x, c.y, c.w, c.h, c.angle);
        EXPECT_EQ(GR_ViewBounds.left, c.expected.left) << c.x << " " << c.angle;
        EXPECT_EQ(GR_ViewBounds.top, c.expected.top) << c.x << " " << c.angle;
        EXPECT_EQ(GR_ViewBounds.right, c.expected.right) << c.x << " " << c.angle;
        EXPECT_EQ(GR_ViewBounds.bottom, c.expected.bottom) << c.x << " " << c.angle;
    }
}

TEST(DevicePacing, FirstFrameWaitsTheBudgetLessMostOfAPeriod) {
    PresentPacing pacing;
    const int64_t budget = 1000000 / 60;
    const double period = 16666.666;
    EXPECT_EQ(pacing.Wait(5000000, budget, period), int64_t(double(budget) - 0.9 * period));
    pacing.Presented(5000100, budget, period);
    EXPECT_EQ(pacing.error, 0) << "the first paced frame leaves the error alone";
    // A frame that came 4 ms late is made up for by the next wait.
    pacing.Wait(5000100 + budget, budget, period);
    pacing.Presented(5000100 + budget + 4000, budget, period);
    EXPECT_EQ(pacing.error, -4000);
    // The error never exceeds one period either way.
    pacing.Presented(5000100 + budget + 4000 + 100000, budget, period);
    EXPECT_EQ(pacing.error, -16666);
    EXPECT_EQ(pacing.Wait(pacing.previous + 10, budget, period), 0);
    PresentPacing slow;
    slow.previous = 0;
    EXPECT_EQ(slow.Wait(0, 5000000, period), 1000000) << "never more than a second";
}

// The program ends with the device creation message and -1 when no device
// can be made (no window can be opened under the dummy video driver).
TEST(DeviceFailure, NoDeviceEndsTheProgramWithTheMessage) {
    std::string command = std::string("SDL_VIDEODRIVER=dummy ") + kKt4vBinary + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 255) << output;
    EXPECT_NE(output.find("Failed to create Direct3D Device. Please check that your drivers are up-to-date. Alternatively try "
                          "switching your computer to a lower resolution to reduce graphics memory requirements."),
              std::string::npos)
        << output;
}

}  // namespace
