// Physics particles drawn with a sprite frame on a display-less device.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../Graphics/FrameDrawFixture.h"
#include "Code/Code_Function.h"
#include "ContainerRecords_Sprites.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Particle.h"
#include "Physics/Physics_Particle_Builtins.h"
#include "Room/Room_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr uint32_t FRAME_PIXELS[2] = {0xFFFFFF, 0xFF0000};

class ParticleDraw : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        sprite = Sprite_Find("spr_frames");
        ASSERT_GE(sprite, 0);
        room = new CRoom();
        // One metre per pixel keeps the positions readable.
        room->physics_world = new CPhysicsWorld(1.0f, 30);
        Run_CurrentRoom = room;
        particles = PhysicsParticles_Of(static_cast<CPhysicsWorld*>(room->physics_world));
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        delete static_cast<CPhysicsWorld*>(room->physics_world);
        room->physics_world = nullptr;
        Run_CurrentRoom = nullptr;
        delete room;
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    // Two solid 8 x 8 frames (white, red) with the origin in the middle.
    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::SpriteDesc frames;
        frames.name = "spr_frames";
        frames.width = frames.height = FRAME;
        frames.originX = frames.originY = FRAME / 2;
        for (size_t p : WriteSolidFrames(writer, {std::begin(FRAME_PIXELS), std::end(FRAME_PIXELS)})) frames.frames.push_back(p);
        container::WriteSprites(writer, {frames}, false);
        return writer.Build();
    }

    void Draw(std::vector<double> values, bool ext = false) {
        std::vector<DynValue> args;
        for (double v : values) args.push_back(Value_Real(v));
        DynValue result = Value_Undefined();
        if (ext) F_PhysicsParticleDrawExt(&result, nullptr, nullptr, int(args.size()), args.data());
        else F_PhysicsParticleDraw(&result, nullptr, nullptr, int(args.size()), args.data());
    }

    int32_t sprite = -1;
    CRoom* room = nullptr;
    CPhysicsParticleSystem* particles = nullptr;
};

TEST_F(ParticleDraw, EachSelectedParticleGetsTheFrame) {
    particles->CreateParticle(0, b2Vec2(10, 10), b2Vec2(0, 0), PhysicsParticle_MakeColour(0xFFFFFF, 1.0), 0);
    particles->CreateParticle(4, b2Vec2(40, 10), b2Vec2(0, 0), PhysicsParticle_MakeColour(0xFFFFFF, 1.0), 2);
    struct Case {
        double mask, category, frame;
        int32_t triangles;
    };
    const Case cases[] = {
        {0, 0, 1, 2},   // only the particle with flags 0
        {4, 0, 1, 4},   // both
        {4, 2, 1, 2},   // category 2 only
        {8, 3, 1, 0},   // nobody
        {4, 0, 7, 0},   // no such frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrianglesOf([&] { Draw({c.mask, c.category, double(sprite), c.frame}); }), c.triangles)
            << c.mask << "/" << c.category << "/" << c.frame;
    EXPECT_EQ(TrianglesOf([&] { Draw({4, 0, 999, 0}); }), 0);

    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    Draw({4, 0, double(sprite), 1});
    // The red frame around each particle: x from 6 to 13 about (10, 10).
    EXPECT_EQ(Pixel(10, 10), FRAME_PIXELS[1]);
    EXPECT_EQ(Pixel(6, 6), FRAME_PIXELS[1]);
    EXPECT_EQ(Pixel(13, 13), FRAME_PIXELS[1]);
    EXPECT_EQ(Pixel(5, 10), 0u);
    EXPECT_EQ(Pixel(14, 10), 0u);
    EXPECT_EQ(Pixel(40, 10), FRAME_PIXELS[1]);
}

TEST_F(ParticleDraw, ExtendedFormScalesTurnsAndTints) {
    particles->CreateParticle(0, b2Vec2(32, 24), b2Vec2(0, 0), PhysicsParticle_MakeColour(0xFFFFFF, 1.0), 0);
    // White frame, twice as wide, tinted green (script colour 0x00FF00).
    Draw({0, 0, double(sprite), 0, 2, 1, 0, 0x00FF00, 1}, true);
    EXPECT_EQ(Pixel(25, 24), 0x00FF00u);
    EXPECT_EQ(Pixel(38, 24), 0x00FF00u);
    EXPECT_EQ(Pixel(23, 24), 0u);
    EXPECT_EQ(Pixel(32, 19), 0u);
    // Turned a quarter: the wide axis runs along y.
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    Draw({0, 0, double(sprite), 0, 2, 1, 90, 0x0000FF, 1}, true);
    EXPECT_EQ(Pixel(32, 18), 0xFF0000u);  // script red is red on screen
    EXPECT_EQ(Pixel(32, 30), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 24), 0u);
}

}  // namespace
