// The drag-and-drop actions: the routines the "Action.." group registers,
// the relative mode they share, the action-level particle system with its
// slot tables, and the cores other code calls directly.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"

class CInstance;

// Set only by action_set_relative; stays set across events and instances.
extern bool Action_Relative;

// The action particle system (-1: none) and the ids behind the actions'
// slot numbers. Slots are 0 after registration; action_partsyst_create sets
// them to -1 (not created yet).
constexpr int ACTION_PARTICLE_SLOTS = 16;
extern int32_t Action_ParticleSystem;
extern int32_t Action_ParticleTypes[ACTION_PARTICLE_SLOTS];
extern int32_t Action_ParticleEmitters[ACTION_PARTICLE_SLOTS];

// Back to the state of registration: no particle system, slot tables 0.
void Action_ResetParticleState();

// The cores the actions share with compiled code.
void Action_Move(CInstance* self, const char* directions, double speed);
CInstance* Action_CreateObject(CInstance* self, int32_t objectIndex, float x, float y);
CInstance* Action_CreateObjectMotion(CInstance* self, int32_t objectIndex, float x, float y, float speed,
                                     float direction);
void Action_PlaySound(int32_t sound, bool loop);
// action_if_variable's comparison; false with a runtime error for values
// of different kinds.
bool Action_CompareValues(const DynValue* a, const DynValue* b, int32_t operation);
// The tests of score, lives, health and instance counts: operation 1 is
// less, 2 greater, anything else equal.
inline bool Action_CompareNumber(double current, double value, int32_t operation) {
    if (operation == 1) return current < value;
    if (operation == 2) return current > value;
    return current == value;
}
// The value's text form with "#" as line breaks, in a block the caller
// frees with Code_Free.
char* Action_LegacyText(DynValue* value);
// The destroy-once routine compiled code calls directly.
void Instance_Destroy(CInstance* instance);

#define ACTION_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

// ---- motion, instances, sprites, alarms and time lines (Function_Action_Motion.cpp) ----
ACTION_BUILTIN(F_ActionNothing);
ACTION_BUILTIN(F_ActionSetSprite);
ACTION_BUILTIN(F_ActionSetRelative);
ACTION_BUILTIN(F_ActionMove);
ACTION_BUILTIN(F_ActionSetMotion);
ACTION_BUILTIN(F_ActionSetHSpeed);
ACTION_BUILTIN(F_ActionSetVSpeed);
ACTION_BUILTIN(F_ActionSetGravity);
ACTION_BUILTIN(F_ActionSetFriction);
ACTION_BUILTIN(F_ActionMovePoint);
ACTION_BUILTIN(F_ActionMoveTo);
ACTION_BUILTIN(F_ActionMoveStart);
ACTION_BUILTIN(F_ActionMoveRandom);
ACTION_BUILTIN(F_ActionSnap);
ACTION_BUILTIN(F_ActionWrap);
ACTION_BUILTIN(F_ActionReverseXDir);
ACTION_BUILTIN(F_ActionReverseYDir);
ACTION_BUILTIN(F_ActionMoveContact);
ACTION_BUILTIN(F_ActionBounce);
ACTION_BUILTIN(F_ActionPath);
ACTION_BUILTIN(F_ActionPathEnd);
ACTION_BUILTIN(F_ActionPathPosition);
ACTION_BUILTIN(F_ActionPathSpeed);
ACTION_BUILTIN(F_ActionLinearStep);
ACTION_BUILTIN(F_ActionPotentialStep);
ACTION_BUILTIN(F_ActionKillObject);
ACTION_BUILTIN(F_ActionCreateObject);
ACTION_BUILTIN(F_ActionCreateObjectMotion);
ACTION_BUILTIN(F_ActionCreateObjectRandom);
ACTION_BUILTIN(F_ActionChangeObject);
ACTION_BUILTIN(F_ActionKillPosition);
ACTION_BUILTIN(F_ActionSpriteSet);
ACTION_BUILTIN(F_ActionSpriteTransform);
ACTION_BUILTIN(F_ActionSpriteColour);
ACTION_BUILTIN(F_ActionSetAlarm);
ACTION_BUILTIN(F_ActionSetTimeline);
ACTION_BUILTIN(F_ActionSetTimelinePosition);
ACTION_BUILTIN(F_ActionSetTimelineSpeed);
ACTION_BUILTIN(F_ActionTimelineSet);
ACTION_BUILTIN(F_ActionTimelineStart);
ACTION_BUILTIN(F_ActionTimelinePause);
ACTION_BUILTIN(F_ActionTimelineStop);

// ---- sounds, rooms, game, dialogs, tests and scripts (Function_Action_Game.cpp) ----
ACTION_BUILTIN(F_ActionSound);
ACTION_BUILTIN(F_ActionEndSound);
ACTION_BUILTIN(F_ActionIfSound);
ACTION_BUILTIN(F_ActionAnotherRoom);
ACTION_BUILTIN(F_ActionCurrentRoom);
ACTION_BUILTIN(F_ActionPreviousRoom);
ACTION_BUILTIN(F_ActionNextRoom);
ACTION_BUILTIN(F_ActionIfPreviousRoom);
ACTION_BUILTIN(F_ActionIfNextRoom);
ACTION_BUILTIN(F_ActionSleep);
ACTION_BUILTIN(F_ActionMessage);
ACTION_BUILTIN(F_ActionShowInfo);
ACTION_BUILTIN(F_ActionShowVideo);
ACTION_BUILTIN(F_ActionEndGame);
ACTION_BUILTIN(F_ActionRestartGame);
ACTION_BUILTIN(F_ActionSaveGame);
ACTION_BUILTIN(F_ActionLoadGame);
ACTION_BUILTIN(F_ActionReplaceSprite);
ACTION_BUILTIN(F_ActionReplaceSound);
ACTION_BUILTIN(F_ActionReplaceBackground);
ACTION_BUILTIN(F_ActionIfEmpty);
ACTION_BUILTIN(F_ActionIfCollision);
ACTION_BUILTIN(F_ActionIf);
ACTION_BUILTIN(F_ActionIfNumber);
ACTION_BUILTIN(F_ActionIfObject);
ACTION_BUILTIN(F_ActionIfQuestion);
ACTION_BUILTIN(F_ActionIfDice);
ACTION_BUILTIN(F_ActionIfMouse);
ACTION_BUILTIN(F_ActionIfAligned);
ACTION_BUILTIN(F_ActionExecuteScript);
ACTION_BUILTIN(F_ActionInherited);
ACTION_BUILTIN(F_ActionIfVariable);
ACTION_BUILTIN(F_ActionCdPlay);
ACTION_BUILTIN(F_ActionCdStop);
ACTION_BUILTIN(F_ActionCdPause);
ACTION_BUILTIN(F_ActionCdResume);
ACTION_BUILTIN(F_ActionCdPresent);
ACTION_BUILTIN(F_ActionCdPlaying);
ACTION_BUILTIN(F_ActionSetCursor);
ACTION_BUILTIN(F_ActionWebpage);
ACTION_BUILTIN(F_ActionFullscreen);
ACTION_BUILTIN(F_ActionSnapshot);

// ---- score, lives, health and captions (Function_Action_Score.cpp) ----
ACTION_BUILTIN(F_ActionDrawVariable);
ACTION_BUILTIN(F_ActionSetScore);
ACTION_BUILTIN(F_ActionIfScore);
ACTION_BUILTIN(F_ActionDrawScore);
ACTION_BUILTIN(F_ActionHighscoreShow);
ACTION_BUILTIN(F_ActionHighscoreClear);
ACTION_BUILTIN(F_ActionSetLife);
ACTION_BUILTIN(F_ActionIfLife);
ACTION_BUILTIN(F_ActionDrawLife);
ACTION_BUILTIN(F_ActionDrawLifeImages);
ACTION_BUILTIN(F_ActionSetHealth);
ACTION_BUILTIN(F_ActionIfHealth);
ACTION_BUILTIN(F_ActionDrawHealth);
ACTION_BUILTIN(F_ActionSetCaption);

// ---- particles (Function_Action_Particle.cpp) ----
ACTION_BUILTIN(F_ActionPartsystCreate);
ACTION_BUILTIN(F_ActionPartsystDestroy);
ACTION_BUILTIN(F_ActionPartsystClear);
ACTION_BUILTIN(F_ActionParttypeCreateOld);
ACTION_BUILTIN(F_ActionParttypeCreate);
ACTION_BUILTIN(F_ActionParttypeColour);
ACTION_BUILTIN(F_ActionParttypeLife);
ACTION_BUILTIN(F_ActionParttypeSpeed);
ACTION_BUILTIN(F_ActionParttypeGravity);
ACTION_BUILTIN(F_ActionParttypeSecondary);
ACTION_BUILTIN(F_ActionPartemitCreate);
ACTION_BUILTIN(F_ActionPartemitDestroy);
ACTION_BUILTIN(F_ActionPartemitBurst);
ACTION_BUILTIN(F_ActionPartemitStream);
ACTION_BUILTIN(F_ActionEffect);

// ---- drawing (Function_Action_Draw.cpp) ----
ACTION_BUILTIN(F_ActionDrawSprite);
ACTION_BUILTIN(F_ActionDrawBackground);
ACTION_BUILTIN(F_ActionDrawText);
ACTION_BUILTIN(F_ActionDrawTextTransformed);
ACTION_BUILTIN(F_ActionDrawRectangle);
ACTION_BUILTIN(F_ActionDrawGradientHor);
ACTION_BUILTIN(F_ActionDrawGradientVert);
ACTION_BUILTIN(F_ActionDrawEllipse);
ACTION_BUILTIN(F_ActionDrawEllipseGradient);
ACTION_BUILTIN(F_ActionDrawLine);
ACTION_BUILTIN(F_ActionDrawArrow);
ACTION_BUILTIN(F_ActionColour);
ACTION_BUILTIN(F_ActionFont);

#undef ACTION_BUILTIN

// Shared by the action files: the argument as a position or value, shifted
// by `base` in relative mode.
inline float Action_Rel(float value, float base) { return Action_Relative ? value + base : value; }
