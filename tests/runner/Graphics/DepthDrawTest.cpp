// A room drawn back to front on a display-less device: the room colour,
// the background slots, tiles and instances merged by depth, foregrounds;
// instances without a Draw event show their sprite.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Background/Background_Main.h"
#include "DrawPassFixture.h"
#include "Graphics/Graphics_Draw.h"
#include "Room/Room_Class.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "runner/Object/SpriteEventGame.h"

namespace {

using namespace drawpass;

constexpr uint32_t PURPLE = 0xFF800080u;

void DrawRed(CInstance*, CInstance*) { ColourRect(4, 0, 12, 8, RED); }
void DrawYellow(CInstance*, CInstance*) { ColourRect(10, 0, 14, 2, YELLOW); }

class DepthDrawing : public SpriteEventGame {
protected:
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        SpriteEventGame::SetUp();
        OpenDevice();
        ASSERT_TRUE(gpu::DeviceExists());
        StartFrame();
    }
    void TearDown() override {
        EndFrame();
        for (int32_t id : m_textures) GR_Texture_Free(id);
        Background_Clear();
        SpriteEventGame::TearDown();
    }

    // A background whose picture is a w × h block of one colour.
    int32_t SolidBackground(int16_t w, int16_t h, uint32_t argb) {
        const int32_t texture = SolidTexture(w, h, argb);
        m_textures.push_back(texture);
        m_entries.push_back(WholeEntry(texture, w, h));
        const int32_t index = Background_AddEmpty();
        Background_Get(index)->SetPageEntry(&m_entries.back());
        return index;
    }

    static RoomBackground Slot(int32_t background, float x, float y, bool foreground) {
        return RoomBackground{1, uint8_t(foreground), background, x, y, 0, 0, 0, 0, 1, 1, 0xFFFFFF, 1};
    }

    void AddTile(int32_t background, float x, float y, float depth, bool visible = true) {
        m_room->AddTile(RoomTile{x, y, background, 0, 0, 4, 4, depth, 0, 1, 1, 0xFFFFFF, 1, uint8_t(visible)});
    }

    // The room's size and colour, views off.
    void Shape(uint32_t colourArgb) {
        m_room->width = W;
        m_room->height = H;
        m_room->colour = ToBGR(colourArgb);
        m_room->show_colour = 1;
        m_room->views_enabled = 0;
    }

    std::vector<int32_t> m_textures;
    std::deque<TPageEntry> m_entries;  // the backgrounds point into it
};

TEST_F(DepthDrawing, TheRoomDrawsBackToFrontAndAnEqualDepthPutsTheInstanceBelowTheTile) {
    BootWithSprites({Object("oRed", {Event(EVENT_DRAW, 0, Code("red", DrawRed))}),
                     Object("oYellow", {Event(EVENT_DRAW, 0, Code("yellow", DrawYellow))}),
                     Shown("oPlain", {})});
    Shape(CYAN);
    // The sprite of oPlain: a 16 x 16 white block with its origin at (8, 8).
    const int32_t white = SolidTexture(16, 16, WHITE);
    m_textures.push_back(white);
    TPage_Get(0)->texturePage = int16_t(white);

    m_room->backgrounds[0] = Slot(SolidBackground(8, 8, BLUE), 0, 0, false);
    m_room->backgrounds[1] = Slot(SolidBackground(4, 4, PURPLE), 12, 0, true);
    const int32_t green = SolidBackground(4, 4, GREEN), whiteTile = SolidBackground(4, 4, WHITE);
    AddTile(whiteTile, 4, 4, 20);           // deeper than oRed: hidden under it
    AddTile(green, 8, 0, 10);               // as deep as oRed: over it
    AddTile(green, 2, 20, 1, false);        // invisible
    m_room->AddInstanceWithDepth(0, 0, 10, 0);
    m_room->AddInstanceWithDepth(0, 0, 5, 1);
    m_room->AddInstanceWithDepth(24, 16, 0, 2);

    GR_Draw_Screen();

    const struct {
        int x, y;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {30, 2, CYAN, "room colour"},
        {1, 1, BLUE, "background slot"},
        {5, 1, RED, "instance over the background"},
        {5, 5, RED, "instance over a deeper tile"},
        {9, 3, GREEN, "tile over an instance of its depth"},
        {11, 1, YELLOW, "nearer instance over the tile"},
        {13, 1, PURPLE, "foreground over everything"},
        {3, 21, CYAN, "invisible tile"},
        {25, 17, WHITE, "instance drawn by its sprite"},
        {16, 8, WHITE, "the sprite's top-left at its origin"},
        {15, 9, CYAN, "left of the sprite"},
    };
    for (const auto& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.what;
}

TEST_F(DepthDrawing, TilesWithoutInstancesAndInvisibleInstancesAreHandled) {
    BootWithSprites({Object("oRed", {Event(EVENT_DRAW, 0, Code("red", DrawRed))})});
    Shape(BLACK);
    const int32_t green = SolidBackground(4, 4, GREEN);
    AddTile(green, 28, 20, 0);              // touches the view's corner
    AddTile(green, 40, 40, 0);              // outside the room's view
    CInstance* hidden = m_room->AddInstanceWithDepth(0, 0, 10, 0);
    hidden->visible = 0;
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(31, 23), GREEN);
    EXPECT_EQ(Pixel(5, 1), BLACK) << "an invisible instance runs no Draw event";
}

TEST_F(DepthDrawing, AnInstanceWithoutASpriteOrEventDrawsNothing) {
    BootWithSprites({Object("oBare", {})});
    Shape(BLACK);
    CInstance* bare = m_room->AddInstanceWithDepth(8, 8, 0, 0);
    bare->sprite_index = 99;  // names no sprite
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(8, 8), BLACK);
}

}  // namespace
