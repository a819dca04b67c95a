// Path outlines and motion-planning grids drawn on a display-less device and
// probed pixel by pixel.
#include <gtest/gtest.h>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Object/MP_Grid.h"
#include "Path/Path_Class.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

constexpr int W = 64;
constexpr int H = 48;
constexpr uint32_t RED = 0xFF0000u;
constexpr uint32_t GREEN = 0x008000u;

class PathDraw : public testing::Test {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        GR_D3D_StartFrame();
        GR_Draw_Clear(0xFF000000u);
        GR_DrawColour = 0xFF000000u | RED;
    }
    void TearDown() override {
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
        MotionGrid_FreeAll();
        GR_Draw_ResetColour();
    }
    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }
};

TEST_F(PathDraw, AnOutlineStartsWhereAskedAndLongOnesAreDrawnWhole) {
    CPath line;
    line.SetClosed(false);
    line.AddPoint(100, 100, 100);
    line.AddPoint(140, 100, 100);
    line.DrawOutline(5, 10.5f, false);
    EXPECT_EQ(Pixel(6, 10), RED) << "the start lands on (x, y)";
    EXPECT_EQ(Pixel(43, 10), RED);
    EXPECT_EQ(Pixel(50, 10), 0u) << "the path is 40 pixels long";
    EXPECT_EQ(Pixel(20, 14), 0u);

    // 69 crossings of 58 pixels, then down and back along another row: over
    // a thousand vertices, and only the last strip reaches the lower row.
    CPath zigzag;
    zigzag.SetClosed(false);
    for (int i = 0; i < 70; ++i) zigzag.AddPoint(i % 2 ? 61.0f : 3.0f, 20.5f, 100);
    zigzag.AddPoint(61, 40.5f, 100);
    zigzag.AddPoint(3, 40.5f, 100);
    zigzag.DrawOutline(0, 0, true);
    for (int x = 8; x <= 52; x += 4) {
        EXPECT_EQ(Pixel(x, 20), RED) << x;
        EXPECT_EQ(Pixel(x, 40), RED) << x;
    }
    EXPECT_EQ(Pixel(1, 20), 0u);

    CPath empty;
    empty.DrawOutline(0, 0, true);
}

TEST_F(PathDraw, GridCellsAreRedWhenBlockedAndGreenWhenFree) {
    const int32_t grid = MotionGrid_Create(4, 28, 3, 2, 8, 8);
    MotionGrid_AddCell(grid, 1, 0);
    MotionGrid_Draw(grid);
    MotionGrid_Draw(grid + 5);
    EXPECT_EQ(Pixel(7, 31), GREEN);
    EXPECT_EQ(Pixel(15, 31), RED);
    EXPECT_EQ(Pixel(23, 39), GREEN);
    EXPECT_EQ(Pixel(30, 31), 0u) << "three cells wide";
}

}  // namespace
