// The object built-ins of the "Resource.." group and the event built-ins of
// the "Misc.." group; their registrars name these routines in their rows.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_ObjectExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetName(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetSprite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetSolid(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetVisible(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetPersistent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetParent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectGetPhysics(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectIsAncestor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetSprite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetSolid(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetVisible(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetPersistent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetCollisions(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectSetParent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectEventClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ObjectEventAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_EventPerform(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_EventUser(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_EventPerformObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_EventInherited(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
