// Transforms and GPU states with a display-less device: what scripts read
// back, what the device is given, and the pixels that come out.
#include <gtest/gtest.h>

#include <bit>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "host/gpu/GpuTestDraw.h"

namespace {

constexpr int W = 64;
constexpr int H = 48;

class DeviceTransforms : public gputest::DeviceSuite<W, H>, public BuiltinCalls {
protected:
    void SetUp() override {
        gputest::DeviceSuite<W, H>::SetUp();
        Code_Function_Free();
        InitGraphicFunctions();
        Init3DFunctions(RegistrationFlags{});
        g_GPUState = CGPUState();
        g_GPUState.Reset();
        g_GPUState.ForceApply();
        GR_D3D_ResetStateSettings();
        GR_HalfPixelFlag = true;
        GR_Transform_StackClear();
        GR_Transform_SetIdentity();
    }
    void TearDown() override {
        GR_D3D_Set3DMode(false);
        GR_D3D_SetFog(false, 0, 0, 1);
        GR_Batch_Flush();
        Code_Function_Free();
    }

    static Matrix Get(int32_t type) {
        Matrix m;
        GR_D3D_GetMatrix(type, &m);
        return m;
    }
};

TEST_F(DeviceTransforms, ScriptsSeeTheProjectionShiftedByHalfAPixel) {
    DynValue ortho = Call("matrix_build_projection_ortho", {R(W), R(-H), R(1), R(32000)});
    std::vector<double> given = Elements(ortho);
    for (int round = 0; round < 2; ++round) {
        Value_TakeArrayShare(&ortho, ortho.arr);
        Call("matrix_set", {R(1), ortho});
        std::vector<double> got = Array("matrix_get", {R(1)});
        ASSERT_EQ(got.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            double expected = given[size_t(i)];
            if (i == 12) expected = float(expected - 1.0 / W);
            if (i == 13) expected = float(expected + 1.0 / H);
            EXPECT_EQ(got[size_t(i)], expected) << "round " << round << " element " << i;
        }
    }
    float device[16];
    gpu::GetTransform(gpu::TRANSFORM_PROJECTION, device);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(device[i], Get(MATRIX_PROJECTION).m[i]) << "the device gets the stored one";

    GR_HalfPixelFlag = false;
    Value_TakeArrayShare(&ortho, ortho.arr);
    Call("matrix_set", {R(1), ortho});
    EXPECT_EQ(Array("matrix_get", {R(1)}), given) << "without the flag nothing is shifted";
    GR_HalfPixelFlag = true;

    Call("matrix_set", {R(0), MakeArray({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1})});
    EXPECT_EQ(Get(MATRIX_VIEW).m[12], 7.0f) << "views are not shifted";
    EXPECT_EQ(GR_TransformMatrices[MATRIX_WORLD_VIEW].m[13], 8.0f);
    EXPECT_EQ(GR_TransformMatrices[MATRIX_WORLD_VIEW_PROJECTION].m[0], Get(MATRIX_PROJECTION).m[0]);
    EXPECT_EQ(Errors(), "");
}

TEST_F(DeviceTransforms, TheTwoDProjectionLandsQuadsOnWholePixels) {
    GR_3D_SetProjectionOrtho(0, 0, W, H, 0);
    EXPECT_TRUE(GR_CustomOrtho);
    EXPECT_TRUE(GR_ProjectionIsOrtho);
    Matrix projection = Get(MATRIX_PROJECTION);
    EXPECT_NE(projection.m[12], 0.0f) << "the shift is visible";

    const struct { float x0, y0, x1, y1; } rects[] = {{10, 5, 20, 15}, {0, 0, 1, 1}, {63, 47, 64, 48}, {0, 0, W, H}};
    for (const auto& r : rects) {
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        g_GPUState.Apply();
        gputest::DrawQuad(r.x0, r.y0, r.x1, r.y1, 0xFFFFFFFFu);
        std::vector<uint32_t> pixels = gputest::ReadAll(W, H);
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                bool inside = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                wrong += At(pixels, x, y) != (inside ? 0xFFFFFFFFu : 0xFF000000u);
            }
        }
        EXPECT_EQ(wrong, 0) << "quad " << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1;
    }
}

TEST_F(DeviceTransforms, TheWorldStackRestoresWhatItSaved) {
    GR_Transform_SetTranslation(10, 20, 30);
    float x = 1, y = 2, z = 3;
    GR_Transform_Vertex(&x, &y, &z);
    EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{11, 22, 33}));

    ASSERT_TRUE(GR_Transform_StackPush());
    GR_Transform_SetIdentity();
    ASSERT_TRUE(GR_Transform_StackTop());
    EXPECT_EQ(Get(MATRIX_WORLD).m[12], 10.0f) << "the pushed matrix is the world again";
    EXPECT_EQ(GR_TransformStackTop, 0) << "and the stack still holds it";
    GR_Transform_SetScaling(2, 2, 2);
    ASSERT_TRUE(GR_Transform_StackPop());
    EXPECT_EQ(Get(MATRIX_WORLD).m[13], 20.0f);
    EXPECT_FALSE(GR_Transform_StackPop());
    EXPECT_EQ(Get(MATRIX_WORLD).m[14], 30.0f) << "a refused pop leaves the world";

    // Added transforms act after those in place.
    GR_Transform_SetRotationZ(90);
    GR_Transform_AddTranslation(10, 0, 0);
    std::vector<double> moved = Array("d3d_transform_vertex", {R(1), R(0), R(0)});
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_NEAR(moved[0], 10, 1e-5);
    EXPECT_NEAR(moved[1], -1, 1e-5);
    GR_Transform_SetRotationAxis(0, 0, 1, 90);
    x = 1, y = 0, z = 0;
    GR_Transform_Vertex(&x, &y, &z);
    EXPECT_NEAR(y, -1, 1e-5) << "the axis form turns as the z rotation does";
}

TEST_F(DeviceTransforms, StatesReachTheDeviceInItsNumbering) {
    GR_D3D_SetCulling(true);
    GR_D3D_SetBlendMode(1);
    GR_D3D_SetColourWriteEnable(true, false, true, false);
    GR_D3D_SetShading(false);
    g_GPUState.SetState(GPUSTATE_ZFUNC, 9);
    g_GPUState.SetState(GPUSTATE_STENCILFAIL, 0);
    g_GPUState.SetState(GPUSTATE_SEPARATEALPHABLENDENABLE, 1);
    GR_D3D_SetTextureInterpolation(false);
    GR_D3D_SetTextureRepeat(true);
    g_GPUState.SetSamplerState(3, GPUSAMPLER_ADDRESSV, 1);
    g_GPUState.Apply();
    struct Case {
        int state;
        uint32_t value;
    } cases[] = {
        {gpu::RS_CULLMODE, 3},
        {gpu::RS_SRCBLEND, gpu::BLEND_SRCALPHA},
        {gpu::RS_DESTBLEND, gpu::BLEND_ONE},
        {gpu::RS_COLORWRITEENABLE, 5},
        {gpu::RS_SHADEMODE, 1},
        {gpu::RS_ZFUNC, gpu::CMP_ALWAYS},
        {gpu::RS_STENCILFAIL, gpu::STENCILOP_KEEP},
        {gpu::RS_SEPARATEALPHABLENDENABLE, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gpu::GetRenderState(c.state), c.value) << "device state " << c.state;
    EXPECT_EQ(gpu::GetSamplerState(0, gpu::SAMP_MAGFILTER), uint32_t(gpu::TEXF_POINT));
    EXPECT_EQ(gpu::GetSamplerState(7, gpu::SAMP_MINFILTER), uint32_t(gpu::TEXF_POINT));
    EXPECT_EQ(gpu::GetSamplerState(7, gpu::SAMP_ADDRESSU), uint32_t(gpu::TADDRESS_WRAP));
    EXPECT_EQ(gpu::GetSamplerState(3, gpu::SAMP_ADDRESSV), uint32_t(gpu::TADDRESS_CLAMP));

    Call("draw_set_alpha_test", {R(1)});
    EXPECT_EQ(Real("draw_get_alpha_test", {}), 1.0) << "with a device alpha testing is taken";
}

TEST_F(DeviceTransforms, ForcedStatesBringEveryStageOfTheDeviceInLine) {
    // The suite's reset left every stage clamped and point-sampled.
    g_GPUState.Reset();
    g_GPUState.ForceApply();
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(gpu::GetSamplerState(stage, gpu::SAMP_MINFILTER), uint32_t(gpu::TEXF_LINEAR)) << stage;
        EXPECT_EQ(gpu::GetSamplerState(stage, gpu::SAMP_ADDRESSV), uint32_t(gpu::TADDRESS_WRAP)) << stage;
    }
    EXPECT_EQ(gpu::GetRenderState(gpu::RS_ALPHABLENDENABLE), 1u);
}

TEST_F(DeviceTransforms, FogRangeFollowsTheKindOfProjection) {
    GR_3D_SetProjectionOrtho(0, 0, W, H, 0);
    Call("d3d_set_fog", {R(1), R(0x0000FF), R(10), R(100)});
    EXPECT_TRUE(GR_FogSettings.enabled);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_FOGENABLE), 1u);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_FOGTABLEMODE), 3u);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_FOGCOLOR), 0xFFFF0000u);
    EXPECT_EQ(std::bit_cast<float>(g_GPUState.GetState(GPUSTATE_FOGSTART)), 9.0f / 31999.0f);
    EXPECT_EQ(std::bit_cast<float>(g_GPUState.GetState(GPUSTATE_FOGEND)), 99.0f / 31999.0f);

    GR_3D_SetProjectionPerspective(0, 0, W, H, 0);
    EXPECT_FALSE(GR_ProjectionIsOrtho);
    EXPECT_FALSE(GR_CustomOrtho);
    EXPECT_EQ(std::bit_cast<float>(g_GPUState.GetState(GPUSTATE_FOGSTART)), 10.0f) << "the projection re-sends it";
    EXPECT_EQ(std::bit_cast<float>(g_GPUState.GetState(GPUSTATE_FOGEND)), 100.0f);
}

TEST_F(DeviceTransforms, ThreeDModeFlushesTheBatchOnlyWhenItChanges) {
    auto quad = [] {
        auto* v = static_cast<gputest::V16*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, nullptr, 16, 3));
        ASSERT_NE(v, nullptr);
        v[0] = {0, 0, 0, 0xFFFFFFFFu};
        v[1] = {4, 0, 0, 0xFFFFFFFFu};
        v[2] = {0, 4, 0, 0xFFFFFFFFu};
    };
    GR_Batch_Flush();
    quad();
    int32_t before = GR_Batch_Statistics().drawCalls;
    Call("d3d_start", {});
    int32_t afterFirst = GR_Batch_Statistics().drawCalls;
    EXPECT_EQ(afterFirst, before + 1);
    quad();
    Call("d3d_start", {});
    EXPECT_EQ(GR_Batch_Statistics().drawCalls, afterFirst) << "no change, no flush";
}

}  // namespace
