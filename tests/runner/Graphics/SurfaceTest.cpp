// Surfaces on a display-less device: drawing into them through the target
// stack, drawing them onto the screen, reading their pixels, the stack's
// limits, and the built-ins' checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BuiltinCalls.h"
#include "Buffer/Buffer_Types.h"
#include "Debug/Debug_Snapshot.h"
#include "DrawPassFixture.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Texture.h"

namespace {

using namespace drawpass;

class Surfaces : public testing::Test, public BuiltinCalls {
protected:
    static void SetUpTestSuite() { OpenDevice(); }
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        Code_Function_Free();
        InitGraphicFunctions();
        StartFrame();
    }
    void TearDown() override {
        EndFrame();
        Code_Function_Free();
    }

    int32_t Create(int w, int h) { return int32_t(Real("surface_create", {R(w), R(h)})); }
    uint32_t PixelOf(int32_t id, int x, int y) {
        return uint32_t(Real("surface_getpixel_ext", {R(id), R(x), R(y)}));
    }
};

TEST_F(Surfaces, DrawingGoesIntoTheTargetAndTheSurfaceDrawsOntoTheScreen) {
    const int32_t id = Create(8, 6);
    ASSERT_GE(id, 0);
    EXPECT_EQ(Real("surface_get_width", {R(id)}), 8.0);
    EXPECT_EQ(Real("surface_get_height", {R(id)}), 6.0);

    ASSERT_EQ(Real("surface_set_target", {R(id)}), 1.0);
    EXPECT_EQ(GR_ViewBounds.right - GR_ViewBounds.left, 8) << "the view is the surface";
    GR_D3D_Clear(0xFF0000FFu, 1.0f, 0, 1);  // red, as 0xAABBGGRR
    ColourRect(2, 1, 4, 3, GREEN);
    ASSERT_EQ(Real("surface_reset_target", {}), 1.0);
    EXPECT_EQ(Pixel(2, 1), BLACK) << "nothing reached the screen";

    // Colour values with the alpha on top: green 0x00FF00, red 0x0000FF.
    EXPECT_EQ(PixelOf(id, 3, 2), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(id, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Real("surface_getpixel", {R(id), R(0), R(0)}), double(0x0000FF));

    Call("draw_surface", {R(id), R(10), R(12)});
    EXPECT_EQ(Pixel(10, 12), RED);
    EXPECT_EQ(Pixel(13, 14), GREEN);
    EXPECT_EQ(Pixel(18, 12), BLACK);
    Call("draw_surface_stretched", {R(id), R(0), R(0), R(16), R(12)});
    EXPECT_EQ(Pixel(7, 5), GREEN) << "(3, 2) of the surface doubled";
    EXPECT_EQ(Errors(), "");
}

TEST_F(Surfaces, AnOpaqueWhitePixelReadsAsAllBitsSet) {
    const int32_t id = Create(2, 2);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, id));
    GR_D3D_Clear(0xFFFFFFFFu, 1.0f, 0, 1);
    ASSERT_TRUE(GR_Surface_Reset_Target());
    EXPECT_EQ(Real("surface_getpixel_ext", {R(id), R(1), R(1)}), 4294967295.0);
}

TEST_F(Surfaces, TheDeviceStackHoldsEightTargetsAndSaysSoWhenFull) {
    int32_t ids[9];
    for (int32_t& id : ids) id = Create(4, 4);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(Real("surface_set_target", {R(ids[i])}), 1.0) << i;
    EXPECT_EQ(Real("surface_set_target", {R(ids[8])}), 0.0);
    EXPECT_EQ(Errors(),
              "ERROR!!! :: surface stack is full - ensure surface_reset_target() is called for each "
              "surface_set_target().\n");
    EXPECT_EQ(GR_Surface_StackDepth(), 8) << "the refused push left the stack as it was";
    EXPECT_EQ(GR_Surface_CurrentTarget(0), ids[7]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Real("surface_reset_target", {}), 1.0) << i;
    EXPECT_EQ(Real("surface_reset_target", {}), 0.0);
    EXPECT_EQ(GR_Surface_CurrentTarget(0), -1);
}

TEST_F(Surfaces, ResettingRestoresTheViewWithItsFractionsCut) {
    GR_D3D_SetView(10.75f, 3.5f, 20.25f, 15.0f, 0.0f);
    const int32_t id = Create(4, 4);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, id));
    EXPECT_FLOAT_EQ(GR_ViewRect.x, 0.0f);
    GR_CustomOrtho = true;
    ASSERT_TRUE(GR_Surface_Reset_Target());
    EXPECT_FLOAT_EQ(GR_ViewRect.x, 10.0f);
    EXPECT_FLOAT_EQ(GR_ViewRect.y, 3.0f);
    EXPECT_FLOAT_EQ(GR_ViewRect.w, 20.0f);
    EXPECT_FALSE(GR_CustomOrtho) << "the culling flag comes back too";
}

TEST_F(Surfaces, FreeingTheCurrentTargetPopsItAndDrawingGoesOnBelow) {
    const int32_t below = Create(4, 4), top = Create(4, 4);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, below));
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, top));
    Call("surface_free", {R(top)});
    EXPECT_EQ(Real("surface_exists", {R(top)}), 0.0);
    EXPECT_EQ(GR_Surface_StackDepth(), 1);
    EXPECT_EQ(GR_Surface_CurrentTarget(0), below);
    ColourRect(0, 0, 4, 4, BLUE);
    ASSERT_TRUE(GR_Surface_Reset_Target());
    EXPECT_EQ(PixelOf(below, 1, 1), 0xFFFF0000u) << "blue, as a colour value";
}

TEST_F(Surfaces, IdsAreNotReusedAndTheApplicationSurfaceCannotBeFreedByScripts) {
    const int32_t first = Create(4, 4);
    Call("surface_free", {R(first)});
    EXPECT_EQ(Create(4, 4), first + 1);

    g_AppSurface.id = Create(4, 4);
    Call("surface_free", {R(g_AppSurface.id)});
    EXPECT_EQ(Real("surface_exists", {R(g_AppSurface.id)}), 1.0);
    EXPECT_EQ(Real("surface_get_width", {R(g_AppSurface.id)}), double(W)) << "the render size";
}

// The debugger's surface list: the texture count, then the application
// surface and every surface of the table; nothing but a zero when off.
TEST_F(Surfaces, TheDebuggerListsEverySurface) {
    const int32_t a = Create(4, 4), b = Create(2, 2);
    Buffer_Standard reply(64, buffer_grow, 1);
    Debug_WriteSurfaces(&reply, false);
    Debug_WriteSurfaces(&reply, true);
    std::vector<uint32_t> words(size_t(reply.GetPosition()) / 4);
    std::memcpy(words.data(), reply.GetData(), words.size() * 4);
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(words[0], 0u) << "off";
    EXPECT_EQ(words[1], uint32_t(GR_Texture_Count()));
    EXPECT_EQ(int32_t(words[2]), g_AppSurface.id);
    const std::vector<uint32_t> listed(words.begin() + 4, words.end());
    EXPECT_EQ(words[3], listed.size());
    EXPECT_NE(std::find(listed.begin(), listed.end(), uint32_t(a)), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), uint32_t(b)), listed.end());
}

TEST_F(Surfaces, ResizeChecksItsSizesAndTheSurface) {
    const int32_t id = Create(4, 4);
    struct Case {
        int32_t surface, width, height;
        double result;
        const char* error;
    } cases[] = {
        // A width of 0 passes the checks, but no texture has it: the
        // surface keeps its picture.
        {id, 0, 5, 0.0, ""},
        {id, 5, 0, 0.0, "Invalid surface dimensions"},
        {id, 8193, 5, 0.0, "Invalid surface dimensions"},
        {id, -1, 5, 0.0, "Invalid surface dimensions"},
        {id + 100, 5, 5, 0.0, "Surface does not exist"},
        {id, 6, 3, 1.0, ""},
    };
    for (const Case& c : cases) {
        DynValue result = Call("surface_resize", {R(c.surface), R(c.width), R(c.height)});
        const std::string errors = Errors();
        EXPECT_EQ(errors.empty(), *c.error == 0) << c.width << "x" << c.height << ": " << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_EQ(Value_Kind(&result) == VALUE_REAL ? result.real : 0.0, c.result) << c.width << "x" << c.height;
        EXPECT_TRUE(GR_Surface_Exists(id));
    }
    EXPECT_EQ(GR_Surface_Get_Width(id), 6);
    EXPECT_EQ(GR_Surface_Get_Height(id), 3);

    // The application surface waits for the next drawing pass.
    g_AppSurface.id = Create(4, 4);
    EXPECT_EQ(Real("surface_resize", {R(g_AppSurface.id), R(10), R(12)}), 1.0);
    EXPECT_TRUE(g_AppSurface.resizePending);
    EXPECT_EQ(GR_Surface_Get_Height(g_AppSurface.id), H);
}

TEST_F(Surfaces, BuiltInsNamingNoSurfaceReportOnceAndDoNothing) {
    const int32_t id = Create(4, 4);
    const double none = id + 50;
    const struct {
        const char* name;
        std::vector<double> args;
    } calls[] = {
        {"draw_surface", {none, 0, 0}},
        {"draw_surface_ext", {none, 0, 0, 1, 1, 0, 0xFFFFFF, 1}},
        {"draw_surface_part", {none, 0, 0, 2, 2, 0, 0}},
        {"draw_surface_stretched", {none, 0, 0, 4, 4}},
        {"draw_surface_tiled", {none, 0, 0}},
        {"surface_getpixel", {none, 0, 0}},
        {"surface_copy", {double(id), 0, 0, none}},
        {"surface_copy", {none, 0, 0, none}},
    };
    for (const auto& c : calls) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(R(a));
        Call(c.name, args);
        const std::string errors = Errors();
        size_t first = errors.find("Trying to use non-existing surface.");
        EXPECT_NE(first, std::string::npos) << c.name;
        EXPECT_EQ(errors.find("Trying to use non-existing surface.", first + 1), std::string::npos) << c.name;
    }
    EXPECT_EQ(Pixel(1, 1), BLACK);
}

TEST_F(Surfaces, CopyPutsOneSurfaceIntoAnother) {
    const int32_t from = Create(4, 4), to = Create(8, 8);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, from));
    GR_D3D_Clear(0xFF00FF00u, 1.0f, 0, 1);
    ASSERT_TRUE(GR_Surface_Reset_Target());
    Call("surface_copy_part", {R(to), R(5), R(6), R(from), R(0), R(0), R(2), R(2)});
    EXPECT_EQ(PixelOf(to, 5, 6), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(to, 6, 7), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(to, 4, 6), 0u) << "the rest stays clear";
}

}  // namespace
