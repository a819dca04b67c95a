// The game's own shaders, as the container writer carries them from the
// merged manifest, compiled and drawn with on a display-less device: the
// four-colour display filter and the palette swap, with the uniforms and
// sampler the game's scripts set.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BuiltinCalls.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_ManifestAssets.h"
#include "ContainerRecords_Shaders.h"
#include "ContainerRecords_Sprites.h"
#include "FrameDrawFixture.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics_API/TexturesM.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "host/gpu/Gpu.h"
#include "support/BuildPaths.h"

namespace {

enum GameShader { SH_FILTER, SH_PALETTE_SWAP };

// The filter's picture: a blue of 42 (intensity just under 0.165), a green
// of 43 (just over), a red of 127 (just over 0.495) and a full blue.
constexpr uint32_t FILTER_STRIPES[4] = {0x00002A, 0x002B00, 0x7F0000, 0x0000FF};
// The olive palette, darkest shade first.
constexpr uint32_t OLIVE[4][3] = {{31, 31, 31}, {77, 83, 60}, {139, 149, 109}, {196, 207, 161}};

// The swapped picture and its 3 x 3 palette: column 0 the source colours,
// the second source listed twice (its upper row wins), C in no row.
constexpr uint32_t A = 0x204060, B = 0x806040, C = 0x10F010;
constexpr uint32_t SWAP_STRIPES[4] = {A, B, C, B};
constexpr uint32_t PALETTE[3][3] = {{A, 0xFF0000, 0x0000FF}, {B, 0x00FF00, 0xFFFF00}, {B, 0x123456, 0x654321}};

std::vector<container::ShaderDesc> ShadersOfTheGame() {
    std::ifstream in(kGameLinkManifest, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const container::Manifest manifest = container::ReadManifest(text);
    std::vector<container::ShaderDesc> shaders;
    for (const container::ManifestAsset& asset : manifest.assets)
        if (asset.kind == "shader") {
            if (size_t(asset.index) >= shaders.size()) shaders.resize(size_t(asset.index) + 1);
            shaders[size_t(asset.index)] = container::BuildShader(asset);
        }
    return shaders;
}

class GameShaders : public FrameDrawTest, public BuiltinCalls {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        filterStripes = Sprite_Get(Sprite_Find("spr_filter"));
        swapStripes = Sprite_Get(Sprite_Find("spr_swap"));
        ASSERT_NE(filterStripes, nullptr);
        ASSERT_NE(swapStripes, nullptr);
        StartDrawing();
    }
    void TearDown() override {
        Call("shader_reset", {});
        EndDrawing();
        Shader_FreeAll();
        for (int32_t stage = 1; stage < 8; ++stage) GR_D3D_SetTexture(stage, nullptr);
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        // Page 0: the two 8 x 8 stripe frames side by side; page 1: the palette.
        std::vector<uint32_t> stripes, palette;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < 2 * FRAME; ++x)
                stripes.push_back(0xFF000000u | (x < FRAME ? FILTER_STRIPES[x / 2] : SWAP_STRIPES[(x - FRAME) / 2]));
        for (const auto& row : PALETTE)
            for (uint32_t c : row) palette.push_back(0xFF000000u | c);
        container::WriteTexturePages(writer, {{0, 2 * FRAME, FRAME, stripes, {}}, {0, 3, 3, palette, {}}});
        std::vector<size_t> entries = container::WriteTexturePageEntries(
            writer, {{0, 0, FRAME, FRAME, 0, 0, FRAME, FRAME, FRAME, FRAME, 0},
                     {FRAME, 0, FRAME, FRAME, 0, 0, FRAME, FRAME, FRAME, FRAME, 0},
                     {0, 0, 3, 3, 0, 0, 3, 3, 3, 3, 1}});
        container::SpriteDesc filter;
        filter.name = "spr_filter";
        filter.width = filter.height = FRAME;
        filter.frames = {entries[0]};
        container::SpriteDesc swap = filter;
        swap.name = "spr_swap";
        swap.frames = {entries[1]};
        container::SpriteDesc colours;
        colours.name = "spr_palette";
        colours.width = colours.height = 3;
        colours.frames = {entries[2]};
        container::WriteSprites(writer, {filter, swap, colours}, false);
        container::WriteShaders(writer, ShadersOfTheGame());
        return writer.Build();
    }

    double Uniform(int shader, const char* name) { return Real("shader_get_uniform", {R(shader), MakeString(name)}); }
    void SetF(double handle, std::vector<double> values) {
        std::vector<DynValue> args = {R(handle)};
        for (double v : values) args.push_back(R(v));
        Call("shader_set_uniform_f", args);
    }
    // Draws a sprite's frame in cell k of a row of 8 x 8 cells and gives
    // the pixel in the middle of its stripe `stripe`.
    static uint32_t DrawCell(CSprite* sprite, int k, int stripe) {
        sprite->Draw(0, float(FRAME * k), 0.0f);
        return Pixel(FRAME * k + 2 * stripe + 1, 4);
    }
    // What the palette-swap script does before a draw with the palette
    // sprite and a column.
    void SetPalette(double column) {
        Call("shader_set", {R(SH_PALETTE_SWAP)});
        const double sprite = Sprite_Find("spr_palette");
        const double texture = Real("sprite_get_texture", {R(sprite), R(0)});
        const std::vector<double> uvs = Array("sprite_get_uvs", {R(sprite), R(0)});
        ASSERT_GE(uvs.size(), 4u);
        const double stage = Real("shader_get_sampler_index", {R(SH_PALETTE_SWAP), MakeString("palette_texture")});
        Call("texture_set_stage", {R(stage), R(texture)});
        Call("texture_set_interpolation_ext", {R(stage), R(1)});
        const double tw = Real("texture_get_texel_width", {R(texture)});
        const double th = Real("texture_get_texel_height", {R(texture)});
        SetF(Uniform(SH_PALETTE_SWAP, "texel_size"), {tw, th});
        SetF(Uniform(SH_PALETTE_SWAP, "palette_UVs"),
             {uvs[0] + tw * 0.5, uvs[1] + th * 0.5, uvs[2] + tw * 0.5, uvs[3] + th * 0.5});
        SetF(Uniform(SH_PALETTE_SWAP, "palette_index"), {column});
    }

    CSprite* filterStripes = nullptr;
    CSprite* swapStripes = nullptr;
};

TEST_F(GameShaders, BothCompileWithTheUniformsTheScriptsSet) {
    EXPECT_EQ(Shader_Find("shPavrel"), SH_FILTER);
    EXPECT_EQ(Shader_Find("shPaletteSwap"), SH_PALETTE_SWAP);
    EXPECT_EQ(Real("shader_is_compiled", {R(SH_FILTER)}), 1.0);
    EXPECT_EQ(Real("shader_is_compiled", {R(SH_PALETTE_SWAP)}), 1.0);
    for (const char* name : {"u_color1", "u_color2", "u_color3", "u_color4"})
        EXPECT_GE(Uniform(SH_FILTER, name), 0.0) << name;
    for (const char* name : {"texel_size", "palette_UVs", "palette_index"})
        EXPECT_GE(Uniform(SH_PALETTE_SWAP, name), 0.0) << name;
    EXPECT_GE(Real("shader_get_sampler_index", {R(SH_PALETTE_SWAP), MakeString("palette_texture")}), 1.0)
        << "a stage of its own beside the sprite's";
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameShaders, FilterShadesByTheBrightestChannel) {
    Call("shader_set", {R(SH_FILTER)});
    const char* names[4] = {"u_color1", "u_color2", "u_color3", "u_color4"};
    for (int k = 0; k < 4; ++k)
        SetF(Uniform(SH_FILTER, names[k]), {double(OLIVE[k][0]), double(OLIVE[k][1]), double(OLIVE[k][2])});
    for (int stripe = 0; stripe < 4; ++stripe) {
        const uint32_t* shade = OLIVE[stripe];
        EXPECT_EQ(DrawCell(filterStripes, 0, stripe), shade[0] << 16 | shade[1] << 8 | shade[2]) << stripe;
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameShaders, PaletteSwapTakesTheChosenColumnOfTheFirstMatchingRow) {
    for (int column = 0; column < 3; ++column) {
        SetPalette(column);
        const uint32_t expected[4] = {PALETTE[0][column], PALETTE[1][column], C, PALETTE[1][column]};
        for (int stripe = 0; stripe < 4; ++stripe)
            EXPECT_EQ(DrawCell(swapStripes, column, stripe), expected[stripe]) << column << " " << stripe;
        Call("shader_reset", {});
    }
    EXPECT_EQ(DrawCell(swapStripes, 3, 0), A) << "drawn without the shader again";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
