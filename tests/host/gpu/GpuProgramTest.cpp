// User programs on the device: the older GLSL dialect mapped to 3.30 core,
// pixel placement equal to the fixed-function path, every kind of uniform,
// the reserved matrices, sampler stages and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/gpu/GpuTestDraw.h"

using namespace gputest;

namespace {

constexpr char VERTEX[] = R"(#version 100
attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_uv;
varying vec4 v_colour;
uniform mat4 lf_Matrices[5];
void main() {
    // main, varying and attribute in a comment stay as they are
    gl_Position = lf_Matrices[4] * vec4(in_Position, 1.0);
    v_uv = in_TextureCoord;
    v_colour = in_Colour;
}
)";

constexpr char TINT[] = R"(#version 100
#extension GL_OES_standard_derivatives : enable
precision mediump float;
varying vec2 v_uv;
varying vec4 v_colour;
uniform sampler2D lf_BaseTexture;
uniform vec4 u_tint;
void main() {
    gl_FragColor = texture2D(lf_BaseTexture, v_uv) * v_colour * u_tint;
}
)";

// Shows one uniform per u_select value as a colour.
constexpr char SHOW_UNIFORM[] = R"(
varying vec2 v_uv;
varying vec4 v_colour;
uniform int u_select;
uniform float u_f;
uniform vec2 u_v2;
uniform vec3 u_v3;
uniform vec4 u_v4;
uniform int u_i;
uniform ivec3 u_iv3;
uniform bool u_b;
uniform float u_fa[4];
uniform vec3 u_v3a[2];
uniform mat4 u_m;
uniform mat4 u_ma[2];
uniform mat2 u_m2;
uniform mat4 lf_Matrices[5];
void main() {
    vec4 c = vec4(0.0, 0.0, 0.0, 1.0);
    if (u_select == 0) c.r = u_f;
    else if (u_select == 1) c.rg = u_v2;
    else if (u_select == 2) c.rgb = u_v3;
    else if (u_select == 3) c = u_v4;
    else if (u_select == 4) c.r = float(u_i) / 255.0;
    else if (u_select == 5) c.rgb = vec3(u_iv3) / 255.0;
    else if (u_select == 6) c.r = u_b ? 1.0 : 0.0;
    else if (u_select == 7) c = vec4(u_fa[0], u_fa[1], u_fa[2], u_fa[3]);
    else if (u_select == 8) c.rgb = u_v3a[0];
    else if (u_select == 9) c.rgb = u_v3a[1];
    else if (u_select == 10) c = u_m[0];
    else if (u_select == 11) c = u_m[3];
    else if (u_select == 12) c = u_ma[1][3];
    else if (u_select == 13) c = vec4(u_m2[0], u_m2[1]);
    else if (u_select >= 20) c = vec4(lf_Matrices[u_select - 20][3].xyz, 1.0);
    gl_FragColor = c;
}
)";

uint32_t Byte(double v) { return uint32_t(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); }
uint32_t Argb(double r, double g, double b, double a) { return Byte(a) << 24 | Byte(r) << 16 | Byte(g) << 8 | Byte(b); }

class GpuProgram : public DeviceSuite<16, 16> {
protected:
    void TearDown() override {
        gpu::SetUserProgram(nullptr);
        for (gpu::UserProgram* p : m_programs) gpu::FreeUserProgram(p);
    }

    gpu::UserProgram* Make(const char* vertex, const char* fragment) {
        int stage = -1;
        const char* log = nullptr;
        gpu::UserProgram* p = gpu::CreateUserProgram(vertex, fragment, nullptr, 0, &stage, &log);
        EXPECT_NE(p, nullptr) << "stage " << stage << ": " << (log ? log : "");
        if (p) m_programs.push_back(p);
        return p;
    }

    static int Uniform(gpu::UserProgram* p, const char* name) {
        int index = gpu::FindUserUniform(p, name);
        EXPECT_GE(index, 0) << name;
        return index;
    }

    static void Set(gpu::UserProgram* p, const char* name, std::vector<double> v) {
        EXPECT_TRUE(gpu::SetUserUniformFirst(p, Uniform(p, name), v.data(), int(v.size()))) << name;
    }
    static void SetArray(gpu::UserProgram* p, const char* name, std::vector<double> v) {
        EXPECT_TRUE(gpu::SetUserUniformArray(p, Uniform(p, name), v.data(), int(v.size()))) << name;
    }

    // Draws pixel (x, 0) with u_select = select.
    static void Show(gpu::UserProgram* p, int select, int x) {
        Set(p, "u_select", {double(select)});
        DrawQuad(float(x), 0, float(x + 1), 1, 0xFFFFFFFFu);
    }

    std::vector<gpu::UserProgram*> m_programs;
};

TEST_F(GpuProgram, TintedTextureMatchesTheColoursComputedHere) {
    gpu::UserProgram* p = Make(VERTEX, TINT);
    ASSERT_NE(p, nullptr);
    uint32_t texels[4] = {0xFF204060u, 0x80C0A0E0u, 0xFFFFFFFFu, 0x00000000u};
    gpu::Texture* t = gpu::CreateTexture(2, 2, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_TRUE(gpu::UploadTexture(t, 0, 0, 2, 2, texels, 8));
    gpu::SetTexture(0, t);
    gpu::SetUserProgram(p);
    Set(p, "u_tint", {1.0, 0.5, 0.0, 1.0});
    DrawQuad(4, 4, 6, 6, 0xFFFFFFFFu);
    auto pixels = ReadAll(kWidth, kHeight);
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = texels[i];
        const uint32_t expected = Argb(((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0 * 0.5, 0.0, (c >> 24) / 255.0);
        EXPECT_EQ(At(pixels, 4 + i % 2, 4 + i / 2), expected) << i;
    }
    gpu::SetTexture(0, nullptr);
    gpu::FreeTexture(t);
}

TEST_F(GpuProgram, QuadsCoverTheSamePixelsAsTheFixedFunctionPath) {
    constexpr char WHITE[] = "void main() { gl_FragColor = vec4(1.0); }";
    gpu::UserProgram* p = Make(VERTEX, WHITE);
    ASSERT_NE(p, nullptr);
    const struct {
        float x0, y0, x1, y1;
    } rects[] = {{0, 0, 16, 16}, {2, 1, 6, 4}, {15, 15, 16, 16}, {5.5f, 0.5f, 6.5f, 16}, {0, 9, 16, 10}};
    for (const auto& r : rects) {
        gpu::SetUserProgram(nullptr);
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        DrawQuad(r.x0, r.y0, r.x1, r.y1, 0xFFFFFFFFu);
        auto fixed = ReadAll(kWidth, kHeight);
        gpu::SetUserProgram(p);
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        DrawQuad(r.x0, r.y0, r.x1, r.y1, 0xFF000000u);
        EXPECT_EQ(ReadAll(kWidth, kHeight), fixed) << r.x0 << "," << r.y0;
    }
    // A world transform moves what the program draws.
    float world[16];
    Identity(world);
    world[12] = 3;
    world[13] = 2;
    gpu::SetTransform(gpu::TRANSFORM_WORLD, world);
    gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    DrawQuad(0, 0, 1, 1, 0xFFFFFFFFu);
    auto pixels = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(pixels, 3, 2), 0xFFFFFFFFu);
    EXPECT_EQ(At(pixels, 0, 0), 0xFF000000u);
}

TEST_F(GpuProgram, EveryKindOfUniformArrivesInGlslOrder) {
    gpu::UserProgram* p = Make(VERTEX, SHOW_UNIFORM);
    ASSERT_NE(p, nullptr);
    gpu::SetUserProgram(p);
    auto v = [](double byte) { return byte / 255.0; };
    Set(p, "u_f", {v(51), v(99), v(99), v(99)});  // a float takes the first value
    Show(p, 0, 0);
    Set(p, "u_v2", {v(10), v(20)});
    Show(p, 1, 1);
    Set(p, "u_v3", {v(30)});  // missing components are 0
    Show(p, 2, 2);
    Set(p, "u_v4", {v(1), v(2), v(3), v(4)});
    Set(p, "u_v4", {v(40), v(50)});  // the rest of the register is cleared
    Show(p, 3, 3);
    Set(p, "u_i", {77.9});  // truncated
    Show(p, 4, 4);
    Set(p, "u_iv3", {5, 6, 7});
    Show(p, 5, 5);
    Set(p, "u_b", {1});
    Show(p, 6, 6);
    SetArray(p, "u_fa", {v(1), v(2), v(3), v(4)});
    SetArray(p, "u_fa", {v(11), v(12), v(13)});  // element 3 is not sent
    Show(p, 7, 7);
    SetArray(p, "u_v3a", {v(21), v(22), v(23), v(24), v(25)});  // the last one completed with 0
    Show(p, 8, 8);
    Show(p, 9, 9);
    std::vector<double> m(16);
    for (int i = 0; i < 16; ++i) m[size_t(i)] = v(100 + i);
    SetArray(p, "u_m", m);
    Show(p, 11, 10);
    Set(p, "u_m", {v(1), v(2), v(3), v(4)});  // the first column only
    Show(p, 10, 11);
    Show(p, 11, 12);
    std::vector<double> two(32);
    for (int i = 0; i < 32; ++i) two[size_t(i)] = v(i);
    SetArray(p, "u_ma", two);
    Show(p, 12, 13);
    SetArray(p, "u_m2", {v(60), v(61), v(62), v(63)});
    Show(p, 13, 14);

    auto px = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(px, 0, 0), 0xFF330000u);
    EXPECT_EQ(At(px, 1, 0), 0xFF0A1400u);
    EXPECT_EQ(At(px, 2, 0), 0xFF1E0000u);
    EXPECT_EQ(At(px, 3, 0), 0x00283200u);
    EXPECT_EQ(At(px, 4, 0), 0xFF4D0000u);
    EXPECT_EQ(At(px, 5, 0), 0xFF050607u);
    EXPECT_EQ(At(px, 6, 0), 0xFFFF0000u);
    EXPECT_EQ(At(px, 7, 0), 0x040B0C0Du);
    EXPECT_EQ(At(px, 8, 0), 0xFF151617u);
    EXPECT_EQ(At(px, 9, 0), 0xFF181900u);
    // Row 3 of a row-vector matrix (its translation) is column 3 in GLSL.
    EXPECT_EQ(At(px, 10, 0), 0x73707172u);
    EXPECT_EQ(At(px, 11, 0), 0x04010203u);
    EXPECT_EQ(At(px, 12, 0), 0x73707172u);
    EXPECT_EQ(At(px, 13, 0), 0x1F1C1D1Eu);
    EXPECT_EQ(At(px, 14, 0), 0x3F3C3D3Eu);
}

TEST_F(GpuProgram, MatricesGoInAsMatricesAndReservedOnesFollowTheTransforms) {
    gpu::UserProgram* p = Make(VERTEX, SHOW_UNIFORM);
    ASSERT_NE(p, nullptr);
    gpu::SetUserProgram(p);
    float m[32] = {};
    for (int i = 0; i < 32; ++i) m[i] = float(i) / 255.0f;
    ASSERT_TRUE(gpu::SetUserUniformMatrices(p, Uniform(p, "u_ma"), m, 2));
    Show(p, 12, 0);
    // Into a vector array: 16 values per matrix.
    ASSERT_TRUE(gpu::SetUserUniformMatrices(p, Uniform(p, "u_v3a"), m, 1));
    Show(p, 9, 1);

    // The quad covers pixels whatever small translations the view and
    // world carry, so the reserved matrices can be shown.
    auto translation = [](float x, float y, float z, float out[16]) {
        Identity(out);
        out[12] = x / 255.0f;
        out[13] = y / 255.0f;
        out[14] = z / 255.0f;
    };
    float view[16], world[16];
    translation(10, 20, 30, view);
    translation(40, 50, 60, world);
    gpu::SetTransform(gpu::TRANSFORM_VIEW, view);
    gpu::SetTransform(gpu::TRANSFORM_WORLD, world);
    for (int slot = 0; slot < 5; ++slot) Show(p, 20 + slot, 2 + slot);
    auto px = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(px, 0, 0), 0x1F1C1D1Eu);
    EXPECT_EQ(At(px, 1, 0), 0xFF030405u);
    EXPECT_EQ(At(px, 2, 0), 0xFF0A141Eu);                        // view
    EXPECT_EQ(At(px, 3, 0), 0xFF00FF00u);  // projection: (-1 - 1/w, 1 + 1/h) clamped
    EXPECT_EQ(At(px, 4, 0), 0xFF28323Cu);                        // world
    EXPECT_EQ(At(px, 5, 0), 0xFF32465Au);                        // world x view
    EXPECT_EQ(Uniform(p, "lf_Matrices") >= 0, true);
    EXPECT_EQ(gpu::FindUserUniform(p, "lf_PixelFix"), -1) << "the device's own uniform stays hidden";
}

TEST_F(GpuProgram, SamplersGetStagesAndReadTheTexturesBoundThere) {
    constexpr char TWO[] = R"(
varying vec2 v_uv;
uniform sampler2D u_second;
uniform sampler2D lf_BaseTexture;
void main() { gl_FragColor = texture2D(u_second, v_uv) * texture2D(lf_BaseTexture, v_uv); }
)";
    gpu::UserProgram* p = Make(VERTEX, TWO);
    ASSERT_NE(p, nullptr);
    gpu::UniformDesc base{}, second{};
    ASSERT_TRUE(gpu::GetUserUniform(p, Uniform(p, "lf_BaseTexture"), &base));
    ASSERT_TRUE(gpu::GetUserUniform(p, Uniform(p, "u_second"), &second));
    EXPECT_EQ(base.stage, 0);
    EXPECT_EQ(second.stage, 1);
    EXPECT_EQ(second.base, gpu::UNIFORM_SAMPLER);
    EXPECT_FALSE(gpu::SetUserUniformFirst(p, Uniform(p, "u_second"), std::vector<double>{3}.data(), 1));

    uint32_t white = 0xFFFFFFFFu, green = 0xFF00FF00u;
    gpu::Texture* a = gpu::CreateTexture(1, 1, gpu::FORMAT_A8R8G8B8, false, false);
    gpu::Texture* b = gpu::CreateTexture(1, 1, gpu::FORMAT_A8R8G8B8, false, false);
    gpu::UploadTexture(a, 0, 0, 1, 1, &white, 4);
    gpu::UploadTexture(b, 0, 0, 1, 1, &green, 4);
    gpu::SetTexture(0, a);
    gpu::SetTexture(second.stage, b);
    gpu::SetUserProgram(p);
    DrawQuad(2, 2, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(BackPixel(3, 3), green);
    for (int stage = 0; stage < 2; ++stage) gpu::SetTexture(stage, nullptr);
    gpu::FreeTexture(a);
    gpu::FreeTexture(b);
}

TEST_F(GpuProgram, TheRenderStatesAlphaTestAppliesToWhatTheShaderWrites) {
    gpu::UserProgram* p = Make(VERTEX, "uniform float u_a;\nvoid main() { gl_FragColor = vec4(1.0, 1.0, 1.0, u_a); }");
    ASSERT_NE(p, nullptr);
    gpu::SetUserProgram(p);
    gpu::SetRenderState(gpu::RS_ALPHATESTENABLE, 1);
    gpu::SetRenderState(gpu::RS_ALPHAFUNC, gpu::CMP_GREATER);
    gpu::SetRenderState(gpu::RS_ALPHAREF, 128);
    const struct {
        double alpha;
        bool drawn;
    } cases[] = {{0.25, false}, {128 / 255.0, false}, {129 / 255.0, true}, {1.0, true}};
    for (int i = 0; i < 4; ++i) {
        Set(p, "u_a", {cases[i].alpha});
        DrawQuad(float(i), 0, float(i + 1), 1, 0xFFFFFFFFu);
    }
    // Switched off, everything is drawn.
    gpu::SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
    Set(p, "u_a", {0.0});
    DrawQuad(4, 0, 5, 1, 0xFFFFFFFFu);
    auto px = ReadAll(kWidth, kHeight);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((At(px, i, 0) & 0xFFFFFFu) == 0xFFFFFFu, cases[i].drawn) << i;
    EXPECT_EQ(At(px, 4, 0), 0x00FFFFFFu);
    gpu::SetRenderState(gpu::RS_ALPHAFUNC, gpu::CMP_ALWAYS);
    gpu::SetRenderState(gpu::RS_ALPHAREF, 0);
}

TEST_F(GpuProgram, NewerDialectTextsAndFragDataCompileToo) {
    constexpr char VERTEX_330[] = R"(#version 330 core
in vec3 in_Position;
uniform mat4 lf_Matrices[5];
void main() { gl_Position = lf_Matrices[4] * vec4(in_Position, 1.0); }
)";
    constexpr char FRAGMENT_330[] = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(0.0, 0.0, 1.0, 1.0); }\n";
    constexpr char FRAG_DATA[] = "void main() { gl_FragData[0] = vec4(1.0, 0.0, 0.0, 1.0); }";
    gpu::UserProgram* p = Make(VERTEX_330, FRAGMENT_330);
    gpu::UserProgram* q = Make(VERTEX, FRAG_DATA);
    ASSERT_TRUE(p && q);
    gpu::SetUserProgram(p);
    DrawQuad(0, 0, 1, 1, 0xFFFFFFFFu);
    gpu::SetUserProgram(q);
    DrawQuad(1, 0, 2, 1, 0xFFFFFFFFu);
    gpu::SetUserProgram(nullptr);
    DrawQuad(2, 0, 3, 1, 0xFF00FF00u);
    auto px = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(px, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(At(px, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(At(px, 2, 0), 0xFF00FF00u) << "back on the fixed-function path";
}

TEST_F(GpuProgram, FailuresNameTheStageAndKeepTheLog) {
    const struct {
        const char* vertex;
        const char* fragment;
        int stage;
    } cases[] = {
        {"void main() { gl_Position = undefined_thing; }", TINT, gpu::STAGE_VERTEX},
        {VERTEX, "void main() { gl_FragColor = vec4(1.0) }", gpu::STAGE_FRAGMENT},
        // Stages that disagree on a varying's type do not link.
        {VERTEX, "varying vec3 v_uv;\nvoid main() { gl_FragColor = vec4(v_uv, 1.0); }", gpu::STAGE_FRAGMENT},
        {nullptr, TINT, gpu::STAGE_VERTEX},
    };
    for (const auto& c : cases) {
        int stage = -1;
        const char* log = nullptr;
        EXPECT_EQ(gpu::CreateUserProgram(c.vertex, c.fragment, nullptr, 0, &stage, &log), nullptr);
        EXPECT_EQ(stage, c.stage) << (c.vertex ? c.vertex : "(none)");
        ASSERT_NE(log, nullptr);
        EXPECT_GT(std::string(log).size(), 0u);
    }
    // Messages count the game's own lines.
    int stage = -1;
    const char* log = nullptr;
    gpu::CreateUserProgram("#version 100\nvoid main() {\n    gl_Position = nothing;\n}\n", TINT, nullptr, 0, &stage, &log);
    EXPECT_NE(std::string(log).find(":3("), std::string::npos) << log;
}

TEST_F(GpuProgram, FreeingTheCurrentProgramReturnsToTheFixedFunctionPath) {
    gpu::UserProgram* p = gpu::CreateUserProgram(VERTEX, "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }",
                                                 nullptr, 0, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    gpu::SetUserProgram(p);
    EXPECT_EQ(gpu::GetUserProgram(), p);
    gpu::FreeUserProgram(p);
    EXPECT_EQ(gpu::GetUserProgram(), nullptr);
    DrawQuad(0, 0, 2, 2, 0xFF0000FFu);
    EXPECT_EQ(BackPixel(1, 1), 0xFF0000FFu);
}

// Programs outlive the device that made them; a later device must not
// take their names for its own.
TEST(GpuProgramDevices, ProgramsOfAnEarlierDeviceAreRefusedAndFreedSafely) {
    ASSERT_TRUE(Open(8, 8));
    gpu::UserProgram* old = gpu::CreateUserProgram(VERTEX, TINT, nullptr, 0, nullptr, nullptr);
    ASSERT_NE(old, nullptr);
    const int tint = gpu::FindUserUniform(old, "u_tint");
    gpu::DestroyDevice();
    ASSERT_TRUE(gpu::CreateDevice(8, 8, nullptr));
    Reset2D(8, 8);
    gpu::SetUserProgram(old);
    EXPECT_EQ(gpu::GetUserProgram(), nullptr);
    const double one[1] = {1.0};
    EXPECT_FALSE(gpu::SetUserUniformFirst(old, tint, one, 1));
    gpu::FreeUserProgram(old);
    DrawQuad(0, 0, 8, 8, 0xFF00FF00u);
    EXPECT_EQ(BackPixel(4, 4), 0xFF00FF00u);
    Close();
}

}  // namespace
