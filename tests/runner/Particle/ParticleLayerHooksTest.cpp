// Particle systems as room-layer elements: what the particle code asks of
// the layer hooks, and that no hooks means no layers.
#include <string>
#include <vector>

#include "ParticleCoreFixture.h"

namespace {

std::vector<std::string> g_calls;
int32_t g_nextElement = 0;

int32_t AddElement(int32_t system, float depth) {
    g_calls.push_back("add " + std::to_string(system) + " at " + std::to_string(int(depth)));
    return g_nextElement++;
}
void RemoveElement(int32_t element) { g_calls.push_back("remove " + std::to_string(element)); }
void MoveElement(int32_t element, float depth) {
    g_calls.push_back("move " + std::to_string(element) + " to " + std::to_string(int(depth)));
}

class ParticleLayers : public ParticleCoreTest {
protected:
    void SetUp() override {
        ParticleCoreTest::SetUp();
        g_calls.clear();
        g_nextElement = 0;
        g_ParticleLayerHooks = ParticleLayerHooks{AddElement, RemoveElement, MoveElement};
    }
    void TearDown() override {
        g_ParticleLayerHooks = ParticleLayerHooks{};
        ParticleCoreTest::TearDown();
    }
};

TEST_F(ParticleLayers, SystemsKeepOneElementThroughTheirLife) {
    const int32_t s = ParticleSystem_Create();
    EXPECT_EQ(ParticleSystem_GetLayerElement(s), 0);
    ParticleSystem_SetDepth(s, 40);
    ParticleSystem_Clear(s);
    ParticleSystem_Destroy(s);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"add 0 at 0", "move 0 to 40", "remove 0",
                                                 "add 0 at 0", "remove 1"}));
}

TEST_F(ParticleLayers, TheBelowEffectSitsAtFiftyOnLayers) {
    Effect_Create(true, 1, 0, 0, 1, 0xFFFFFF);
    EXPECT_EQ(ParticleSystem_Get(Effect_SystemBelow())->depth, 50.0f);
    EXPECT_EQ(ParticleSystem_Get(Effect_SystemAbove())->depth, -100000.0f);
}

TEST_F(ParticleLayers, WithoutHooksNothingIsAskedAndNoElementIsKept) {
    g_ParticleLayerHooks = ParticleLayerHooks{};
    const int32_t s = ParticleSystem_Create();
    ParticleSystem_SetDepth(s, 5);
    ParticleSystem_Destroy(s);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
