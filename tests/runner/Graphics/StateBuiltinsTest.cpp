// The state, 3D-mode and world-stack built-ins of the older vocabulary,
// without a device (tests with a device are in DeviceTransformTest.cpp).
#include <gtest/gtest.h>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/GPUState.h"
#include "Runner/Runner_LoadState.h"

namespace {

class StateBuiltins : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitGraphicFunctions();
        Init3DFunctions(RegistrationFlags{});
        g_GPUState = CGPUState();
        g_GPUState.Reset();
        GR_D3D_ResetStateSettings();
        GR_D3D_Set3DMode(false);
        GR_Transform_StackClear();
        // Depths outside 3D mode follow the old format unless a case says.
        m_newFormat = g_GameHeader.newFormat;
        g_GameHeader.newFormat = false;
    }
    void TearDown() override {
        g_GameHeader.newFormat = m_newFormat;
        GR_D3D_Set3DMode(false);
        GR_Transform_StackClear();
        Code_Function_Free();
    }

private:
    bool m_newFormat = false;
};

TEST_F(StateBuiltins, BlendModesAndTheColourWriteMask) {
    struct Case {
        double mode;
        uint32_t source, destination;
    } cases[] = {{1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {0, 5, 6}, {-4, 5, 6}};
    for (const Case& c : cases) {
        Call("draw_set_blend_mode", {R(c.mode)});
        EXPECT_EQ(g_GPUState.GetState(GPUSTATE_SRCBLEND), c.source) << c.mode;
        EXPECT_EQ(g_GPUState.GetState(GPUSTATE_DESTBLEND), c.destination) << c.mode;
        EXPECT_EQ(g_GPUState.GetState(GPUSTATE_SRCBLENDALPHA), c.source) << c.mode;
        EXPECT_EQ(g_GPUState.GetState(GPUSTATE_DESTBLENDALPHA), c.destination) << c.mode;
    }
    g_GPUState.Apply();
    Call("draw_set_blend_mode", {R(1)});
    Call("draw_set_blend_mode", {R(0)});
    EXPECT_FALSE(g_GPUState.IsDirty()) << "add and back to normal sends nothing";

    Call("draw_set_colour_write_enable", {R(1), R(0), R(1), R(0)});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_COLORWRITEENABLE), 5u);
    Call("draw_set_color_write_enable", {R(0), R(1), R(0), R(1)});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_COLORWRITEENABLE), 10u);
}

TEST_F(StateBuiltins, WithoutADeviceAlphaTestingAndFogStayOff) {
    Call("draw_set_alpha_test", {R(1)});
    EXPECT_EQ(Real("draw_get_alpha_test", {}), 0.0);
    Call("draw_set_alpha_test_ref_value", {R(40)});
    EXPECT_EQ(Real("draw_get_alpha_test_ref_value", {}), 40.0);

    Call("d3d_set_fog", {R(1), R(0x0000FF), R(10), R(100)});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_FOGENABLE), 0u);
    EXPECT_FALSE(GR_FogSettings.enabled);
    EXPECT_EQ(GR_FogSettings.colour, 0xFFFF0000u) << "the colour is kept, red and blue exchanged";
    EXPECT_EQ(GR_FogSettings.end, 100.0f);
    Call("d3d_set_fog", {R(0), R(0), R(70000), R(-1)});
    EXPECT_EQ(GR_FogSettings.start, 4464.0f) << "distances are kept in 16 bits";
}

TEST_F(StateBuiltins, RenderSwitchesOfTheOlderVocabulary) {
    struct Case {
        const char* name;
        double argument;
        int32_t id;
        uint32_t value;
    } cases[] = {
        {"d3d_set_culling", 1, GPUSTATE_CULLMODE, 2},
        {"d3d_set_culling", 0, GPUSTATE_CULLMODE, 0},
        {"d3d_set_shading", 0, GPUSTATE_SHADEMODE, 1},
        {"d3d_set_shading", 1, GPUSTATE_SHADEMODE, 2},
        {"d3d_set_zwriteenable", 0, GPUSTATE_ZWRITEENABLE, 0},
        {"draw_enable_alphablend", 0, GPUSTATE_ALPHABLENDENABLE, 0},
        {"Pellux_EnableAlphaBlend", 3, GPUSTATE_ALPHABLENDENABLE, 3},
    };
    for (const Case& c : cases) {
        Call(c.name, {R(c.argument)});
        EXPECT_EQ(g_GPUState.GetState(c.id), c.value) << c.name << "(" << c.argument << ")";
    }
    Call("d3d_set_perspective", {R(0)});
    EXPECT_FALSE(GR_D3D_GetPerspective());
}

TEST_F(StateBuiltins, TheDepthTestNeedsThreeDModeAndHiddenSurfaceRemoval) {
    Call("d3d_set_hidden", {R(1)});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ZENABLE), 0u) << "2D";
    EXPECT_EQ(Real("d3d_start", {}), 1.0);
    EXPECT_TRUE(GR_3DMode);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ZENABLE), 1u);
    EXPECT_TRUE(GR_D3D_GetPerspective());
    Call("d3d_set_hidden", {R(0)});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ZENABLE), 0u);
    Call("d3d_start", {});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ZENABLE), 0u) << "no change of mode, nothing touched";
    EXPECT_EQ(Real("d3d_end", {}), 1.0);
    EXPECT_FALSE(GR_3DMode);
    EXPECT_FALSE(GR_D3D_GetHidden());
    EXPECT_FALSE(GR_D3D_GetPerspective());
}

TEST_F(StateBuiltins, DepthIsClampedInThreeDModeAndZeroInTheOldFormatOtherwise) {
    struct Case {
        bool mode3D;
        double depth;
        float expected;
    } cases[] = {
        {true, 20000, 16000}, {true, -20000, -16000}, {true, 123.5, 123.5f}, {false, 500, 0}, {false, -20000, 0}};
    for (const Case& c : cases) {
        GR_D3D_Set3DMode(c.mode3D);
        Call("d3d_set_depth", {R(c.depth)});
        EXPECT_EQ(GR_Depth, c.expected) << c.mode3D << " " << c.depth;
    }
}

TEST_F(StateBuiltins, TextureFilterAndRepeatKeepTheirStageSettings) {
    Call("texture_set_interpolation", {R(0)});
    for (int32_t stage = 0; stage < 8; ++stage)
        EXPECT_EQ(g_GPUState.GetSamplerState(stage, GPUSAMPLER_MINFILTER), 1u) << stage;
    EXPECT_FALSE(GR_D3D_GetTextureInterpolation());
    Call("texture_set_interpolation_ext", {R(0), R(1)});
    Call("texture_set_interpolation_ext", {R(8), R(1)});
    EXPECT_TRUE(GR_D3D_GetTextureInterpolation());
    EXPECT_EQ(g_GPUState.GetSamplerState(0, GPUSAMPLER_MAGFILTER), 0u);
    EXPECT_EQ(g_GPUState.GetSamplerState(1, GPUSAMPLER_MAGFILTER), 1u);

    EXPECT_FALSE(GR_D3D_GetTextureRepeat());
    Call("texture_set_repeat", {R(1)});
    EXPECT_TRUE(GR_D3D_GetTextureRepeat());
    EXPECT_EQ(g_GPUState.GetSamplerState(7, GPUSAMPLER_ADDRESSU), 0u);
    Call("texture_set_repeat_ext", {R(7), R(0)});
    EXPECT_EQ(g_GPUState.GetSamplerState(7, GPUSAMPLER_ADDRESSV), 1u);
    EXPECT_TRUE(GR_D3D_GetTextureRepeat());
}

TEST_F(StateBuiltins, TheWorldStackHoldsFiftyOneMatrices) {
    EXPECT_EQ(Real("d3d_transform_stack_empty", {}), 1.0);
    for (int i = 0; i < 51; ++i) EXPECT_EQ(Real("d3d_transform_stack_push", {}), 1.0) << i;
    EXPECT_EQ(Real("d3d_transform_stack_push", {}), 0.0);
    EXPECT_EQ(Real("d3d_transform_stack_empty", {}), 0.0);
    EXPECT_EQ(Real("d3d_transform_stack_discard", {}), 1.0);
    EXPECT_EQ(GR_TransformStackTop, 49);
    Call("d3d_transform_stack_clear", {});
    EXPECT_EQ(Real("d3d_transform_stack_pop", {}), 0.0);
    EXPECT_EQ(Real("d3d_transform_stack_top", {}), 0.0);
    EXPECT_EQ(Real("d3d_transform_stack_discard", {}), 0.0);
}

}  // namespace
