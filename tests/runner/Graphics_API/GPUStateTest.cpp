#include "Graphics_API/GPUState.h"

#include <gtest/gtest.h>

#include "Graphics_API/RenderState.h"
#include "support/CapturedConsole.h"

namespace {

class GPUState : public testing::Test {
protected:
    void SetUp() override {
        g_GPUState = CGPUState();
        g_GPUState.Reset();
        g_GPUState.Apply();
    }
    CapturedConsole console{g_RunnerConsole};
};

TEST_F(GPUState, ResetGivesTheDefaultsAndSendsEveryStateAgain) {
    struct Case {
        int32_t id;
        uint32_t value;
    } cases[] = {
        {GPUSTATE_ZENABLE, 0},
        {GPUSTATE_FILLMODE, 3},
        {GPUSTATE_SHADEMODE, 2},
        {GPUSTATE_ZWRITEENABLE, 1},
        {GPUSTATE_SRCBLEND, 5},
        {GPUSTATE_DESTBLEND, 6},
        {GPUSTATE_ZFUNC, 4},
        {GPUSTATE_ALPHAFUNC, 5},
        {GPUSTATE_ALPHABLENDENABLE, 1},
        {GPUSTATE_FOGTABLEMODE, 1},
        {GPUSTATE_FOGEND, 0x3F800000},
        {GPUSTATE_FOGVERTEXMODE, 3},
        {GPUSTATE_COLORWRITEENABLE, 15},
        {GPUSTATE_STENCILFUNC, 8},
        {GPUSTATE_STENCILMASK, 0xFFFFFFFF},
        {GPUSTATE_STENCILWRITEMASK, 0xFFFFFFFF},
        {GPUSTATE_SRCBLENDALPHA, 5},
        {GPUSTATE_DESTBLENDALPHA, 6},
    };
    g_GPUState.SetState(GPUSTATE_ZFUNC, 8);
    g_GPUState.SetSamplerState(0, GPUSAMPLER_MAGFILTER, 1);
    g_GPUState.SetSamplerState(3, GPUSAMPLER_ADDRESSU, 1);
    g_GPUState.Apply();
    g_GPUState.Reset();
    for (const Case& c : cases) {
        EXPECT_EQ(g_GPUState.GetState(c.id), c.value) << "state " << c.id;
        EXPECT_EQ(g_GPUState.GetDeviceState(c.id), c.value) << "state " << c.id;
    }
    EXPECT_EQ(g_GPUState.DirtyMask() & 0xFFFFFFFFFull, 0xFFFFFFFFEull) << "ids 1..35 to be sent";
    EXPECT_EQ(g_GPUState.GetSamplerState(0, GPUSAMPLER_MAGFILTER), 0u) << "stage 0 back to 0";
    EXPECT_EQ(g_GPUState.GetSamplerState(3, GPUSAMPLER_ADDRESSU), 1u) << "stages 1..7 kept";
    EXPECT_EQ(g_GPUState.GetDeviceSamplerState(3, GPUSAMPLER_ADDRESSU), 0u);
    g_GPUState.Apply();
    EXPECT_EQ(g_GPUState.GetDeviceSamplerState(3, GPUSAMPLER_ADDRESSU), 1u) << "a kept stage is sent again";
}

TEST_F(GPUState, AStateSetBackToWhatTheDeviceHoldsIsCleanAgain) {
    EXPECT_FALSE(g_GPUState.IsDirty());
    g_GPUState.SetState(GPUSTATE_DESTBLEND, 2);
    EXPECT_EQ(g_GPUState.DirtyMask(), 1ull << GPUSTATE_DESTBLEND);
    g_GPUState.SetState(GPUSTATE_DESTBLEND, 6);
    EXPECT_FALSE(g_GPUState.IsDirty());

    g_GPUState.SetSamplerState(2, GPUSAMPLER_MINFILTER, 1);
    EXPECT_EQ(g_GPUState.DirtyMask(), 1ull << (2 * 4 + GPUSAMPLER_MINFILTER));
    g_GPUState.SetSamplerState(2, GPUSAMPLER_MINFILTER, 0);
    EXPECT_FALSE(g_GPUState.IsDirty());

    g_GPUState.SetState(GPUSTATE_CULLMODE, 2);
    g_GPUState.Apply();
    EXPECT_FALSE(g_GPUState.IsDirty());
    EXPECT_EQ(g_GPUState.GetDeviceState(GPUSTATE_CULLMODE), 2u);
    g_GPUState.SetState(GPUSTATE_CULLMODE, 0);
    EXPECT_TRUE(g_GPUState.IsDirty()) << "now the device holds 2";
}

TEST_F(GPUState, IdsOutsideTheBlockAreIgnored) {
    g_GPUState.SetState(36, 7);
    g_GPUState.SetState(-1, 7);
    g_GPUState.SetSamplerState(8, 0, 1);
    g_GPUState.SetSamplerState(0, 4, 1);
    g_GPUState.SetSamplerState(-1, 0, 1);
    EXPECT_FALSE(g_GPUState.IsDirty());
    EXPECT_EQ(g_GPUState.GetState(36), 0u);
    EXPECT_EQ(g_GPUState.GetSamplerState(8, 0), 0u);
    EXPECT_EQ(g_GPUState.GetSamplerState(0, 4), 0u);
}

TEST_F(GPUState, PushAndPopSaveEveryRequestedValue) {
    g_GPUState.SetState(GPUSTATE_SRCBLEND, 2);
    g_GPUState.SetSamplerState(7, GPUSAMPLER_ADDRESSV, 1);
    g_GPUState.Push();
    g_GPUState.SetState(GPUSTATE_SRCBLEND, 9);
    g_GPUState.SetSamplerState(7, GPUSAMPLER_ADDRESSV, 0);
    g_GPUState.Pop();
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_SRCBLEND), 2u);
    EXPECT_EQ(g_GPUState.GetSamplerState(7, GPUSAMPLER_ADDRESSV), 1u);
    EXPECT_EQ(g_GPUState.StackDepth(), 0);
    EXPECT_EQ(g_GPUState.DirtyMask(), (1ull << GPUSTATE_SRCBLEND) | (1ull << (7 * 4 + GPUSAMPLER_ADDRESSV)));
    EXPECT_EQ(console.text, "");
}

TEST_F(GPUState, AFullStackRefusesAPushAndAnEmptyOneReloadsItsBottom) {
    for (uint32_t i = 0; i < 32; ++i) {
        g_GPUState.SetState(GPUSTATE_ALPHAREF, i);
        g_GPUState.Push();
    }
    g_GPUState.SetState(GPUSTATE_ALPHAREF, 99);
    g_GPUState.Push();
    EXPECT_EQ(console.text, "GPU state stack has run out of space\n");
    EXPECT_EQ(g_GPUState.StackDepth(), 32);
    g_GPUState.Pop();
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ALPHAREF), 31u) << "the 32nd saved state";

    console.text.clear();
    for (int i = 0; i < 31; ++i) g_GPUState.Pop();
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ALPHAREF), 0u);
    g_GPUState.SetState(GPUSTATE_ALPHAREF, 50);
    g_GPUState.Pop();
    EXPECT_EQ(console.text, "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(g_GPUState.StackDepth(), 0);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ALPHAREF), 0u) << "the bottom entry again";
}

TEST(RenderStateMaps, ValuesOutsideEachMapTakeItsDefault) {
    struct Case {
        const char* map;
        uint32_t (*convert)(uint32_t);
        uint32_t in, out;
    } cases[] = {
        {"blend", GR_D3D_MapBlendFactor, 0, 1},
        {"blend", GR_D3D_MapBlendFactor, 1, 1},
        {"blend", GR_D3D_MapBlendFactor, 2, 2},
        {"blend", GR_D3D_MapBlendFactor, 17, 17},
        {"blend", GR_D3D_MapBlendFactor, 18, 1},
        {"cull", GR_D3D_MapCullMode, 0, 1},
        {"cull", GR_D3D_MapCullMode, 1, 2},
        {"cull", GR_D3D_MapCullMode, 2, 3},
        {"cull", GR_D3D_MapCullMode, 3, 1},
        {"fill", GR_D3D_MapFillMode, 1, 1},
        {"fill", GR_D3D_MapFillMode, 2, 2},
        {"fill", GR_D3D_MapFillMode, 0, 3},
        {"fill", GR_D3D_MapFillMode, 4, 3},
        {"shade", GR_D3D_MapShadeMode, 1, 1},
        {"shade", GR_D3D_MapShadeMode, 0, 2},
        {"shade", GR_D3D_MapShadeMode, 3, 2},
        {"fog", GR_D3D_MapFogMode, 0, 0},
        {"fog", GR_D3D_MapFogMode, 2, 2},
        {"fog", GR_D3D_MapFogMode, 7, 3},
        {"compare", GR_D3D_MapCompareFunc, 0, 8},
        {"compare", GR_D3D_MapCompareFunc, 1, 1},
        {"compare", GR_D3D_MapCompareFunc, 7, 7},
        {"compare", GR_D3D_MapCompareFunc, 9, 8},
        {"stencil", GR_D3D_MapStencilOp, 1, 1},
        {"stencil", GR_D3D_MapStencilOp, 2, 2},
        {"stencil", GR_D3D_MapStencilOp, 8, 8},
        {"stencil", GR_D3D_MapStencilOp, 0xFFFFFFFF, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.in), c.out) << c.map << " " << c.in;
}

}  // namespace
