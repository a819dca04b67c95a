// The wall crawl is switched on and off by the control style the player
// chose, refused and cancelled in water without the third suit, and
// cancelled while a creature drains the character. The loop sound is left
// running by the releases: the end-of-step sound upkeep stops it.
#include "player/movement/CharacterStep.h"

namespace {

bool AimPressed(rt::Ctx& c) {
    return Character_Pressed(c[iv::kAim], c[iv::kAimPushedSteps]) ||
           Character_Pressed(c[iv::kAim2], c[iv::kAim2PushedSteps]);
}

bool AimHeld(rt::Ctx& c) { return rt::set(c[iv::kAim]) || rt::set(c[iv::kAim2]); }

bool SwitchOn(rt::Ctx& c) {
    const rt::Val style = c[gv::opspdstyle];
    if (style == 0) return AimPressed(c);
    if (style == 1) return Character_Pressed(c[iv::kDown], c[iv::kDownPushedSteps]);
    return style == 2 && AimHeld(c);
}

bool SwitchOff(rt::Ctx& c) {
    const rt::Val style = c[gv::opspdstyle];
    if (style == 0) return AimPressed(c);
    if (style == 1) return Character_Pressed(c[iv::kJump], c[iv::kJumpPushedSteps]);
    return style == 2 && !AimHeld(c);
}

bool WaterAllows(rt::Ctx& c) {
    const rt::Val suit = c[gv::currentsuit];
    return (suit < 2 && c[iv::inwater] == 0 && c[iv::waterfall] == 0) || suit == 2;
}

bool Cancelled(rt::Ctx& c) {
    return ((c[iv::inwater] == 1 || c[iv::waterfall] > 0) && c[gv::currentsuit] < 2) || c[iv::monster_drain] > 0;
}

bool MayCling(rt::Ctx& c) {
    return c[gv::spiderball] == 1 && c[iv::cmmorph] == 0 && c[iv::invincible] == 0 && WaterAllows(c) &&
           c[iv::statetime] > 1 && c[iv::monster_drain] == 0 && SwitchOn(c);
}

void StartCling(rt::Ctx& c) {
    MARK(c); scr::sfx_play(c, snd::sndSBallStart);
    MARK(c); scr::sfx_loop(c, snd::sndSBallLoop);
}

}  // namespace

void CharacterStep_WallCrawlSwitch(rt::Ctx& c) {
    if (Character_Is(c, iv::SPIDERBALL) && c[iv::statetime] > 1 && SwitchOff(c)) {
        MARK(c); const bool floor = scr::isCollisionBottom(c, 1) > 0.5;
        MARK(c); c[iv::state] = floor ? c[iv::BALL] : c[iv::AIRBALL];
        MARK(c); c[iv::morphing] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::turning] = 0;
        MARK(c); c[iv::sball] = 0;
        MARK(c); scr::sfx_play(c, snd::sndSBallStart);
    }
    if (Character_Is(c, iv::AIRBALL) && c[iv::sball] == 1 && c[iv::statetime] > 1 && SwitchOff(c)) {
        MARK(c); c[iv::morphing] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::sball] = 0;
        MARK(c); scr::sfx_play(c, snd::sndSBallStart);
    }
    if (Cancelled(c)) {
        if (Character_Is(c, iv::SPIDERBALL)) {
            MARK(c); c[iv::state] = c[iv::BALL];
            MARK(c); scr::sfx_stop(c, snd::sndSBallLoop);
        }
        if (Character_Is(c, iv::AIRBALL) && c[iv::sball] == 1) {
            MARK(c); c[iv::sball] = 0;
            MARK(c); scr::sfx_stop(c, snd::sndSBallLoop);
        }
    }
    if (Character_Is(c, iv::BALL) && c[iv::dash] == 0 && MayCling(c)) {
        MARK(c); c[iv::state] = c[iv::SPIDERBALL];
        MARK(c); c[iv::sball] = 1;
        MARK(c); c[iv::morphing] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::sbmove] = 0;
        MARK(c); c[iv::turning] = 0;
        StartCling(c);
    }
    const bool waiting = Character_Is(c, iv::AIRBALL) || (Character_Is(c, iv::SJEND) && c[iv::sjball] == 1);
    if (c[iv::sball] == 0 && waiting && MayCling(c)) {
        MARK(c); c[iv::morphing] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::sbmove] = 0;
        MARK(c); c[iv::sball] = 1;
        StartCling(c);
    }
}
