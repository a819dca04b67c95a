// The player character's step: forty phases run in a fixed order on one
// frame, every step, none returning early, so a state entered by one phase
// is handled by every later phase of the same step. Each phase is its own
// translation unit; the helpers below are the effects and tests several
// phases share.
#pragma once

void CharacterStep_Intake(rt::Ctx& c);             // 1: controls, moving objects, ground probe, spin sound
void CharacterStep_OnFoot(rt::Ctx& c);             // 2: idle count, skid, turn, run, automatic climb and crouch
// 3: jump cut, waterfall, super-jump start, wall jumps, spin start; answers
// the airborne guard it ran under, which phase 4 runs under too.
bool CharacterStep_AirJumpCut(rt::Ctx& c);
// 4: boost reversal, ceiling corners, forward speed, gravity, steering.
void CharacterStep_AirMovement(rt::Ctx& c, bool airborne);
void CharacterStep_TerrainContact(rt::Ctx& c);     // 5: landing, leaving the floor, ceiling, walls
void CharacterStep_TakeOff(rt::Ctx& c);            // 6: super jump from the ground, take-off, high and mid-air jumps
void CharacterStep_BallForm(rt::Ctx& c);           // 7: rolling, braking, falls and jumps of the ball
void CharacterStep_WallCrawl(rt::Ctx& c);          // 8: the ball's wall crawl, every step
void CharacterStep_SpeedBoost(rt::Ctx& c);         // 9: speed-boost build-up while running
void CharacterStep_SuperJumpWindUp(rt::Ctx& c);    // 10
void CharacterStep_SuperJumpFlight(rt::Ctx& c);    // 11
void CharacterStep_SuperJumpImpact(rt::Ctx& c);    // 12
void CharacterStep_Ducking(rt::Ctx& c);            // 13: turning, automatic roll-up, standing into a run
void CharacterStep_HurtAndIdle(rt::Ctx& c);        // 14
void CharacterStep_SaveStation(rt::Ctx& c);        // 15
void CharacterStep_SaveShip(rt::Ctx& c);           // 16
void CharacterStep_Elevators(rt::Ctx& c);          // 17
void CharacterStep_KnockBacks(rt::Ctx& c);         // 18
void CharacterStep_SetPieces(rt::Ctx& c);          // 19
void CharacterStep_WallCrawlSwitch(rt::Ctx& c);    // 20
void CharacterStep_RollUp(rt::Ctx& c);             // 21
void CharacterStep_CrouchAndBrake(rt::Ctx& c);     // 22: crouch, braking, crouch out of a brake, standing up
void CharacterStep_Unroll(rt::Ctx& c);             // 23
void CharacterStep_StandRunSwitch(rt::Ctx& c);     // 24
void CharacterStep_SpinLock(rt::Ctx& c);           // 25
void CharacterStep_LedgeGrab(rt::Ctx& c);          // 26: the grab and the hang
void CharacterStep_LedgeClimb(rt::Ctx& c);         // 27
void CharacterStep_CreatureGrabs(rt::Ctx& c);      // 28
void CharacterStep_QueenHold(rt::Ctx& c);          // 29
void CharacterStep_MoverPushes(rt::Ctx& c);        // 30
void CharacterStep_ClassicLateJump(rt::Ctx& c);    // 31
void CharacterStep_Velocity(rt::Ctx& c);           // 32: friction by state, accelerations, bounds
void CharacterStep_Motion(rt::Ctx& c);             // 33: slopes, the move, state history
void CharacterStep_Aim(rt::Ctx& c);                // 34
void CharacterStep_SpriteAndFire(rt::Ctx& c);      // 35
void CharacterStep_Hazards(rt::Ctx& c);            // 36
void CharacterStep_CollisionShape(rt::Ctx& c);     // 37
void CharacterStep_LiquidSurface(rt::Ctx& c);      // 38
void CharacterStep_FootstepsAndLoops(rt::Ctx& c);  // 39
void CharacterStep_EndOfStep(rt::Ctx& c);          // 40: countdowns, speed resets, statetime, play time

// The character's state is the named one (a state variable such as iv::BALL).
inline bool Character_Is(rt::Ctx& c, rt::IVar named) { return c[iv::state] == c[named]; }
// (inwater set or waterfall above 0) and a suit other than the third.
bool Character_SlowingWater(rt::Ctx& c);
// An oSolid or one of its children covers the point.
bool Character_SolidAt(rt::Ctx& c, const rt::Val& x, const rt::Val& y);
// Jump (or another control) pressed this step: held with a pushed count of 0.
bool Character_Pressed(const rt::Val& held, const rt::Val& pushedSteps);
// A smoke puff at (x, y), kept in smk; callers give it further values.
void Character_SmokePuff(rt::Ctx& c, const rt::Val& x, const rt::Val& y);

// How the bubbles of a burst move: scattered (the usual), or driven off a
// wall to the left or to the right.
enum class CharacterBubbles { SCATTERED, AWAY_LEFT, AWAY_RIGHT };
// A burst of `base` + floor(random(4)) bubbles at the character, each kept
// in bubble and, while it exists, given its speeds and its alarm 0.
void Character_BubbleBurst(rt::Ctx& c, int base, CharacterBubbles kind);

