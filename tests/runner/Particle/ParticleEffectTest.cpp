// The built-in effects: their systems, types, sizes, speed factor and the
// room's clearing of their particles.
#include <cmath>

#include "ParticleCoreFixture.h"
#include "Room/Room_Class.h"
#include "Run/Run_FrameTick.h"

namespace {

class Effects : public ParticleCoreTest {
protected:
    void SetUp() override {
        ParticleCoreTest::SetUp();
        m_saved = Run_CurrentRoom;
        m_savedFps = g_FrameLoop.fps;
        m_room = new CRoom();
        m_room->width = 400;
        m_room->height = 300;
        m_room->speed = 30;
        Run_CurrentRoom = m_room;
        g_FrameLoop.fps = 30;
    }
    void TearDown() override {
        Run_CurrentRoom = m_saved;
        g_FrameLoop.fps = m_savedFps;
        delete m_room;
        ParticleCoreTest::TearDown();
    }

    const CParticleSystem& Above() const { return *ParticleSystem_Get(Effect_SystemAbove()); }
    const CParticleSystem& Below() const { return *ParticleSystem_Get(Effect_SystemBelow()); }

    CRoom* m_room = nullptr;
    CRoom* m_saved = nullptr;
    int32_t m_savedFps = 0;
};

TEST_F(Effects, TheSpeedFactorFollowsRoomSpeedAndMeasuredRate) {
    struct Case {
        int32_t speed, rate;
        float factor;
    } cases[] = {
        {30, 30, 1.0f}, {60, 60, 0.5f}, {60, 55, 0.5f}, {60, 40, 0.75f}, {60, 20, 1.0f}, {20, 60, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(c.speed, c.rate), c.factor) << c.speed << " at " << c.rate;
}

TEST_F(Effects, TheFirstEffectMakesBothSystemsAndAllTypes) {
    Effect_Create(true, 1, 10, 10, 0, 0xFF);
    ASSERT_TRUE(ParticleSystem_Exists(Effect_SystemBelow()));
    ASSERT_TRUE(ParticleSystem_Exists(Effect_SystemAbove()));
    EXPECT_EQ(Below().depth, 100000.0f);
    EXPECT_EQ(Above().depth, -100000.0f);
    EXPECT_EQ(Below().count, 1);
    EXPECT_EQ(Above().count, 0);
    EXPECT_EQ(ParticleType_Create(), 35) << "35 effect types come first";
}

TEST_F(Effects, SizesAndParticleCounts) {
    struct Case {
        int32_t kind, size, particles;
    } cases[] = {
        {0, 0, 21}, {3, 0, 75}, {3, 1, 150}, {3, 5, 150}, {3, 2, 250}, {4, 0, 6}, {5, 2, 16},
        {6, 1, 1},  {9, 2, 1},  {10, 1, 5},  {11, 2, 7},  {12, 1, 0}, {-1, 1, 0},
    };
    for (const Case& c : cases) {
        Effect_Clear();
        Effect_Create(false, c.kind, 50, 50, c.size, 0xFFFFFF);
        EXPECT_EQ(Above().count, c.particles) << "kind " << c.kind << " size " << c.size;
    }
}

TEST_F(Effects, AtSixtyFramesTheSmallExplosionLivesLongerAndMovesSlower) {
    m_room->speed = 60;
    g_FrameLoop.fps = 60;
    Effect_Create(false, 0, 100, 100, 0, 0x0000FF);
    const CParticleSystem& s = Above();
    ASSERT_EQ(s.count, 21);
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_GE(s.particles[size_t(i)].life, 20);
        EXPECT_LE(s.particles[size_t(i)].life, 30);
        EXPECT_FLOAT_EQ(s.particles[size_t(i)].speed, 1.0f);
        EXPECT_EQ(s.particles[size_t(i)].colour, 0x0000FFu);
    }
    EXPECT_EQ(s.particles[20].colour, 0u) << "the smoke particle is black";
    EXPECT_EQ(s.particles[20].life, 30);
}

TEST_F(Effects, RainIgnoresThePositionAndFallsFromAboveTheRoom) {
    Effect_Create(false, 10, -999, -999, 2, 0xFFFFFF);
    const CParticleSystem& s = Above();
    ASSERT_EQ(s.count, 9);
    for (int32_t i = 0; i < s.count; ++i) {
        const CParticle& p = s.particles[size_t(i)];
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LT(p.x, 1.2f * 400.0f);
        EXPECT_GE(p.y, -30.0f);
        EXPECT_LT(p.y, -10.0f);
        EXPECT_EQ(p.life, 60) << "a fifth of the room's height";
        EXPECT_EQ(p.direction, 260.0f);
    }
}

TEST_F(Effects, TheSmallStarsMinimumAboveItsMaximumGivesTheMinimum) {
    Effect_Create(false, 6, 0, 0, 0, 0xFFFFFF);
    EXPECT_FLOAT_EQ(Above().particles[0].size, 0.4f);
}

TEST_F(Effects, ClearingAndRestartingTheWorld) {
    Effect_Create(true, 3, 0, 0, 1, 0xFFFFFF);
    Effect_Create(false, 3, 0, 0, 1, 0xFFFFFF);
    Effect_Clear();
    EXPECT_EQ(Below().count, 0);
    EXPECT_EQ(Above().count, 0);

    // A script that destroys an effect system gets a new one; its types stay.
    ParticleSystem_Destroy(Effect_SystemAbove());
    Effect_Create(false, 1, 0, 0, 1, 0xFFFFFF);
    EXPECT_EQ(Above().count, 1);

    // After all types and systems go, the next effect makes everything anew,
    // even when scripts took the old ids in between.
    Particle_DeleteAll();
    const int32_t script = ParticleSystem_Create();
    Effect_Create(false, 1, 0, 0, 1, 0xFFFFFF);
    EXPECT_NE(Effect_SystemAbove(), script);
    EXPECT_EQ(ParticleSystem_Count(script), 0);
    EXPECT_EQ(Above().count, 1);
}

}  // namespace
