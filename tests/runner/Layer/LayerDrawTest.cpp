// Rooms drawn by layer on a display-less device, probed pixel by pixel:
// deeper layers first, elements in list order, hidden layers and elements
// left out, layer offsets added.
#include <gtest/gtest.h>

#include "../Graphics/FrameDrawFixture.h"
#include "Code/Code_Function.h"
#include "ContainerRecords_Shaders.h"
#include "ContainerRecords_Sprites.h"
#include "Graphics/Graphics_Shader.h"
#include "Background/Background_Main.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_View.h"
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr uint32_t FRAME_PIXELS[4] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};

// Paints everything it draws one colour: 0x808080 as 0xRRGGBB.
constexpr char GREY_VERTEX[] = R"(attribute vec3 in_Position;
uniform mat4 lf_Matrices[5];
void main() { gl_Position = lf_Matrices[4] * vec4(in_Position, 1.0); }
)";
constexpr char GREY_FRAGMENT[] = "void main() { gl_FragColor = vec4(128.0 / 255.0, 128.0 / 255.0, 128.0 / 255.0, 1.0); }\n";

class LayerDraw : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        sprite = Sprite_Find("spr_frames");
        ASSERT_GE(sprite, 0);
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        Shader_FreeAll();
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }
    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::SpriteDesc frames;
        frames.name = "spr_frames";
        frames.width = frames.height = FRAME;
        for (size_t p : WriteSolidFrames(writer, {std::begin(FRAME_PIXELS), std::end(FRAME_PIXELS)}))
            frames.frames.push_back(p);
        container::WriteSprites(writer, {frames}, false);
        container::WriteShaders(writer, {container::ShaderDesc::Glsl("sh_grey", GREY_VERTEX, GREY_FRAGMENT)});
        return writer.Build();
    }
    CLayerSpriteElement* SpriteAt(CLayer* layer, float x, float y, float frame) {
        auto* e = static_cast<CLayerSpriteElement*>(Layer_NewElement(LAYER_ELEMENT_SPRITE));
        e->sprite = sprite;
        e->x = x;
        e->y = y;
        e->frame = frame;
        Layer_AddElement(&room, layer, e, true);
        return e;
    }
    int32_t sprite = -1;
    CRoom room;
};

TEST_F(LayerDraw, NearerLayersCoverDeeperOnesAndHiddenLayersAreSkipped) {
    CLayer* near = Layer_Create(&room, -10, "near");
    CLayer* far = Layer_Create(&room, 10, "far");
    CLayer* hidden = Layer_Create(&room, -20, "hidden");
    SpriteAt(near, 20, 20, 1);   // red
    SpriteAt(far, 20, 20, 2);    // green, under red
    SpriteAt(far, 40, 20, 2);    // green alone
    SpriteAt(far, 40, 20, 3);    // blue, later in the same layer
    SpriteAt(hidden, 20, 20, 0); // white, never drawn
    hidden->visible = false;
    near->x = 0;
    Layer_DrawRoom(&room);
    EXPECT_EQ(Pixel(22, 22), FRAME_PIXELS[1]);
    EXPECT_EQ(Pixel(42, 22), FRAME_PIXELS[3]);

    // A tile cut from the sprite's page: the first frame's corner at the
    // layer's offset.
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    auto* tile = static_cast<CLayerTileElement*>(Layer_NewElement(LAYER_ELEMENT_TILE));
    tile->visible = true;
    tile->sprite = sprite;
    tile->width = tile->height = 4;
    tile->x = 2;
    tile->y = 2;
    Layer_AddElement(&room, far, tile, true);
    far->x = 8;
    Layer_DrawRoom(&room);
    EXPECT_EQ(Pixel(11, 3), FRAME_PIXELS[0]);
    EXPECT_EQ(Pixel(3, 3), 0u);
    EXPECT_EQ(Pixel(50, 22), FRAME_PIXELS[3]) << "the far layer's sprites moved with its offset";
}

// A layer's shader draws its elements and is reset after the layer; a layer
// without one draws with the shader that is current.
TEST_F(LayerDraw, ALayerWithAShaderDrawsThroughItAndResetsItAfterwards) {
    ASSERT_EQ(Shader_Find("sh_grey"), 0);
    CLayer* shaded = Layer_Create(&room, 10, "shaded");
    CLayer* plain = Layer_Create(&room, -10, "plain");
    shaded->shader = 0;
    SpriteAt(shaded, 8, 8, 1);
    SpriteAt(plain, 30, 8, 1);
    Layer_DrawRoom(&room);
    EXPECT_EQ(Pixel(10, 10), 0x808080u);
    EXPECT_EQ(Pixel(32, 10), FRAME_PIXELS[1]);
    EXPECT_EQ(GR_Shader_GetCurrent(), nullptr);

    GR_Shader_Set(Shader_Get(0));
    shaded->shader = -1;
    Layer_DrawRoom(&room);
    GR_Shader_Reset();
    EXPECT_EQ(Pixel(32, 10), 0x808080u) << "the current shader draws a layer without its own";
}

// A room with layers holds all its content in them: the view pass leaves its
// background slots alone and the screen pass does not sort its tiles.
TEST_F(LayerDraw, TheViewOfARoomWithLayersDrawsOnlyTheLayersAndLeavesItsTilesUnsorted) {
    CRoom* const current = Run_CurrentRoom;
    Run_CurrentRoom = &room;
    room.show_colour = 0;
    const int32_t white = Background_AddEmpty();
    Background_Get(white)->SetPageEntry(TPage_Get(0));
    RoomBackground& slot = room.backgrounds[0];
    slot.visible = 1;
    slot.index = white;
    slot.htiled = slot.vtiled = 1;
    slot.xscale = slot.yscale = slot.alpha = 1;
    slot.blend = 0xFFFFFF;
    for (int32_t depth : {5, 9}) {
        RoomTile tile{};
        tile.background = -1;
        tile.depth = float(depth);
        room.AddTile(tile);
    }
    CLayer* layer = Layer_Create(&room, 0, "only");
    SpriteAt(layer, 20, 20, 1);
    const ViewBounds whole = {0, 0, W, H};

    GR_Draw_View(whole);
    EXPECT_EQ(Pixel(22, 22), FRAME_PIXELS[1]) << "the layer";
    EXPECT_EQ(Pixel(2, 2), 0u) << "no background slot";
    GR_Draw_Screen();
    EXPECT_EQ(room.tiles[0].depth, 5) << "tiles keep their order";

    Layer_DestroyAll(&room);
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    GR_Draw_View(whole);
    EXPECT_EQ(Pixel(2, 2), FRAME_PIXELS[0]) << "without layers the slot is drawn";
    GR_Draw_Screen();
    EXPECT_EQ(room.tiles[0].depth, 9) << "and the deeper tile goes first";

    GR_Surface_FreeAll();
    GR_Screen_Reset();
    g_DeviceSizes.requestedWidth = g_DeviceSizes.requestedHeight = -1;
    Background_Clear();
    Run_CurrentRoom = current;
}

}  // namespace
