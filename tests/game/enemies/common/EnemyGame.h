// The game booted in an empty room for the enemy framework: a bare enemy
// parent instance stands for a species (its events are the parent's alone),
// weapons and the player are placed by the test, and the sound and damage
// scripts are recorded instead of run.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/world/terrain/TerrainGame.h"
#include "game/player/weapons/projectiles/Shots.h"

namespace enemytest {

using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Num;
using controllertest::Record;
using controllertest::Str;

class EnemyGame : public terraintest::TerrainGame {
protected:
    // The player's body: its own events do nothing here, so a scenario puts
    // it where and how it needs it.
    void PrepareGame() override { controllertest::PlayerAsBody(h); }
    void SetUp() override {
        TerrainGame::SetUp();
        fakes.emplace_back(scr::sfx_play, Record<scr::sfx_play>);
        fakes.emplace_back(scr::sfx_stop, Record<scr::sfx_stop>);
        fakes.emplace_back(scr::PlaySoundMono, Record<scr::PlaySoundMono>);
        fakes.emplace_back(scr::damage_player, Record<scr::damage_player>);
        // The controller's Create starts a new game's globals, so the
        // scenario's globals are set after it.
        control = h.InstancesOf("oControl").empty() ? h.Create("oControl", 0, 0) : h.InstancesOf("oControl")[0]->id;
        controllertest::GiveStartedState(h.Instance(control));
        SetGlobal(gv::difficulty, 1);
        SetGlobal(gv::kills, 0);
        SetGlobal(gv::waterlevel, 0);
        SetGlobal(gv::wateroffset, 0);
        SetGlobal(gv::screwattack, 0);
        SetGlobal(gv::currentsuit, 0);
        for (rt::GVar beam : {gv::wbeam, gv::sbeam, gv::pbeam, gv::ibeam}) SetGlobal(beam, 0);
        // The drop routine's view of the player: energy full, nothing else
        // carried, so a death drops nothing.
        const struct {
            rt::GVar v;
            double value;
        } resources[] = {{gv::playerhealth, 99}, {gv::maxhealth, 99}, {gv::missiles, 0},  {gv::maxmissiles, 0},
                         {gv::smissiles, 0},     {gv::maxsmissiles, 0}, {gv::pbombs, 0}, {gv::maxpbombs, 0}};
        for (const auto& r : resources) SetGlobal(r.v, r.value);
        SetGlobal(gv::item, 0, 1);
        for (rt::IVar mode : {iv::mod_quorel, iv::mod_insanitymode, iv::mod_randomgamebool}) Put(control, mode, 0);
    }
    void TearDown() override {
        fakes.clear();
        TerrainGame::TearDown();
    }

    // A bare enemy with a 16x18 box round (x - 8, y - 5) and a species'
    // usual values.
    int32_t Enemy(double x, double y, double health = 10) {
        const int32_t id = Place("oEnemy", x, y, &spr::sBramwick);
        Put(id, iv::myhealth, health);
        Put(id, iv::damage, 4);
        Put(id, iv::hitsound, snd::sndRobotExpl);
        Put(id, iv::deathsound, snd::sndEDeath1);
        Put(id, iv::state, 1);
        return id;
    }
    // A weapon or hit box of the object at (x, y) with the same box.
    int32_t Hitter(const char* object, double x, double y, double damage) {
        const int32_t id = Place(object, x, y, &spr::sBramwick);
        projectilestest::AsFired(h, id);
        Put(id, iv::damage, damage);
        // The player's hit boxes end in the alarm pass after the one that
        // saw them made: one made between two frames gets one more alarm
        // step, so it meets the next collision pass as the look's do.
        if (std::string(object) == "oScrewAttack" || std::string(object) == "oSpeedBoost")
            Ctx(id)[bv::alarm][0] = 2;
        return id;
    }
    // A beam shot that may hurt now.
    int32_t Beam(double x, double y, double damage, double pbeam, double ibeam) {
        const int32_t id = Hitter("oBeam", x, y, damage);
        Put(id, iv::dohit, 1);
        Put(id, iv::pbeam, pbeam);
        Put(id, iv::ibeam, ibeam);
        return id;
    }
    // The player, standing, with the state constants its Create would set.
    int32_t Player(double x, double y) {
        const int32_t id = Place("oCharacter", x, y, &spr::sBramwick);
        const struct {
            rt::IVar v;
            double value;
        } fields[] = {{iv::JUMPING, 15}, {iv::SJSTART, 29}, {iv::SUPERJUMP, 30}, {iv::SJEND, 31}, {iv::state, 0},
                      {iv::vjump, 1},    {iv::inwater, 0},  {iv::speedboost, 0}, {iv::dash, 0},  {iv::chargebeam, 0},
                      {iv::nofire, 0},   {iv::damage, 0},   {iv::ibeam, 0},      {iv::xVel, 0},  {iv::yVel, 0}};
        for (const auto& f : fields) Put(id, f.v, f.value);
        return id;
    }
    bool Alive(int32_t id) { return h.Instance(id) != nullptr && !h.Instance(id)->marked; }
    size_t Count(const char* object) {
        size_t n = 0;
        for (CInstance* i : h.InstancesOf(object))
            if (!i->marked) ++n;
        return n;
    }
    // The recorded calls as "script(args)" texts.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const FakeCall& call : FakeCalls()) {
            std::string text = call.script + "(";
            for (size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
            out.push_back(text + ")");
        }
        return out;
    }
    static std::string Sound(const rt::Asset& sound) { return std::to_string(sound.id); }

    std::deque<rt::ScriptFake> fakes;
    int32_t control = -4;
};

}  // namespace enemytest
