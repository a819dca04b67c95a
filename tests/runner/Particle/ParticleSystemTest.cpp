// Particle types and systems: ids, life and spawning, motion, wiggle,
// appearance over life, depth queries and determinism.
#include <cmath>

#include "Graphics/Graphics_Colour.h"
#include "ParticleCoreFixture.h"
#include "Runner/Runner_Error.h"

namespace {

using Particles = ParticleCoreTest;

TEST_F(Particles, DestroyedIdsAreReusedAndBadIdsAreIgnored) {
    const int32_t t0 = ParticleType_Create(), t1 = ParticleType_Create();
    EXPECT_EQ(t0, 0);
    EXPECT_EQ(t1, 1);
    ParticleType_Destroy(t0);
    EXPECT_FALSE(ParticleType_Exists(t0));
    EXPECT_EQ(ParticleType_Create(), 0) << "the first empty slot is reused";
    EXPECT_EQ(ParticleType_Create(), 2);

    const int32_t s0 = ParticleSystem_Create();
    ParticleSystem_Destroy(s0);
    EXPECT_FALSE(ParticleSystem_Exists(s0));
    EXPECT_EQ(ParticleSystem_Create(), s0);

    // Nothing of these may touch memory or crash.
    for (int32_t bad : {-1, 99, 1 << 30}) {
        ParticleType_Size(bad, 1, 2, 3, 4);
        ParticleType_Destroy(bad);
        ParticleSystem_Update(bad);
        ParticleSystem_Draw(bad);
        ParticleSystem_Clear(bad);
        EXPECT_EQ(ParticleSystem_Count(bad), 0);
        EXPECT_EQ(ParticleEmitter_Create(bad), -1);
    }
}

TEST_F(Particles, ResetRestoresDefaultsButKeepsTheBlendAndAlphaSettersSpreadTheirValues) {
    const int32_t t = ParticleType_Create();
    ParticleType_Blend(t, true);
    ParticleType_Size(t, 3, 4, 5, 6);
    ParticleType_Sprite(t, 7, false, true, true);
    ParticleType_Shape(t, 5);
    const CParticleType* type = ParticleType_Get(t);
    EXPECT_EQ(type->sprite, -1) << "a shape replaces the sprite";
    EXPECT_EQ(type->stretch, 1) << "and leaves the sprite's flags";
    ParticleType_Reset(t);
    EXPECT_EQ(type->sizeMin, 1.0f);
    EXPECT_EQ(type->lifeMax, 100);
    EXPECT_EQ(type->gravityDirection, 270.0f);
    EXPECT_EQ(type->colour[2], 0xFFFFFF);
    EXPECT_EQ(type->additive, 1);

    ParticleType_Alpha2(t, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(type->alpha2, 0.5f);
    ParticleType_Alpha1(t, 0.25f);
    EXPECT_FLOAT_EQ(type->alpha3, 0.25f);
}

TEST_F(Particles, AParticleLivesExactlyItsLifeInUpdates) {
    for (int32_t life : {1, 2, 30}) {
        Particle_DeleteAll();
        Make(life);
        ParticleSystem_CreateParticles(system, 0, 0, type, 3);
        Update(life - 1);
        EXPECT_EQ(ParticleSystem_Count(system), 3) << "life " << life;
        Update(1);
        EXPECT_EQ(ParticleSystem_Count(system), 0) << "life " << life;
    }
}

TEST_F(Particles, CreationNeedsASystemAndATypeAndSaysWhichIsMissing) {
    Make();
    ParticleSystem_CreateParticles(system + 1, 0, 0, type, 1);
    EXPECT_NE(console.text.find("part_particles_create :: particle system does not exist!"), std::string::npos);
    ParticleSystem_CreateParticles(system, 0, 0, type + 1, 1);
    EXPECT_NE(console.text.find("part_particles_create :: particle type does not exist!"), std::string::npos);
    EXPECT_EQ(ParticleSystem_Count(system), 0);
}

TEST_F(Particles, TheArrayGrowsByAHundredAndKeepsItsSlots) {
    Make(1);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    EXPECT_EQ(ParticleSystem_Get(system)->particles.size(), 100u);
    ParticleSystem_CreateParticles(system, 0, 0, type, 150);
    EXPECT_EQ(ParticleSystem_Get(system)->particles.size(), 200u);
    Update(1);
    EXPECT_EQ(ParticleSystem_Count(system), 0);
    EXPECT_EQ(ParticleSystem_Get(system)->particles.size(), 200u) << "slots stay for reuse";
}

TEST_F(Particles, DeathAndStepParticlesSpawnAtTheParticle) {
    struct Case {
        int32_t deathNumber, stepNumber;
        int32_t afterFirstUpdate;  // particles alive after the parent's last update
    } cases[] = {
        {3, 0, 3},  // the parent dies and leaves three
        {-1, 0, 1}, // a chance of one in one
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        Particle_DeleteAll();
        Make(1);
        const int32_t child = ParticleType_Create();
        ParticleType_Life(child, 10, 10);
        ParticleType_Death(type, c.deathNumber, child);
        ParticleType_Step(type, c.stepNumber, child);
        ParticleSystem_CreateParticles(system, 5, 7, type, 1);
        Update(1);
        ASSERT_EQ(ParticleSystem_Count(system), c.afterFirstUpdate) << c.deathNumber << "/" << c.stepNumber;
        for (int32_t i = 0; i < c.afterFirstUpdate; ++i) {
            EXPECT_EQ(At(i).type, child);
            EXPECT_EQ(At(i).x, 5.0f);
            EXPECT_EQ(At(i).y, 7.0f);
            EXPECT_EQ(At(i).age, 1) << "spawned particles age in the same pass";
        }
    }
}

TEST_F(Particles, StepParticlesComeEveryUpdateWhileAlive) {
    Make(5);
    const int32_t child = ParticleType_Create();
    ParticleType_Life(child, 100, 100);
    ParticleType_Step(type, 2, child);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    Update(4);
    EXPECT_EQ(ParticleSystem_Count(system), 1 + 4 * 2);
    Update(1);
    EXPECT_EQ(ParticleSystem_Count(system), 4 * 2) << "no step particles in the update it dies";
}

TEST_F(Particles, ANegativeNumberIsAChanceOfOne) {
    Make(1);
    const int32_t child = ParticleType_Create();
    ParticleType_Life(child, 1000, 1000);
    ParticleType_Death(type, -4, child);
    ParticleSystem_CreateParticles(system, 0, 0, type, 4000);
    Update(1);
    const int32_t children = ParticleSystem_Count(system);
    EXPECT_GT(children, 850);
    EXPECT_LT(children, 1150);
}

TEST_F(Particles, SpawningItsOwnTypeIsAnErrorAndSpawnsNothing) {
    CapturedConsole gameConsole{g_GameConsole};
    Make(10);
    ParticleType_Step(type, 1, type);
    ParticleSystem_CreateParticles(system, 0, 0, type, 2);
    Update(1);
    EXPECT_NE(gameConsole.text.find("a particle cannot spawn another of the same type"), std::string::npos);
    EXPECT_NE(std::string(Error_LastText()).find("a particle cannot spawn another of the same type"),
              std::string::npos);
    EXPECT_EQ(ParticleSystem_Count(system), 2);
}

TEST_F(Particles, MotionFollowsSpeedDirectionAndGravity) {
    struct Case {
        const char* what;
        float speed, direction, increase, gravity, gravityDirection;
        float x, y;  // after one update
        float speedAfter, directionAfter;
    } cases[] = {
        {"right", 2, 0, 0, 0, 270, 2, 0, 2, 0},
        {"up (y points down)", 3, 90, 0, 0, 270, 0, -3, 3, 90},
        {"slowed to a stop, never backwards", 1, 0, -5, 0, 270, 0, 0, 0, 0},
        {"gravity alone pulls down", 0, 0, 0, 2, 270, 0, 2, 2, 270},
        {"gravity turns a rightward motion", 1, 0, 0, 1, 270, 1, 1, std::sqrt(2.0f), 315},
    };
    for (const Case& c : cases) {
        Particle_DeleteAll();
        Make();
        ParticleType_Speed(type, c.speed, c.speed, c.increase, 0);
        ParticleType_Direction(type, c.direction, c.direction, 0, 0);
        ParticleType_Gravity(type, c.gravity, c.gravityDirection);
        ParticleSystem_CreateParticles(system, 0, 0, type, 1);
        Update(1);
        EXPECT_NEAR(At(0).x, c.x, 1e-4) << c.what;
        EXPECT_NEAR(At(0).y, c.y, 1e-4) << c.what;
        EXPECT_NEAR(At(0).speed, c.speedAfter, 1e-4) << c.what;
        EXPECT_NEAR(At(0).direction, c.directionAfter, 1e-3) << c.what;
        EXPECT_EQ(At(0).xprevious, 0.0f) << c.what;
    }
}

TEST_F(Particles, WiggleMovesThePathButNotTheStoredSpeedOrDirection) {
    Make();
    ParticleType_Speed(type, 2, 2, 0, 1);
    ParticleType_Direction(type, 0, 0, 0, 30);
    ParticleSystem_CreateParticles(system, 0, 0, type, 20);
    bool anyOff = false;
    for (int32_t step = 0; step < 10; ++step) {
        Update(1);
        for (int32_t i = 0; i < 20; ++i) {
            EXPECT_EQ(At(i).speed, 2.0f);
            EXPECT_EQ(At(i).direction, 0.0f);
            anyOff |= std::fabs(At(i).y) > 0.01f;
            const float moved = std::hypot(At(i).x - At(i).xprevious, At(i).y - At(i).yprevious);
            EXPECT_GE(moved, 1.0f - 1e-4f);
            EXPECT_LE(moved, 3.0f + 1e-4f);
        }
    }
    EXPECT_TRUE(anyOff) << "a wiggling direction leaves the straight line";
}

TEST_F(Particles, AlphaAndColourChangeOverTheLife) {
    Make(100);
    ParticleType_Alpha3(type, 1.0f, 0.5f, 0.0f);
    ParticleType_Colour3(type, 0x0000FF, 0x00FF00, 0xFF0000);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    EXPECT_EQ(At(0).alpha, 1.0f);
    struct Probe {
        int32_t age;
        float alpha;
        uint32_t colour;
    } probes[] = {
        {50, 0.5f, 0x00FF00},
        {75, 0.25f, GR_Merge_Colour(0x00FF00, 0xFF0000, 0.5f)},
        {99, 0.01f, GR_Merge_Colour(0x00FF00, 0xFF0000, 0.98f)},
    };
    int32_t age = 0;
    for (const Probe& p : probes) {
        Update(p.age - age);
        age = p.age;
        EXPECT_NEAR(At(0).alpha, p.alpha, 1e-5) << "age " << p.age;
        EXPECT_EQ(At(0).colour, p.colour) << "age " << p.age;
    }
}

TEST_F(Particles, TwoColoursMixAcrossTheLifeAndSizeGrowsButNotBelowZero) {
    Make(10);
    ParticleType_Colour2(type, 0x000000, 0xFFFFFF);
    ParticleType_Size(type, 0.5f, 0.5f, -0.2f, 0);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    Update(5);
    EXPECT_EQ(At(0).colour, GR_Merge_Colour(0x000000, 0xFFFFFF, 0.5f));
    EXPECT_EQ(At(0).size, 0.0f);
}

TEST_F(Particles, RandomColourModesStayInTheirRanges) {
    Make();
    ParticleType_ColourRGB(type, 10, 20, 100, 100, 200, 250);
    ParticleSystem_CreateParticles(system, 0, 0, type, 200);
    for (int32_t i = 0; i < 200; ++i) {
        const uint32_t c = At(i).colour;
        EXPECT_GE(c & 0xFF, 10u);
        EXPECT_LE(c & 0xFF, 20u);
        EXPECT_EQ(c >> 8 & 0xFF, 100u);
        EXPECT_GE(c >> 16, 200u);
        EXPECT_LE(c >> 16, 250u);
    }
    ParticleSystem_CreateParticlesColour(system, 0, 0, type, 0x123456, 2);
    EXPECT_EQ(At(201).colour, 0x123456u);
}

TEST_F(Particles, RandomRangesKeepTheirBoundsInEveryDistribution) {
    for (int32_t distribution : {0, 1, 2}) {
        for (int i = 0; i < 2000; ++i) {
            const float v = Particle_RandomInRange(10.0f, 20.0f, distribution);
            ASSERT_GE(v, 10.0f) << distribution;
            ASSERT_LE(v, 20.0f) << distribution;
        }
        EXPECT_EQ(Particle_RandomInRange(5.0f, 5.0f, distribution), 5.0f);
        EXPECT_EQ(Particle_RandomInRange(5.0f, 1.0f, distribution), 5.0f) << "an empty range gives its minimum";
    }
}

TEST_F(Particles, TheGaussianGathersInTheMiddleAndTheInverseAtTheEdges) {
    int32_t middle[3] = {0, 0, 0};
    for (int32_t distribution : {0, 1, 2})
        for (int i = 0; i < 3000; ++i)
            if (std::fabs(Particle_RandomInRange(0.0f, 1.0f, distribution) - 0.5f) < 0.25f) ++middle[distribution];
    EXPECT_GT(middle[1], middle[0] + 300);
    EXPECT_LT(middle[2], middle[0] - 300);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto run = [this] {
        Particle_DeleteAll();
        Random_SetSeed(77);
        Make(40);
        ParticleType_Speed(type, 1, 4, -0.05f, 0.5f);
        ParticleType_Direction(type, 0, 360, 1, 10);
        ParticleType_ColourHSV(type, 0, 255, 100, 255, 100, 255);
        const int32_t emitter = ParticleEmitter_Create(system);
        ParticleEmitter_Region(system, emitter, 0, 100, 0, 100, 1, 1);
        ParticleEmitter_Stream(system, emitter, type, 3);
        Update(30);
        std::vector<float> state;
        for (int32_t i = 0; i < ParticleSystem_Count(system); ++i)
            state.insert(state.end(), {At(i).x, At(i).y, float(At(i).colour), float(At(i).seed)});
        return state;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first.size(), 30u * 3u * 4u);
    EXPECT_EQ(run(), first);
}

TEST_F(Particles, ClearingASystemDropsItsParticlesAndEmittersAndRestoresDefaults) {
    Make();
    ParticleSystem_SetDepth(system, 12);
    ParticleSystem_Position(system, 3, 4);
    ParticleSystem_DrawOrder(system, false);
    ParticleEmitter_Create(system);
    ParticleSystem_CreateParticles(system, 0, 0, type, 5);
    ParticleSystem_Clear(system);
    const CParticleSystem* s = ParticleSystem_Get(system);
    EXPECT_EQ(s->count, 0);
    EXPECT_TRUE(s->emitters.empty());
    EXPECT_EQ(s->depth, 0.0f);
    EXPECT_EQ(s->x, 0.0f);
    EXPECT_EQ(s->oldToNew, 1);
}

TEST_F(Particles, UpdateAllSkipsSystemsWithoutAutomaticUpdate) {
    Make(10);
    const int32_t manual = ParticleSystem_Create();
    ParticleSystem_AutoUpdate(manual, false);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    ParticleSystem_CreateParticles(manual, 0, 0, type, 1);
    Particle_UpdateAll();
    EXPECT_EQ(At(0).age, 1);
    EXPECT_EQ(ParticleSystem_Get(manual)->particles[0].age, 0);
}

TEST_F(Particles, DepthQueriesSeeOnlyAutomaticallyDrawnSystems) {
    EXPECT_EQ(ParticleSystem_MaxDepth(), PARTICLE_NO_DEPTH);
    const int32_t a = ParticleSystem_Create(), b = ParticleSystem_Create(), c = ParticleSystem_Create();
    ParticleSystem_SetDepth(a, 10);
    ParticleSystem_SetDepth(b, -5);
    ParticleSystem_SetDepth(c, 50);
    ParticleSystem_AutoDraw(c, false);
    EXPECT_EQ(ParticleSystem_MaxDepth(), 10.0f);
    EXPECT_EQ(ParticleSystem_NextDepthBelow(10.0f), -5.0f);
    EXPECT_EQ(ParticleSystem_NextDepthBelow(-5.0f), PARTICLE_NO_DEPTH);
}

TEST_F(Particles, TypesThatSpawnEachOtherStopWithinOneUpdate) {
    struct Case {
        const char* what;
        bool death;  // spawn on death (lives of 1) or on every step
    } cases[] = {{"step spawning back and forth", false}, {"dying at once into each other", true}};
    for (const Case& c : cases) {
        Particle_DeleteAll();
        Make(c.death ? 1 : 100);
        const int32_t other = ParticleType_Create();
        ParticleType_Life(other, c.death ? 1 : 100, c.death ? 1 : 100);
        if (c.death) {
            ParticleType_Death(type, 1, other);
            ParticleType_Death(other, 1, type);
        } else {
            ParticleType_Step(type, 1, other);
            ParticleType_Step(other, 1, type);
        }
        ParticleSystem_CreateParticles(system, 0, 0, type, 1);
        Update(1);
        EXPECT_LE(ParticleSystem_Count(system), 16) << c.what;
        Update(1);
        EXPECT_LE(ParticleSystem_Count(system), 1000) << c.what;
    }
}

}  // namespace
