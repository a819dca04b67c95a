// The player's control intake: the controller's flags are copied into the
// player, the missile arm and the secondary weapon follow the missile style,
// and the walk flags follow the walk style and the device in use.
#include "player/look/Look.h"

#include <iterator>

#include "player/movement/CharacterControls.h"

namespace {

bool InBallForm(rt::Ctx& c) {
    return Look_Is(c, iv::BALL) || Look_Is(c, iv::AIRBALL) || Look_Is(c, iv::SPIDERBALL) ||
           Look_Is(c, iv::GRABBEDQUEENMORPH) || Look_Is(c, iv::GRABBEDQUEENBELLY);
}

// The arm is raised while Missile is held, in the standing forms, and in the
// ball forms only with power bombs to lay.
void HoldStyle(rt::Ctx& c) {
    if (c[gv::currentweapon] == 0) {
        MARK(c); c[gv::currentweapon] = 1;
    }
    const bool upright = Look_Is(c, iv::STANDING) || Look_Is(c, iv::RUNNING) || Look_Is(c, iv::DUCKING) ||
                         Look_Is(c, iv::JUMPING) || Look_Is(c, iv::GRIP) || Look_Is(c, iv::GRABBEDQUEEN);
    const bool ball = c[gv::maxpbombs] > 0 && InBallForm(c);
    if (c[gv::maxmissiles] > 0 && (upright || ball)) {
        if (rt::set(c[iv::kMissile])) {
            MARK(c); c[iv::idle] = 0;
            if (c[iv::armmsl] == 0) {
                MARK(c); scr::sfx_play(c, snd::sndMSwitch);
                MARK(c); c[iv::armmsl] = 1;
            }
        } else if (c[iv::armmsl] == 1) {
            MARK(c); scr::sfx_play(c, snd::sndMSwitch);
            MARK(c); c[iv::armmsl] = 0;
        }
    }
    if (Look_Set(c[iv::kSelect]) && c[iv::kSelectPushedSteps] == 0 && !Look_Is(c, iv::BALL) &&
        !Look_Is(c, iv::AIRBALL) && !Look_Is(c, iv::SPIDERBALL) && c[iv::sjball] == 0 && c[gv::maxmissiles] > 0 &&
        c[gv::maxsmissiles] > 0) {
        MARK(c); c[gv::currentweapon] += 1;
        if (c[gv::currentweapon] > 2) {
            MARK(c); c[gv::currentweapon] = 1;
        }
        MARK(c); scr::sfx_play(c, snd::sndMToggle);
    }
    if (InBallForm(c) && c[gv::maxpbombs] == 0) {
        MARK(c); c[iv::armmsl] = 0;
    }
}

// Missile steps the weapon through 0, 1, 2, 3 on the second step of a press,
// skipping what is missing or empty; Select puts it back to 0; the arm
// follows the weapon.
void ToggleStyle(rt::Ctx& c) {
    if (Look_Set(c[iv::kMissile]) && c[iv::kMissilePushedSteps] == 1 && c[gv::maxmissiles] > 0 &&
        (c[gv::missiles] > 0 || c[gv::smissiles] > 0 || c[gv::pbombs] > 0)) {
        MARK(c); c[gv::currentweapon] += 1;
        if (c[gv::currentweapon] == 1 && c[gv::missiles] == 0) {
            MARK(c); c[gv::currentweapon] += 1;
        }
        if (c[gv::currentweapon] == 2 && (c[gv::maxsmissiles] == 0 || c[gv::smissiles] == 0)) {
            MARK(c); c[gv::currentweapon] += 1;
        }
        if (c[gv::currentweapon] == 3 && (c[gv::maxpbombs] == 0 || c[gv::pbombs] == 0)) {
            MARK(c); c[gv::currentweapon] += 1;
        }
        if (c[gv::currentweapon] > 3) {
            MARK(c); c[gv::currentweapon] = 0;
        }
        MARK(c); scr::sfx_play(c, snd::sndMSwitch);
    }
    if (Look_Set(c[iv::kSelect]) && c[iv::kSelectPushedSteps] == 0 && c[gv::maxmissiles] > 0 &&
        c[gv::currentweapon] != 0) {
        MARK(c); c[gv::currentweapon] = 0;
        MARK(c); scr::sfx_play(c, snd::sndMSwitch);
    }
    if (c[gv::currentweapon] == 1 || c[gv::currentweapon] == 2) {
        MARK(c); c[iv::idle] = 0;
        MARK(c); c[iv::armmsl] = 1;
    } else {
        MARK(c); c[iv::armmsl] = 0;
    }
}

// Walk style 0 toggles the flag on each press; style 1 holds it (and locks
// the aim) while Walk is held.
void WalkStyle(rt::Ctx& c, rt::IVar flag) {
    if (c[gv::opwlkstyle] == 0) {
        if (Look_Set(c[iv::kWalk]) && c[iv::kWalkPushedSteps] == 0) {
            MARK(c); c[flag] = rt::set(c[flag]) ? 0 : 1;
        }
    }
    if (c[gv::opwlkstyle] == 1) {
        if (rt::set(c[iv::kWalk])) {
            MARK(c); c[flag] = 1;
            if (c[iv::turning] == 0 && c[iv::dash] == 0) {
                MARK(c); c[iv::aimlock] = 1;
            }
        } else {
            MARK(c); c[flag] = 0;
            MARK(c); c[iv::aimlock] = 0;
        }
    }
}

// A pad's stick in its walk zone walks whatever the Walk flag holds.
void StickWalk(rt::Ctx& c, rt::IVar direction) {
    if (c[direction] > 0) {
        if (rt::set(c.of(obj::oControl)[iv::walk_zone])) {
            MARK(c); c[iv::walking] = 1;
        } else {
            MARK(c); c[iv::walking] = c[iv::jwalk];
        }
    }
}

}  // namespace

DynValue* qvl_Script_chStepControl(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_chStepControl", result, argc, args};
    for (const rt::IVar v : CHARACTER_CONTROLS) {
        MARK(c); c[v] = c.of(obj::oControl)[v];
    }
    if (c[gv::opmslstyle] == 0) HoldStyle(c);
    if (c[gv::opmslstyle] == 1) ToggleStyle(c);
    if (c[gv::controltype] == 0) WalkStyle(c, iv::walking);
    if (c[gv::controltype] > 0) WalkStyle(c, iv::jwalk);
    if (c[gv::controltype] == 1 || c[gv::controltype] == 2) {
        StickWalk(c, iv::kLeft);
        StickWalk(c, iv::kRight);
    }
    if (c[iv::dash] > 0) {
        MARK(c); c[iv::walking] = 0;
    }
    return c.ret();
}
