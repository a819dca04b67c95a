// The palette swap's uniforms, the display filter's number and palettes, the
// picture's output with the joke mode's double image, and the pixelated
// sprite's scratch surface, as the graphics built-ins receive them.
#include <gtest/gtest.h>

#include <string>

#include "Graphics/Graphics_Shader.h"
#include "game/core/controller/ControllerGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace controllertest;
using gametest::DrawRecorder;
using Args = std::vector<std::string>;

class DisplayShaders : public ControllerGame {
protected:
    void TearDown() override {
        EXPECT_TRUE(h.Running()) << h.GameConsole();
        ControllerGame::TearDown();
    }
    void SetUp() override {
        ControllerGame::SetUp();
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
    }
    int32_t control = -1;
};

// The harness has no device to compile them on (the runner's tests with a
// device draw through them): the game data carries both GLSL pairs, naming
// every uniform and sampler the scripts look up.
TEST_F(DisplayShaders, BothShadersCarryTheirGlslPairWithTheNamesTheScriptsUse) {
    const struct {
        const char* shader;
        int32_t index;
        std::vector<const char*> names;
    } cases[] = {{"shPavrel", 0, {"u_color1", "u_color2", "u_color3", "u_color4"}},
                 {"shPaletteSwap", 1, {"texel_size", "palette_UVs", "palette_index", "palette_texture"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Shader_Find(c.shader), c.index);
        const ShaderRecord* record = Shader_Get(c.index);
        ASSERT_NE(record, nullptr) << c.shader;
        const char* vertex = record->sources[IFF_Shader::GLSL_VERTEX];
        const char* fragment = record->sources[IFF_Shader::GLSL_FRAGMENT];
        ASSERT_TRUE(vertex && *vertex) << c.shader;
        ASSERT_TRUE(fragment && *fragment) << c.shader;
        for (const char* name : c.names)
            EXPECT_NE(std::string(fragment).find(std::string(" ") + name + ";"), std::string::npos)
                << c.shader << " " << name;
    }
}

TEST_F(DisplayShaders, TheFilterNumberWrapsAndSwitchesTheFilter) {
    const int32_t second = h.Create("oControl", 0, 0);
    ASSERT_GT(second, 0);
    const struct {
        double number, on, wrapped, switched;
    } cases[] = {{7, 1, 0, 0}, {-1, 0, 6, 1}, {3, 0, 3, 1}, {3, 2, 3, 2}, {0, 1, 0, 0}};
    for (const auto& t : cases) {
        for (int32_t id : {control, second}) {
            Put(id, iv::palette_number, t.number);
            Put(id, iv::shader_on, t.on);
        }
        Run(control, scr::scr_shader_control);
        for (int32_t id : {control, second}) {
            EXPECT_EQ(Num(Get(id, iv::palette_number)), t.wrapped) << t.number;
            EXPECT_EQ(Num(Get(id, iv::shader_on)), t.switched) << t.number << " " << t.on;
        }
    }
}

TEST_F(DisplayShaders, EachPaletteLoadsItsFourShades) {
    DrawRecorder calls({"shader_set", "shader_get_uniform", "shader_set_uniform_f"});
    calls.Answer("shader_set", 0);  // the display-less harness compiles no shader
    Put(control, iv::palette_number, 1);
    Run(control, scr::set_8bit_shader);
    const auto shades = calls.Calls("shader_set_uniform_f");
    const auto names = calls.Calls("shader_get_uniform");
    ASSERT_EQ(shades.size(), 4u);
    ASSERT_EQ(names.size(), 4u);
    const Args expected[] = {{"31", "31", "31"}, {"77", "83", "60"}, {"139", "149", "109"}, {"196", "207", "161"}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(names[k].args, (Args{"0", "u_color" + std::to_string(k + 1)}));
        EXPECT_EQ(Args(shades[k].args.begin() + 1, shades[k].args.end()), expected[k]) << k;
    }
    EXPECT_EQ(calls.Calls()[0].name, "shader_set");
    EXPECT_EQ(calls.Calls()[0].args, Args{"0"}) << "the filter is shader 0";

    calls.Clear();
    Put(control, iv::palette_number, 6.9);
    for (rt::IVar v : {iv::mod_color1value1, iv::mod_color1value2, iv::mod_color1value3, iv::mod_color2value1,
                       iv::mod_color2value2, iv::mod_color2value3, iv::mod_color3value1, iv::mod_color3value2,
                       iv::mod_color3value3, iv::mod_color4value1, iv::mod_color4value2, iv::mod_color4value3})
        Put(control, v, 9);
    Put(control, iv::mod_color3value2, 42);
    Run(control, scr::set_8bit_shader);
    ASSERT_EQ(calls.Calls("shader_set_uniform_f").size(), 4u);
    EXPECT_EQ(calls.Calls("shader_set_uniform_f")[2].args[2], "42");
    calls.Clear();
    Put(control, iv::palette_number, 0);
    Run(control, scr::set_8bit_shader);
    EXPECT_EQ(calls.Calls().size(), 1u) << "only the shader is set";
}

TEST_F(DisplayShaders, TheJokeModeDrawsARedAndACyanCopyApart) {
    DrawRecorder draws({"draw_surface_ext", "draw_rectangle", "draw_set_blend_mode"});
    SetGlobal(gv::opapril, 0);
    Run(control, scr::draw_game_surface, 40, 0, 3);
    ASSERT_EQ(draws.Calls().size(), 1u);
    EXPECT_EQ(Args(draws.Calls()[0].args.begin() + 1, draws.Calls()[0].args.end()),
              (Args{"40", "0", "3", "3", "0", "16777215", "1"}));
    draws.Clear();
    SetGlobal(gv::opapril, 1);
    Run(control, scr::draw_game_surface, 40, 0, 3);
    const auto surfaces = draws.Calls("draw_surface_ext");
    ASSERT_EQ(surfaces.size(), 3u);
    EXPECT_EQ(surfaces[1].args[1], "34");
    EXPECT_EQ(surfaces[1].args[6], "255") << "red";
    EXPECT_EQ(surfaces[2].args[1], "46");
    EXPECT_EQ(surfaces[2].args[6], "16776960") << "cyan";
    const auto blends = draws.Calls("draw_set_blend_mode");
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].args, Args{"1"});
    EXPECT_EQ(blends[1].args, Args{"0"});
    ASSERT_EQ(draws.Calls("draw_rectangle").size(), 1u);
    EXPECT_EQ(draws.Calls()[1].name, "draw_rectangle") << "the black covers the first copy";
}

TEST_F(DisplayShaders, ThePaletteSwapLooksItsUniformsUpOnceAndSetsThemPerDraw) {
    rt::Ctx& c = Ctx(control);
    SetGlobal(gv::Pal_Map, -7);
    Run(control, scr::pal_swap_init_system, sh::shPaletteSwap);
    EXPECT_EQ(Num(Global(gv::Pal_Shader)), 1);
    EXPECT_EQ(Num(Global(gv::Pal_Map)), -7) << "no map unless asked";
    Run(control, scr::pal_swap_init_system, sh::shPaletteSwap, 1);
    const double map = Num(Global(gv::Pal_Map));
    EXPECT_GE(map, 0);

    DrawRecorder calls({"shader_set", "shader_set_uniform_f", "texture_set_stage", "sprite_get_uvs"});
    calls.Answer("shader_set", 0);
    SetGlobal(gv::shaders_compiled, 0);
    Run(control, scr::pal_swap_set, spr::sMapMarker, 2, 0);
    EXPECT_TRUE(calls.Calls().empty()) << "without shaders the palette is left alone";
    SetGlobal(gv::shaders_compiled, 1);
    Run(control, scr::pal_swap_set, spr::sMapMarker, 2, 0);
    const auto uniforms = calls.Calls("shader_set_uniform_f");
    ASSERT_EQ(uniforms.size(), 3u);
    EXPECT_EQ(uniforms[0].args.size(), 3u);
    EXPECT_EQ(uniforms[1].args.size(), 5u);
    EXPECT_EQ(uniforms[2].args.back(), "2") << "the column";
    EXPECT_EQ(calls.Calls("sprite_get_uvs").size(), 1u);
}

TEST_F(DisplayShaders, APixelatedSpriteTurnsAboutItsScratchSurfacesCorner) {
    DrawRecorder draws({"surface_create", "surface_set_target", "draw_clear_alpha", "surface_get_width",
                        "surface_get_height", "draw_sprite_ext", "surface_reset_target", "draw_surface_ext",
                        "surface_free"});
    for (const char* name : {"surface_set_target", "draw_clear_alpha", "surface_reset_target", "surface_free"})
        draws.Answer(name, 0);
    draws.Answer("surface_create", 7);
    draws.Answer("surface_get_width", 64);
    draws.Answer("surface_get_height", 64);
    Run(control, scr::draw_sprite_pixelated, spr::sMapMarker, 1.7, 100, 80, 2, 2, 0, 0xFFFFFF, 1, 4, 2, 64);
    const char* order[] = {"surface_create",    "surface_set_target", "draw_clear_alpha",
                           "surface_get_width", "surface_get_height", "draw_sprite_ext",
                           "surface_reset_target", "draw_surface_ext", "surface_free"};
    ASSERT_EQ(draws.Calls().size(), 9u);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(draws.Calls()[n].name, order[n]);
    EXPECT_EQ(draws.Calls()[0].args, (Args{"64", "64"}));
    EXPECT_EQ(draws.Calls()[2].args, (Args{"0", "0"}));
    EXPECT_EQ(draws.Calls()[5].args, (Args{std::to_string(int(Num(rt::Val(spr::sMapMarker)))), "1", "32", "32",
                                           "0.5", "1", "0", "16777215", "1"}));
    EXPECT_EQ(draws.Calls()[7].args, (Args{"7", "-28", "16", "4", "2", "0", "16777215", "1"}));
    EXPECT_EQ(draws.Calls()[8].args, Args{"7"});
    draws.Clear();
    Run(control, scr::draw_sprite_pixelated, spr::sMapMarker, 0, 100, 80, 1, 1, 90, 0xFFFFFF, 1, 4, 2, 64);
    ASSERT_EQ(draws.Calls("draw_surface_ext").size(), 1u);
    const Args turned = draws.Calls("draw_surface_ext")[0].args;
    EXPECT_NEAR(std::stod(turned[1]), 100 - 32 * 2, 1e-9);
    EXPECT_NEAR(std::stod(turned[2]), 80 + 32 * 4, 1e-9);
    draws.Clear();
    Run(control, scr::draw_sprite_pixelated, spr::sMapMarker, 0, 100, 80, 1, 1, 0, 0xFFFFFF, 1, 1, 1, 0);
    EXPECT_TRUE(draws.Calls().empty()) << "no size, no draw";
    draws.Answer("surface_create", -1);
    Run(control, scr::draw_sprite_pixelated, spr::sMapMarker, 0, 100, 80, 1, 1, 0, 0xFFFFFF, 1, 1, 1, 64);
    EXPECT_EQ(draws.Calls().size(), 1u) << "no surface, no draw";
}

}  // namespace
