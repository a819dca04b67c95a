// The four small gameplay scripts: the suit swap, the controls taken away,
// the Orlith spawners and the Vorlak finished by the charge beam.
#include <gtest/gtest.h>

#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

TEST_F(ModifiersGame, TheHeatSuitGoesOnUnlessTheGravitySuitStays) {
    CreateController();
    const struct {
        double gravityItem, suit, after;
        const char* line;
    } cases[] = {{0, 2, 1, "TRYING TO SET OSTREL"},
                 {1, 1, 1, "TRYING TO SET OSTREL"},
                 {1, 0, 1, "TRYING TO SET OSTREL"},
                 {1, 2, 2, "TRYING TO SET GRAVITY"}};
    for (const auto& k : cases) {
        SetGlobal(gv::item, 9, k.gravityItem);
        SetGlobal(gv::currentsuit, k.suit);
        const size_t before = h.GameConsoleLines().size();
        Run(control, scr::scr_ostrelsuitswap);
        EXPECT_EQ(Num(Global(gv::currentsuit)), k.after);
        const std::vector<std::string> lines = h.GameConsoleLines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), k.line);
    }
}

TEST_F(ModifiersGame, TakingTheControlsEndsASuperJump) {
    CreateController();
    const int32_t jumping = h.Create("oCharacter", 0, 0);
    const int32_t standing = h.Create("oCharacter", 50, 0);
    for (int32_t player : {jumping, standing}) {
        for (rt::IVar input : {iv::kLeft, iv::kRight, iv::kUp, iv::kDown, iv::kJump, iv::kJumpPressed, iv::kRun,
                               iv::kAim, iv::kFire, iv::kMissile})
            Put(player, input, 1);
        Put(player, iv::SUPERJUMP, 40);
        Put(player, iv::JUMPING, 12);
        Put(player, iv::xVel, 3);
        Put(player, iv::yVel, -4);
        Put(player, iv::vjump, 0);
    }
    Put(jumping, iv::state, 40);
    Put(standing, iv::state, 11);
    SetGlobal(gv::enablecontrol, 1);
    rt::ScriptFake stop(scr::sfx_stop, Record<scr::sfx_stop>);
    FakeCalls().clear();
    Run(control, scr::scr_disableplayercontrol);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    for (int32_t player : {jumping, standing})
        for (rt::IVar input : {iv::kLeft, iv::kRun, iv::kMissile, iv::kJumpPressed}) EXPECT_EQ(Num(Get(player, input)), 0);
    EXPECT_EQ(Num(Get(jumping, iv::state)), 12);
    EXPECT_EQ(Num(Get(jumping, iv::vjump)), 1);
    EXPECT_EQ(Num(Get(jumping, iv::xVel)), 0);
    EXPECT_EQ(Num(Get(jumping, iv::yVel)), 0);
    EXPECT_EQ(Num(Get(standing, iv::state)), 11);
    EXPECT_EQ(Num(Get(standing, iv::xVel)), 3);
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].args, std::vector<std::string>{std::to_string(int(Num(rt::Val(snd::sndSJLoop))))});
}

TEST_F(ModifiersGame, OrlithSpawnersGoOnceTheLavaHasFallen) {
    CreateController();
    const struct {
        double randomGame, lava;
        bool stays;
    } cases[] = {{1, 7, true}, {1, 8, false}, {0, 6, true}, {0, 7, false}, {2, 9, true}};
    for (const auto& k : cases) {
        Put(control, iv::mod_randomgamebool, k.randomGame);
        SetGlobal(gv::lavastate, k.lava);
        const int32_t spawner = h.Create("oOrlithSpawner", 0, 0);
        Run(spawner, scr::scr_orliths_destroy);
        EXPECT_EQ(h.Instance(spawner) && !h.Instance(spawner)->marked, k.stays) << k.randomGame << " " << k.lava;
    }
}

TEST_F(ModifiersGame, TheChargeBeamFinishesTheOtherInstance) {
    CreateController();
    const int32_t beam = h.Create("oSolid1", 0, 0);
    const int32_t vorlak = h.Create("oSolid1", 10, 0);
    {
        rt::Ctx c{h.Instance(beam), h.Instance(vorlak), "test"};
        scr::scr_chargebeam_vorlaks(c);
    }
    EXPECT_TRUE(h.Instance(vorlak) == nullptr || h.Instance(vorlak)->marked);
    EXPECT_TRUE(h.Instance(beam) && !h.Instance(beam)->marked);
}

}  // namespace
