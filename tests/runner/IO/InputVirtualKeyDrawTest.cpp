#include <gtest/gtest.h>

#include <cstring>

#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/IO_Main.h"
#include "IO/IO_VirtualKeys.h"
#include "host/gpu/Gpu.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

constexpr int W = 32, H = 24;
constexpr uint32_t BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu;

// Visible virtual keys drawn over a frame whose room view is elsewhere.
class VirtualKeyDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        ASSERT_EQ(GR_Window_Get_Width(), W);
        IO_CreateVirtualKeys();
        IO_SetGUIFrame(-1, -1, 0, 0);
        GR_D3D_StartFrame();
        GR_D3D_SetView(500.0f, 300.0f, float(W), float(H), 30.0f);
        GR_D3D_Clear(BLACK, 1.0f, 0, 1);
    }
    void TearDown() override {
        GR_D3D_FinishFrame(false);
        IO_FreeVirtualKeys();
        IO_SetGUIFrame(-1, -1, 0, 0);
    }

    static void Show(int32_t i, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags) {
        g_VirtualKeys.entries[i] = {flags, uint16_t(i), left, top, right, bottom, right - left, bottom - top, 0, 0, 32, 0};
    }

    static void ExpectWhiteExactly(int x0, int y0, int x1, int y1) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                ASSERT_EQ(gputest::BackPixel(x, y), inside ? WHITE : BLACK) << x << "," << y;
            }
    }
};

TEST_F(VirtualKeyDrawing, VisibleKeysAreWhiteRectanglesInWindowPixels) {
    Show(0, 2, 3, 6, 5, VIRTUAL_KEY_ACTIVE | VIRTUAL_KEY_VISIBLE);
    Show(1, 10, 10, 20, 20, VIRTUAL_KEY_ACTIVE);  // not visible
    Matrix view, projection;
    GR_D3D_GetMatrix(MATRIX_VIEW, &view);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &projection);
    IO_DrawVirtualKeys();
    ExpectWhiteExactly(2, 3, 6, 5);

    Matrix after;
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &after);
    EXPECT_EQ(std::memcmp(&after, &projection, sizeof after), 0) << "the room's projection comes back";
    GR_D3D_GetMatrix(MATRIX_VIEW, &after);
    EXPECT_EQ(std::memcmp(&after, &view, sizeof after), 0);
    EXPECT_FLOAT_EQ(GR_ViewRect.x, 500.0f);
}

TEST_F(VirtualKeyDrawing, TheGuiSizeScalesKeysToTheWindow) {
    IO_SetGUIFrame(W / 2, H / 2, 0, 0);
    Show(0, 1, 1, 3, 2, VIRTUAL_KEY_VISIBLE | VIRTUAL_KEY_ACTIVE);
    IO_DrawVirtualKeys();
    ExpectWhiteExactly(2, 2, 6, 4);
}

TEST_F(VirtualKeyDrawing, NothingVisibleDrawsNothing) {
    Show(0, 0, 0, W, H, VIRTUAL_KEY_ACTIVE);
    IO_DrawVirtualKeys();
    ExpectWhiteExactly(0, 0, 0, 0);
}

}  // namespace
