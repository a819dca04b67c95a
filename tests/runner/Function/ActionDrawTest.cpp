// Drawing actions on a display-less device: the health bar's colour table
// (no back for index 0, single bar colours, black outside the table) and
// shapes shifted by the calling instance in relative mode.
#include <gtest/gtest.h>

#include "Function/Function_Action.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Object/Instance.h"
#include "Run/Run_State.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics/BuiltinCalls.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

constexpr int W = 48, H = 40;
constexpr uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF;

class ActionDraw : public testing::Test, public BuiltinCalls {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        Code_Function_Free();
        InitGraphicFunctions();
        InitActionFunctions();
        GR_Draw_ResetColour();
        GR_D3D_StartFrame();
        GR_Draw_Clear(0xFF000000u);
    }
    void TearDown() override {
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
        GR_Draw_ResetColour();
        Action_Relative = false;
        g_RunGame.health = 100;
        Code_Function_Free();
    }
    // The pixel as 0xRRGGBB.
    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }
    void Health(double amount, int back, int bar) {
        g_RunGame.health = amount;
        GR_Draw_Clear(0xFF000000u);
        Call("action_draw_health", {R(2), R(2), R(42), R(12), R(back), R(bar)});
    }
    static DynValue R(double d) { return Value_Real(d); }
};

TEST_F(ActionDraw, HealthBarsTakeTheirColoursFromTheTable) {
    struct Case {
        double health;
        int back, bar;
        uint32_t left, right;  // pixels at x 6 and x 38, as 0xRRGGBB
    };
    const Case cases[] = {
        {100, 0, 0, 0x00FF00, 0x00FF00},  // full: the max colour, green
        {50, 0, 0, 0, BLACK},              // checked below: red leaning, no back
        {50, 4, 2, BLACK, WHITE},          // a black bar over a white back
        {50, 2, 5, WHITE, 0x808080},
        {50, 17, 99, BLACK, BLACK},        // outside the tables: black
        {50, 14, 14, 0xFFFF00, 0x0000FF},  // 0x00FFFF bar is yellow; 0xFF0000 back is blue
    };
    for (const Case& c : cases) {
        Health(c.health, c.back, c.bar);
        if (c.health == 50 && c.back == 0 && c.bar == 0) {
            EXPECT_GT(Pixel(6, 7) >> 16, 0x80u) << "the low end of a half bar leans red";
            EXPECT_EQ(Pixel(38, 7), c.right) << "back 0 draws no back";
            continue;
        }
        EXPECT_EQ(Pixel(6, 7), c.left) << c.health << " back " << c.back << " bar " << c.bar;
        EXPECT_EQ(Pixel(38, 7), c.right) << c.health << " back " << c.back << " bar " << c.bar;
    }
}

TEST_F(ActionDraw, RelativeShapesAreShiftedByTheCallingInstance) {
    auto* self = new CInstance(20.0f, 10.0f, 0, -1, false);
    Call("action_colour", {R(0x0000FF)});
    Action_Relative = true;
    DynValue result = Value_Undefined();
    DynValue args[5] = {R(0), R(0), R(8), R(8), R(0)};
    int32_t id = -1;
    ASSERT_TRUE(Code_Function_Find("action_draw_rectangle", &id));
    Builtin_CallById(self, self, &result, 5, id,
                     std::vector<DynValue*>{&args[0], &args[1], &args[2], &args[3], &args[4]}.data());
    EXPECT_EQ(Pixel(24, 14), 0xFF0000u) << "drawn at the instance";
    EXPECT_EQ(Pixel(4, 4), BLACK) << "not at the arguments' own place";
    delete self;
}

}  // namespace
