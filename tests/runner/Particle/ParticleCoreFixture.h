// Particle tests start from empty type and system tables, a fixed random
// seed and a captured runner console.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Base/Common_Random.h"
#include "Particle/Particle_Main.h"
#include "support/CapturedConsole.h"

class ParticleCoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Systems keep depths of their own, as in a room without layers; a
        // new-format game loaded before leaves the layers' hooks behind.
        m_hooks = g_ParticleLayerHooks;
        g_ParticleLayerHooks = ParticleLayerHooks{};
        Particle_DeleteAll();
        Random_SetSeed(20261217);
    }
    void TearDown() override {
        Particle_DeleteAll();
        g_ParticleLayerHooks = m_hooks;
    }

    // A system and a type that lives `life` steps and does nothing else.
    void Make(int32_t life = 100) {
        system = ParticleSystem_Create();
        type = ParticleType_Create();
        ParticleType_Life(type, life, life);
    }

    const CParticle& At(int32_t index) const { return ParticleSystem_Get(system)->particles[size_t(index)]; }

    void Update(int32_t times) {
        for (int32_t i = 0; i < times; ++i) ParticleSystem_Update(system);
    }

    CapturedConsole console{g_RunnerConsole};
    int32_t system = -1;
    int32_t type = -1;

private:
    ParticleLayerHooks m_hooks{};
};
