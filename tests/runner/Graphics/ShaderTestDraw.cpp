// Shaders of the game data drawn on a display-less device through the
// shader built-ins: a four-colour remap and a palette lookup against the
// colours computed here, the uniform setters' conventions, the reserved
// uniforms, texture stages and shaders that did not compile.
#include <gtest/gtest.h>

#include "BuiltinCalls.h"
#include "ContainerRecords_Shaders.h"
#include "ContainerRecords_Sprites.h"
#include "FrameDrawFixture.h"
#include "Graphics/Graphics_3D_Light.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/TexturesM.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr char VERTEX[] = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_uv;
varying vec4 v_colour;
uniform mat4 lf_Matrices[5];
void main() {
    gl_Position = lf_Matrices[4] * vec4(in_Position, 1.0);
    v_uv = in_TextureCoord;
    v_colour = in_Colour;
}
)";

// The grey level of the frame picks one of four colours.
constexpr char REMAP[] = R"(varying vec2 v_uv;
varying vec4 v_colour;
uniform sampler2D lf_BaseTexture;
uniform vec4 u_color1;
uniform vec4 u_color2;
uniform vec4 u_color3;
uniform vec4 u_color4;
void main() {
    vec4 t = texture2D(lf_BaseTexture, v_uv);
    float k = floor(t.r * 3.0 + 0.5);
    vec4 c = k < 0.5 ? u_color1 : k < 1.5 ? u_color2 : k < 2.5 ? u_color3 : u_color4;
    gl_FragColor = vec4(c.rgb, t.a) * v_colour;
}
)";

// The same index looked up in a palette texture (GLSL ES texts only).
constexpr char PALETTE_VERTEX[] = "#version 100\n";
constexpr char PALETTE[] = R"(#version 100
precision mediump float;
varying vec2 v_uv;
varying vec4 v_colour;
uniform sampler2D lf_BaseTexture;
uniform sampler2D u_palette;
uniform float u_texel;
void main() {
    float index = floor(texture2D(lf_BaseTexture, v_uv).r * 3.0 + 0.5);
    gl_FragColor = texture2D(u_palette, vec2((index + 0.5) * u_texel, 0.5)) * v_colour;
}
)";

// One value per u_select, always opaque.
constexpr char SHOW[] = R"(varying vec2 v_uv;
uniform int u_select;
uniform vec4 _tint;
uniform ivec2 u_i;
uniform float u_fa[4];
uniform mat4 u_m;
uniform vec4 lf_AmbientColour;
uniform vec4 lf_Lights_Colour[8];
uniform bool lf_LightingEnabled;
void main() {
    vec3 c = vec3(0.0);
    if (u_select == 0) c = _tint.rgb;
    else if (u_select == 1) c.r = _tint.a;
    else if (u_select == 2) c.rg = vec2(u_i) / 255.0;
    else if (u_select == 3) c = vec3(u_fa[0], u_fa[1], u_fa[2]);
    else if (u_select == 4) c = u_m[3].xyz;
    else if (u_select == 5) c = lf_AmbientColour.rgb;
    else if (u_select == 6) c = lf_Lights_Colour[2].rgb;
    else if (u_select == 7) c.r = lf_LightingEnabled ? 1.0 : 0.0;
    gl_FragColor = vec4(c, 1.0);
}
)";

// Frame stripes: grey levels 0, 85, 170, 255, two pixels each.
constexpr uint32_t STRIPES[4] = {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF};
constexpr uint32_t PALETTE_COLOURS[4] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
constexpr uint32_t REMAP_COLOURS[4] = {0xFF0000, 0x00FF00, 0x336699, 0xCCDDEE};

enum ShaderIndex { SH_REMAP, SH_PALETTE, SH_SHOW, SH_BROKEN, SH_NO_GLSL };

class ShaderDraw : public FrameDrawTest, public BuiltinCalls {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        stripes = Sprite_Get(Sprite_Find("spr_stripes"));
        ASSERT_NE(stripes, nullptr);
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        Shader_FreeAll();
        LightTable_Reset();
        GR_CornerIdEnabled = false;
        for (int32_t stage = 1; stage < 8; ++stage) GR_D3D_SetTexture(stage, nullptr);
        Matrix identity = Matrix_Identity();
        GR_D3D_SetMatrix(MATRIX_WORLD, &identity);
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        // Page 0: the 8 x 8 stripes; page 1: the 4 x 1 palette.
        std::vector<uint32_t> stripes, palette;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x) stripes.push_back(0xFF000000u | STRIPES[x / 2]);
        for (uint32_t c : PALETTE_COLOURS) palette.push_back(0xFF000000u | c);
        container::WriteTexturePages(writer, {{0, FRAME, FRAME, stripes, {}}, {0, 4, 1, palette, {}}});
        std::vector<size_t> entries = container::WriteTexturePageEntries(
            writer, {{0, 0, FRAME, FRAME, 0, 0, FRAME, FRAME, FRAME, FRAME, 0}, {0, 0, 4, 1, 0, 0, 4, 1, 4, 1, 1}});
        container::SpriteDesc s;
        s.name = "spr_stripes";
        s.width = s.height = FRAME;
        s.frames = {entries[0]};
        container::SpriteDesc p = s;
        p.name = "spr_palette";
        p.width = 4;
        p.height = 1;
        p.frames = {entries[1]};
        container::WriteSprites(writer, {s, p}, false);

        using container::ShaderDesc;
        ShaderDesc palettes;
        palettes.name = "sh_palette";
        palettes.sources[IFF_Shader::GLSL_ES_VERTEX] = std::string(PALETTE_VERTEX) + VERTEX;
        palettes.sources[IFF_Shader::GLSL_ES_FRAGMENT] = PALETTE;
        ShaderDesc noGlsl;
        noGlsl.name = "sh_no_glsl";
        noGlsl.sources[IFF_Shader::HLSL9_VERTEX] = "float4 main() : POSITION { return 0; }";
        noGlsl.sources[IFF_Shader::HLSL9_PIXEL] = "float4 main() : COLOR { return 0; }";
        container::WriteShaders(writer, {ShaderDesc::Glsl("sh_remap", VERTEX, REMAP), palettes,
                                         ShaderDesc::Glsl("sh_show", VERTEX, SHOW),
                                         ShaderDesc::Glsl("sh_broken", VERTEX, "void main() { gl_FragColor = 1.0 }"),
                                         noGlsl});
        return writer.Build();
    }

    double Uniform(int shader, const char* name) {
        DynValue text = MakeString(name);
        return Real("shader_get_uniform", {R(shader), text});
    }
    void SetF(double handle, std::vector<double> values) {
        std::vector<DynValue> args = {R(handle)};
        for (double v : values) args.push_back(R(v));
        Call("shader_set_uniform_f", args);
    }
    void SetI(double handle, std::vector<double> values) {
        std::vector<DynValue> args = {R(handle)};
        for (double v : values) args.push_back(R(v));
        Call("shader_set_uniform_i", args);
    }
    // Draws the stripes sprite at cell k of an 8-wide grid of 8 x 8 cells
    // and gives the pixel in the middle of its stripe `stripe`.
    uint32_t DrawCell(int k, int stripe = 1) {
        const int x = FRAME * (k % 8), y = FRAME * (k / 8);
        stripes->Draw(0, float(x), float(y));
        return Pixel(x + 2 * stripe, y + 4);
    }
    uint32_t Show(int select, int k) {
        SetI(Uniform(SH_SHOW, "u_select"), {double(select)});
        return DrawCell(k);
    }

    CSprite* stripes = nullptr;
};

TEST_F(ShaderDraw, FourColourRemapGivesTheColoursComputedHere) {
    EXPECT_EQ(Real("shader_is_compiled", {R(SH_REMAP)}), 1.0);
    Call("shader_set", {R(SH_REMAP)});
    const char* names[4] = {"u_color1", "u_color2", "u_color3", "u_color4"};
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = REMAP_COLOURS[i];
        SetF(Uniform(SH_REMAP, names[i]), {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 1.0});
    }
    for (int stripe = 0; stripe < 4; ++stripe) {
        const uint32_t expected = REMAP_COLOURS[size_t(STRIPES[stripe] & 255) / 85];
        EXPECT_EQ(DrawCell(0, stripe), expected) << stripe;
    }
    Call("shader_reset", {});
    EXPECT_EQ(DrawCell(1, 2), STRIPES[2]) << "drawn without the shader again";
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShaderDraw, PaletteLookupThroughASamplerStage) {
    EXPECT_EQ(Real("shader_is_compiled", {R(SH_PALETTE)}), 1.0) << "the GLSL ES pair when the desktop one is missing";
    DynValue name = MakeString("u_palette"), base = MakeString("lf_BaseTexture");
    const double stage = Real("shader_get_sampler_index", {R(SH_PALETTE), name});
    EXPECT_EQ(stage, 1.0);
    EXPECT_EQ(Real("shader_get_sampler_index", {R(SH_PALETTE), base}), 0.0);
    const double palette = Real("sprite_get_texture", {R(Sprite_Find("spr_palette")), R(0)});
    EXPECT_EQ(Real("texture_get_texel_width", {R(palette)}), 0.25);
    EXPECT_EQ(Real("texture_get_texel_height", {R(palette)}), 1.0);

    Call("shader_set", {R(SH_PALETTE)});
    Call("texture_set_stage", {R(stage), R(palette)});
    SetF(Uniform(SH_PALETTE, "u_texel"), {Real("texture_get_texel_width", {R(palette)})});
    for (int stripe = 0; stripe < 4; ++stripe)
        EXPECT_EQ(DrawCell(0, stripe), PALETTE_COLOURS[size_t(STRIPES[stripe] & 255) / 85]) << stripe;
    // An empty stage reads black.
    Call("texture_set_stage", {R(stage), R(-1)});
    EXPECT_EQ(DrawCell(1, 3), 0x000000u);
    Call("shader_reset", {});
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShaderDraw, UniformSettersFollowTheirConventions) {
    Call("shader_set", {R(SH_SHOW)});
    const double tint = Uniform(SH_SHOW, "tint");
    EXPECT_EQ(tint, Uniform(SH_SHOW, "_tint")) << "the underscored name is found by the plain one";
    EXPECT_EQ(Uniform(SH_SHOW, "u_nothing"), -1.0);
    SetF(tint, {1.0, 1.0, 1.0, 1.0});
    SetF(tint, {0.2, 0.4});  // the rest of the register becomes 0
    EXPECT_EQ(Show(0, 0), 0x336600u);
    EXPECT_EQ(Show(1, 1), 0x000000u);
    SetI(Uniform(SH_SHOW, "u_i"), {7.9, 12.2});
    EXPECT_EQ(Show(2, 2), 0x070C00u);
    Call("shader_set_uniform_f_array", {R(Uniform(SH_SHOW, "u_fa")), MakeArray({0.2, 0.4, 0.6})});
    EXPECT_EQ(Show(3, 3), 0x336699u);
    Call("shader_set_uniform_i_array", {R(Uniform(SH_SHOW, "u_i")), MakeArray({3.7, 9.2})});
    EXPECT_EQ(Show(2, 4), 0x030900u);

    // The world matrix; its translation row is what GLSL calls column 3.
    Matrix world = Matrix_Identity();
    world.m[12] = 0.2f;
    world.m[13] = 0.4f;
    world.m[14] = 0.6f;
    GR_D3D_SetMatrix(MATRIX_WORLD, &world);
    Call("shader_set_uniform_matrix", {R(Uniform(SH_SHOW, "u_m"))});
    EXPECT_EQ(Show(4, 5), 0x336699u);
    Matrix identity = Matrix_Identity();
    GR_D3D_SetMatrix(MATRIX_WORLD, &identity);
    // 20 entries send one matrix.
    std::vector<double> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.6, 0.2, 1.0, 1, 9, 9, 9, 9};
    Call("shader_set_uniform_matrix_array", {R(Uniform(SH_SHOW, "u_m")), MakeArray(m)});
    EXPECT_EQ(Show(4, 6), 0x9933FFu);
    EXPECT_EQ(Errors(), "");

    // Argument errors change nothing.
    m.resize(15);
    Call("shader_set_uniform_matrix_array", {R(Uniform(SH_SHOW, "u_m")), MakeArray(m)});
    EXPECT_NE(Errors().find("Illegal array count"), std::string::npos);
    Call("shader_set_uniform_f_array", {R(Uniform(SH_SHOW, "u_fa")), R(3)});
    EXPECT_NE(Errors().find("Illegal argument type"), std::string::npos);
    EXPECT_EQ(Show(4, 7), 0x9933FFu);
    EXPECT_EQ(Show(3, 8), 0x336699u);
    // Handles that name nothing are no error and send nothing.
    SetF(-1, {1.0});
    SetF(1000, {1.0});
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShaderDraw, ReservedUniformsReceiveTheLightingState) {
    LightTable.ambient = 0xFF996633u;
    LightTable.colour[2][0] = 0.2f;
    LightTable.colour[2][1] = 0.4f;
    LightTable.colour[2][2] = 0.6f;
    LightTable.colour[2][3] = 1.0f;
    LightTable.enabled[2] = 1.0f;
    LightTable.lighting = 1;
    Call("shader_set", {R(SH_SHOW)});
    EXPECT_EQ(Show(5, 0), 0x336699u);
    EXPECT_EQ(Show(6, 1), 0x336699u);
    EXPECT_EQ(Show(7, 2), 0xFF0000u);
    // The values are taken when the shader is applied.
    LightTable.enabled[2] = 0.0f;
    LightTable.lighting = 0;
    Call("shader_reset", {});
    Call("shader_set", {R(SH_SHOW)});
    EXPECT_EQ(Show(6, 3), 0x000000u);
    EXPECT_EQ(Show(7, 4), 0x000000u);
}

TEST_F(ShaderDraw, SwitchingOnlyWhenTheShaderChangesFlushesTheBatch) {
    Call("shader_set", {R(SH_REMAP)});
    GR_Batch_Flush();
    const int32_t before = GR_Batch_Statistics().drawCalls;
    stripes->Draw(0, 0, 0);
    Call("shader_set", {R(SH_REMAP)});
    EXPECT_EQ(GR_Batch_Statistics().drawCalls, before) << "the same shader again does nothing";
    Call("shader_set", {R(-1)});
    EXPECT_EQ(GR_Batch_Statistics().drawCalls, before + 1);
    EXPECT_EQ(GR_Shader_GetCurrent(), nullptr);
    EXPECT_EQ(gpu::GetUserProgram(), nullptr);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShaderDraw, BadHandlesAndArgumentCountsAreRuntimeErrors) {
    Call("shader_set", {R(SH_REMAP)});
    Call("shader_set", {R(99)});
    EXPECT_NE(Errors().find("Illegal shader handle"), std::string::npos);
    EXPECT_EQ(GR_Shader_GetCurrent(), Shader_Get(SH_REMAP)) << "nothing changed";
    Call("shader_reset", {R(1)});
    EXPECT_NE(Errors().find("Illegal argument count"), std::string::npos);
    EXPECT_EQ(GR_Shader_GetCurrent(), Shader_Get(SH_REMAP));
    EXPECT_EQ(Real("shader_is_compiled", {R(-2)}), 0.0);
    EXPECT_NE(Errors().find("Illegal shader handle"), std::string::npos);
    EXPECT_EQ(Real("shader_get_uniform", {R(5), MakeString("u_color1")}), -1.0);
    EXPECT_NE(Errors().find("Illegal shader handle"), std::string::npos);
    EXPECT_EQ(Real("shader_get_sampler_index", {R(5), MakeString("u_palette")}), -1.0);
    EXPECT_NE(Errors().find("Illegal shader handle"), std::string::npos);
    Call("shader_set_uniform_f", {});
    EXPECT_NE(Errors().find("Illegal argument count"), std::string::npos);
    Call("shader_reset", {});
}

TEST_F(ShaderDraw, ShadersThatDidNotCompileAreReportedAndStopTheGameWhenSet) {
    EXPECT_TRUE(Logged("Error in fragment shader \"sh_broken\"\n\n ")) << Log();
    EXPECT_TRUE(Logged("Invalid shader (is it marked as incompatible type for this target?) \"sh_no_glsl\":\n"));
    EXPECT_EQ(Real("shader_is_compiled", {R(SH_BROKEN)}), 0.0);
    EXPECT_EQ(Real("shader_is_compiled", {R(SH_NO_GLSL)}), 0.0);
    EXPECT_EQ(Shader_Get(SH_BROKEN)->errorStage, 1);
    EXPECT_STREQ(Shader_Get(SH_NO_GLSL)->errorText, "Invalid shader");
    EXPECT_EQ(Errors(), "");

    Call("shader_set", {R(SH_BROKEN)});
    std::string report = Errors();
    EXPECT_NE(report.find("FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_broken\n\n\n"), std::string::npos)
        << report;
    EXPECT_EQ(gpu::GetUserProgram(), nullptr) << "the device draws without a shader";
    Call("shader_set", {R(SH_NO_GLSL)});
    report = Errors();
    EXPECT_NE(report.find("FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_no_glsl\n\n\nInvalid shader"),
              std::string::npos)
        << report;
    Call("shader_reset", {});
}

TEST_F(ShaderDraw, SupportTexelSizesAndCornerIds) {
    EXPECT_EQ(Real("shaders_are_supported", {}), 1.0);
    EXPECT_EQ(Real("texture_get_texel_width", {R(-1)}), 1.0);
    EXPECT_EQ(Real("texture_get_texel_height", {R(123456)}), 1.0);
    const double page = Real("sprite_get_texture", {R(Sprite_Find("spr_stripes")), R(0)});
    EXPECT_EQ(Real("texture_get_texel_width", {R(page)}), 1.0 / FRAME);
    Call("shader_enable_corner_id", {R(1)});
    EXPECT_TRUE(GR_CornerIdEnabled);
    Call("shader_enable_corner_id", {R(0)});
    EXPECT_FALSE(GR_CornerIdEnabled);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
