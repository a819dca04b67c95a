// Spikes hurt through damage_player; the spike solid from a pixel away.
#include <gtest/gtest.h>

#include <optional>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;
using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Record;

class Spikes : public TerrainGame {
protected:
    void SetUp() override {
        TerrainGame::SetUp();
        hurt.emplace(scr::damage_player, Record<scr::damage_player>);
        const struct {
            rt::GVar v;
            double value;
        } settings[] = {{gv::mod_spikes1, 3},  {gv::mod_spikes2, 7},        {gv::mod_spikes3, 25},
                        {gv::mod_spikes4, 40}, {gv::mod_spikesceiling, 10}, {gv::mod_spikeszeta, 25}};
        for (const auto& s : settings) SetGlobal(s.v, s.value);
    }
    std::vector<std::string> Hits() {
        std::vector<std::string> hits;
        for (const FakeCall& call : FakeCalls()) {
            std::string text;
            for (const std::string& arg : call.args) text += (text.empty() ? "" : ",") + arg;
            hits.push_back(text);
        }
        return hits;
    }
    std::optional<rt::ScriptFake> hurt;
};

TEST_F(Spikes, EachKindHurtsWithItsSettingAndPush) {
    const struct {
        const char* object;
        const char* hit;
    } cases[] = {{"oSpikes1", "7,5,-3,0,0"},  {"oSpikes2", "3,7,-3,0,0"},      {"oSpikes3", "25,5,-3,0,0"},
                 {"oSpikes4", "40,5,-3,0,0"}, {"oSpikesCeiling", "10,0,1,0,0"}};
    for (const auto& k : cases) {
        FakeCalls().clear();
        const int32_t spikes = Place(k.object, 160, 160);
        const int32_t p = NewCharacter(160, 160);
        ASSERT_EQ(h.Step(2), 2) << h.GameConsole();
        EXPECT_EQ(Hits(), (std::vector<std::string>{k.hit, k.hit})) << k.object << ": every step of contact";
        bi::instance_destroy(Ctx(spikes));
        bi::instance_destroy(Ctx(p));
        // The camera the player's creation made follows the player and goes with it.
        for (CInstance* camera : h.InstancesOf("oCamera")) bi::instance_destroy(Ctx(camera->id));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(Spikes, TheSpikeSolidHurtsWhatStandsOnItButNotWhatPassesByThreePixelsAway) {
    const int32_t solid = Place("oSpikeSolid", 160, 160);
    EXPECT_EQ(Num(Get(solid, iv::material)), 0);
    EXPECT_EQ(Get(solid, iv::tileid).kind(), VALUE_UNSET) << "no base Create";
    // The player's mask (12 x 32, origin 6, 31) ends on the row above the solid.
    const int32_t p = NewCharacter(166, 159);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"25,0,-3,0,0", "25,0,-3,0,0"}));
    FakeCalls().clear();
    Put(p, bv::x, 185);  // three pixels right of the solid
    Put(p, bv::y, 175);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(Hits().empty());
    Put(p, bv::x, 184);
    Put(p, bv::y, 175);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Hits().size(), 1u);
    Put(solid, bv::image_xscale, 12);
    Put(p, bv::x, 346);
    Put(p, bv::y, 175);
    FakeCalls().clear();
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Hits().size(), 1u) << "a scaled strip hurts along its length";
}

TEST_F(Spikes, PlantsStartTheDrainUnlessTheThirdSuitIsWorn) {
    Place("oPlantSpikes", 160, 160, &spr::sSpikes);
    const int32_t p = NewCharacter(160, 160);
    for (double suit : {2, 1, 0}) {
        SetGlobal(gv::currentsuit, suit);
        Put(p, iv::plantdrain, 0);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Get(p, iv::plantdrain)), suit == 2 ? 0 : 2) << suit;
    }
    EXPECT_TRUE(FakeCalls().empty()) << "plants do no damage";
}

}  // namespace
