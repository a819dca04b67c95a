#include "Function/Function_Object.h"

#include "Object/Object_Class.h"
#include "Object/Object_Event.h"
#include "Object/Object_Find.h"
#include "Object/Object_Lists.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace {

CObject* ObjectArg(DynValue* args, int index) { return Object_FindByIndex(Arg_GetInt32(args, index)); }

void SetReal(DynValue* result, double value) { Value_SetReal(result, value); }

void GetFlag(DynValue* result, DynValue* args, uint32_t bit) {
    const CObject* object = ObjectArg(args, 0);
    SetReal(result, object && (object->flags & bit) ? 1.0 : 0.0);
}

void SetFlag(DynValue* args, uint32_t bit) {
    CObject* object = ObjectArg(args, 0);
    if (!object) return;
    if (Arg_GetBool(args, 1))
        object->flags |= bit;
    else
        object->flags &= ~bit;
}

}  // namespace

void F_ObjectExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetReal(result, Object_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_ObjectGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Object_GetName(Arg_GetInt32(args, 0)));
}

void F_ObjectGetSprite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CObject* object = ObjectArg(args, 0);
    SetReal(result, object ? object->sprite_index : -1);
}

void F_ObjectGetSolid(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    GetFlag(result, args, OBJECT_FLAG_SOLID);
}

void F_ObjectGetVisible(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    GetFlag(result, args, OBJECT_FLAG_VISIBLE);
}

void F_ObjectGetDepth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CObject* object = ObjectArg(args, 0);
    SetReal(result, object ? object->depth : -1);
}

void F_ObjectGetPersistent(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    GetFlag(result, args, OBJECT_FLAG_PERSISTENT);
}

void F_ObjectGetMask(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CObject* object = ObjectArg(args, 0);
    SetReal(result, object ? object->mask_index : -1);
}

void F_ObjectGetParent(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CObject* object = ObjectArg(args, 0);
    SetReal(result, object ? object->parent_index : -1);
}

void F_ObjectGetPhysics(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CObject* object = ObjectArg(args, 0);
    SetReal(result, object && object->uses_physics ? 1.0 : 0.0);
}

void F_ObjectIsAncestor(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t ancestor = Arg_GetInt32(args, 1);
    const CObject* object = ObjectArg(args, 0);
    // One step per object at most: a parent cycle made at run time ends it.
    for (int32_t steps = Object_TableSize(); object && steps >= 0; --steps) {
        if (object->parent_index == ancestor) {
            SetReal(result, 1.0);
            return;
        }
        object = Object_FindByIndex(object->parent_index);
    }
    SetReal(result, 0.0);
}

void F_ObjectSetSprite(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CObject* object = ObjectArg(args, 0)) object->sprite_index = Arg_GetInt32(args, 1);
}

void F_ObjectSetSolid(DynValue*, CInstance*, CInstance*, int, DynValue* args) { SetFlag(args, OBJECT_FLAG_SOLID); }

void F_ObjectSetVisible(DynValue*, CInstance*, CInstance*, int, DynValue* args) { SetFlag(args, OBJECT_FLAG_VISIBLE); }

void F_ObjectSetDepth(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CObject* object = ObjectArg(args, 0)) object->depth = Arg_GetInt32(args, 1);
}

void F_ObjectSetPersistent(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(args, OBJECT_FLAG_PERSISTENT);
}

void F_ObjectSetMask(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CObject* object = ObjectArg(args, 0)) object->mask_index = Arg_GetInt32(args, 1);
}

void F_ObjectSetCollisions(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(args, OBJECT_FLAG_COLLISIONS);
}

void F_ObjectSetParent(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    const int32_t parentIndex = Arg_GetInt32(args, 1);
    CObject* object = Object_FindByIndex(index);
    if (index == parentIndex || !object) return;
    if (parentIndex >= 0) {
        const CObject* parent = Object_FindByIndex(parentIndex);
        if (!parent) {
            ReportRuntimeError("Setting a non-existing parent.", false);
            return;
        }
        if (parent->IsDescendantOf(index)) {
            ReportRuntimeError("Creating a cycle in the parent relation.", false);
            return;
        }
    }
    Object_ChangeParent(object, parentIndex);
    ObjectLists_Build();
}

void F_ObjectAdd(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetReal(result, Object_Add()); }

void F_ObjectDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Object_Exists(index)) {
        ReportRuntimeError("Trying to delete non-existing object.", false);
        SetReal(result, 0.0);
        return;
    }
    Object_Delete(index);
    SetReal(result, 1.0);
}

void F_ObjectEventClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CObject* object = ObjectArg(args, 0);
    if (!object) return;
    CEvent* event = object->GetOwnEvent(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
    if (!event) return;
    event->Clear();
    ObjectLists_Build();
}

void F_ObjectEventAdd(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    g_RunnerConsole->Output("object_event_add :: deprecated function\n");
}
