// The game booted in an empty room for the beam projectiles, the missiles
// and their effects: a controller, a player body whose velocity the test
// sets, shots made as the firing scripts make them, the sounds recorded,
// and the other weapons' scripts and bombs' events faked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/controller/ControllerGame.h"

namespace projectilestest {

using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Num;

// Every bomb whose user event 0 ran, in order.
std::vector<int32_t>& BombsSetOff();

struct BeamShot {
    double maindir = 0;
    int beamid = 0;
    bool charged = false;
    bool ice = false, wave = false, plasma = false, kirvex = false;
    double speed = 0;
    int wbeamdir = 1;
};

class ProjectilesGame : public controllertest::ControllerGame {
protected:
    void PrepareGame() override;
    void SetUp() override;
    void TearDown() override;

    int32_t Make(const char* object, double x, double y, const rt::Asset* sprite = nullptr);
    // A projectile with the variables the beam-shot script gives it (the
    // glow of a beam without the colour upgrades, damage 4).
    int32_t Beam(double x, double y, const BeamShot& shot);
    // The player body at (x, y) moving at (xVel, yVel), aiming from its
    // position, standing and facing right.
    int32_t Player(double x, double y, double xVel = 0, double yVel = 0);
    // Live and not destroyed: a destroyed instance stays readable until the
    // runner removes it.
    bool Alive(int32_t id) const;
    double X(int32_t id) { return Num(Get(id, bv::x)); }
    double Y(int32_t id) { return Num(Get(id, bv::y)); }
    double Dir(int32_t id) { return Num(Get(id, bv::direction)); }
    double Var(int32_t id, rt::IVar v) { return Num(Get(id, v)); }
    size_t Count(const char* object) const { return h.InstancesOf(object).size(); }
    // The newest live instance of the object, -4 when there is none.
    int32_t Newest(const char* object) const;
    void Step(int frames = 1) { ASSERT_EQ(h.Step(frames), frames) << h.GameConsole(); }
    // The faked scripts' calls of one script, their arguments as texts.
    std::vector<std::vector<std::string>> CallsOf(const char* script) const;
    static std::string Text(const rt::Asset& asset);
    // A number as the draw recorder writes it.
    static std::string Fmt(double v);
    static double Index(const rt::Asset& asset) { return Num(rt::Val(asset)); }

    int32_t control = -4;

private:
    std::optional<rt::ScriptFake> m_play, m_stop, m_mono, m_vibrate, m_offset;
};

}  // namespace projectilestest
