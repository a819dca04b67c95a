// The aim code for the step (0 right, 1 left, 2 up-right, 3 up-left,
// 4 down-right, 5 down-left, 6 up, 7 down) from the directions, the aim
// buttons of the chosen style, the aim lock and the ledge hang, where
// crossing the aim to the other side starts the turn-around. Within each
// list a later rule overrides an earlier one.
#include <initializer_list>

#include "player/movement/CharacterStep.h"

namespace {

bool Held(rt::Ctx& c, rt::IVar control) { return rt::set(c[control]); }

void SetAim(rt::Ctx& c, int code) {
    MARK(c); c[iv::aimdirection] = code;
}

bool AimIs(rt::Ctx& c, int code) { return c[iv::aimdirection] == code; }

bool FacingRight(rt::Ctx& c) { return c[iv::facing] == c[iv::RIGHT]; }
bool FacingLeft(rt::Ctx& c) { return c[iv::facing] == c[iv::LEFT]; }

// The level aim of the facing: 0 facing right, 1 facing left.
void AimForward(rt::Ctx& c) {
    if (FacingRight(c)) SetAim(c, 0);
    if (FacingLeft(c)) SetAim(c, 1);
}

bool ClassIs(rt::Ctx& c, rt::IVar contact) {
    MARK(c); return scr::platformCharacterIs(c, c[contact]) == 1;
}

void FacingCorrection(rt::Ctx& c) {
    for (const int right : {0, 2, 4}) {
        if (FacingRight(c) && AimIs(c, right + 1)) SetAim(c, right);
        if (FacingLeft(c) && AimIs(c, right)) SetAim(c, right + 1);
    }
}

void ByDirections(rt::Ctx& c) {
    const bool right = Held(c, iv::kRight), left = Held(c, iv::kLeft);
    const bool up = Held(c, iv::kUp), down = Held(c, iv::kDown);
    const bool low = Character_Is(c, iv::DUCKING) || Character_Is(c, iv::BALL);
    if (right && !up && !down) SetAim(c, 0);
    if (left && !up && !down) SetAim(c, 1);
    if (right && up && !low) SetAim(c, 2);
    if (left && up && !low) SetAim(c, 3);
    if (right && down) SetAim(c, 4);
    if (left && down) SetAim(c, 5);
    if (up && !left && !right && c[iv::noaimup] == 0 && !Character_Is(c, iv::RUNNING)) {
        SetAim(c, 6);
        MARK(c); c[iv::idle] = 0;
    }
}

// Straight down in the air, and back to forward once nothing is held.
void DownAndForward(rt::Ctx& c) {
    const bool free = !Held(c, iv::kRight) && !Held(c, iv::kLeft) && !Held(c, iv::kAim) && !Held(c, iv::kAim2);
    if (Held(c, iv::kDown) && free && ClassIs(c, iv::IN_AIR)) SetAim(c, 7);
    if (!free) return;
    const bool up = Held(c, iv::kUp);
    const bool jumpingLevel = !up && Character_Is(c, iv::JUMPING) && !AimIs(c, 6) && !AimIs(c, 7);
    if ((!up && ClassIs(c, iv::ON_GROUND)) || jumpingLevel || Character_Is(c, iv::DUCKING)) AimForward(c);
}

void OneAimButton(rt::Ctx& c) {
    if (Held(c, iv::kAim)) {
        MARK(c); c[iv::idle] = 0;
        // The diagonals of the facing side: up is even for right, odd for left.
        for (const bool right : {true, false}) {
            if (right ? !FacingRight(c) : !FacingLeft(c)) continue;
            const int up = right ? 2 : 3, down = right ? 4 : 5;
            if (AimIs(c, right ? 5 : 4)) SetAim(c, down);
            if (!AimIs(c, up) && !AimIs(c, down)) SetAim(c, up);
            if (Held(c, iv::kDown) && AimIs(c, up)) SetAim(c, down);
            if (Held(c, iv::kUp) && AimIs(c, down)) SetAim(c, up);
        }
    }
    DownAndForward(c);
}

void TwoAimButtons(rt::Ctx& c) {
    const bool aim = Held(c, iv::kAim), aim2 = Held(c, iv::kAim2);
    if (aim) {
        MARK(c); c[iv::idle] = 0;
        if (FacingRight(c)) SetAim(c, 2);
        if (FacingLeft(c)) SetAim(c, 3);
    }
    if (aim2 && !aim) {
        MARK(c); c[iv::idle] = 0;
        if (FacingRight(c)) SetAim(c, 4);
        if (FacingLeft(c)) SetAim(c, 5);
    }
    if (aim && aim2 && !Character_Is(c, iv::RUNNING)) SetAim(c, 6);
    DownAndForward(c);
}

// The code seen from the other side: 0 and 1, 2 and 3, 4 and 5 swap.
int Mirror(int code, bool right) { return right || code >= 6 ? code : code ^ 1; }

// One rule of the hang: the new code (as for facing right), and when the
// rule turns the character round (the old code being the level aim at the
// wall), or never.
void HangRule(rt::Ctx& c, bool applies, int code, bool right, bool turns) {
    if (!applies) return;
    const int wall = Mirror(0, right);
    if (turns && AimIs(c, wall)) {
        MARK(c); c[iv::turning] = 1;
    }
    SetAim(c, Mirror(code, right));
}

void OnTheLedge(rt::Ctx& c, bool right) {
    const rt::IVar toward = right ? iv::kRight : iv::kLeft;
    const rt::IVar towardSteps = right ? iv::kRightPushedSteps : iv::kLeftPushedSteps;
    const rt::IVar away = right ? iv::kLeft : iv::kRight;
    const bool up = Held(c, iv::kUp), down = Held(c, iv::kDown);
    const bool aim = Held(c, iv::kAim), aim2 = Held(c, iv::kAim2);
    const bool styleZero = c[gv::opaimstyle] == 0, styleOne = c[gv::opaimstyle] == 1;
    // Facing right the fresh press back to the wall heeds the second aim
    // button in style 1; facing left it does not.
    const bool freshToward = Held(c, toward) && c[towardSteps] == 0 && !aim && (!right || styleZero || !aim2);
    const int wall = Mirror(0, right);
    if (freshToward) {
        if (!AimIs(c, wall)) {
            MARK(c); c[iv::turning] = 1;
        }
        SetAim(c, wall);
    }
    const bool awayHeld = Held(c, away), towardHeld = Held(c, toward);
    HangRule(c, awayHeld && !up && !down, 1, right, true);
    HangRule(c, awayHeld && up, 3, right, true);
    HangRule(c, awayHeld && down, 5, right, true);
    HangRule(c, up && !awayHeld && !towardHeld, 6, right, true);
    HangRule(c, down && !awayHeld && !towardHeld, 7, right, true);
    const int awayUp = Mirror(3, right), awayDown = Mirror(5, right);
    HangRule(c, styleZero && aim && !AimIs(c, awayUp) && !AimIs(c, awayDown), 3, right, true);
    HangRule(c, styleZero && aim && down && AimIs(c, awayUp), 5, right, false);
    HangRule(c, styleZero && aim && up && AimIs(c, awayDown), 3, right, false);
    HangRule(c, styleOne && aim && !aim2, 3, right, true);
    HangRule(c, styleOne && aim2 && !aim, 5, right, true);
    HangRule(c, styleOne && aim && aim2, 6, right, true);
    HangRule(c, !awayHeld && (AimIs(c, awayUp) || AimIs(c, awayDown)) && !aim && (styleZero || !aim2), 1, right,
             false);
}

}  // namespace

void CharacterStep_Aim(rt::Ctx& c) {
    const bool grip = Character_Is(c, iv::GRIP);
    const bool locked = rt::set(c[iv::aimlock]);
    if (!grip) FacingCorrection(c);
    if (!grip && !locked && c[iv::kAim] == 0 && c[iv::turning] == 0) ByDirections(c);
    if (!grip && !locked && c[gv::opaimstyle] == 0 && c[iv::turning] == 0) OneAimButton(c);
    if (!grip && !locked && c[gv::opaimstyle] == 1 && c[iv::turning] == 0) TwoAimButtons(c);
    if (grip && !locked && FacingRight(c)) OnTheLedge(c, true);
    if (grip && !locked && FacingLeft(c)) OnTheLedge(c, false);
    if (Character_Is(c, iv::DUCKING) && c[iv::turning] >= 1 && !Held(c, iv::kAim) &&
        (c[gv::opaimstyle] == 0 || !Held(c, iv::kAim2)))
        AimForward(c);
    if (c[iv::chargebeam] > 0 && !(c[iv::kFire] > 0.5)) {
        if (Character_Is(c, iv::JUMPING) && c[iv::vjump] == 0 && c[iv::walljumping] == 0) {
            MARK(c); c[iv::vjump] = 1;
        }
        if (Character_Is(c, iv::GRIP) && FacingRight(c) && AimIs(c, 0)) SetAim(c, 1);
        if (Character_Is(c, iv::GRIP) && FacingLeft(c) && AimIs(c, 1)) SetAim(c, 0);
    }
    if (c[iv::aimlock] > 0.5) {
        MARK(c); c[iv::canturn] = 0;
        if (AimIs(c, 7) && Character_Is(c, iv::STANDING)) {
            if (FacingRight(c)) {
                SetAim(c, 0);
            } else {
                SetAim(c, 1);
            }
        }
    } else if (!(c[iv::walljumping] > 0.5)) {
        MARK(c); c[iv::canturn] = 1;
    }
}
