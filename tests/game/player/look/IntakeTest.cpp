// The control intake: the copy of the controller's flags, the missile arm
// and weapon by the missile style, and the walk flags by the walk style and
// the device.
#include <gtest/gtest.h>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;
using namespace playertest;

class LookIntake : public LookGame {
protected:
    // One step of the intake with Missile held (or not) for `steps` steps.
    void Missile(int32_t p, bool held, int steps) {
        Control(iv::kMissile, held ? 1 : 0);
        Control(iv::kMissilePushedSteps, steps);
        Run(p, scr::chStepControl);
    }
    void Ammunition(double missiles, double maxMissiles, double supers, double maxSupers, double bombs,
                    double maxBombs) {
        SetGlobal(gv::missiles, missiles);
        SetGlobal(gv::maxmissiles, maxMissiles);
        SetGlobal(gv::smissiles, supers);
        SetGlobal(gv::maxsmissiles, maxSupers);
        SetGlobal(gv::pbombs, bombs);
        SetGlobal(gv::maxpbombs, maxBombs);
    }
    void SetUp() override {
        LookGame::SetUp();
        for (rt::IVar v : {iv::kLeft, iv::kRight, iv::kSelect, iv::kSelectPushedSteps, iv::kWalk, iv::kWalkPushedSteps})
            Control(v, 0);
        SetGlobal(gv::controltype, 0);
        SetGlobal(gv::opwlkstyle, 1);
        SetGlobal(gv::currentweapon, 0);
    }
};

TEST_F(LookIntake, AllFortyEightFlagsAreCopied) {
    const int32_t p = Player();
    Control(iv::kJumpPushedSteps, 7);
    Control(iv::kMorphReleased, 1);
    Control(iv::kAim2Pressed, 1);
    SetGlobal(gv::opmslstyle, 2);
    Run(p, scr::chStepControl);
    EXPECT_EQ(V(p, iv::kJumpPushedSteps), 7);
    EXPECT_EQ(V(p, iv::kMorphReleased), 1);
    EXPECT_EQ(V(p, iv::kAim2Pressed), 1);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 0) << "a style other than 0 and 1 selects nothing";
}

// Toggle style: missiles empty, supers held, no power bombs.
TEST_F(LookIntake, TheToggleStyleCyclesOnTheSecondStepOfAPressSkippingWhatIsEmpty) {
    const int32_t p = Player();
    SetGlobal(gv::opmslstyle, 1);
    Ammunition(0, 30, 5, 5, 0, 0);
    Missile(p, true, 0);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 0) << "not on the first step";
    Missile(p, true, 1);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 2);
    EXPECT_EQ(Played("sfx_play", snd::sndMSwitch), 1u);
    EXPECT_EQ(V(p, iv::armmsl), 1);
    EXPECT_EQ(V(p, iv::idle), 0);
    Missile(p, true, 2);
    Missile(p, false, 0);
    Missile(p, true, 0);
    Missile(p, true, 1);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 0);
    EXPECT_EQ(V(p, iv::armmsl), 0);
    Missile(p, true, 0);
    Missile(p, false, 1);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 0) << "a one-step press does not cycle";
    EXPECT_EQ(Played("sfx_play", snd::sndMSwitch), 2u);
}

TEST_F(LookIntake, TheToggleStylesSelectCancelsASelectedWeaponOnly) {
    const int32_t p = Player();
    SetGlobal(gv::opmslstyle, 1);
    Ammunition(0, 30, 0, 0, 0, 0);
    Control(iv::kSelect, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(Played("sfx_play", snd::sndMSwitch), 0u);
    SetGlobal(gv::currentweapon, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 0);
    EXPECT_EQ(Played("sfx_play", snd::sndMSwitch), 1u);
}

TEST_F(LookIntake, TheHoldStyleRaisesTheArmOnlyInTheArmingStates) {
    const struct {
        const char* state;
        double maxBombs, before, held, after;
        size_t sounds;
    } cases[] = {
        {"standing", 0, 0, 1, 1, 1}, {"standing", 0, 1, 0, 0, 1}, {"falling", 0, 0, 1, 0, 0},
        {"falling", 0, 1, 0, 1, 0},  {"ball", 0, 1, 1, 0, 0},      {"ball", 2, 0, 1, 1, 1},
    };
    for (const auto& k : cases) {
        FakeCalls().clear();
        const int32_t p = Player();
        SetGlobal(gv::opmslstyle, 0);
        Ammunition(30, 30, 0, 0, k.maxBombs, k.maxBombs);
        const rt::IVar state = std::string(k.state) == "standing" ? iv::STANDING
                               : std::string(k.state) == "falling" ? iv::FALLING
                                                                   : iv::BALL;
        Put(p, iv::state, Get(p, state));
        Put(p, iv::armmsl, k.before);
        Missile(p, k.held > 0, 3);
        EXPECT_EQ(V(p, iv::armmsl), k.after) << k.state << " held " << k.held;
        EXPECT_EQ(Played("sfx_play", snd::sndMSwitch), k.sounds) << k.state;
        EXPECT_EQ(Num(Global(gv::currentweapon)), 1) << "the hold style never leaves the weapon at 0";
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookIntake, TheHoldStylesSelectAlternatesMissilesAndSupersOutsideTheBall) {
    const int32_t p = Player();
    SetGlobal(gv::opmslstyle, 0);
    Ammunition(30, 30, 5, 5, 0, 0);
    Control(iv::kSelect, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 2);
    Run(p, scr::chStepControl);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 1);
    EXPECT_EQ(Played("sfx_play", snd::sndMToggle), 2u);
    Control(iv::kSelectPushedSteps, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 1) << "only the first step of a press";
    Control(iv::kSelectPushedSteps, 0);
    Put(p, iv::sjball, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 1);
}

TEST_F(LookIntake, WalkFlagsFollowTheStyleTheDeviceAndTheStick) {
    const int32_t p = Player();
    SetGlobal(gv::opmslstyle, 2);
    SetGlobal(gv::opwlkstyle, 0);
    Control(iv::kWalk, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(V(p, iv::walking), 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(V(p, iv::walking), 0) << "each press toggles";
    SetGlobal(gv::opwlkstyle, 1);
    SetGlobal(gv::controltype, 2);
    Control(iv::kWalk, 0);
    Control(iv::kLeft, 1);
    Control(iv::walk_zone, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(V(p, iv::jwalk), 0);
    EXPECT_EQ(V(p, iv::walking), 1) << "the stick in its walk zone walks";
    Put(p, iv::dash, 1);
    Run(p, scr::chStepControl);
    EXPECT_EQ(V(p, iv::walking), 0) << "a dash never walks";
}

}  // namespace
