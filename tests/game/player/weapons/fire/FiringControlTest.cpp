// The firing control on its own: the press shot and missile, the bombs and
// power bombs of the ball form, the charge's growth, cancel, release and
// burst, the charge sparks and the beam damage. The look is recorded, so the
// poses stay as a test puts them.
#include <gtest/gtest.h>

#include "game/player/weapons/fire/FireGame.h"

namespace {

using namespace firetest;
using controllertest::Record;

class FiringControl : public FireGame {
protected:
    void SetUp() override {
        FireGame::SetUp();
        look.emplace(scr::chStepSetSprite, Record<scr::chStepSetSprite>);
    }
    // One call with Fire held for `pushedSteps` steps after its press.
    void Held(int32_t p, double pushedSteps) {
        Put(p, iv::kFire, 1);
        Put(p, iv::kFirePushedSteps, pushedSteps);
        Run(p, scr::chStepFire);
    }
    void Released(int32_t p) {
        Put(p, iv::kFire, 0);
        Put(p, iv::kFirePushedSteps, 0);
        Run(p, scr::chStepFire);
    }
    void State(int32_t p, rt::IVar named) { Put(p, iv::state, Get(p, named)); }
    // A player rolled up with the bomb upgrade.
    int32_t Ball() {
        const int32_t p = Shooter();
        State(p, iv::BALL);
        SetGlobal(gv::bomb, 1);
        return p;
    }
    std::vector<std::string> MissileDirections() {
        std::vector<std::string> directions;
        for (const FakeCall& call : CallsOf("shoot_missile")) directions.push_back(call.args.at(0));
        return directions;
    }

    std::optional<rt::ScriptFake> look;
};

TEST_F(FiringControl, APressRunsItsPreludeAndShootsOnlyFromAFiringPose) {
    struct Case {
        const char* what;
        rt::IVar state;
        bool left;
        int aim;
        double vjump, imageIndex;
        size_t shots;
    };
    const Case cases[] = {
        {"standing", iv::STANDING, false, 0, 0, 0, 1},
        {"running", iv::RUNNING, false, 0, 0, 0, 1},
        {"ducking", iv::DUCKING, false, 0, 0, 0, 1},
        {"straight jump", iv::JUMPING, false, 0, 1, 0, 1},
        {"spin jump", iv::JUMPING, false, 0, 0, 0, 0},
        {"grip right aiming up", iv::GRIP, false, 6, 0, 0, 1},
        {"grip right into the wall", iv::GRIP, false, 0, 0, 0, 0},
        {"grip left into the wall", iv::GRIP, true, 1, 0, 0, 0},
        {"queen's third frame", iv::GRABBEDQUEEN, false, 0, 0, 2, 1},
        {"queen's first frame", iv::GRABBEDQUEEN, false, 0, 0, 0, 0},
        {"ball", iv::BALL, false, 0, 0, 0, 0},
        {"climbing", iv::CLIMBING, false, 0, 0, 0, 0},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        Clear("oBeam");
        FakeCalls().clear();
        State(p, k.state);
        Put(p, iv::facing, Get(p, k.left ? iv::LEFT : iv::RIGHT));
        Put(p, iv::aimdirection, k.aim);
        Put(p, iv::vjump, k.vjump);
        Put(p, bv::image_index, k.imageIndex);
        Put(p, iv::nofire, 0);
        Put(p, iv::idle, 9);
        Put(p, iv::firing, 0);
        Held(p, 0);
        EXPECT_EQ(Count("oBeam"), k.shots) << k.what;
        EXPECT_EQ(V(p, iv::nofire), k.shots ? 5 : 6) << k.what;
        EXPECT_EQ(V(p, iv::idle), 0) << k.what;
        EXPECT_EQ(CallsOf("chStepSetSprite").size(), 1u) << k.what;
        EXPECT_EQ(V(p, iv::firing), k.state.slot == iv::RUNNING.slot ? 60 : 0) << k.what;
    }
}

TEST_F(FiringControl, NothingHappensOnAPressThatIsNotNewOrIsBlocked) {
    struct Case {
        const char* what;
        rt::IVar v;
        double value;
    };
    const Case cases[] = {
        {"second step", iv::kFirePushedSteps, 1}, {"cooldown", iv::nofire, 1},   {"turning", iv::turning, 1},
        {"morphing", iv::morphing, 1},            {"unmorphing", iv::unmorphing, 1},
        {"wall jump", iv::walljumping, 1},        {"drained", iv::monster_drain, 1},
        {"Fire below one", iv::kFire, 0.9},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        FakeCalls().clear();
        Put(p, iv::kFire, 1);
        Put(p, iv::kFirePushedSteps, 0);
        for (rt::IVar v : {iv::nofire, iv::turning, iv::morphing, iv::unmorphing, iv::walljumping, iv::monster_drain})
            Put(p, v, 0);
        Put(p, k.v, k.value);
        Run(p, scr::chStepFire);
        EXPECT_EQ(Count("oBeam"), 0u) << k.what;
        EXPECT_TRUE(CallsOf("chStepSetSprite").empty()) << k.what;
        EXPECT_EQ(V(p, iv::nofire), k.v.slot == iv::nofire.slot ? 1 : 0) << k.what;
    }
    h.Create("oEMPNoise", 0, 0);
    Put(p, iv::kFire, 1);
    Held(p, 0);
    EXPECT_EQ(Count("oBeam"), 0u) << "static noise";
    EXPECT_EQ(V(p, iv::nofire), 0);
}

TEST_F(FiringControl, TheStyleAndSelectionChooseBeamOrMissile) {
    struct Case {
        double style, armed, weapon;
        size_t beams, missiles;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0}, {0, 1, 1, 0, 1}, {0, 1, 2, 0, 1}, {1, 0, 0, 1, 0},
        {1, 1, 1, 0, 1}, {1, 1, 2, 0, 1}, {1, 0, 3, 1, 0},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        Clear("oBeam");
        FakeCalls().clear();
        SetGlobal(gv::opmslstyle, k.style);
        SetGlobal(gv::currentweapon, k.weapon);
        Put(p, iv::armmsl, k.armed);
        Put(p, iv::nofire, 0);
        Held(p, 0);
        EXPECT_EQ(Count("oBeam"), k.beams) << k.style << k.armed << k.weapon;
        EXPECT_EQ(CallsOf("shoot_missile").size(), k.missiles) << k.style << k.armed << k.weapon;
        if (k.missiles) EXPECT_EQ(V(p, iv::nofire), 6) << "the fake launches nothing";
    }
}

TEST_F(FiringControl, EachAimFiresInItsDirectionAndOthersFireNothing) {
    const int32_t p = Shooter();
    Put(p, iv::armmsl, 1);
    for (int aim = 0; aim <= 8; ++aim) {
        Put(p, iv::aimdirection, aim);
        Put(p, iv::nofire, 0);
        Held(p, 0);
    }
    EXPECT_EQ(MissileDirections(), (std::vector<std::string>{"0", "180", "45", "135", "315", "225", "90", "270"}));
}

TEST_F(FiringControl, ABombIsLaidInTheSecondStepOfAPressUpToThree) {
    const int32_t p = Ball();
    Held(p, 0);
    EXPECT_EQ(Count("oBomb"), 0u);
    EXPECT_EQ(V(p, iv::nofire), 6) << "the prelude still runs";
    Held(p, 1);
    const std::vector<int32_t> bombs = All("oBomb");
    ASSERT_EQ(bombs.size(), 1u) << "whatever the cooldown";
    EXPECT_EQ(V(bombs[0], bv::x), 100);
    EXPECT_EQ(V(bombs[0], bv::y), 155);
    EXPECT_EQ(Played("sfx_play", snd::sndBombSet), 1u);
    for (rt::IVar ball : {iv::AIRBALL, iv::SPIDERBALL}) {
        State(p, ball);
        Held(p, 1);
    }
    EXPECT_EQ(Count("oBomb"), 3u);
    State(p, iv::BALL);
    Held(p, 1);
    EXPECT_EQ(Count("oBomb"), 3u);
    EXPECT_EQ(Played("sfx_play", snd::sndBombSet), 3u);
    h.Create("oEMPNoise", 0, 0);
    Clear("oBomb");
    Held(p, 1);
    EXPECT_EQ(Count("oBomb"), 0u) << "static noise";
}

TEST_F(FiringControl, TheSelectionChoosesBombOrPowerBomb) {
    struct Case {
        double style, armed, weapon;
        size_t bombs, powerBombs;
        double weaponAfter;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 1}, {0, 1, 1, 0, 1, 1}, {1, 0, 0, 1, 0, 0},
        {1, 1, 1, 1, 0, 1}, {1, 1, 2, 1, 0, 2}, {1, 0, 3, 0, 1, 0},
    };
    const int32_t p = Ball();
    for (const Case& k : cases) {
        Clear("oBomb");
        Clear("oPBomb");
        SetGlobal(gv::opmslstyle, k.style);
        SetGlobal(gv::currentweapon, k.weapon);
        SetGlobal(gv::pbombs, 1);
        Put(p, iv::armmsl, k.armed);
        Held(p, 1);
        SCOPED_TRACE(testing::Message() << k.style << k.armed << k.weapon);
        EXPECT_EQ(Count("oBomb"), k.bombs);
        const std::vector<int32_t> laid = All("oPBomb");
        ASSERT_EQ(laid.size(), k.powerBombs);
        EXPECT_EQ(Num(Global(gv::pbombs)), 1.0 - k.powerBombs);
        EXPECT_EQ(Num(Global(gv::currentweapon)), k.weaponAfter);
        if (!laid.empty()) {
            EXPECT_EQ(V(p, iv::bmb), laid[0]);
            EXPECT_EQ(V(laid[0], bv::y), 155);
        }
    }
}

TEST_F(FiringControl, OnePowerBombAtATimeAndNoneWithoutStock) {
    const int32_t p = Ball();
    Put(p, iv::armmsl, 1);
    SetGlobal(gv::pbombs, 0);
    Held(p, 1);
    EXPECT_EQ(Count("oPBomb"), 0u) << "no stock";
    for (const char* blocker : {"oPBomb", "oPBombExpl", "oQueenFinalExplosion"}) {
        SetGlobal(gv::pbombs, 2);
        const int32_t b = h.Create(blocker, 0, 0);
        Held(p, 1);
        EXPECT_EQ(Num(Global(gv::pbombs)), 2) << blocker;
        bi::instance_destroy(Ctx(b));
    }
}

TEST_F(FiringControl, InTheQueensHoldsAPowerBombNeedsTheBellyAndItsMark) {
    const int32_t p = Ball();
    Put(p, iv::armmsl, 1);
    SetGlobal(gv::pbombs, 3);
    State(p, iv::GRABBEDQUEENMORPH);
    Held(p, 1);
    EXPECT_EQ(Count("oPBomb"), 0u) << "mouth";
    EXPECT_EQ(Count("oBomb"), 0u);
    State(p, iv::GRABBEDQUEENBELLY);
    const int32_t front = h.Create("oQueenFront", 300, 0);
    Held(p, 1);
    EXPECT_EQ(Count("oPBomb"), 0u) << "far from the mark";
    Put(front, bv::x, 100 - 81);
    Held(p, 1);
    const std::vector<int32_t> laid = All("oPBomb");
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(V(laid[0], iv::special), 1);
    EXPECT_EQ(Num(Global(gv::pbombs)), 2);
}

TEST_F(FiringControl, TheChargeGrowsFromTheSeventeenthHeldStepToFullInFifty) {
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    Held(p, 15);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
    for (int pushed = 16; pushed < 65; ++pushed) Held(p, pushed);
    EXPECT_LT(V(p, iv::chargebeam), 1);
    Held(p, 65);
    EXPECT_NEAR(V(p, iv::chargebeam), 1, 1e-10);
    Held(p, 66);
    EXPECT_NEAR(V(p, iv::chargebeam), 1, 1e-10) << "growth stops when full";
}

TEST_F(FiringControl, TheChargeDoesNotGrowWhenBlocked) {
    struct Case {
        const char* what;
        rt::IVar v;
        double value;
    };
    const Case cases[] = {
        {"cooldown", iv::nofire, 1},       {"ball super jump", iv::sjball, 1}, {"drained", iv::monster_drain, 1},
        {"wind-up", iv::state, 29},        {"super jump", iv::state, 30},      {"landing", iv::state, 31},
    };
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    for (const Case& k : cases) {
        for (rt::IVar v : {iv::nofire, iv::sjball, iv::monster_drain}) Put(p, v, 0);
        State(p, iv::STANDING);
        Put(p, k.v, k.value);
        Held(p, 20);
        EXPECT_EQ(V(p, iv::chargebeam), 0) << k.what;
    }
    State(p, iv::STANDING);
    Put(p, iv::nofire, 0);
    SetGlobal(gv::cbeam, 0);
    Held(p, 20);
    EXPECT_EQ(V(p, iv::chargebeam), 0) << "no charge beam";
    SetGlobal(gv::cbeam, 1);
    h.Create("oEMPNoise", 0, 0);
    Held(p, 20);
    EXPECT_EQ(V(p, iv::chargebeam), 0) << "static noise";
}

TEST_F(FiringControl, InBallFormNoChargeSurvivesTheStep) {
    const int32_t p = Ball();
    SetGlobal(gv::cbeam, 1);
    for (int pushed = 16; pushed < 30; ++pushed) Held(p, pushed);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
    EXPECT_EQ(Count("oChargeBeamSpark1"), 0u);
    EXPECT_EQ(Count("oChargeBomb"), 0u);
}

TEST_F(FiringControl, TheChargeIsCancelledByStatesArmedMissilesAndALostUpgrade) {
    struct Case {
        const char* what;
        rt::IVar state;
        double imageIndex, facing, style, armed, weapon, cbeam;
        bool kept;
    };
    const Case cases[] = {
        {"standing", iv::STANDING, 0, 19, 0, 0, 0, 1, true},
        {"facing the viewer", iv::STANDING, 0, 0, 0, 0, 0, 1, false},
        {"queen's third frame", iv::GRABBEDQUEEN, 2, 19, 0, 0, 0, 1, true},
        {"queen's second frame", iv::GRABBEDQUEEN, 1, 19, 0, 0, 0, 1, false},
        {"missile armed", iv::STANDING, 0, 19, 0, 1, 1, 1, false},
        {"missile selected", iv::STANDING, 0, 19, 1, 0, 1, 1, false},
        {"super missile selected", iv::STANDING, 0, 19, 1, 0, 2, 1, false},
        {"power bomb selected", iv::STANDING, 0, 19, 1, 0, 3, 1, true},
        {"no charge beam", iv::STANDING, 0, 19, 0, 0, 0, 0, false},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        State(p, k.state);
        Put(p, bv::image_index, k.imageIndex);
        Put(p, iv::facing, k.facing);
        SetGlobal(gv::opmslstyle, k.style);
        Put(p, iv::armmsl, k.armed);
        SetGlobal(gv::currentweapon, k.weapon);
        SetGlobal(gv::cbeam, k.cbeam);
        Put(p, iv::chargebeam, 0.5);
        Put(p, iv::idle, 3);
        Held(p, 10);
        EXPECT_EQ(V(p, iv::chargebeam), k.kept ? 0.5 : 0) << k.what;
        EXPECT_EQ(V(p, iv::idle), 0) << k.what;
    }
    SetGlobal(gv::opmslstyle, 0);
    Put(p, iv::armmsl, 0);
    SetGlobal(gv::cbeam, 1);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    for (rt::IVar s : {iv::IDLE, iv::SAVING, iv::SAVINGSHIP, iv::SAVINGFX, iv::SAVINGSHIPFX, iv::HURT, iv::KNOCKBACK1,
                       iv::KNOCKBACK1_LAND, iv::KNOCKBACK2, iv::KNOCKBACK2_LAND, iv::GRABBEDGAMMA, iv::WATERJET,
                       iv::LOCKEDBALL, iv::RECOVER, iv::A4EXPL, iv::ELEVATOR, iv::GRABBEDQUEENMORPH,
                       iv::GRABBEDQUEENBELLY}) {
        State(p, s);
        Put(p, iv::chargebeam, 0.5);
        Held(p, 30);
        EXPECT_EQ(V(p, iv::chargebeam), 0) << "state " << V(p, iv::state);
    }
}

TEST_F(FiringControl, AReleaseFiresTheChargeOrHoldsItWhileTheBodyMoves) {
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    Put(p, iv::chargebeam, 1);
    Released(p);
    std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(V(beams[0], iv::chargebeam), 1);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
    EXPECT_EQ(Played("PlaySoundMono", snd::sndFireBeamC), 1u);

    struct Case {
        const char* what;
        rt::IVar v;
        double value;
    };
    const Case holds[] = {
        {"turning", iv::turning, 1},     {"morphing", iv::morphing, 1},      {"unmorphing", iv::unmorphing, 1},
        {"wall jump", iv::walljumping, 1}, {"climbing", iv::state, 26},     {"braking", iv::state, 28},
        {"wind-up", iv::state, 29},      {"super jump", iv::state, 30},      {"landing", iv::state, 31},
    };
    for (const Case& k : holds) {
        Clear("oBeam");
        State(p, iv::STANDING);
        for (rt::IVar v : {iv::turning, iv::morphing, iv::unmorphing, iv::walljumping, iv::nofire}) Put(p, v, 0);
        Put(p, k.v, k.value);
        Put(p, iv::chargebeam, 1);
        Released(p);
        EXPECT_EQ(Count("oBeam"), 0u) << k.what;
        EXPECT_EQ(V(p, iv::chargebeam), 1) << k.what;
        Put(p, k.v, k.v.slot == iv::state.slot ? Get(p, iv::STANDING) : rt::Val(0));
        Released(p);
        EXPECT_EQ(Count("oBeam"), 1u) << k.what << ": retried once the body is still";
        EXPECT_EQ(V(p, iv::chargebeam), 0) << k.what;
    }
}

TEST_F(FiringControl, AReleaseOutsideAFiringPoseLosesTheCharge) {
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    State(p, iv::JUMPING);
    Put(p, iv::vjump, 0);
    Put(p, iv::chargebeam, 1);
    Released(p);
    EXPECT_EQ(Count("oBeam"), 0u);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
}

// Arming a missile in the step Fire is let go drops the charge first; the
// release still fires, uncharged.
TEST_F(FiringControl, ACancelAndAReleaseInOneStepFireAnOrdinaryShot) {
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    Put(p, iv::armmsl, 1);
    Put(p, iv::chargebeam, 1);
    Released(p);
    const std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(V(beams[0], iv::chargebeam), 0);
    EXPECT_EQ(Played("PlaySoundMono", snd::sndFireBeam), 1u);
}

TEST_F(FiringControl, AFullChargeInBallFormBurstsIntoAChargeBomb) {
    struct Case {
        double charge, bomb;
        size_t bursts;
    };
    const Case cases[] = {{1, 1, 1}, {1, 0, 0}, {0.5, 1, 0}};
    const int32_t p = Ball();
    SetGlobal(gv::cbeam, 1);
    for (const Case& k : cases) {
        Clear("oChargeBomb");
        SetGlobal(gv::bomb, k.bomb);
        Put(p, iv::chargebeam, k.charge);
        Held(p, 70);
        const std::vector<int32_t> bursts = All("oChargeBomb");
        ASSERT_EQ(bursts.size(), k.bursts) << k.charge << " " << k.bomb;
        if (k.bursts) {
            EXPECT_EQ(V(bursts[0], bv::x), 100);
            EXPECT_EQ(V(bursts[0], bv::y), 155);
        }
        EXPECT_EQ(V(p, iv::chargebeam), 0);
    }
}

TEST_F(FiringControl, ARunningChargeKeepsTheFiringPose) {
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    State(p, iv::RUNNING);
    Put(p, iv::chargebeam, 0.5);
    Put(p, iv::firing, 0);
    Held(p, 30);
    EXPECT_EQ(V(p, iv::firing), 60);
}

TEST_F(FiringControl, OneChargeSparkAtTheCannonWhileACharge) {
    const int32_t p = Shooter();
    SetGlobal(gv::cbeam, 1);
    Held(p, 10);
    EXPECT_EQ(Count("oChargeBeamSpark1"), 0u);
    Put(p, iv::chargebeam, 0.3);
    Held(p, 30);
    Held(p, 31);
    const std::vector<int32_t> sparks = All("oChargeBeamSpark1");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(V(sparks[0], bv::x), 110);
    EXPECT_EQ(V(sparks[0], bv::y), 140);
    Clear("oChargeBeamSpark1");
    h.Create("oEMPNoise", 0, 0);
    Held(p, 32);
    EXPECT_EQ(Count("oChargeBeamSpark1"), 1u) << "static noise leaves an existing charge its sparks";
    Released(p);
    EXPECT_EQ(Count("oBeam"), 1u) << "and its release";
}

TEST_F(FiringControl, TheBeamDamageMultipliesPerUpgrade) {
    struct Case {
        double i, w, p, s, damage;
    };
    const Case cases[] = {{0, 0, 0, 0, 15},      {0, 1, 0, 0, 22.5},   {1, 1, 0, 0, 33.75},
                          {1, 1, 0, 1, 50.625},  {1, 1, 1, 1, 75.9375}, {0.5, 0, 0, 0, 15}};
    const int32_t p = Shooter();
    Put(p, iv::kFire, 0);
    for (const Case& k : cases) {
        Upgrades(k.i, k.w, k.p, k.s);
        Run(p, scr::chStepFire);
        EXPECT_EQ(V(p, iv::damage), k.damage) << k.i << k.w << k.p << k.s;
    }
}

}  // namespace
