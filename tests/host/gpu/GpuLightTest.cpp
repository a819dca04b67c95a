// Fixed-function lighting on the device: ambient and emissive terms,
// directional and point lights over vertex colours, normals through the
// world matrix, and unlit drawing untouched by any of it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/gpu/GpuTestDraw.h"

namespace {

using namespace gputest;

struct V36 {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};

class GpuLight : public DeviceSuite<16, 16> {
protected:
    void SetUp() override {
        DeviceSuite<16, 16>::SetUp();
        Unlit();
    }
    void TearDown() override { Unlit(); }

    // No lights, no material, no ambient, lighting off.
    static void Unlit() {
        gpu::SetRenderState(gpu::RS_LIGHTING, 0);
        gpu::SetRenderState(gpu::RS_AMBIENT, 0);
        gpu::SetMaterial(gpu::Material{});
        for (int i = 0; i < gpu::MAX_LIGHTS; ++i) {
            gpu::SetLight(i, gpu::Light{});
            gpu::EnableLight(i, false);
        }
    }

    // A 4 x 4 quad at (4, 4) facing the viewer (normal towards -z).
    static uint32_t DrawAndRead(uint32_t colour, float nx = 0, float ny = 0, float nz = -1) {
        const float x0 = 4, y0 = 4, x1 = 8, y1 = 8;
        const V36 q[6] = {{x0, y0, 0, nx, ny, nz, colour, 0, 0}, {x1, y0, 0, nx, ny, nz, colour, 0, 0},
                          {x0, y1, 0, nx, ny, nz, colour, 0, 0}, {x1, y0, 0, nx, ny, nz, colour, 0, 0},
                          {x1, y1, 0, nx, ny, nz, colour, 0, 0}, {x0, y1, 0, nx, ny, nz, colour, 0, 0}};
        gpu::DrawUser(gpu::PRIM_TRIANGLELIST, gpu::LAYOUT_XYZ_NORMAL_COLOUR_UV, q, 6);
        uint32_t p = 0;
        gpu::ReadTarget(5, 5, 1, 1, &p);
        return p;
    }

    static gpu::Light Directional(float dx, float dy, float dz, float r, float g, float b) {
        gpu::Light l;
        l.type = gpu::LIGHT_DIRECTIONAL;
        l.direction[0] = dx, l.direction[1] = dy, l.direction[2] = dz;
        l.diffuse[0] = r, l.diffuse[1] = g, l.diffuse[2] = b;
        return l;
    }

    static uint32_t Scaled(uint32_t argb, float k) {
        uint32_t out = argb & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            out |= uint32_t(std::lround(float((argb >> shift) & 255u) * k)) << shift;
        return out;
    }
};

TEST_F(GpuLight, AmbientAndEmissiveLightEveryVertexWhateverItsColour) {
    EXPECT_EQ(DrawAndRead(0xFF4080C0u), 0xFF4080C0u) << "unlit: the vertex colour";
    gpu::SetRenderState(gpu::RS_LIGHTING, 1);
    EXPECT_EQ(DrawAndRead(0xFF4080C0u), 0xFF000000u) << "lit by nothing: black";
    gpu::SetRenderState(gpu::RS_AMBIENT, 0xFF402010u);
    EXPECT_EQ(DrawAndRead(0xFF4080C0u), 0xFF000000u) << "the ambient light needs an ambient material";
    gpu::Material m;
    m.ambient[0] = m.ambient[1] = m.ambient[2] = 1.0f;
    m.emissive[2] = 0.25f;
    gpu::SetMaterial(m);
    EXPECT_TRUE(Near(DrawAndRead(0xFF4080C0u), 0xFF402050u)) << std::hex << DrawAndRead(0xFF4080C0u);
    EXPECT_TRUE(Near(DrawAndRead(0x80FFFFFFu) | 0xFF000000u, 0xFF402050u)) << "the vertex colour plays no part";
    gpu::SetRenderState(gpu::RS_LIGHTING, 0);
    EXPECT_EQ(DrawAndRead(0xFF4080C0u), 0xFF4080C0u) << "switched off again";
}

TEST_F(GpuLight, DirectionalLightsWeighTheVertexColourByTheAngle) {
    gpu::SetRenderState(gpu::RS_LIGHTING, 1);
    const uint32_t colour = 0xFFC08040u;
    struct Case {
        float dx, dy, dz;
        float weight;
    } cases[] = {
        {0, 0, 1, 1.0f},                        // straight at the face
        {0, 0, 2, 1.0f},                        // the direction's length does not count
        {0, std::sqrt(3.0f), 1, 0.5f},          // 60 degrees off
        {1, 0, 0, 0.0f},                        // grazing
        {0, 0, -1, 0.0f},                       // from behind
    };
    for (const Case& c : cases) {
        gpu::SetLight(2, Directional(c.dx, c.dy, c.dz, 1, 1, 1));
        gpu::EnableLight(2, true);
        EXPECT_TRUE(Near(DrawAndRead(colour), Scaled(colour, c.weight), 2))
            << c.dx << "," << c.dy << "," << c.dz << " " << std::hex << DrawAndRead(colour);
    }
    gpu::EnableLight(2, false);
    EXPECT_EQ(DrawAndRead(colour), 0xFF000000u) << "a disabled light lights nothing";

    // Two lights add up, each filtered by its colour, and saturate.
    gpu::SetLight(0, Directional(0, 0, 1, 1, 0, 0));
    gpu::SetLight(7, Directional(0, 0, 1, 0, 0.5f, 1));
    gpu::EnableLight(0, true);
    gpu::EnableLight(7, true);
    EXPECT_TRUE(Near(DrawAndRead(0xFF808080u), 0xFF804080u, 2)) << std::hex << DrawAndRead(0xFF808080u);
    gpu::SetLight(1, Directional(0, 0, 1, 1, 1, 1));
    gpu::EnableLight(1, true);
    EXPECT_TRUE(Near(DrawAndRead(0xFF808080u), 0xFFFFC0FFu, 2)) << std::hex << DrawAndRead(0xFF808080u);
}

TEST_F(GpuLight, PointLightsFadeWithDistanceAndStopAtTheirRange) {
    gpu::SetRenderState(gpu::RS_LIGHTING, 1);
    // Above the middle of the quad: every corner is sqrt(8 + 100) away.
    gpu::Light l;
    l.type = gpu::LIGHT_POINT;
    l.position[0] = 6, l.position[1] = 6, l.position[2] = -10;
    l.diffuse[0] = l.diffuse[1] = l.diffuse[2] = 1.0f;
    l.range = 20.0f;
    l.attenuation0 = 1.0f;
    l.attenuation1 = 1.0f / 20.0f;
    gpu::SetLight(4, l);
    gpu::EnableLight(4, true);
    const float d = std::sqrt(108.0f);
    const float weight = (10.0f / d) / (1.0f + d / 20.0f);
    EXPECT_TRUE(Near(DrawAndRead(0xFFFFFFFFu), Scaled(0xFFFFFFFFu, weight), 2)) << std::hex << DrawAndRead(0xFFFFFFFFu);
    l.range = 10.0f;
    gpu::SetLight(4, l);
    EXPECT_EQ(DrawAndRead(0xFFFFFFFFu), 0xFF000000u) << "every corner is out of range";
}

TEST_F(GpuLight, NormalsFollowTheWorldMatrixWithoutRenormalising) {
    gpu::SetRenderState(gpu::RS_LIGHTING, 1);
    gpu::SetLight(0, Directional(0, 0, 1, 1, 1, 1));
    gpu::EnableLight(0, true);
    float world[16];
    Identity(world);
    world[0] = world[5] = 2.0f;  // wider and taller: normals along z keep their length
    gpu::SetTransform(gpu::TRANSFORM_WORLD, world);
    uint32_t p = 0;
    DrawAndRead(0xFFFFFFFFu);
    gpu::ReadTarget(9, 9, 1, 1, &p);
    EXPECT_TRUE(Near(p, 0xFFFFFFFFu, 2)) << std::hex << p;
    world[0] = world[5] = 1.0f;
    world[10] = 2.0f;  // deeper: normals along z shrink by half
    gpu::SetTransform(gpu::TRANSFORM_WORLD, world);
    EXPECT_TRUE(Near(DrawAndRead(0xFFFFFFFFu), Scaled(0xFFFFFFFFu, 0.5f), 2)) << std::hex << DrawAndRead(0xFFFFFFFFu);
    Identity(world);
    gpu::SetTransform(gpu::TRANSFORM_WORLD, world);
    EXPECT_EQ(DrawAndRead(0xFFFFFFFFu, 0, 0, 0), 0xFF000000u) << "a zero normal takes no diffuse light";
}

TEST_F(GpuLight, LitVerticesKeepTheirAlphaAndTexturesModulateTheLitColour) {
    gpu::SetRenderState(gpu::RS_LIGHTING, 1);
    gpu::SetLight(0, Directional(0, 0, 1, 0.5f, 0.5f, 0.5f));
    gpu::EnableLight(0, true);
    gpu::SetRenderState(gpu::RS_ALPHABLENDENABLE, 1);
    EXPECT_TRUE(Near(DrawAndRead(0x80FFFFFFu) & 0xFFFFFFu, 0x404040u, 2)) << "half of half over black";
    gpu::SetRenderState(gpu::RS_ALPHABLENDENABLE, 0);

    gpu::Texture* t = gpu::CreateTexture(1, 1, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_NE(t, nullptr);
    const uint32_t texel = 0xFF00FF80u;
    ASSERT_TRUE(gpu::UploadTexture(t, 0, 0, 1, 1, &texel, 4));
    gpu::SetTexture(0, t);
    EXPECT_TRUE(Near(DrawAndRead(0xFFFFFFFFu), 0xFF008040u, 2)) << std::hex << DrawAndRead(0xFFFFFFFFu);
    gpu::SetTexture(0, nullptr);
    gpu::FreeTexture(t);
}

}  // namespace
