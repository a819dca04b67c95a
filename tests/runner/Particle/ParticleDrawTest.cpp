// Particle systems drawn on a display-less device: among the instances by
// depth, in their draw order, with their blend, probed pixel by pixel.
#include <deque>

#include "../Graphics/DrawPassFixture.h"
#include "Background/Background_Main.h"
#include "Graphics/Graphics_Draw.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "runner/Object/SpriteEventGame.h"

namespace {

using namespace drawpass;

// oRed's Draw event covers (4, 0)..(12, 8).
void DrawRed(CInstance*, CInstance*) { ColourRect(4, 0, 12, 8, RED); }

class ParticleDrawing : public SpriteEventGame {
protected:
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        SpriteEventGame::SetUp();
        OpenDevice();
        ASSERT_TRUE(gpu::DeviceExists());
        Particle_CreateShapeTextures();
        ASSERT_NE(Particle_ShapeTexture(2), nullptr);
        StartFrame();
    }
    void TearDown() override {
        EndFrame();
        for (int32_t id : m_textures) GR_Texture_Free(id);
        Background_Clear();
        Particle_DeleteAll();
        SpriteEventGame::TearDown();
    }

    void Boot() {
        BootWithSprites({Object("oRed", {Event(EVENT_DRAW, 0, Code("red", DrawRed))})});
        m_room->width = W;
        m_room->height = H;
        m_room->colour = 0;
        m_room->show_colour = 1;
        m_room->views_enabled = 0;
        ResetParticles();
    }

    // No systems, and one type: a plain square.
    void ResetParticles() {
        Particle_DeleteAll();
        square = ParticleType_Create();
        ParticleType_Shape(square, 2);
        ParticleType_Size(square, 0.125f, 0.125f, 0, 0);  // 8 x 8 pixels
    }

    // A system at `depth` with one square of colour 0xBBGGRR centred on (x, y).
    int32_t SystemWithSquare(float depth, float x, float y, uint32_t colour) {
        const int32_t s = ParticleSystem_Create();
        ParticleSystem_SetDepth(s, depth);
        ParticleSystem_CreateParticlesColour(s, x, y, square, colour, 1);
        return s;
    }

    // A 4 x 4 green tile at (x, y) and `depth`.
    void GreenTile(float x, float y, float depth) {
        const int32_t texture = SolidTexture(4, 4, GREEN);
        m_textures.push_back(texture);
        m_entries.push_back(WholeEntry(texture, 4, 4));
        const int32_t background = Background_AddEmpty();
        Background_Get(background)->SetPageEntry(&m_entries.back());
        m_room->AddTile(RoomTile{x, y, background, 0, 0, 4, 4, depth, 0, 1, 1, 0xFFFFFF, 1, 1});
    }

    int32_t square = -1;
    std::vector<int32_t> m_textures;
    std::deque<TPageEntry> m_entries;
};

TEST_F(ParticleDrawing, SystemsDrawAmongInstancesByDepth) {
    const struct {
        float depth;
        uint32_t pixel;
        const char* what;
    } cases[] = {
        {5, GREEN, "a nearer system covers the instance"},
        {20, RED, "a deeper system is covered by the instance"},
        {10, GREEN, "at the instance's depth the system goes after it"},
    };
    Boot();
    m_room->AddInstanceWithDepth(0, 0, 10, 0);
    for (const auto& c : cases) {
        ResetParticles();
        SystemWithSquare(c.depth, 8, 4, ToBGR(GREEN));
        StartFrame();
        GR_Draw_Screen();
        EXPECT_EQ(Pixel(8, 4), c.pixel) << c.what;
        EXPECT_EQ(Pixel(20, 20), BLACK) << c.what;
        EndFrame();
    }
}

TEST_F(ParticleDrawing, WithTilesSystemsDrawAmongTilesAndInstancesByDepth) {
    const struct {
        float depth;
        uint32_t overTile, overInstance;
        const char* what;
    } cases[] = {
        {5, BLUE, BLUE, "nearest of all"},
        {15, GREEN, BLUE, "between the tile and the instance"},
        {30, GREEN, RED, "deepest of all"},
    };
    Boot();
    GreenTile(6, 2, 10);
    m_room->AddInstanceWithDepth(0, 0, 20, 0);
    for (const auto& c : cases) {
        ResetParticles();
        SystemWithSquare(c.depth, 8, 4, ToBGR(BLUE));
        StartFrame();
        GR_Draw_Screen();
        EXPECT_EQ(Pixel(8, 4), c.overTile) << c.what;
        EXPECT_EQ(Pixel(5, 1), c.overInstance) << c.what;
        EndFrame();
    }
}

TEST_F(ParticleDrawing, ASystemThatDrawsNewToOldPutsItsNewestParticleUnderTheOthers) {
    Boot();
    for (bool oldToNew : {true, false}) {
        ResetParticles();
        const int32_t s = SystemWithSquare(0, 16, 12, ToBGR(RED));
        ParticleSystem_CreateParticlesColour(s, 16, 12, square, ToBGR(BLUE), 1);
        ParticleSystem_DrawOrder(s, oldToNew);
        StartFrame();
        GR_Draw_Screen();
        EXPECT_EQ(Pixel(16, 12), oldToNew ? BLUE : RED) << (oldToNew ? "old to new" : "new to old");
        EndFrame();
    }
}

TEST_F(ParticleDrawing, AdditiveTypesAddTheirColourAndTheBlendComesBack) {
    Boot();
    m_room->AddInstanceWithDepth(0, 0, 10, 0);
    ParticleType_Blend(square, true);
    SystemWithSquare(0, 8, 4, ToBGR(BLUE));
    StartFrame();
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(8, 4), 0xFFFF00FFu) << "blue added to red";
    ColourRect(20, 16, 24, 20, 0x80FFFFFFu);
    EXPECT_NE(Pixel(22, 18), WHITE) << "normal blending again after the system";
}

TEST_F(ParticleDrawing, SystemsWithinTheSameDepthMarginAreEachDrawnOnce) {
    Boot();
    ParticleType_Alpha1(square, 0.5f);
    SystemWithSquare(10.0f, 8, 8, ToBGR(WHITE));
    SystemWithSquare(10.005f, 24, 8, ToBGR(WHITE));
    const int32_t hidden = SystemWithSquare(3.0f, 8, 20, ToBGR(WHITE));
    ParticleSystem_AutoDraw(hidden, false);
    StartFrame();
    GR_Draw_Screen();
    for (int x : {8, 24}) {
        const uint32_t grey = Pixel(x, 8) & 0xFF;
        EXPECT_GE(grey, 0x7Eu) << x;
        EXPECT_LE(grey, 0x81u) << x << ": drawn twice";
    }
    EXPECT_EQ(Pixel(8, 20), BLACK) << "a system without automatic drawing stays out of the room drawing";
    ParticleSystem_Draw(hidden);
    EXPECT_NE(Pixel(8, 20), BLACK) << "but draws when asked";
}

TEST_F(ParticleDrawing, SpriteTypesDrawTheirSpriteAndABadShapeEndsTheSystem) {
    Boot();
    const int32_t white = SolidTexture(16, 16, WHITE);
    m_textures.push_back(white);
    TPage_Get(0)->texturePage = int16_t(white);
    const int32_t sprite = ParticleType_Create();
    ParticleType_Sprite(sprite, S_BOX, true, false, false);
    const int32_t s = SystemWithSquare(0, 4, 4, ToBGR(RED));
    ParticleSystem_CreateParticlesColour(s, 20, 12, sprite, ToBGR(GREEN), 1);
    const int32_t broken = ParticleType_Create();
    ParticleType_Shape(broken, 14);
    ParticleSystem_CreateParticlesColour(s, 4, 20, broken, ToBGR(BLUE), 1);
    ParticleSystem_CreateParticlesColour(s, 28, 4, square, ToBGR(BLUE), 1);
    StartFrame();
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(4, 4), RED);
    EXPECT_EQ(Pixel(13, 5), GREEN) << "the sprite's origin (8, 8) sits on the particle";
    EXPECT_EQ(Pixel(27, 19), GREEN);
    EXPECT_EQ(Pixel(4, 20), BLACK) << "no shape 14";
    EXPECT_EQ(Pixel(28, 4), BLACK) << "nothing after it";
}

TEST_F(ParticleDrawing, RotatedAndScaledShapesAndTheSystemsPosition) {
    Boot();
    ParticleType_Scale(square, 2.0f, 0.5f);  // 16 x 4
    const int32_t s = SystemWithSquare(0, 0, 0, ToBGR(GREEN));
    ParticleSystem_Position(s, 16, 12);
    StartFrame();
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(9, 12), GREEN);
    EXPECT_EQ(Pixel(16, 8), BLACK);
    EndFrame();

    ParticleType_Orientation(square, 90, 90, 0, 0, false);
    ParticleSystem_ClearParticles(s);
    ParticleSystem_CreateParticlesColour(s, 0, 0, square, ToBGR(GREEN), 1);
    StartFrame();
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(9, 12), BLACK) << "turned a quarter the long side stands up";
    EXPECT_EQ(Pixel(16, 6), GREEN);
}

}  // namespace
