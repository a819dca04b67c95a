// Save stations: the hand-over to the player's save state, the segments
// that open the station and that save, the one save a visit, and the
// broken stations of the insanity mode.
#include <gtest/gtest.h>

#include "game/world/doors/DoorsGame.h"

void qvl_Object_oSaveStation_Other_4(CInstance* self, CInstance* other);

namespace {

using namespace doorstest;

class SaveStations : public DoorsGame {
protected:
    void SetUp() override {
        DoorsGame::SetUp();
        control = Controller();
        Put(control, iv::kUp, 0);
        Put(control, iv::mod_insanitymode, 0);
    }
    int32_t Station(const char* object = "oSaveStation") { return Place(object, 200, 300); }
    // The player standing at x on the station's floor for `steps` steps.
    int32_t Standing(double x, double steps) {
        const int32_t id = Player(x, 300);
        Put(id, iv::state, 10);
        Put(id, iv::statetime, steps);
        return id;
    }
    double State(int32_t id) { return Num(Get(id, iv::state)); }
    int32_t control = -1;
};

TEST_F(SaveStations, AStandingPlayerOnTheCentreIsHandedOverAfterTenStepsOnceAVisit) {
    const int32_t station = Station();
    const int32_t player = Standing(216, 9);
    SetGlobal(gv::start_room, -1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 10) << "nine steps standing";
    Put(player, iv::statetime, 10);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 34);
    EXPECT_EQ(Num(Get(player, iv::statetime)), 0);
    EXPECT_EQ(Num(Get(player, iv::canrun)), 0);
    EXPECT_EQ(Num(Get(player, bv::sprite_index)), Num(rt::Val(spr::sFrontR)));
    EXPECT_EQ(Num(Global(gv::savexpos)), 216);
    EXPECT_EQ(Num(Global(gv::save_x)), 216);
    EXPECT_EQ(Num(Global(gv::save_y)), 300);
    EXPECT_EQ(Num(Global(gv::start_room)), h.CurrentRoom());
    EXPECT_EQ(Num(Get(station, iv::saveenabled)), 0);

    Put(player, iv::state, 10);
    Put(player, iv::statetime, 50);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 10) << "never again this visit";
}

TEST_F(SaveStations, UpHeldSavesAtOnceStandingOrDuckingAndNoOtherStateSaves) {
    const std::pair<double, bool> states[] = {{10, true}, {12, true}, {11, false}, {15, false}, {16, false}};
    Put(control, iv::kUp, 1);
    for (const auto& [state, saves] : states) {
        const int32_t station = Station();
        const int32_t player = Standing(216, 0);
        Put(player, iv::state, state);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(State(player) == 34, saves) << "state " << state;
        bi::instance_destroy(Ctx(station));
        bi::instance_destroy(Ctx(player));
    }
}

TEST_F(SaveStations, TheOuterEightPixelsOpenTheStationButDoNotSave) {
    const int32_t station = Station();
    const int32_t player = Standing(204, 20);
    ASSERT_EQ(h.Step(6), 6);
    EXPECT_EQ(Num(Get(station, iv::enabled)), 1);
    EXPECT_EQ(Num(Get(station, iv::cansave)), 0);
    EXPECT_EQ(Num(Get(station, bv::image_index)), 6) << "one frame a step to the last";
    EXPECT_EQ(State(player), 10);
    Put(player, bv::x, 100);
    ASSERT_EQ(h.Step(10), 10);
    EXPECT_NEAR(Num(Get(station, bv::image_index)), 4, 1e-5) << "0.2 frames a step";
    ASSERT_EQ(h.Step(30), 30);
    const double closed = Num(Get(station, bv::image_index));
    EXPECT_LE(closed, 0.2);
    EXPECT_GE(closed, 0);
    ASSERT_EQ(h.Step(5), 5);
    EXPECT_EQ(Num(Get(station, bv::image_index)), closed) << "closing stops at or below 0.2: frame 0";
}

TEST_F(SaveStations, AnIdlePlayerDisablesTheStationForTheVisit) {
    const int32_t station = Station();
    const int32_t player = Player(216, 300);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(station, iv::saveenabled)), 0);
    Put(player, iv::state, 10);
    Put(player, iv::statetime, 10);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 10);
}

TEST_F(SaveStations, InTheInsanityModeEveryStationIsBrokenAndNeverSaves) {
    Put(control, iv::mod_insanitymode, 1);
    const std::pair<const char*, const rt::Asset*> kinds[] = {{"oSaveStation", &spr::sSaveBroken},
                                                              {"oSaveStation2", &spr::sSaveStation2Broken}};
    for (const auto& [object, broken] : kinds) {
        const int32_t station = Station(object);
        const int32_t player = Standing(216, 20);
        EXPECT_EQ(Num(Get(station, bv::sprite_index)), Num(rt::Val(*broken))) << object;
        ASSERT_EQ(h.Step(3), 3);
        EXPECT_EQ(State(player), 10) << object;
        EXPECT_EQ(Num(Get(station, iv::saveenabled)), 1);
        EXPECT_EQ(Num(Get(station, bv::image_index)), 0) << "one frame, nothing to open";
        bi::instance_destroy(Ctx(station));
        bi::instance_destroy(Ctx(player));
    }
}

TEST_F(SaveStations, APlayerOnTheStationAtRoomStartFindsItOpenAndTheFrameIsCaptured) {
    const int32_t station = Station("oSaveStation2");
    EXPECT_EQ(Num(Get(station, bv::sprite_index)), Num(rt::Val(spr::sSaveStation2)));
    Player(216, 300);
    qvl_Object_oSaveStation_Other_4(h.Instance(station), h.Instance(station));
    EXPECT_EQ(Num(Get(station, bv::image_index)), 4);
    EXPECT_EQ(CallsOf("oControl Other 13").size(), 1u);
}

}  // namespace
