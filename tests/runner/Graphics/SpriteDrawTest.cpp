// Sprite frames drawn on a display-less device: frame wrapping, origin,
// scale, rotation, colour, alpha and culling against the view, and frames
// that cannot be drawn.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Code/Code_Function.h"
#include "ContainerRecords_Sprites.h"
#include "FrameDrawFixture.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Background/Background_Main.h"
#include "Graphics/Graphics_TPage.h"
#include "Room/Room_Class.h"
#include "Room/Room_Tile.h"
#include "Runner/Runner_LoadState.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "support/BuiltinCall.h"

namespace {

// Frame colours as pixels (0xRRGGBB): white, red, green, blue.
constexpr uint32_t FRAME_PIXELS[4] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};

class SpriteDraw : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        sprite = Sprite_Get(Sprite_Find("spr_frames"));
        ASSERT_NE(sprite, nullptr);
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        GR_CustomOrtho = false;
        GR_3DMode = false;
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    // One page of four solid 8 x 8 frames; "spr_frames" shows them with its
    // origin in the middle, "spr_empty" has none, and "spr_broken" names no
    // texture-page entry.
    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::SpriteDesc frames;
        frames.name = "spr_frames";
        frames.width = frames.height = FRAME;
        frames.originX = frames.originY = FRAME / 2;
        for (size_t p : WriteSolidFrames(writer, {std::begin(FRAME_PIXELS), std::end(FRAME_PIXELS)}))
            frames.frames.push_back(p);
        container::SpriteDesc empty = frames;
        empty.name = "spr_empty";
        empty.frames.clear();
        container::SpriteDesc broken = frames;
        broken.name = "spr_broken";
        broken.frames = {std::nullopt};
        container::WriteSprites(writer, {frames, empty, broken}, false);
        return writer.Build();
    }

    CSprite* sprite = nullptr;
};

TEST_F(SpriteDraw, EveryOperationWrapsTheFrame) {
    using Draw = std::function<void(CSprite*, int32_t)>;
    // Each draws the frame over the pixel (20, 20).
    const struct {
        const char* name;
        Draw draw;
    } operations[] = {
        {"Draw", [](CSprite* s, int32_t f) { s->Draw(f, 20, 20); }},
        {"DrawExt", [](CSprite* s, int32_t f) { s->DrawExt(f, 20, 20, 1, 1, 0, 0xFFFFFF, 1); }},
        {"DrawPart", [](CSprite* s, int32_t f) { s->DrawPart(f, 0, 0, 4, 4, 18, 18, 1, 1, 0xFFFFFF, 1); }},
        {"DrawGeneral",
         [](CSprite* s, int32_t f) {
             s->DrawGeneral(f, 0, 0, 8, 8, 16, 16, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
         }},
        {"DrawStretched", [](CSprite* s, int32_t f) { s->DrawStretched(f, 18, 18, 5, 5, 0xFFFFFF, 1); }},
        {"DrawPos",
         [](CSprite* s, int32_t f) { EXPECT_TRUE(s->DrawPos(f, 16, 16, 24, 16, 24, 24, 16, 24, 0xFFFFFF, 1)); }},
    };
    const struct {
        int32_t asked, shown;
    } frames[] = {{-1, 3}, {9, 1}, {2, 2}, {-4, 0}};
    for (const auto& op : operations)
        for (const auto& f : frames) {
            GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
            op.draw(sprite, f.asked);
            EXPECT_EQ(Pixel(20, 20), FRAME_PIXELS[f.shown]) << op.name << " frame " << f.asked;
        }
}

TEST_F(SpriteDraw, OriginScaleAndRotationPlaceTheFrame) {
    sprite->Draw(1, 10, 10);
    EXPECT_EQ(Pixel(6, 6), FRAME_PIXELS[1]);
    EXPECT_EQ(Pixel(13, 13), FRAME_PIXELS[1]);
    EXPECT_EQ(Pixel(5, 6), 0u);
    EXPECT_EQ(Pixel(14, 13), 0u);

    // Twice as wide about the origin: x from 32 - 8 to 32 + 8.
    sprite->DrawExt(2, 32, 10, 2, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(Pixel(24, 10), FRAME_PIXELS[2]);
    EXPECT_EQ(Pixel(39, 10), FRAME_PIXELS[2]);
    EXPECT_EQ(Pixel(23, 10), 0u);
    EXPECT_EQ(Pixel(40, 10), 0u);

    // Turned a quarter counter-clockwise, the wide axis points up.
    sprite->DrawExt(3, 32, 32, 2, 1, 90, 0xFFFFFF, 1);
    EXPECT_EQ(Pixel(32, 25), FRAME_PIXELS[3]);
    EXPECT_EQ(Pixel(32, 38), FRAME_PIXELS[3]);
    EXPECT_EQ(Pixel(26, 32), 0u);
    EXPECT_EQ(Pixel(37, 32), 0u);
}

TEST_F(SpriteDraw, ColourAndAlphaTintTheFrame) {
    sprite->DrawExt(0, 10, 10, 1, 1, 0, 0x00FF00, 1);  // green as a script writes it
    EXPECT_EQ(Pixel(10, 10), 0x00FF00u);
    sprite->DrawStretched(0, 20, 20, 8, 8, 0x0000FF, 1);
    EXPECT_EQ(Pixel(24, 24), 0xFF0000u);
    sprite->DrawExt(0, 40, 10, 1, 1, 0, 0xFFFFFF, 0.5f);
    uint32_t half = Pixel(40, 10);
    for (int shift : {0, 8, 16}) {
        uint32_t channel = half >> shift & 0xFF;
        EXPECT_NEAR(double(channel), 127.5, 1.5) << shift;
    }
}

TEST_F(SpriteDraw, FramesOutsideTheViewAreCulledByTheirRadius) {
    const ViewBounds bounds = GR_D3D_GetWorldViewBounds();
    const float r = float(sprite->GetCullRadius());
    const float left = float(bounds.left), top = float(bounds.top);
    const float mid = float(bounds.top + bounds.bottom) / 2;
    const struct {
        const char* what;
        std::function<void()> draw;
        int32_t triangles;
    } cases[] = {
        {"Draw at the radius", [&] { sprite->Draw(0, left - r, mid); }, 2},
        {"Draw beyond it", [&] { sprite->Draw(0, left - r - 1, mid); }, 0},
        {"Draw above the view at the radius", [&] { sprite->Draw(0, 20, top - r); }, 2},
        {"Draw above beyond it", [&] { sprite->Draw(0, 20, top - r - 1); }, 0},
        {"DrawExt three times as wide culls with three radii on x",
         [&] { sprite->DrawExt(0, left - 3 * r, mid, 3, 1, 0, 0xFFFFFF, 1); }, 2},
        {"... and on y", [&] { sprite->DrawExt(0, 20, top - 3 * r, 3, 1, 0, 0xFFFFFF, 1); }, 2},
        {"DrawExt beyond", [&] { sprite->DrawExt(0, left - 3 * r - 1, mid, 3, 1, 0, 0xFFFFFF, 1); }, 0},
        {"DrawGeneral uses three radii on x",
         [&] { sprite->DrawGeneral(0, 0, 0, 8, 8, left - 3 * r, mid, 3, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1); },
         2},
        {"DrawGeneral uses one radius on y",
         [&] { sprite->DrawGeneral(0, 0, 0, 8, 8, 20, top - r - 1, 3, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1); },
         0},
        {"DrawPart never culls", [&] { sprite->DrawPart(0, 0, 0, 8, 8, left - 100, mid, 1, 1, 0xFFFFFF, 1); }, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(TrianglesOf(c.draw), c.triangles) << c.what;

    GR_3DMode = true;
    EXPECT_EQ(TrianglesOf([&] { sprite->Draw(0, left - 100, mid); }), 0) << "Draw culls in 3D mode";
    EXPECT_EQ(TrianglesOf([&] { sprite->DrawExt(0, left - 100, mid, 1, 1, 0, 0xFFFFFF, 1); }), 2) << "DrawExt does not";
    GR_3DMode = false;
    GR_CustomOrtho = true;
    EXPECT_EQ(TrianglesOf([&] { sprite->Draw(0, left - 100, mid); }), 2) << "the custom projection turns culling off";
}

TEST_F(SpriteDraw, SpritesThatCannotDrawDrawNothingAndNeverCrash) {
    CSprite* empty = Sprite_Get(Sprite_Find("spr_empty"));
    CSprite* broken = Sprite_Get(Sprite_Find("spr_broken"));
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(TrianglesOf([&] {
                  empty->Draw(0, 20, 20);
                  empty->DrawExt(5, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
                  empty->DrawTiled(-3, 0, 0, 1, 1, true, true, 0, 0, W, H, 0xFFFFFF, 1);
                  EXPECT_FALSE(empty->DrawPos(0, 0, 0, 8, 0, 8, 8, 0, 8, 0xFFFFFF, 1));
                  sprite->DrawStretched(0, 20, 20, 0, 8, 0xFFFFFF, 1);
              }),
              0);
    EXPECT_FALSE(Logged("Error attempting to draw sprite")) << "nothing is reported for a sprite without frames";

    EXPECT_EQ(TrianglesOf([&] {
                  broken->Draw(7, 20, 20);
                  EXPECT_FALSE(broken->DrawPos(0, 0, 0, 8, 0, 8, 8, 0, 8, 0xFFFFFF, 1));
              }),
              0);
    EXPECT_TRUE(Logged("Error attempting to draw sprite spr_broken\n"));
}

TEST_F(SpriteDraw, TiledFramesCoverTheView) {
    sprite->DrawTiled(1, 3, 3, 1, 1, true, true, 0, 0, W, H, 0xFFFFFF, 1);
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {30, 20}})
        EXPECT_EQ(Pixel(x, y), FRAME_PIXELS[1]) << x << "," << y;
}

TEST_F(SpriteDraw, ThroughACameraThatIsNotPlain2DFramesAreNeitherCulledNorTiled) {
    const bool newFormat = g_GameHeader.newFormat;
    const ViewBounds bounds = GR_D3D_GetWorldViewBounds();
    const float beyond = float(bounds.left) - float(sprite->GetCullRadius()) - 1;
    const float mid = float(bounds.top + bounds.bottom) / 2;
    CCamera* camera = g_CameraManager.CreateCamera();
    g_CameraManager.SetActive(camera->id);
    const struct {
        const char* what;
        bool newFormat, is2D;
        int32_t culled, tiled;  // triangles of a frame beyond the view, and of a tiled frame
    } cases[] = {
        {"rooms with cameras, a perspective camera", true, false, 2, 4},
        {"rooms with cameras, a 2D camera", true, true, 0, 160},
        {"legacy rooms ignore the camera", false, false, 0, 160},
    };
    for (const auto& c : cases) {
        g_GameHeader.newFormat = c.newFormat;
        camera->is2D = c.is2D;
        EXPECT_EQ(TrianglesOf([&] { sprite->Draw(0, beyond, mid); }), c.culled) << c.what;
        EXPECT_EQ(TrianglesOf([&] { sprite->DrawExt(0, beyond, mid, 1, 1, 0, 0xFFFFFF, 1); }), c.culled) << c.what;
        // Untiled, the frame is drawn once and then once more by the tiling
        // pass, which the origin does not move.
        EXPECT_EQ(TrianglesOf([&] { sprite->DrawTiled(0, 3, 3, 1, 1, true, true, 0, 0, W, H, 0xFFFFFF, 1); }),
                  c.tiled)
            << c.what;
    }
    g_GameHeader.newFormat = newFormat;
    g_CameraManager.Clear();
}

// A sprite made at run time has textures of its own: its frames' texture
// ids are what scripts get, and every drawing built-in draws it.
TEST_F(SpriteDraw, ASpriteMadeAtRunTimeGivesItsFramesTexturesAndDrawsOnFourCorners) {
    const int32_t index = Sprite_AddEmpty();
    CSprite* made = Sprite_Get(index);
    ASSERT_NE(made, nullptr);
    std::vector<uint32_t> strip(size_t(2 * FRAME * FRAME));
    for (size_t i = 0; i < strip.size(); ++i) strip[i] = (i % (2 * FRAME)) < size_t(FRAME) ? 0xFF00FF00u : 0xFFFF00FFu;
    ASSERT_TRUE(made->LoadFromPixels(strip.data(), 2 * FRAME, FRAME, 2, false, false, false, 0, 0, true));

    BuiltinCallKeeper keeper;
    DynValue second = keeper.Call("sprite_get_texture", {Value_Real(index), Value_Real(1)});
    const double texture = Value_GetReal(&second);
    ASSERT_GE(texture, 0) << "a texture id, not -1";
    EXPECT_LT(texture, TEXTURE_ID_LIMIT);
    DynValue exists = keeper.Call("texture_exists", {Value_Real(texture)});
    EXPECT_EQ(Value_GetReal(&exists), 1.0);
    DynValue first = keeper.Call("sprite_get_texture", {Value_Real(index), Value_Real(2)});
    EXPECT_NE(Value_GetReal(&first), texture) << "frame 2 wraps to frame 0, which has its own texture";
    EXPECT_EQ(Value_GetReal(&first), made->GetTexture(0));
    EXPECT_EQ(Value_GetReal(&first), made->GetPageEntry(0)->texturePage);
    DynValue game = keeper.Call("sprite_get_texture", {Value_Real(Sprite_Find("spr_frames")), Value_Real(0)});
    EXPECT_GE(Value_GetReal(&game), TEXTURE_ID_LIMIT) << "game-data frames give their page entry's handle";

    // A textured triangle pair over (32, 8)-(40, 16) shows the second frame.
    keeper.Call("draw_primitive_begin_texture", {Value_Real(PRIMITIVE_TRIANGLESTRIP), Value_Real(texture)});
    for (auto [x, y] : {std::pair{32, 8}, {40, 8}, {32, 16}, {40, 16}})
        keeper.Call("draw_vertex_texture_colour", {Value_Real(x), Value_Real(y), Value_Real(x == 40), Value_Real(y == 16),
                                                   Value_Real(0xFFFFFF), Value_Real(1)});
    keeper.Call("draw_primitive_end", {});
    EXPECT_EQ(Pixel(36, 12), 0xFF00FFu);

    keeper.Call("draw_sprite_pos", {Value_Real(index), Value_Real(0), Value_Real(8), Value_Real(8), Value_Real(16),
                                    Value_Real(8), Value_Real(16), Value_Real(16), Value_Real(8), Value_Real(16),
                                    Value_Real(1)});
    EXPECT_EQ(Pixel(12, 12), 0x00FF00u);
    EXPECT_FALSE(Logged("Error attempting to draw sprite"));
    Sprite_Delete(index);
}

// Tiles draw a rectangle of their background's picture (here the white
// frame's entry), scaled and tinted.
TEST_F(SpriteDraw, TilesDrawTheirPartOfTheBackgroundTinted) {
    int32_t index = Background_AddEmpty();
    Background_Get(index)->SetPageEntry(TPage_Get(0));
    CRoom* room = new CRoom();
    RoomTile tile{};
    tile.background = index;
    tile.left = 2, tile.top = 2, tile.width = 4, tile.height = 4;
    tile.x = 30, tile.y = 20, tile.depth = 5;
    tile.xscale = 2, tile.yscale = 1;
    tile.blend = 0x0000FF;
    tile.alpha = 1;
    tile.visible = 1;
    room->AddTile(tile);
    tile.x = 2;
    tile.visible = 0;
    room->AddTile(tile);
    tile.visible = 1;
    tile.y = 40, tile.depth = 6;
    room->AddTile(tile);

    Room_DrawTilesAtDepth(room, 5);
    EXPECT_EQ(Pixel(30, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(37, 23), 0xFF0000u);
    EXPECT_EQ(Pixel(38, 20), 0u);
    EXPECT_EQ(Pixel(30, 24), 0u);
    EXPECT_EQ(Pixel(3, 21), 0u) << "the hidden tile";
    EXPECT_EQ(Pixel(3, 41), 0u) << "another depth";

    tile.background = index + 5;
    Room_DrawTile(tile);
    Background_Get(index)->SetPageEntry(nullptr);
    tile.background = index;
    Room_DrawTile(tile);
    EXPECT_EQ(Pixel(3, 41), 0u) << "no background, or one without a picture";
    delete room;
    Background_Clear();
}

}  // namespace
