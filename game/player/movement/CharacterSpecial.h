// What the player's special states share: the walk onto a save point, the
// suit's pose sprites, energy taken and the death hand-off, the throw's fall,
// and the smaller effects.
#pragma once

#include "player/movement/CharacterStep.h"

// One pixel towards the global savexpos, reading the new x for the second
// test. With `snap`, a character left less than a pixel away (a fractional x
// the whole-pixel walk would step across for ever) is put on it.
void Character_WalkToSavePoint(rt::Ctx& c, bool snap);
// The value lies less than a pixel from the target without being on it.
bool Character_NearlyAt(const rt::Val& value, const rt::Val& target);
// sprite_index becomes scr_suit_sprites(the worn suit's sprite, variant);
// a suit other than 0, 1 and 2 leaves it alone.
void Character_SuitSprite(rt::Ctx& c, const rt::Asset& suit0, const rt::Asset& suit1, const rt::Asset& suit2,
                          const rt::Asset& variant);
// A variable of the object's first instance; 0 when there is none (or it
// was never given a value), as arithmetic and comparisons count it.
rt::Val Character_Read(rt::Ctx& c, const rt::Asset& object, rt::IVar v);
// The controller's damage multiplier.
rt::Val Character_DiffMult(rt::Ctx& c);
// The global holding a drain's rate for the worn suit: the basic suit's, the
// heat suit's, and with the third suit its own once the heat suit has been
// collected (the heat suit's before); none for another suit.
const rt::GVar* Character_SuitRate(rt::Ctx& c, const rt::GVar& basic, const rt::GVar& heat, const rt::GVar& third);
// Energy at or below 0 runs user event 1 (the death) of every oControl.
void Character_DeathCheck(rt::Ctx& c);
// Thrown or seized: the character cannot be hit and loses its boost, its
// wind-up and its stored charge.
void Character_Disarm(rt::Ctx& c);
// Stops the super jump's loop when it plays.
void Character_StopSuperJumpLoop(rt::Ctx& c);
// A jump pressed while thrown opens the recovery window, unless it is open.
void Character_OpenRecoveryWindow(rt::Ctx& c);
// A thrown character's fall after its first step: gravity through yAcc, no
// horizontal friction, the tumble held on its third frame, vulnerable again
// at statetime 30, the recovery window opened by a jump press, and the
// landing into KNOCKBACK1_LAND (with xVel doubled when `doubleOnLanding`).
void Character_ThrownFall(rt::Ctx& c, bool doubleOnLanding);
// A smoke puff at (x, y) at seven tenths of its size, kept in smk.
void Character_SmallPuff(rt::Ctx& c, const rt::Val& x, const rt::Val& y);
// A bubble at (x, y), kept in bubble; true while it still exists, so its
// settings may follow.
bool Character_NewBubble(rt::Ctx& c, const rt::Val& x, const rt::Val& y);
