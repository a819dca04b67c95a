// The spinning jump's and the speed dash's hit boxes: which blocks each
// breaks and when, how long a box lives, and the boxes the player's look
// makes while the player spins or dashes.
#include <gtest/gtest.h>

#include "game/player/weapons/effects/PlayerEffectsGame.h"

namespace {

using namespace playereffectstest;

class HitBoxes : public PlayerEffectsGame {
protected:
    // A box made between two frames meets the next frame's alarm pass
    // first: one more alarm step lets it meet exactly one collision pass,
    // as a box the look makes in the Step pass does.
    int32_t Box(const char* object, double x, double y) {
        const int32_t box = Make(object, x, y);
        Ctx(box)[bv::alarm][0] = 2;
        return box;
    }
};

// The boxes of one step are measured against the player's y (160): a box
// above it breaks a speed block at once, one at or below it a step later,
// and only one below it sets a step block off.
TEST_F(HitBoxes, EachBoxBreaksItsBlocksAtOnceAStepLaterOrNever) {
    HoldStill();
    Player(100, 160);
    enum When { NOW, LATER, NEVER };
    const struct {
        const char* box;
        const char* block;
        double dy;
        When when;
    } cases[] = {
        {"oScrewAttack", "oBlockShoot", 0, NOW},     {"oScrewAttack", "oBlockShootChain", 0, NOW},
        {"oScrewAttack", "oBlockScrew", 0, NOW},     {"oScrewAttack", "oBlockSand", 0, NOW},
        {"oScrewAttack", "oBlockSpeed", -10, NEVER}, {"oScrewAttack", "oBlockStep", 10, NEVER},
        {"oSpeedBoost", "oBlockShoot", 0, NOW},      {"oSpeedBoost", "oBlockShootChain", 0, NOW},
        {"oSpeedBoost", "oBlockSand", 0, NOW},       {"oSpeedBoost", "oBlockScrew", 0, NEVER},
        {"oSpeedBoost", "oBlockSpeed", -2, NOW},     {"oSpeedBoost", "oBlockSpeed", 0, LATER},
        {"oSpeedBoost", "oBlockSpeed", 6, LATER},    {"oSpeedBoost", "oBlockStep", 2, LATER},
        {"oSpeedBoost", "oBlockStep", 0, NEVER},     {"oSpeedBoost", "oBlockStep", -4, NEVER},
    };
    double x = 200;
    for (const auto& k : cases) {
        const int32_t block = Place(k.block, x, 140);
        Box(k.box, x + 8, 160 + k.dy);
        x += 40;
        Step();
        EXPECT_EQ(Alive(block), k.when != NOW) << k.box << " " << k.block << " " << k.dy;
        EXPECT_EQ(Count(k.box), 1u) << "it lives through one collision pass";
        Step();
        EXPECT_EQ(Alive(block), k.when == NEVER) << k.box << " " << k.block << " " << k.dy;
        EXPECT_EQ(Count(k.box), 0u);
        Step();
        EXPECT_EQ(Alive(block), k.when == NEVER) << k.box << " " << k.block << " " << k.dy;
    }
}

TEST_F(HitBoxes, AShotBlockBreaksWithItsWholeLinkGroup) {
    HoldStill();
    Player(100, 160);
    for (const char* box : {"oScrewAttack", "oSpeedBoost"}) {
        const int32_t hit = Place("oBlockShoot", 300, 140);
        const int32_t linked = Place("oBlockShoot", 500, 40);
        const int32_t unlinked = Place("oBlockShoot", 540, 40);
        Put(hit, iv::link_id, 3);
        Put(linked, iv::link_id, 3);
        Put(unlinked, iv::link_id, 4);
        Box(box, 308, 150);
        Step();
        EXPECT_FALSE(Alive(hit)) << box;
        EXPECT_FALSE(Alive(linked)) << box;
        EXPECT_TRUE(Alive(unlinked)) << box;
        bi::instance_destroy(Ctx(unlinked));
        Step();
    }
}

// Under liquid the spinning attack needs the gravity suit.
TEST_F(HitBoxes, ASpinJumpBreaksTheScrewBlockItTouchesButNotUnderLiquidWithoutTheGravitySuit) {
    SetGlobal(gv::screwattack, 1);
    const struct {
        double waterlevel, suit;
        bool breaks;
    } cases[] = {{0, 0, true}, {100, 0, false}, {100, 1, false}, {100, 2, true}};
    for (const auto& k : cases) {
        SetGlobal(gv::waterlevel, k.waterlevel);
        SetGlobal(gv::currentsuit, k.suit);
        const int32_t p = Spinning(200, 200);
        Put(p, iv::inwater, k.waterlevel > 0 ? 1 : 0);
        const int32_t block = Place("oBlockScrew", 207, 180);
        Step();
        ASSERT_TRUE(StateIs(p, iv::JUMPING));
        ASSERT_EQ(V(p, iv::vjump), 0);
        EXPECT_EQ(Count("oScrewAttack"), k.breaks ? 1u : 0u) << k.waterlevel << " " << k.suit;
        EXPECT_EQ(Alive(block), !k.breaks) << k.waterlevel << " " << k.suit;
        if (Alive(block)) bi::instance_destroy(Ctx(block));
        // The camera follows a player: the next one comes before the next step.
        bi::instance_destroy(Ctx(p));
    }
}

// The box follows the spin by being made anew: a new instance every step,
// none once the attack is gone.
TEST_F(HitBoxes, TheSpinsBoxIsMadeAnewEveryStepAndGoesWithTheAttack) {
    SetGlobal(gv::screwattack, 1);
    Spinning(200, 200);
    std::vector<int32_t> seen;
    for (int step = 0; step < 3; ++step) {
        Step();
        const std::vector<int32_t> boxes = Ids("oScrewAttack");
        ASSERT_EQ(boxes.size(), 1u) << step;
        for (int32_t before : seen) EXPECT_NE(boxes[0], before);
        seen.push_back(boxes[0]);
    }
    SetGlobal(gv::screwattack, 0);
    Step();
    EXPECT_EQ(Count("oScrewAttack"), 0u);
}

// Running right with the dash: the front box reaches 13 pixels ahead above
// the feet and breaks a speed block in the step it touches it; the tiny box
// behind and below the feet sets one in the floor off for the next step.
TEST_F(HitBoxes, TheDashBreaksASpeedBlockAheadAtOnceAndOneBehindItAStepLater) {
    const int32_t p = Dashing(100, 160);
    const int32_t ahead = Place("oBlockSpeed", 115, 140);
    const int32_t behind = Place("oBlockSpeed", 84, 160);
    DashOn(p);
    ASSERT_TRUE(StateIs(p, iv::RUNNING));
    ASSERT_LT(V(p, bv::x) + 5, 115) << "the player itself has not reached the block";
    EXPECT_FALSE(Alive(ahead));
    EXPECT_TRUE(Alive(behind));
    EXPECT_EQ(Count("oSpeedBoost"), 2u);
    DashOn(p);
    EXPECT_FALSE(Alive(behind));
}

// The number of times a screw block was told to break.
int& ScrewBreaks() {
    static int breaks = 0;
    return breaks;
}

// A step with a new shot press runs the look twice: its boxes are made
// twice, and both copies act in that step.
class HitBoxesInAShotStep : public HitBoxes {
protected:
    int32_t MoreEvents(std::string& lines) override {
        ScrewBreaks() = 0;
        const int32_t count = h.Code("screw_block_break_counted", [](CInstance*, CInstance*) { ++ScrewBreaks(); });
        lines += "event oBlockScrew Other 10 " + std::to_string(count) + "\n";
        return count;
    }
    static DynValue* SecondLook(CInstance* self, CInstance* other, DynValue* result, int, DynValue**) {
        rt::Ctx c{self, other, "shot press"};
        scr::chStepSetSprite(c);
        return result;
    }
};

TEST_F(HitBoxesInAShotStep, EachBlockMeetsBothCopiesOfTheBox) {
    SetGlobal(gv::screwattack, 1);
    Spinning(200, 200);
    const int32_t block = Place("oBlockScrew", 207, 180);
    {
        rt::ScriptFake press(scr::chStepFire, SecondLook);
        Step();
    }
    EXPECT_EQ(Count("oScrewAttack"), 2u);
    EXPECT_EQ(ScrewBreaks(), 2);
    Step();
    EXPECT_EQ(Count("oScrewAttack"), 1u) << "both copies went; one was made again";
    EXPECT_EQ(ScrewBreaks(), 3);
    EXPECT_TRUE(Alive(block));
}

}  // namespace
