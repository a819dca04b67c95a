#include "Function/Function_Instance.h"

#include "Object/Instance.h"
#include "Object/Instance_Life.h"
#include "Object/Instance_Query.h"
#include "Runner/Runner_LoadState.h"

void Function_SetInstanceResult(DynValue* result, CInstance* instance, double none) {
    if (g_GameHeader.scriptObjects) {
        Value_Release(result);
        result->obj = instance;
        result->flags = 0;
        result->kind = VALUE_OBJECT;
        return;
    }
    Value_SetReal(result, instance ? double(instance->id) : none);
}

void F_InstanceExists(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    Value_SetReal(result, Instance_Exists(self, other, Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_InstanceNumber(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    Value_SetReal(result, Instance_Number(self, other, Arg_GetInt32(args, 0)));
}

void F_InstanceFind(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Function_SetInstanceResult(result, Instance_Find(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)), TARGET_NOONE);
}

void F_InstanceIdGet(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CInstance* instance = Instance_IdGet(Arg_GetInt32(args, 0));
    Value_SetReal(result, instance ? double(instance->id) : TARGET_NOONE);
}

// Always a real id, also in script-object mode.
void F_InstanceCopy(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    CInstance* copy = Instance_Copy(self, Arg_GetBool(args, 0));
    Value_SetReal(result, copy ? double(copy->id) : TARGET_NOONE);
}

void F_InstanceDeactivateAll(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Instance_DeactivateAll(self, Arg_GetBool(args, 0));
}

void F_InstanceDeactivateObject(DynValue*, CInstance* self, CInstance* other, int, DynValue* args) {
    Instance_DeactivateObject(self, other, Arg_GetInt32(args, 0));
}

void F_InstanceDeactivateRegion(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Instance_DeactivateRegion(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                              Arg_GetFloat(args, 3), Arg_GetBool(args, 4), Arg_GetBool(args, 5));
}

void F_InstanceActivateAll(DynValue*, CInstance*, CInstance*, int, DynValue*) { Instance_ActivateAll(); }

void F_InstanceActivateObject(DynValue*, CInstance* self, CInstance* other, int, DynValue* args) {
    Instance_ActivateObject(self, other, Arg_GetInt32(args, 0));
}

void F_InstanceActivateRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Instance_ActivateRegion(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3),
                            Arg_GetBool(args, 4));
}
