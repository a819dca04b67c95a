// The time-line built-ins of the "Resource.." group; its registrar names
// these routines in its rows.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_TimelineExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineGetName(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineMomentClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineMomentAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineMomentAddScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TimelineMaxMoment(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
