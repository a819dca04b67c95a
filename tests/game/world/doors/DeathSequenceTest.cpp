// The death room: the fade, the glide, the death animation, the white
// overlay and the game-over room, step by step.
#include <gtest/gtest.h>

#include <cmath>

#include "game/support/DrawRecorder.h"
#include "game/world/doors/DoorsGame.h"

namespace {

using namespace doorstest;

class DeathSequence : public DoorsGame {
protected:
    void SetUp() override {
        DoorsGame::SetUp();
        control = Controller();
        SetGlobal(gv::transitiontype, 3);
    }
    // Enters rm_death; its sequence's id.
    int32_t Die() {
        bi::room_goto(Ctx(control), rt::Val(rm::rm_death));
        EXPECT_EQ(h.Step(1), 1);
        EXPECT_EQ(h.CurrentRoom(), 18);
        const std::vector<CInstance*> all = h.InstancesOf("oDeathSequence");
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? -1 : all[0]->id;
    }
    double Sprite(int32_t id) { return Num(Get(id, bv::sprite_index)); }
    static double Index(const rt::Asset& a) { return Num(rt::Val(a)); }
    int32_t control = -1;
};

TEST_F(DeathSequence, ThePlayerFallsGlidesDiesAndTheGameOverRoomFollows) {
    const int32_t player = Player(200, 300);
    Put(player, iv::mirror, -1);
    const int32_t death = Die();
    EXPECT_FALSE(Alive(player)) << "the persistent objects are removed";
    EXPECT_EQ(Sprite(death), Index(spr::sDeathL));
    EXPECT_EQ(Num(Get(death, iv::facing)), -1);
    ASSERT_EQ(h.Step(20), 20);
    EXPECT_EQ(X(death), 200) << "the frame fades for 20 steps";
    ASSERT_EQ(h.Step(30), 30);
    EXPECT_NEAR(X(death), 160 + 40 * std::pow(0.9, 30), 1e-4);
    EXPECT_NEAR(Y(death), 128 + 172 * std::pow(0.9, 30), 1e-4);
    EXPECT_EQ(Num(Get(death, iv::state)), 0);
    EXPECT_EQ(CallsOf("oControl Other 14").size(), 0u);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(death, iv::state)), 1) << "step 51";
    EXPECT_EQ(Sprite(death), Index(spr::sPlayerDeath));
    EXPECT_DOUBLE_EQ(Num(Get(death, bv::image_index)), 0.3f);
    EXPECT_EQ(CallsOf("oControl Other 14").size(), 1u) << "the captured frame is released";
    ASSERT_EQ(h.Step(39), 39);
    EXPECT_EQ(Num(Get(death, iv::state)), 1) << "step 90";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(death, iv::state)), 2) << "step 91";
    EXPECT_NEAR(Num(Get(death, bv::image_index)), 12, 1e-4);
    EXPECT_EQ(Num(Get(death, bv::alarm, 0)), 120);
    ASSERT_EQ(h.Step(101), 101);
    EXPECT_LT(Num(Get(death, iv::whitefade)), 1) << "step 192";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Num(Get(death, iv::whitefade)), 1.001, 1e-9) << "fully white from step 193";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Num(Get(death, iv::whitefade)), 1.001, 1e-9);
    ASSERT_EQ(h.Step(16), 16);
    EXPECT_EQ(h.CurrentRoom(), 18) << "step 210";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), 17) << "step 211";
    EXPECT_EQ(Num(Global(gv::targetroom)), h.RoomIndex("gameoverroom"));
    EXPECT_EQ(Num(Global(gv::transitiontype)), 0);
}

TEST_F(DeathSequence, TheAlternativeModeKeepsTheFallingSpriteAndDiesWithItsOwnAnimation) {
    Put(control, iv::mod_quorel, 1);
    Put(Player(100, 100), iv::mirror, 1);
    const int32_t death = Die();
    EXPECT_EQ(Sprite(death), Index(spr::sDeathR)) << "a player facing right";
    ASSERT_EQ(h.Step(50), 50);
    EXPECT_EQ(Sprite(death), Index(spr::sDeathR));
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Sprite(death), Index(spr::sPlayerDeath_quorel)) << "step 51";
}

TEST_F(DeathSequence, WithoutAPlayerTheSpriteStaysInTheMiddle) {
    for (const double quorel : {0, 1}) {
        Put(control, iv::mod_quorel, quorel);
        const int32_t death = Die();
        EXPECT_EQ(Sprite(death), Index(quorel ? spr::sPlayerDeath_quorel : spr::sPlayerDeath));
        ASSERT_EQ(h.Step(49), 49);
        EXPECT_EQ(X(death), 160);
        EXPECT_EQ(Y(death), 128);
        EXPECT_EQ(Num(Get(death, bv::image_speed)), 0.5);
    }
}

TEST_F(DeathSequence, TheCapturedFrameFadesUnderTwoTremblingRedCopies) {
    gametest::DrawRecorder draws({"surface_exists", "draw_surface_ext"});
    draws.Answer("surface_exists", 1);
    Put(control, iv::screen_surface, 7);
    Die();
    draws.Clear();
    ASSERT_EQ(h.Step(1), 1);
    // The controller's Post-Draw puts the game image on the screen too; the
    // sequence's copies are those of the captured frame.
    std::vector<gametest::DrawCall> copies;
    for (const gametest::DrawCall& call : draws.Calls("draw_surface_ext"))
        if (call.args.front() == "7") copies.push_back(call);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].args, (std::vector<std::string>{"7", "0", "0", "1", "1", "0", "16777215", "0.95"}));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(copies[i].args[7], "0.475");
        EXPECT_EQ(copies[i].args[6], "255") << "tinted red";
        for (int axis = 1; axis <= 2; ++axis) {
            const double offset = std::stod(copies[i].args[axis]);
            EXPECT_GE(offset, -1);
            EXPECT_LT(offset, 1);
        }
    }
}

}  // namespace
