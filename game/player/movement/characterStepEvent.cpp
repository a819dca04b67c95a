// The player character's step: one frame whose phases run top to bottom
// every step, whatever the state; each phase tests the character as the
// phases before it left it.
#include "player/movement/CharacterStep.h"

DynValue* qvl_Script_characterStepEvent(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_characterStepEvent", result, argc, args};
    CharacterStep_Intake(c);
    CharacterStep_OnFoot(c);
    // The airborne block is guarded once: a jump turned into a super-jump
    // wind-up by its first half still gets its second half this step.
    const bool airborne = CharacterStep_AirJumpCut(c);
    CharacterStep_AirMovement(c, airborne);
    CharacterStep_TerrainContact(c);
    CharacterStep_TakeOff(c);
    CharacterStep_BallForm(c);
    CharacterStep_WallCrawl(c);
    CharacterStep_SpeedBoost(c);
    CharacterStep_SuperJumpWindUp(c);
    CharacterStep_SuperJumpFlight(c);
    CharacterStep_SuperJumpImpact(c);
    CharacterStep_Ducking(c);
    CharacterStep_HurtAndIdle(c);
    CharacterStep_SaveStation(c);
    CharacterStep_SaveShip(c);
    CharacterStep_Elevators(c);
    CharacterStep_KnockBacks(c);
    CharacterStep_SetPieces(c);
    CharacterStep_WallCrawlSwitch(c);
    CharacterStep_RollUp(c);
    CharacterStep_CrouchAndBrake(c);
    CharacterStep_Unroll(c);
    CharacterStep_StandRunSwitch(c);
    CharacterStep_SpinLock(c);
    CharacterStep_LedgeGrab(c);
    CharacterStep_LedgeClimb(c);
    CharacterStep_CreatureGrabs(c);
    CharacterStep_QueenHold(c);
    CharacterStep_MoverPushes(c);
    CharacterStep_ClassicLateJump(c);
    CharacterStep_Velocity(c);
    CharacterStep_Motion(c);
    CharacterStep_Aim(c);
    CharacterStep_SpriteAndFire(c);
    CharacterStep_Hazards(c);
    CharacterStep_CollisionShape(c);
    CharacterStep_LiquidSurface(c);
    CharacterStep_FootstepsAndLoops(c);
    CharacterStep_EndOfStep(c);
    return c.ret();
}
