// The player object's own duties: the map cell, the transition room, the
// bomb's throw of the ball, the end of an animation and the activation pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/look/LookGame.h"
#include "game/support/DrawRecorder.h"

void qvl_Object_oCharacter_Collision_435(CInstance* self, CInstance* other);
void qvl_Object_oCharacter_Other_7(CInstance* self, CInstance* other);

namespace {

using namespace looktest;
using namespace playertest;

class PlayerObject : public LookGame {
protected:
    double Seen(int x, int y) { return Num(Ctx(-1)[gv::dmap](x, y)); }
    // The user events 2 raised, which tell of a new map cell (the controller
    // raises its own user event 4 every step of play).
    static std::vector<gametest::DrawCall> CellEvents(gametest::DrawRecorder& events) {
        std::vector<gametest::DrawCall> found;
        for (const gametest::DrawCall& call : events.Calls("event_user"))
            if (call.args == std::vector<std::string>{"2"}) found.push_back(call);
        return found;
    }
};

TEST_F(PlayerObject, CrossingAScreenEdgeMovesTheMapCellAndMarksItSeen) {
    const int32_t p = Player(316, 160);
    Floor(300, 160, 4);
    SetGlobal(gv::mapposx, 0);
    SetGlobal(gv::mapposy, 0);
    Step();
    EXPECT_EQ(Num(Global(gv::mapposx)), 0);
    EXPECT_EQ(Seen(0, 0), 1);
    EXPECT_EQ(Seen(1, 0), 0);
    Put(p, bv::x, 324);
    {
        gametest::DrawRecorder events({"event_user"});
        Step();
        const std::vector<gametest::DrawCall> calls = CellEvents(events);
        ASSERT_EQ(calls.size(), 1u) << "one controller event in the step that crosses";
        EXPECT_EQ(calls[0].self, control);
    }
    EXPECT_EQ(V(p, iv::prevmapposx), 0);
    EXPECT_EQ(Num(Global(gv::mapposx)), 1);
    EXPECT_EQ(Num(Global(gv::myposx)), 1);
    EXPECT_EQ(Seen(1, 0), 1);
    Ctx(-1)[gv::dmap](1, 0) = 2;
    gametest::DrawRecorder events({"event_user"});
    Step();
    EXPECT_TRUE(CellEvents(events).empty()) << "an unchanged cell tells nobody";
    EXPECT_EQ(Seen(1, 0), 2) << "a marked cell keeps its mark";
}

// A player left of the room in a room at map offset 0 lies off the map: no
// cell is marked, and the game goes on.
TEST_F(PlayerObject, APlayerOffTheMapMarksNothing) {
    const int32_t p = Player(-4, 160);
    Floor(-40, 160, 4);
    Step();
    EXPECT_EQ(Num(Global(gv::mapposx)), -1);
    EXPECT_TRUE(h.Running());
    EXPECT_EQ(V(p, iv::prevmapposx), 3) << "the creation's cell";
}

// Walking tests the whole line under the feet: a block under the toes
// crumbles too.
TEST_F(PlayerObject, AStepBlockUnderTheToesStartsCrumbling) {
    const int32_t p = Player(100, 160);
    const int32_t block = Place("oBlockStep", 105, 160);
    Put(p, iv::dash, 0);
    gametest::DrawRecorder events({"event_user"});
    Step();
    bool crumbled = false;
    for (const auto& call : events.Calls("event_user"))
        crumbled = crumbled || (call.self == block && call.args == std::vector<std::string>{"0"});
    EXPECT_TRUE(crumbled);
}

TEST_F(PlayerObject, TheTransitionRoomFreezesThePlayerWithoutItsStep) {
    const int32_t p = Player();
    rt::ScriptFake step(scr::characterStepEvent, Record<scr::characterStepEvent>);
    bi::room_goto(Ctx(p), rm::rm_transition);
    Step();
    ASSERT_EQ(h.CurrentRoom(), rm::rm_transition.id);
    FakeCalls().clear();
    Put(p, bv::image_speed, 0.5);
    Step();
    EXPECT_TRUE(CallsOf("characterStepEvent").empty());
    EXPECT_EQ(V(p, bv::image_speed), 0);
}

TEST_F(PlayerObject, ABlastUnderTheBallThrowsItUpAndAway) {
    const int32_t p = Player(100, 160);
    Put(p, iv::state, Get(p, iv::BALL));
    Put(p, iv::sball, 1);
    const int32_t blast = Place("oBombExpl", 104, 160);
    Put(blast, bv::image_index, 1);
    qvl_Object_oCharacter_Collision_435(h.Instance(p), h.Instance(blast));
    EXPECT_EQ(V(p, iv::yVel), -5);
    EXPECT_TRUE(StateIs(p, iv::AIRBALL));
    EXPECT_EQ(V(p, iv::sball), 0);
    EXPECT_EQ(V(p, iv::fixedy), 20);
    EXPECT_TRUE(V(p, iv::facing) == V(p, iv::LEFT));
    EXPECT_EQ(V(p, iv::fixedx), 12);
}

TEST_F(PlayerObject, ABlastThatIsNotInItsFirstFrameThrowsNothing) {
    const int32_t p = Player(100, 160);
    Put(p, iv::state, Get(p, iv::BALL));
    Put(p, iv::yVel, 0);
    const int32_t blast = Place("oBombExpl", 100, 160);
    Put(blast, bv::image_index, 2);
    qvl_Object_oCharacter_Collision_435(h.Instance(p), h.Instance(blast));
    EXPECT_EQ(V(p, iv::yVel), 0);
    EXPECT_TRUE(StateIs(p, iv::BALL));
}

TEST_F(PlayerObject, TheEndOfTheHurtAnimationRollsABallBackIntoTheAir) {
    const int32_t p = Player();
    Put(p, iv::state, Get(p, iv::HURT));
    Put(p, iv::sjball, 1);
    Put(p, iv::turning, 1);
    Put(p, iv::aimlock, 0);
    Put(p, iv::canturn, 0);
    qvl_Object_oCharacter_Other_7(h.Instance(p), h.Instance(p));
    EXPECT_TRUE(StateIs(p, iv::AIRBALL));
    EXPECT_EQ(V(p, iv::statetime), 20);
    EXPECT_EQ(V(p, iv::savedone), 20);
    EXPECT_EQ(V(p, iv::sjball), 0);
    EXPECT_EQ(V(p, iv::canturn), 1);
    EXPECT_EQ(V(p, iv::turning), 0);
}

TEST_F(PlayerObject, TheActivationPassRunsInTheSecondStepOfARoomAndEveryTwelfth) {
    const int32_t p = Player();
    SetGlobal(gv::event, 304, 0);
    Control(iv::mod_earlybaby, 0);
    rt::ScriptFake bramwicks(scr::spawn_random_bramwick, Record<scr::spawn_random_bramwick>);
    SetGlobal(gv::targetx, 100);
    SetGlobal(gv::offsetx, 4);
    SetGlobal(gv::targety, 150);
    SetGlobal(gv::offsety, 10);
    bi::room_goto(Ctx(p), h.CurrentRoom());
    std::vector<int> passes;
    // The room change happens in the first step; the room's own steps follow.
    for (int step = 0; step <= 26; ++step) {
        Step();
        if (step == 0) {
            ASSERT_EQ(CallsOf("spawn_random_bramwick").size(), 1u);
            EXPECT_EQ(CallsOf("spawn_random_bramwick")[0].args, (std::vector<std::string>{"1", "1", "18"}));
        }
        if (V(p, iv::activation_code) == 0 && step > 1 && Num(Get(p, bv::alarm, 11)) == 11) passes.push_back(step);
    }
    EXPECT_EQ(passes, (std::vector<int>{2, 14, 26}));
}

}  // namespace
