// The motion built-ins of the "Game.." group: moves of the calling instance,
// the straight and potential-field steps and paths, and the motion-planning
// grids. The registrar names these routines in its rows.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_MoveRandom(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PlaceSnapped(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveSnap(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveTowardsPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveContact(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveContactSolid(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveContactAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveOutsideSolid(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveOutsideAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveBounceSolid(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveBounceAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MoveWrap(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MotionSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MotionAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathStart(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_MpLinearStep(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpLinearStepObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpPotentialStep(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpPotentialStepObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpPotentialSettings(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpLinearPath(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpLinearPathObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpPotentialPath(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpPotentialPathObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_MpGridCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridClearAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridClearCell(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridClearRectangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridAddCell(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridGetCell(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridAddRectangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridAddInstances(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridPath(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridDraw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MpGridToDsGrid(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

class CInstance;
// move_snap for compiled code.
void Move_Snap_Direct(CInstance* self, float hsnap, float vsnap);
