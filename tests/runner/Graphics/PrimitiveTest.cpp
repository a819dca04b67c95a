// Colour state and colour arithmetic, then shapes and the primitive builder
// drawn on a display-less device and probed pixel by pixel.
#include <gtest/gtest.h>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

class ColourBuiltins : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitGraphicFunctions();
        GR_Draw_ResetColour();
    }
    void TearDown() override {
        GR_Draw_ResetColour();
        GR_Draw_SetCirclePrecision(24);
        Code_Function_Free();
    }
};

TEST_F(ColourBuiltins, DrawColourKeepsTheAlphaByteApart) {
    Call("draw_set_colour", {R(0x0000FF)});
    Call("draw_set_alpha", {R(0.5)});
    EXPECT_EQ(GR_DrawColour, 0x7FFF0000u);
    EXPECT_EQ(Real("draw_get_colour", {}), 255.0);
    Call("draw_set_color", {R(0x123456)});
    EXPECT_EQ(GR_DrawColour, 0x7F563412u) << "a new colour keeps the alpha";

    struct Case {
        double alpha;
        uint32_t byte;
    } cases[] = {{1.5, 255}, {-1, 0}, {0.999, 254}, {0.5, 127}, {0, 0}, {1, 255}};
    for (const Case& c : cases) {
        Call("draw_set_alpha", {R(c.alpha)});
        EXPECT_EQ(GR_DrawColour >> 24, c.byte) << c.alpha;
        EXPECT_FLOAT_EQ(float(Real("draw_get_alpha", {})), float(c.byte) / 255.0f) << c.alpha;
    }
}

TEST_F(ColourBuiltins, MakersComponentsAndMerging) {
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"make_colour_rgb", {300, 0, 0}, 300},
        {"make_color", {0x10, 0x20, 0x30}, 0x302010},
        {"colour_get_red", {-1}, -1},
        {"color_get_red", {0x123456}, 0x56},
        {"colour_get_green", {0x123456}, 0x34},
        {"colour_get_blue", {0x123456}, 0x12},
        {"make_colour_hsv", {0, 255, 255}, 0x0000FF},
        {"make_color_hsv", {85, 255, 255}, 0x00FF00},
        {"make_colour_hsv", {0, 0, 128}, 0x808080},
        {"colour_get_hue", {0x00FF00}, 85},
        {"colour_get_saturation", {0x00FF00}, 255},
        {"colour_get_saturation", {0x808080}, 0},
        {"colour_get_value", {0x000080}, 128},
        {"merge_colour", {0x0000FF, 0xFF0000, 0.5}, 0x800080},
        {"merge_color", {0x102030, 0x102030, 0.3}, 0x102030},
        {"merge_colour", {0x000000, 0xFFFFFF, 1.0}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(R(a));
        EXPECT_EQ(Real(c.name, args), c.expected) << c.name << " " << c.args[0];
    }
}

TEST_F(ColourBuiltins, CirclePrecisionClampsToMultiplesOfFour) {
    struct Case {
        double asked;
        int32_t got;
    } cases[] = {{30, 28}, {2, 4}, {100, 64}, {24, 24}, {-5, 4}, {63, 60}};
    for (const Case& c : cases) {
        Call("draw_set_circle_precision", {R(c.asked)});
        EXPECT_EQ(GR_Draw_GetCirclePrecision(), c.got) << c.asked;
    }
}

constexpr int W = 48, H = 40;
constexpr uint32_t RED = 0x0000FF, GREEN = 0x00FF00;  // as scripts write them

// The device as start-up makes it, one per suite; pixels are compared
// without their alpha byte.
class PrimitiveDevice : public ColourBuiltins {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        ColourBuiltins::SetUp();
        GR_D3D_StartFrame();
        GR_Draw_Clear(0xFF000000u);
    }
    void TearDown() override {
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
        ColourBuiltins::TearDown();
    }
    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }
    // Triangles the device drew for what the callback draws.
    template <typename Draw>
    static int32_t TrianglesOf(Draw draw) {
        GR_Batch_Flush();
        int32_t before = GR_Batch_Statistics().triangles;
        draw();
        GR_Batch_Flush();
        return GR_Batch_Statistics().triangles - before;
    }
};

TEST_F(PrimitiveDevice, FilledRectangleCoversItsFarEdgeInEitherCornerOrder) {
    for (auto corners : {std::vector<double>{10, 10, 20, 20}, std::vector<double>{20, 20, 10, 10}}) {
        SCOPED_TRACE(corners[0]);
        GR_Draw_Clear(0xFF000000u);
        Call("draw_set_colour", {R(RED)});
        Call("draw_rectangle", {R(corners[0]), R(corners[1]), R(corners[2]), R(corners[3]), R(0)});
        GR_Batch_Flush();
        std::vector<uint32_t> screen(W * H);
        gpu::ReadBackBuffer(0, 0, W, H, screen.data());
        for (int p = 8; p <= 22; ++p) {
            bool inside = p >= 10 && p <= 20;
            ASSERT_EQ(screen[15 * W + p] & 0xFFFFFFu, inside ? 0xFF0000u : 0u) << "x " << p;
            ASSERT_EQ(screen[p * W + 15] & 0xFFFFFFu, inside ? 0xFF0000u : 0u) << "y " << p;
        }
    }
}

TEST_F(PrimitiveDevice, OutlineRectangleSetsItsCornersAndLeavesTheInside) {
    Call("draw_set_colour", {R(GREEN)});
    Call("draw_rectangle", {R(10), R(10), R(20), R(20), R(1)});
    for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {20, 20}, {10, 20}, {15, 10}, {10, 15}})
        EXPECT_EQ(Pixel(x, y), 0x00FF00u) << x << "," << y;
    EXPECT_EQ(Pixel(15, 15), 0u);
    EXPECT_EQ(Pixel(21, 15), 0u);
}

TEST_F(PrimitiveDevice, CirclesFollowThePrecision) {
    Call("draw_set_colour", {R(RED)});
    Call("draw_set_circle_precision", {R(100)});
    EXPECT_EQ(TrianglesOf([&] { Call("draw_circle", {R(20), R(20), R(8), R(0)}); }), 64);
    Call("draw_set_circle_precision", {R(30)});
    EXPECT_EQ(TrianglesOf([&] { Call("draw_ellipse", {R(2), R(2), R(10), R(6), R(0)}); }), 28);
    EXPECT_EQ(Pixel(21, 21), 0xFF0000u);
    EXPECT_EQ(Pixel(21, 15), 0xFF0000u);
    EXPECT_EQ(Pixel(21, 30), 0u);
    EXPECT_EQ(Pixel(14, 14), 0u) << "the corner of the square around the circle";
    // The colour variant takes the centre colour in the middle.
    Call("draw_circle_colour", {R(20), R(20), R(8), R(GREEN), R(GREEN), R(0)});
    EXPECT_EQ(Pixel(21, 21), 0x00FF00u);
}

TEST_F(PrimitiveDevice, DegenerateLinesAndArrowsDrawNothing) {
    Call("draw_set_colour", {R(RED)});
    EXPECT_EQ(TrianglesOf([&] { Call("draw_line_width", {R(5), R(5), R(5), R(5), R(4)}); }), 0);
    EXPECT_EQ(TrianglesOf([&] { Call("draw_arrow", {R(5), R(5), R(5), R(5), R(4)}); }), 0);
    EXPECT_EQ(TrianglesOf([&] { Call("draw_line_width", {R(5), R(5), R(25), R(5), R(4)}); }), 2);
    EXPECT_EQ(Pixel(15, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(15, 12), 0u);
}

TEST_F(PrimitiveDevice, RoundRectanglesCutTheirRadiiAndReadOnlyTheirArguments) {
    Call("draw_set_colour", {R(GREEN)});
    // Radii beyond the box are cut to it: the box becomes an ellipse.
    Call("draw_roundrect_ext", {R(10), R(10), R(30), R(30), R(500), R(500), R(0)});
    EXPECT_EQ(Pixel(20, 20), 0x00FF00u);
    EXPECT_EQ(Pixel(11, 11), 0u) << "the corner is cut away";
    EXPECT_EQ(Pixel(20, 11), 0x00FF00u);
    // Declared with five arguments; the missing radii and outline read as 0.
    GR_Draw_Clear(0xFF000000u);
    Call("draw_roundrect_ext", {R(10), R(10), R(30), R(30), R(4)});
    EXPECT_EQ(Pixel(11, 11), 0x00FF00u) << "no radius, a plain filled box";
    EXPECT_EQ(Errors(), "");
}

TEST_F(PrimitiveDevice, HealthBarBlendsThroughTheMiddleColour) {
    // min red, max green: the middle is their even mix (128 of each), and 75
    // lies halfway between the middle and green.
    Call("draw_healthbar", {R(2), R(2), R(42), R(8), R(75), R(0xFF0000), R(RED), R(GREEN), R(0), R(1), R(0)});
    EXPECT_EQ(Pixel(5, 5), 0x40C000u);
    EXPECT_EQ(Pixel(38, 5), 0x0000FFu) << "the back beyond the bar";
    Call("draw_healthbar", {R(2), R(20), R(42), R(26), R(0), R(0xFF0000), R(RED), R(GREEN), R(0), R(1), R(0)});
    EXPECT_EQ(Pixel(5, 23), 0x0000FFu) << "an empty bar shows only its back";
}

TEST_F(PrimitiveDevice, PrimitivesPassEveryVertexOnAndStopAtTheCap) {
    Call("draw_set_colour", {R(GREEN)});
    Call("draw_primitive_begin", {R(PRIMITIVE_TRIANGLELIST)});
    const double square[7][2] = {{4, 4}, {14, 4}, {4, 14}, {14, 4}, {14, 14}, {4, 14}, {30, 30}};
    for (const auto& v : square) Call("draw_vertex", {R(v[0]), R(v[1])});
    EXPECT_EQ(TrianglesOf([&] { Call("draw_primitive_end", {}); }), 2);
    EXPECT_EQ(Pixel(8, 8), 0x00FF00u);
    EXPECT_EQ(Pixel(20, 20), 0u);

    Call("draw_primitive_begin", {R(PRIMITIVE_POINTLIST)});
    for (int i = 0; i < 1002; ++i) GR_Primitive_Vertex(float(i % W), 0);
    EXPECT_EQ(GR_Primitive_VertexCount(), GR_PRIMITIVE_MAX_VERTS);
    Call("draw_primitive_begin", {R(9)});
    Call("draw_vertex", {R(1), R(1)});
    EXPECT_EQ(TrianglesOf([&] { Call("draw_primitive_end", {}); }), 0) << "an unknown type draws nothing";
    EXPECT_EQ(Errors(), "");
}

TEST_F(PrimitiveDevice, OnlyTexturesAndPageHandlesAreLegalPrimitiveTextures) {
    for (double handle : {-2.0, 16000.0, 3000.0}) {
        Call("draw_primitive_begin_texture", {R(PRIMITIVE_TRIANGLELIST), R(handle)});
        EXPECT_NE(Errors().find("Illegal texture supplied."), std::string::npos) << handle;
    }
    Call("draw_primitive_begin_texture", {R(PRIMITIVE_TRIANGLELIST), R(GR_D3D_WhiteTextureId())});
    Call("draw_primitive_begin_texture", {R(PRIMITIVE_TRIANGLELIST), R(-1)});
    EXPECT_EQ(Errors(), "");
}

TEST_F(PrimitiveDevice, ClearTakesTheColourWithItsAlpha) {
    Call("draw_clear", {R(0x0000FF)});
    EXPECT_EQ(gputest::BackPixel(3, 3), 0xFFFF0000u);
    Call("draw_clear_alpha", {R(0x00FF00), R(0.5)});
    EXPECT_EQ(gputest::BackPixel(3, 3), 0x7F00FF00u);
}

}  // namespace
