// Particles in the running game: the automatic update after the End Step
// events, the room change that clears the effects, and the game end.
#include <string>

#include "Particle/Particle_Main.h"
#include "Run/Run_Command.h"
#include "runner/Run/StepGame.h"

namespace {

class ParticleGameStep : public StepGame {
protected:
    static int32_t s_system;
    static void LogAge(const char* when) {
        const CParticleSystem* s = ParticleSystem_Get(s_system);
        seen.push_back(std::string(when) + " " + std::to_string(s && s->count ? s->particles[0].age : -1));
    }
    static void OnStep(CInstance*, CInstance*) { LogAge("step"); }
    static void OnEndStep(CInstance*, CInstance*) { LogAge("end"); }

    void BootWatcher() {
        BootRooms({Object("watcher", {Event(EVENT_STEP, 0, Code("step", OnStep)),
                                      Event(EVENT_STEP, 2, Code("end", OnEndStep))})},
                  {Room("r0", {Placed(0, 100001)}), Room("r1", {Placed(0, 100002)})});
        s_system = ParticleSystem_Create();
        const int32_t type = ParticleType_Create();
        ParticleSystem_CreateParticles(s_system, 0, 0, type, 1);
        seen.clear();
    }
};

int32_t ParticleGameStep::s_system = -1;

TEST_F(ParticleGameStep, SystemsUpdateOncePerStepAfterTheEndStepEvents) {
    BootWatcher();
    m_harness.Step(2);
    EXPECT_EQ(seen, (Lines{"step 0", "end 0", "step 1", "end 1"}));
    ParticleSystem_AutoUpdate(s_system, false);
    m_harness.Step(1);
    EXPECT_EQ(seen.back(), "end 2");
    m_harness.Step(1);
    EXPECT_EQ(seen.back(), "end 2") << "no automatic update";
}

TEST_F(ParticleGameStep, ARoomChangeClearsTheEffectsButNotOtherSystems) {
    BootWatcher();
    Effect_Create(false, 3, 10, 10, 1, 0xFFFFFF);
    Effect_Create(true, 1, 10, 10, 1, 0xFFFFFF);
    ASSERT_GT(ParticleSystem_Count(Effect_SystemAbove()), 0);
    Command_GotoRoom(1);
    m_harness.Step(2);
    EXPECT_EQ(ParticleSystem_Count(Effect_SystemAbove()), 0);
    EXPECT_EQ(ParticleSystem_Count(Effect_SystemBelow()), 0);
    EXPECT_EQ(ParticleSystem_Count(s_system), 1);
}

TEST_F(ParticleGameStep, TheGameEndFreesEveryTypeAndSystem) {
    BootWatcher();
    m_harness.End();
    EXPECT_FALSE(ParticleSystem_Exists(s_system));
    EXPECT_FALSE(ParticleType_Exists(0));
    EXPECT_EQ(ParticleType_Create(), 0);
    Particle_DeleteAll();
}

}  // namespace
