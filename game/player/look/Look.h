// What the player's look is chosen with: the flag test that truncates, the
// suit triple, and the sections of the sprite selection, each in its own
// file and called in the selection's fixed order.
#pragma once

#include <cmath>

// A flag is set when its value truncated toward zero is above 0 (1 up).
inline bool Look_Set(const rt::Val& v) { return std::trunc(v.real()) > 0; }

// One pose's sprite in the three suits and the quorel sprite that stands for
// all three in the quorel mode.
struct LookTriple {
    const rt::Asset* suit[3];
    const rt::Asset* quorel;
};
// The triple of a power-suit sprite named sBASE: sBASE, sVBASE, sGBASE and
// sBASE_quorel.
#define LOOK_TRIPLE(BASE) \
    LookTriple { {&spr::s##BASE, &spr::sV##BASE, &spr::sG##BASE}, &spr::s##BASE##_quorel }

// Stores the triple's member for `suit` (the selection's copy of the current
// suit) into `target`; a suit other than 0, 1 and 2 stores nothing.
void Look_StoreTriple(rt::Ctx& c, const rt::Val& suit, rt::Ref target, const LookTriple& triple);
// The body sprite from a triple.
inline void Look_Body(rt::Ctx& c, const rt::Val& suit, const LookTriple& triple) {
    Look_StoreTriple(c, suit, c[bv::sprite_index], triple);
}

// The frame window k: image_index at least k and below k + 1.
bool Look_Frame(rt::Ctx& c, double k);
// state equals the named state variable.
inline bool Look_Is(rt::Ctx& c, rt::IVar named) { return c[iv::state] == c[named]; }

// The sections of chStepSetSprite. `showarm` is the call's own flag, which
// the standing section clears while the idle animation plays.
void SetSprite_Standing(rt::Ctx& c, const rt::Val& suit, rt::Val& showarm);
void SetSprite_Running(rt::Ctx& c, const rt::Val& suit);
void SetSprite_DuckJumpFall(rt::Ctx& c, const rt::Val& suit);
void SetSprite_Ball(rt::Ctx& c, const rt::Val& suit);
void SetSprite_QueenBite(rt::Ctx& c, const rt::Val& suit);
void SetSprite_SpiderAndLocked(rt::Ctx& c, const rt::Val& suit);
void SetSprite_GripAndSuperJump(rt::Ctx& c, const rt::Val& suit);
void SetSprite_HurtToRecovery(rt::Ctx& c, const rt::Val& suit);
void SetSprite_SlowDownAndArmReset(rt::Ctx& c);
void SetSprite_AimingArm(rt::Ctx& c, const rt::Val& suit);
void SetSprite_MissileArm(rt::Ctx& c, const rt::Val& showarm);
void SetSprite_Effects(rt::Ctx& c);
void SetSprite_SpeedBoostBoxes(rt::Ctx& c);
void SetSprite_Sparks(rt::Ctx& c);
