// Vector sprites drawn on a display-less device: solid fills in the
// sprite's transform and colour, linear and radial gradients, repeating and
// clamped bitmap fills, clip masks in the stencil buffer, anti-aliased
// fringes, tiling, and sprites added from ".zqs" files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../Graphics/BuiltinCalls.h"
#include "../Graphics/FrameDrawFixture.h"
#include "Code/Code_Function.h"
#include "ContainerRecords_Sprites.h"
#include "Graphics_API/GPUState.h"
#include "IO/LoadSave.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Sprite/Sprite_Vector.h"
#include "VectorSpriteFixture.h"
#include "support/Values.h"

namespace {

using namespace vectorfixture;

constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu, WHITE = 0xFFFFFFFFu;

// Whether every channel of a pixel (0xRRGGBB) is within `tolerance` of the expected one.
::testing::AssertionResult Near(uint32_t pixel, uint32_t expected, int tolerance = 24) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(pixel >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "pixel " << pixel << " is not near " << expected;
    return ::testing::AssertionSuccess();
}

struct Named {
    const char* name;
    VectorSpriteDesc data;
    int32_t originX = 0, originY = 0;
};

// The sprites of the game, one per feature.
std::vector<Named> Sprites() {
    std::vector<Named> sprites;
    // 16 × 16 white square, origin in the middle.
    sprites.push_back({"spr_square", Sprite({Shape(1, {Solid(WHITE)}, {Rectangle(0, 0, 16, 16, 0, true)})},
                                            {{Place(0, 1)}}, 16, 16),
                       8, 8});
    // A 16 × 4 red bar with its origin at the middle of its left end.
    sprites.push_back(
        {"spr_bar", Sprite({Shape(1, {Solid(RED)}, {Rectangle(0, 0, 16, 4, 0)})}, {{Place(0, 1)}}, 16, 4), 0, 2});
    // 40 × 8 red-to-blue linear gradient; 32 × 32 white-to-black radial.
    sprites.push_back({"spr_linear",
                       Sprite({Shape(1, {Gradient(0, {{0, RED}, {255, BLUE}}, 0, 0, 40, 8)},
                                     {Rectangle(0, 0, 40, 8, 0)})},
                              {{Place(0, 1)}}, 40, 8)});
    sprites.push_back({"spr_radial",
                       Sprite({Shape(1, {Gradient(1, {{0, WHITE}, {255, 0xFF000000u}}, 0, 0, 32, 32)},
                                     {Rectangle(0, 0, 32, 32, 0)})},
                              {{Place(0, 1)}}, 32, 32)});
    // A 2 × 2 bitmap (red, green / blue, white) with 8 pixels per texel over
    // 32 × 16, repeated (kind 0) and clamped (kind 1).
    const VectorItemDesc bitmap = Bitmap(5, 2, 2, {RED, GREEN, BLUE, WHITE});
    for (int32_t kind : {0, 1})
        sprites.push_back({kind == 0 ? "spr_repeat" : "spr_clamp",
                           Sprite({bitmap, Shape(1, {BitmapFill(5, kind, 8)}, {Rectangle(0, 0, 32, 16, 0)})},
                                  {{Place(1, 1)}}, 32, 16)});
    // A blue mask over the left half (clip depth 3) under which a red square
    // is drawn; a green square at depth 4 ends the mask.
    const VectorItemDesc maskLeft = Shape(1, {Solid(BLUE)}, {Rectangle(0, 0, 16, 32, 0)});
    const VectorItemDesc maskRight = Shape(2, {Solid(BLUE)}, {Rectangle(16, 0, 32, 32, 0)});
    const VectorItemDesc red = Shape(3, {Solid(RED)}, {Rectangle(0, 0, 32, 32, 0)});
    const VectorItemDesc green = Shape(4, {Solid(GREEN)}, {Rectangle(24, 0, 32, 8, 0)});
    const VectorItemDesc greenLeft = Shape(5, {Solid(GREEN)}, {Rectangle(4, 4, 8, 8, 0)});
    sprites.push_back({"spr_clip", Sprite({maskLeft, maskRight, red, green, greenLeft},
                                          {{Place(0, 1, 3), Place(2, 2), Place(3, 4)}}, 32, 32)});
    // A mask still active at the end of the frame, and one over the right half.
    sprites.push_back({"spr_open_mask", Sprite({maskLeft, maskRight, red, green, greenLeft},
                                               {{Place(0, 1, 10), Place(4, 2)}, {Place(1, 1, 3), Place(2, 2)}}, 32,
                                               32)});
    // A 4 × 4 red square in an 8 × 8 frame.
    sprites.push_back({"spr_tile", Sprite({Shape(1, {Solid(RED)}, {Rectangle(0, 0, 4, 4, 0)})}, {{Place(0, 1)}}, 8, 8)});
    // The white square with version 4 data: no fringe arrays.
    sprites.push_back({"spr_square_v4",
                       Sprite({Shape(1, {Solid(WHITE)}, {Rectangle(0, 0, 16, 16, 0)})}, {{Place(0, 1)}}, 16, 16, 4),
                       8, 8});
    // A white square whose colour transform takes red away: cyan.
    VectorObjectDesc tinted = Place(0, 1);
    tinted.multiply = {0, 256, 256, 256};
    sprites.push_back({"spr_tinted",
                       Sprite({Shape(1, {Solid(WHITE)}, {Rectangle(0, 0, 8, 8, 0)})}, {{tinted}}, 8, 8)});
    // A black 16 × 16 square to which the colour transform adds full red and blue.
    VectorObjectDesc added = Place(0, 1);
    added.add = {255, 0, 255, 0};
    sprites.push_back({"spr_added",
                       Sprite({Shape(1, {Solid(0xFF000000u)}, {Rectangle(0, 0, 16, 16, 0, true)})}, {{added}}, 16, 16)});
    return sprites;
}

class VectorSpriteDraw : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        container::ContainerWriter writer;
        WriteGame(writer);
        std::vector<std::optional<container::SpriteDesc>> records;
        for (const Named& named : Sprites()) {
            container::SpriteDesc desc;
            desc.name = named.name;
            desc.form = container::SpriteForm::Extended;
            desc.kind = 1;
            desc.precise = true;
            desc.originX = named.originX;
            desc.originY = named.originY;
            desc.body = VectorSpriteBytes(named.data);
            records.push_back(desc);
        }
        container::WriteSprites(writer, records, false);
        ASSERT_TRUE(Load(writer.Build())) << Log();
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        GR_VectorAntiAlias = false;
        GR_VectorAntiAliasLevel = 1.0f;
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    static CSprite* Get(const char* name) {
        CSprite* sprite = Sprite_Get(Sprite_Find(name));
        EXPECT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite ? sprite->GetKind() : -1, SPRITE_KIND_VECTOR) << name;
        return sprite;
    }
    static void Clear() {
        GR_Batch_Flush();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    }

    BuiltinCalls calls;
};

TEST_F(VectorSpriteDraw, SolidFillsDrawInTheSpritesTransformAndColour) {
    CSprite* square = Get("spr_square");
    CSprite* bar = Get("spr_bar");
    ASSERT_TRUE(square && bar);
    struct Case {
        const char* what;
        void (*draw)(CSprite* square, CSprite* bar);
        std::vector<std::pair<std::pair<int, int>, uint32_t>> probes;
    } cases[] = {
        {"at its origin", [](CSprite* s, CSprite*) { s->Draw(0, 20, 20); },
         {{{13, 13}, 0xFFFFFF}, {{27, 27}, 0xFFFFFF}, {{29, 20}, 0}, {{20, 10}, 0}}},
        {"scaled twice as wide", [](CSprite* s, CSprite*) { s->DrawExt(0, 20, 20, 2, 1, 0, 0xFFFFFF, 1); },
         {{{5, 20}, 0xFFFFFF}, {{35, 20}, 0xFFFFFF}, {{20, 10}, 0}, {{2, 20}, 0}}},
        {"in the draw colour (0xBBGGRR green)",
         [](CSprite* s, CSprite*) { s->DrawExt(0, 20, 20, 1, 1, 0, 0x00FF00, 1); }, {{{20, 20}, 0x00FF00}}},
        {"at half alpha", [](CSprite* s, CSprite*) { s->DrawExt(0, 20, 20, 1, 1, 0, 0xFFFFFF, 0.5f); },
         {{{20, 20}, 0x7F7F7F}}},
        {"a bar unturned", [](CSprite*, CSprite* b) { b->Draw(0, 32, 24); },
         {{{40, 24}, 0xFF0000}, {{32, 12}, 0}}},
        {"a bar turned 90 degrees counter-clockwise",
         [](CSprite*, CSprite* b) { b->DrawExt(0, 32, 24, 1, 1, 90, 0xFFFFFF, 1); },
         {{{32, 12}, 0xFF0000}, {{40, 24}, 0}}},
        {"stretched to 32 x 8 from its top-left corner",
         [](CSprite* s, CSprite*) { s->DrawStretched(0, 4, 4, 32, 8, 0xFFFFFF, 1); },
         {{{5, 5}, 0xFFFFFF}, {{34, 10}, 0xFFFFFF}, {{20, 14}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        c.draw(square, bar);
        for (const auto& probe : c.probes)
            EXPECT_TRUE(Near(Pixel(probe.first.first, probe.first.second), probe.second, 3))
                << probe.first.first << ", " << probe.first.second;
    }

    // The object's colour transform: red multiplied by 0.
    Clear();
    Get("spr_tinted")->Draw(0, 2, 2);
    EXPECT_TRUE(Near(Pixel(5, 5), 0x00FFFF, 3));
}

TEST_F(VectorSpriteDraw, GradientsShadeAcrossTheShape) {
    Get("spr_linear")->Draw(0, 0, 0);
    EXPECT_TRUE(Near(Pixel(1, 4), 0xFF0000, 24));
    EXPECT_TRUE(Near(Pixel(38, 4), 0x0000FF, 24));
    EXPECT_TRUE(Near(Pixel(20, 4), 0x7F007F, 24));

    Clear();
    Get("spr_radial")->Draw(0, 0, 0);
    EXPECT_TRUE(Near(Pixel(16, 16), 0xFFFFFF, 40)) << "the centre takes ratio 0";
    EXPECT_TRUE(Near(Pixel(0, 0), 0x000000, 24)) << "the corner is past the last stop";
    EXPECT_TRUE(Near(Pixel(8, 16), 0x7F7F7F, 40)) << "halfway out";
}

TEST_F(VectorSpriteDraw, BitmapFillsRepeatOrClampTheirBitmap) {
    const uint32_t savedU = g_GPUState.GetSamplerState(0, GPUSAMPLER_ADDRESSU);
    Get("spr_repeat")->Draw(0, 0, 0);
    EXPECT_EQ(g_GPUState.GetSamplerState(0, GPUSAMPLER_ADDRESSU), savedU) << "addressing restored";
    EXPECT_TRUE(Near(Pixel(4, 4), 0xFF0000, 40));
    EXPECT_TRUE(Near(Pixel(12, 4), 0x00FF00, 40));
    EXPECT_TRUE(Near(Pixel(4, 12), 0x0000FF, 40));
    EXPECT_TRUE(Near(Pixel(20, 4), 0xFF0000, 40)) << "the bitmap repeats";
    EXPECT_TRUE(Near(Pixel(28, 12), 0xFFFFFF, 40));

    Clear();
    Get("spr_clamp")->Draw(0, 0, 0);
    EXPECT_TRUE(Near(Pixel(4, 4), 0xFF0000, 40));
    EXPECT_TRUE(Near(Pixel(20, 4), 0x00FF00, 40)) << "the edge texel carries on";
    EXPECT_TRUE(Near(Pixel(28, 12), 0xFFFFFF, 40));
}

TEST_F(VectorSpriteDraw, ClipMasksLimitTheObjectsTheyCover) {
    const uint32_t savedWrite = g_GPUState.GetState(GPUSTATE_COLORWRITEENABLE);
    Get("spr_clip")->Draw(0, 0, 0);
    EXPECT_TRUE(Near(Pixel(8, 16), 0xFF0000, 3)) << "under the mask; the mask itself draws no colour";
    EXPECT_TRUE(Near(Pixel(20, 16), 0x000000, 3)) << "outside the mask";
    EXPECT_TRUE(Near(Pixel(28, 4), 0x00FF00, 3)) << "depth 4 is past the mask's clip depth";
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_STENCILENABLE), 0u);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_COLORWRITEENABLE), savedWrite);

    // A mask left open at the end of a frame is taken out of the stencil
    // buffer, so the next clip starts from zero everywhere.
    Clear();
    CSprite* open = Get("spr_open_mask");
    open->Draw(0, 0, 0);
    open->Draw(1, 0, 0);
    EXPECT_TRUE(Near(Pixel(6, 6), 0x00FF00, 3));
    EXPECT_TRUE(Near(Pixel(12, 24), 0x000000, 3));
    EXPECT_TRUE(Near(Pixel(24, 24), 0xFF0000, 3));
}

TEST_F(VectorSpriteDraw, AntiAliasingAddsFringesFromVersionFiveOn) {
    CSprite* square = Get("spr_square");
    CSprite* old = Get("spr_square_v4");
    EXPECT_EQ(TrianglesOf([&] { square->Draw(0, 20, 20); }), 2);
    Clear();

    EXPECT_EQ(calls.Real("draw_get_swf_aa_level", {}), 1.0);
    calls.Call("draw_enable_swf_aa", {Value_Real(1)});
    EXPECT_TRUE(GR_VectorAntiAlias);
    EXPECT_EQ(TrianglesOf([&] { square->Draw(0, 20, 20); }), 2 + 8);
    EXPECT_EQ(TrianglesOf([&] { old->Draw(0, 20, 20); }), 2) << "version 4 data has no fringe";
    Clear();
    square->Draw(0, 20, 20);
    // One pixel of fringe fades from white to nothing past the square's edge (28).
    const uint32_t edge = Pixel(28, 20) & 0xFF;
    EXPECT_GT(edge, 0x20u);
    EXPECT_LT(edge, 0xF0u);
    EXPECT_EQ(Pixel(31, 20), 0u);

    struct Level {
        double set, get;
    } levels[] = {{0.25, 0.25}, {3, 1}, {-2, 0}};
    for (const Level& l : levels) {
        calls.Call("draw_set_swf_aa_level", {Value_Real(l.set)});
        EXPECT_EQ(calls.Real("draw_get_swf_aa_level", {}), l.get) << l.set;
    }
    calls.Call("draw_enable_swf_aa", {Value_Real(0)});
    EXPECT_FALSE(GR_VectorAntiAlias);
}

// The fringe fades the fill's own colour out: every channel keeps the
// object's addition, so the edge shows no tint the fill does not have.
TEST_F(VectorSpriteDraw, FringesKeepTheColourTransformOfEveryChannel) {
    GR_VectorAntiAlias = true;
    Get("spr_added")->Draw(0, 12, 12);
    EXPECT_TRUE(Near(Pixel(20, 20), 0xFF00FF, 3));
    const uint32_t edge = Pixel(28, 20);
    EXPECT_GT(edge >> 16 & 0xFF, 0x20u);
    EXPECT_NEAR(int(edge >> 16 & 0xFF), int(edge & 0xFF), 3) << std::hex << edge;
}

TEST_F(VectorSpriteDraw, TilingHorizontallyDrawsOneRow) {
    Get("spr_tile")->DrawTiled(0, 4, 4, 1, 1, true, false, 0, 0, 64, 48, 0xFFFFFF, 1);
    for (int x : {5, 13, 29, 61}) EXPECT_TRUE(Near(Pixel(x, 5), 0xFF0000, 3)) << x;
    EXPECT_TRUE(Near(Pixel(9, 5), 0x000000, 3));
    EXPECT_TRUE(Near(Pixel(5, 13), 0x000000, 3)) << "no second row";
}

TEST_F(VectorSpriteDraw, SpritesAddedFromVectorFilesLoadAndDraw) {
    VectorSpriteDesc desc = Sprites()[0].data;
    const std::vector<uint8_t> good = VectorSpriteBytes(desc);
    ASSERT_TRUE(LoadSave_WriteSaveFile("shape.zqs", good.data(), good.size()));
    desc.frameCountOverride = 1 << 28;
    const std::vector<uint8_t> bad = VectorSpriteBytes(desc);
    ASSERT_TRUE(LoadSave_WriteSaveFile("lying.zqs", bad.data(), bad.size()));

    const int32_t before = Sprite_Count();
    // The calls keep their arguments and release them.
    const double index = calls.Real("sprite_add", {MakeString("shape.ZQS"), Value_Real(1), Value_Real(0),
                                                   Value_Real(0), Value_Real(4), Value_Real(4)});
    ASSERT_EQ(index, double(before));
    CSprite* sprite = Sprite_Get(int32_t(index));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_VECTOR);
    EXPECT_FALSE(sprite->IsVectorFromGameData());
    EXPECT_FALSE(sprite->GetPrecise()) << "no masks in the file";
    EXPECT_EQ(sprite->GetOriginX(), 4);
    sprite->Draw(0, 10, 10);
    EXPECT_TRUE(Near(Pixel(7, 7), 0xFFFFFF, 3));
    EXPECT_TRUE(Near(Pixel(23, 10), 0x000000, 3));

    EXPECT_EQ(calls.Real("sprite_add", {MakeString("lying.zqs"), Value_Real(1), Value_Real(0), Value_Real(0),
                                        Value_Real(0), Value_Real(0)}),
              -1.0);
    EXPECT_TRUE(Logged("Vector sprite file lying.zqs has more frames than the data holds")) << Log();
    EXPECT_EQ(Sprite_Count(), before + 1) << "the failed add left no slot";
    LoadSave_DeleteSaveFile("shape.zqs");
    LoadSave_DeleteSaveFile("lying.zqs");
}

}  // namespace
