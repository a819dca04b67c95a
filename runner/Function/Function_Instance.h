// The instance built-ins: existence, counts, searches, copies and
// (de)activation, as argument conversion around Instance_Life.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// The instance as the creation built-ins and instance_find give it: the
// instance itself in script-object mode (a null object for none), else its
// id, or `none` when there is no instance.
void Function_SetInstanceResult(DynValue* result, CInstance* instance, double none);

void F_InstanceExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceNumber(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceFind(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceIdGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceDeactivateAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceDeactivateObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceDeactivateRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceActivateAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceActivateObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceActivateRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
