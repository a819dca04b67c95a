// Vertices, quads and a reset to plain 2D drawing for the device tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/gpu/GpuTestDevice.h"

namespace gputest {

struct V16 {
    float x, y, z;
    uint32_t colour;
};

struct V24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

inline std::vector<V24> Quad(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.0f) {
    return {{x0, y0, z, colour, 0, 0}, {x1, y0, z, colour, 1, 0}, {x0, y1, z, colour, 0, 1},
            {x1, y0, z, colour, 1, 0}, {x1, y1, z, colour, 1, 1}, {x0, y1, z, colour, 0, 1}};
}

inline void DrawQuad(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.0f) {
    std::vector<V24> q = Quad(x0, y0, x1, y1, colour, z);
    gpu::DrawUser(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_COLOUR_UV, q.data(), 6);
}

// Plain 2D drawing into the back buffer: no depth, blending, culling or
// tests; point sampling; transforms for a width x height target.
inline void Reset2D(int width, int height) {
    using namespace gpu;
    SetRenderTarget(0, nullptr);
    for (int slot = 1; slot < MaxRenderTargets(); ++slot) SetRenderTarget(slot, nullptr);
    const struct {
        int state;
        uint32_t value;
    } states[] = {
        {RS_ZENABLE, 0}, {RS_ZWRITEENABLE, 1}, {RS_ZFUNC, CMP_LESSEQUAL}, {RS_ALPHABLENDENABLE, 0},
        {RS_SRCBLEND, BLEND_SRCALPHA}, {RS_DESTBLEND, BLEND_INVSRCALPHA}, {RS_SEPARATEALPHABLENDENABLE, 0},
        {RS_CULLMODE, 1}, {RS_FILLMODE, 3}, {RS_SHADEMODE, 2}, {RS_ALPHATESTENABLE, 0}, {RS_FOGENABLE, 0},
        {RS_COLORWRITEENABLE, 15}, {RS_STENCILENABLE, 0},
    };
    for (const auto& s : states) SetRenderState(s.state, s.value);
    for (int stage = 0; stage < 8; ++stage) {
        SetTexture(stage, nullptr);
        SetSamplerState(stage, SAMP_MAGFILTER, TEXF_POINT);
        SetSamplerState(stage, SAMP_MINFILTER, TEXF_POINT);
        SetSamplerState(stage, SAMP_ADDRESSU, TADDRESS_CLAMP);
        SetSamplerState(stage, SAMP_ADDRESSV, TADDRESS_CLAMP);
    }
    SetTextureStageModulate(true);
    float m[16];
    Identity(m);
    SetTransform(TRANSFORM_VIEW, m);
    SetTransform(TRANSFORM_WORLD, m);
    Ortho2D(m, width, height);
    SetTransform(TRANSFORM_PROJECTION, m);
    Clear(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, 0xFF000000u, 1.0f, 0);
}

// A suite with one device of W x H for all its tests.
template <int W, int H>
class DeviceSuite : public ::testing::Test {
protected:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
    static void SetUpTestSuite() { Open(W, H); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        Reset2D(W, H);
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * W + size_t(x)]; }
};

// Channels within one step of rounding.
inline bool Near(uint32_t a, uint32_t b, int tolerance = 1) {
    for (int shift = 0; shift < 32; shift += 8) {
        int d = int((a >> shift) & 255u) - int((b >> shift) & 255u);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

}  // namespace gputest
