// Emitters: bursts and streams from the four region shapes.
#include <algorithm>
#include <cmath>

#include "ParticleCoreFixture.h"

namespace {

using Emitters = ParticleCoreTest;

TEST_F(Emitters, EveryShapeKeepsItsParticlesInsideItsRegion) {
    struct Case {
        const char* what;
        int32_t shape, distribution;
        bool (*inside)(float u, float v);
    } cases[] = {
        {"rectangle", 0, 0, [](float u, float v) { return u >= 0 && u <= 1 && v >= 0 && v <= 1; }},
        {"ellipse", 1, 0, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.2501f; }},
        {"ellipse, inverse Gaussian", 1, 2,
         [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.2501f; }},
        {"diamond", 2, 1, [](float u, float v) { return std::fabs(u - 0.5f) + std::fabs(v - 0.5f) <= 0.5001f; }},
        {"line", 3, 0, [](float u, float v) { return std::fabs(u - v) < 1e-4f && u >= 0 && u <= 1; }},
        {"line, inverse Gaussian", 3, 2, [](float u, float v) { return std::fabs(u - v) < 1e-4f; }},
    };
    for (const Case& c : cases) {
        Particle_DeleteAll();
        Make();
        const int32_t e = ParticleEmitter_Create(system);
        ParticleEmitter_Region(system, e, 100, 300, 50, 150, c.shape, c.distribution);
        ParticleEmitter_Burst(system, e, type, 500);
        ASSERT_EQ(ParticleSystem_Count(system), 500) << c.what;
        float least = 1.0f, most = 0.0f;
        for (int32_t i = 0; i < 500; ++i) {
            const float u = (At(i).x - 100.0f) / 200.0f, v = (At(i).y - 50.0f) / 100.0f;
            ASSERT_TRUE(c.inside(u, v)) << c.what << " at " << At(i).x << "," << At(i).y;
            least = std::min(least, u);
            most = std::max(most, u);
        }
        EXPECT_GT(most - least, 0.5f) << c.what << ": the particles spread over the region";
    }
}

TEST_F(Emitters, BurstNumbers) {
    struct Case {
        int32_t number;
        int32_t low, high;  // particles after 300 bursts
    } cases[] = {
        {2, 600, 600},
        {0, 0, 0},
        {-1, 300, 300},
        {-3, 70, 130},  // about one in three
    };
    for (const Case& c : cases) {
        Particle_DeleteAll();
        Make();
        const int32_t e = ParticleEmitter_Create(system);
        for (int i = 0; i < 300; ++i) ParticleEmitter_Burst(system, e, type, c.number);
        EXPECT_GE(ParticleSystem_Count(system), c.low) << c.number;
        EXPECT_LE(ParticleSystem_Count(system), c.high) << c.number;
    }
}

TEST_F(Emitters, StreamsBurstAtTheEndOfEveryUpdate) {
    Make(100);
    const int32_t e = ParticleEmitter_Create(system);
    ParticleEmitter_Region(system, e, 10, 10, 20, 20, 0, 0);
    ParticleEmitter_Stream(system, e, type, 4);
    Update(3);
    EXPECT_EQ(ParticleSystem_Count(system), 12);
    EXPECT_EQ(At(11).age, 0) << "streamed after the particles moved on";
    EXPECT_EQ(At(0).age, 2);
    ParticleEmitter_Stream(system, e, type, 0);
    Update(1);
    EXPECT_EQ(ParticleSystem_Count(system), 12);
}

TEST_F(Emitters, EmittersAreReusedAndTheirMisuseIsHarmless) {
    Make();
    const int32_t a = ParticleEmitter_Create(system), b = ParticleEmitter_Create(system);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ParticleEmitter_Destroy(system, a);
    EXPECT_FALSE(ParticleEmitter_Exists(system, a));
    EXPECT_TRUE(ParticleEmitter_Exists(system, b));
    ParticleEmitter_Burst(system, a, type, 5);
    EXPECT_EQ(ParticleSystem_Count(system), 0) << "a destroyed emitter bursts nothing";
    EXPECT_EQ(ParticleEmitter_Create(system), a);

    ParticleEmitter_Region(system, b, 1, 2, 3, 4, 1, 2);
    ParticleEmitter_Clear(system, b);
    const CParticleEmitter& cleared = ParticleSystem_Get(system)->emitters[size_t(b)];
    EXPECT_EQ(cleared.xmax, 0.0f);
    EXPECT_EQ(cleared.shape, 0);
    EXPECT_EQ(cleared.inUse, 1);

    ParticleEmitter_Stream(system + 1, 0, type, 1);
    EXPECT_NE(console.text.find("part_emitter_stream :: particle system does not exist!"), std::string::npos);
    ParticleEmitter_Stream(system, 9, type, 1);
    EXPECT_NE(console.text.find("part_emitter_stream :: specified emitter does not exist"), std::string::npos);
    for (int32_t bad : {-1, 2, 1000}) {
        ParticleEmitter_Burst(system, bad, type, 1);
        ParticleEmitter_Region(system, bad, 0, 1, 0, 1, 0, 0);
        EXPECT_FALSE(ParticleEmitter_Exists(system, bad));
    }
    ParticleEmitter_DestroyAll(system);
    EXPECT_FALSE(ParticleEmitter_Exists(system, b));
    EXPECT_EQ(ParticleEmitter_Create(system), 0);
}

}  // namespace
