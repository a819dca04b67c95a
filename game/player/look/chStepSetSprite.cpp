// The player's look in this step: the body sprite, frame and speed by state,
// the slow-down in liquid, the aiming arm, the missile arm, and the tint,
// trails, sparks and hit boxes of fast movement. Each section is entered by
// its own test, in this fixed order; a later write wins.
#include "player/look/Look.h"

void Look_StoreTriple(rt::Ctx& c, const rt::Val& suit, rt::Ref target, const LookTriple& triple) {
    for (int s = 0; s < 3; ++s) {
        if (suit == s) {
            MARK(c); target = scr::scr_suit_sprites(c, *triple.suit[s], *triple.quorel);
        }
    }
}

bool Look_Frame(rt::Ctx& c, double k) {
    const rt::Val frame = c[bv::image_index];
    return frame >= k && frame < k + 1;
}

DynValue* qvl_Script_chStepSetSprite(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_chStepSetSprite", result, argc, args};
    rt::Val showarm = 1;
    const rt::Val suit = c[gv::currentsuit];
    SetSprite_Standing(c, suit, showarm);
    SetSprite_Running(c, suit);
    SetSprite_DuckJumpFall(c, suit);
    SetSprite_Ball(c, suit);
    SetSprite_QueenBite(c, suit);
    SetSprite_SpiderAndLocked(c, suit);
    SetSprite_GripAndSuperJump(c, suit);
    SetSprite_HurtToRecovery(c, suit);
    SetSprite_SlowDownAndArmReset(c);
    SetSprite_AimingArm(c, suit);
    SetSprite_MissileArm(c, showarm);
    SetSprite_Effects(c);
    SetSprite_SpeedBoostBoxes(c);
    SetSprite_Sparks(c);
    return c.ret();
}
