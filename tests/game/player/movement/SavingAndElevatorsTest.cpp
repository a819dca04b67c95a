// Saving at a station and at the ship, the closing departure, and the rides.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/player/movement/StatesGame.h"

namespace {

using namespace playertest;

// The recorded calls among these names, in order.
std::vector<std::string> Only(const std::vector<std::string>& order, std::initializer_list<const char*> names) {
    std::vector<std::string> kept;
    for (const std::string& name : order)
        if (std::find(names.begin(), names.end(), name) != names.end()) kept.push_back(name);
    return kept;
}

TEST_F(StatesGame, AStationWalksOntoItsCentreSavesAndWaits) {
    SetGlobal(gv::saveslot, 2);
    SetGlobal(gv::gametime, 500);
    Floor(52, 160, 8);
    const int32_t p = PlayerIn(iv::SAVING, 100, 160);
    SetGlobal(gv::savexpos, 130);
    Put(p, iv::charge, 100);
    for (int step = 1; step <= 30; ++step) {
        EXPECT_TRUE(StateIs(p, iv::SAVING)) << step;
        Step();
        EXPECT_EQ(V(p, bv::x), 100 + step);
    }
    EXPECT_TRUE(StateIs(p, iv::SAVINGFX)) << "in the arrival step";
    EXPECT_EQ(V(p, iv::facing), 0);
    EXPECT_EQ(V(p, iv::charge), 0);
    EXPECT_TRUE(CallsOf("save_game").empty());
    Step();
    EXPECT_EQ(Only(Order(), {"sfx_play", "get_text", "popup_text", "save_game", "refill_heath_ammo"}),
              (std::vector<std::string>{"sfx_play", "get_text", "popup_text", "save_game", "refill_heath_ammo"}));
    EXPECT_EQ(Played("sfx_play", snd::sndSave), 1u);
    EXPECT_EQ(h.InstancesOf("oSaveFX").size(), 1u);
    EXPECT_EQ(h.InstancesOf("oSaveSparks").size(), 1u);
    EXPECT_EQ(CallsOf("popup_text")[0].args, std::vector<std::string>{"GameSaved"});
    EXPECT_EQ(CallsOf("save_game")[0].args, std::vector<std::string>{"save3"});
    const int made = StepUntil([&] { return StateIs(p, iv::IDLE); }, 300);
    EXPECT_EQ(made, 229) << "IDLE at statetime 230";
    EXPECT_EQ(CallsOf("save_game").size(), 1u);
    EXPECT_EQ(Num(Global(gv::gametime)), 500);
}

// A whole-pixel walk steps across a fractional target for ever.
TEST_F(StatesGame, AStationEndsTheWalkOnItsCentreFromAnyStart) {
    const struct {
        double x;
        int steps;
    } cases[] = {{100, 30}, {100.5, 29}, {128, 11}, {160.25, 30}};
    for (const auto& k : cases) {
        const int32_t p = PlayerIn(iv::SAVING, k.x, 160);
        SetGlobal(gv::savexpos, 130);
        EXPECT_EQ(StepUntil([&] { return StateIs(p, iv::SAVINGFX); }, 60), k.steps) << k.x;
        EXPECT_EQ(V(p, bv::x), 130);
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheShipSavesAndLiftsTheCharacterBackOntoItsDeck) {
    for (const double y : {1040.0, 1040.5}) {
        FakeCalls().clear();
        const int32_t p = PlayerIn(iv::SAVINGSHIP, 200, y);
        SetGlobal(gv::savexpos, 200);
        SetGlobal(gv::saveslot, 0);
        SetGlobal(gv::event, 304, 0);
        StepUntil([&] { return V(p, iv::statetime) == 6; }, 10);
        EXPECT_EQ(V(p, iv::facing), 0);
        EXPECT_EQ(V(p, bv::sprite_index), Index(spr::sFront));
        StepUntil([&] { return StateIs(p, iv::SAVINGSHIPFX); }, 100);
        EXPECT_EQ(V(p, bv::y), y + 48);
        Step();
        Step();
        EXPECT_EQ(Only(Order(), {"sfx_play", "save_game", "refill_heath_ammo", "get_text", "popup_text"}),
                  (std::vector<std::string>{"sfx_play", "save_game", "refill_heath_ammo", "get_text", "popup_text"}));
        EXPECT_EQ(CallsOf("save_game")[0].args, std::vector<std::string>{"save1"});
        EXPECT_GE(StepUntil([&] { return StateIs(p, iv::IDLE); }, 200), 0) << y;
        EXPECT_EQ(V(p, bv::y), 1088);
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, AfterTheHatchingTheShipDepartsAndTheCreditsFollow) {
    const int32_t control = Controller(1);
    Put(control, iv::displaygui, 1);
    const int32_t p = PlayerIn(iv::SAVINGSHIP, 200, 1040);
    SetGlobal(gv::savexpos, 200);
    SetGlobal(gv::event, 304, 1);
    for (const char* object : {"oSaveShip", "oHatchling", "oShip1"}) Place(object, 100, 100);
    StepUntil([&] { return V(p, iv::statetime) == 121; }, 200);
    for (const char* object : {"oSaveShip", "oHatchling", "oShip1"}) EXPECT_TRUE(h.InstancesOf(object).empty());
    EXPECT_EQ(h.InstancesOf("oShipOutro").size(), 1u);
    EXPECT_EQ(Num(Get(-1, bv::view_object, 0)), Index(obj::oShipOutro));
    EXPECT_EQ(V(p, bv::visible), 0);
    EXPECT_EQ(V(control, iv::displaygui), 0);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    EXPECT_TRUE(CallsOf("save_game").empty());
    StepUntil([&] { return V(p, iv::statetime) == 421; }, 400);
    EXPECT_EQ(h.InstancesOf("oFinalFadeout").size(), 1u);
    EXPECT_EQ(Played("mus_fadeout", snd::musHatchling), 1u);
    StepUntil([&] { return V(p, iv::statetime) == 760; }, 400);
    FakeCalls().clear();
    Step();
    EXPECT_EQ(Only(Order(), {"remove_persistent_objects", "sfx_stop_all", "mus_stop_all", "mus_play_once"}),
              (std::vector<std::string>{"remove_persistent_objects", "sfx_stop_all", "mus_stop_all", "mus_play_once"}));
    EXPECT_EQ(Played("mus_play_once", snd::musCredits), 1u);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
    EXPECT_EQ(Num(Global(gv::gotolog)), -1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rm_credits"));
}

TEST_F(StatesGame, ARideGathersSpeedAndPutsTheCharacterDownOnItsTarget) {
    const int32_t p = PlayerIn(iv::WDELEVATOR, 96, 300);
    Place("oWDElevator", 80, 300);
    SetGlobal(gv::savexpos, 100);
    Put(p, iv::elevator_target_room, h.CurrentRoom());
    Put(p, iv::elevator_target_x, 100);
    Put(p, iv::elevator_target_y, 40);
    StepUntil([&] { return V(p, iv::statetime) == 20; }, 30);
    EXPECT_EQ(V(p, bv::x), 100);
    EXPECT_EQ(V(p, iv::facing), 0);
    Put(p, iv::yVel, -1);
    const size_t hidden = CallsOf("elevator hidden").size();
    Step();
    EXPECT_EQ(h.InstancesOf("oWDElevatorFX").size(), 1u);
    EXPECT_EQ(CallsOf("elevator hidden").size(), hidden + 1);
    for (int ride = 1; ride <= 25; ++ride) Step();
    EXPECT_NEAR(V(p, iv::yVel), -6, 1e-9) << "from 1 by 0.2 a step";
    // The moving platform does not survive a room change; it is made again.
    bi::instance_destroy(Ctx(int32_t(V(p, iv::ele_fx))));
    Step();
    const int32_t fx = int32_t(V(p, iv::ele_fx));
    EXPECT_EQ(h.InstancesOf("oWDElevatorFX").size(), 1u);
    EXPECT_EQ(V(fx, bv::x), V(p, bv::x));
    EXPECT_GE(StepUntil([&] { return StateIs(p, iv::IDLE); }, 300), 0);
    EXPECT_EQ(V(p, bv::x), 100);
    EXPECT_EQ(V(p, bv::y), 40);
    EXPECT_EQ(V(p, iv::yVel), 0);
    EXPECT_EQ(Played("sfx_stop", snd::sndElevatorLoop), 1u);
    EXPECT_TRUE(h.InstancesOf("oWDElevatorFX").empty());
    EXPECT_EQ(CallsOf("elevator shown").size(), 1u);
}

// The velocity step bounds a fall at yVelLimit, so a ride down stops there.
TEST_F(StatesGame, ARideDownFarFromItsTargetKeepsTheFallLimit) {
    const int32_t p = PlayerIn(iv::WDELEVATOR, 100, 100);
    SetGlobal(gv::savexpos, 100);
    Put(p, iv::elevator_target_room, -1);
    StepUntil([&] { return V(p, iv::statetime) == 20; }, 30);
    Put(p, iv::yVel, 1);
    for (int ride = 0; ride <= 25; ++ride) Step();
    EXPECT_NEAR(V(p, iv::yVel), 5.7, 1e-9);
}

}  // namespace
