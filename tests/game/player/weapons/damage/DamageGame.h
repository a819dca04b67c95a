// The player game for the damage scripts and the suit-change effects: the
// controller with its damage multiplier, the pad vibration and the item
// message recorded, attackers that are plain solids away from the player.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/player/movement/StatesGame.h"

namespace damagetest {

using playertest::FakeCalls;
using playertest::Num;

class DamageGame : public playertest::StatesGame {
protected:
    void SetUp() override {
        StatesGame::SetUp();
        vibrate.emplace(scr::ctrl_vibrate, controllertest::Record<scr::ctrl_vibrate>);
        itemMessage.emplace(scr::display_itemmsg, controllertest::Record<scr::display_itemmsg>);
        control = Controller(1);
        Put(control, iv::mod_quorel, 0);
        SetGlobal(gv::item, 5, 0);
        SetGlobal(gv::item, 9, 0);
    }

    // A player standing on a floor, open to a hit: not hurt, not
    // invincible, full of energy.
    int32_t Target(double x = 100, double y = 160) {
        const int32_t p = StandingPlayer(x, y);
        // The wait for control after the player's creation is long over.
        Ctx(p)[bv::alarm][3] = -1;
        Open(p);
        return p;
    }
    void Open(int32_t p) {
        Put(p, iv::state, Get(p, iv::STANDING));
        Put(p, iv::statetime, 10);
        Put(p, iv::invincible, 0);
        Put(p, iv::canbehit, 1);
        Put(p, iv::walljumping, 0);
        Put(p, iv::sjball, 0);
        Put(p, iv::inwater, 0);
        // What a step standing would have left for the states that set no
        // friction of their own.
        Put(p, iv::xFric, 0);
        SetGlobal(gv::playerhealth, 99);
        FakeCalls().clear();
    }
    // Something that hits, at (x, y); it never touches the player.
    int32_t Attacker(double x, double y) { return Place("oSolid1", x, y); }
    // A damage script run by the attacker in its contact with the player.
    void Hit(const rt::Script& script, int32_t attacker, int32_t player, double a0, double a1, double a2, double a3,
             double a4) {
        rt::Ctx c{h.Instance(attacker), h.Instance(player), "contact"};
        script(c, a0, a1, a2, a3, a4);
    }
    double Health() { return Num(Global(gv::playerhealth)); }
    // The calls of a recorded script, each as "name(a,b,...)".
    std::vector<std::string> Calls(const char* script) const {
        std::vector<std::string> found;
        for (const auto& call : CallsOf(script)) {
            std::string text = call.script + "(";
            for (size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
            found.push_back(text + ")");
        }
        return found;
    }

    int32_t control = -4;
    std::optional<rt::ScriptFake> vibrate, itemMessage;
};

}  // namespace damagetest
