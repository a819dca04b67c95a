// The game group's remaining built-ins: the transition stubs, sleep and the
// point and rectangle geometry tests (single precision).
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_TransitionDefine(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TransitionExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sleep(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PointInRectangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PointInTriangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PointInCircle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RectangleInRectangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RectangleInTriangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RectangleInCircle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
