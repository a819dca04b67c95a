// The game booted in an empty room for the bombs: the player is a body the
// charge bomb follows, the controller holds the controls the burst reads,
// bombs are laid as the firing control lays them, and the sound scripts
// are recorded instead of played.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/world/terrain/TerrainGame.h"

namespace bombstest {

using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Num;
using controllertest::Record;

class BombsGame : public terraintest::TerrainGame {
protected:
    void PrepareGame() override { controllertest::PlayerAsBody(h); }
    void SetUp() override {
        TerrainGame::SetUp();
        fakes.emplace_back(scr::sfx_play, Record<scr::sfx_play>);
        fakes.emplace_back(scr::sfx_stop, Record<scr::sfx_stop>);
        fakes.emplace_back(scr::PlaySoundMono, Record<scr::PlaySoundMono>);
        control = h.InstancesOf("oControl").empty() ? h.Create("oControl", 0, 0) : h.InstancesOf("oControl")[0]->id;
        controllertest::GiveStartedState(h.Instance(control));
        for (rt::IVar key : {iv::kFire, iv::kDown, iv::kLeft, iv::kRight}) Put(control, key, 0);
        SetGlobal(gv::waterlevel, 0);
        SetGlobal(gv::wateroffset, 0);
        // The story flags some blocks read at their creation.
        SetGlobal(gv::event, 0, 0);
    }
    void TearDown() override {
        fakes.clear();
        TerrainGame::TearDown();
    }

    // The rolled-up player at (x, y) on the ground.
    int32_t Ball(double x, double y) {
        const int32_t id = Place("oCharacter", x, y);
        Put(id, iv::state, 23);
        Put(id, iv::unmorphing, 0);
        Put(id, iv::collision_bottom, 1);
        return id;
    }
    // What the firing control lays: the object at the player's place, 5 up.
    int32_t Lay(const char* object, int32_t player) { return Place(object, X(player), Y(player) - 5); }

    // Not destroyed: an instance destroyed outside the game's passes stays
    // in the room until the next pass ends.
    bool Alive(int32_t id) { return rt::set(bi::instance_exists(Ctx(-1), id)); }
    size_t Count(const char* object) const { return h.InstancesOf(object).size(); }
    std::vector<int32_t> Ids(const char* object) const {
        std::vector<int32_t> ids;
        for (CInstance* instance : h.InstancesOf(object)) ids.push_back(instance->id);
        return ids;
    }
    // The recorded calls of one sound script, each with its one argument.
    std::vector<std::string> Sounds(const char* script) const {
        std::vector<std::string> sounds;
        for (const FakeCall& call : FakeCalls())
            if (call.script == script) sounds.push_back(call.args.empty() ? "" : call.args[0]);
        return sounds;
    }
    static std::string Index(const rt::Asset& asset) { return std::to_string(int(Num(rt::Val(asset)))); }
    void Steps(int n) { ASSERT_EQ(h.Step(n), n) << h.GameConsole(); }

    std::deque<rt::ScriptFake> fakes;
    int32_t control = -1;
};

}  // namespace bombstest
