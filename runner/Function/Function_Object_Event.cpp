#include "Function/Function_Object.h"
#include "Object/Object_Class.h"
#include "Run/Run_Event.h"

void F_EventPerform(DynValue*, CInstance* self, CInstance* other, int, DynValue* args) {
    Instance_PerformEvent(self, other, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

void F_EventUser(DynValue*, CInstance* self, CInstance* other, int, DynValue* args) {
    Instance_PerformEvent(self, other, EVENT_OTHER, Arg_GetInt32(args, 0) + EVENT_OTHER_USER_FIRST);
}

void F_EventPerformObject(DynValue*, CInstance* self, CInstance* other, int, DynValue* args) {
    Instance_PerformEventAs(self, other, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

// The parent of the object that owns the running event, which is not the
// instance's object when the running event is itself inherited.
void F_EventInherited(DynValue*, CInstance* self, CInstance* other, int, DynValue*) {
    const CObject* owner = Object_FindByIndex(g_EventObject);
    if (!owner || !Object_FindByIndex(owner->parent_index)) return;
    Instance_PerformEventAs(self, other, owner->parent_index, g_EventType, g_EventNumber);
}
