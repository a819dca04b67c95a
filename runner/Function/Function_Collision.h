// The collision and position built-ins, as argument conversion around
// Instance_Query.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_PlaceFree(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PlaceEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PlaceMeeting(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DistanceToPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DistanceToObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CollisionPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CollisionRectangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CollisionCircle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CollisionEllipse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CollisionLine(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstancePosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceNearest(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceFurthest(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstancePlace(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PositionEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PositionMeeting(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PositionDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PositionChange(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
