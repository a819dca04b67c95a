// Changes of the parent relation and deletion of objects while instances
// and other objects may point at them.
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_CollisionPairs.h"
#include "Object/Object_Table.h"

namespace {

// The instances of the object and of its descendants leave (or join) the
// all-instance lists of the object's ancestors.
void LeaveAncestors(const CObject* object) {
    for (ObjectInstanceNode* node = object->all_instances.head; node; node = node->next) {
        CInstance* instance = node->instance;
        Object_ForEachAncestor(object, [instance](CObject* ancestor) { ancestor->all_instances.Remove(instance); });
    }
}

void JoinAncestors(const CObject* object) {
    for (ObjectInstanceNode* node = object->all_instances.head; node; node = node->next) {
        CInstance* instance = node->instance;
        Object_ForEachAncestor(object, [instance](CObject* ancestor) { ancestor->all_instances.Append(instance); });
    }
}

// Every instance, deactivated and pending ones included, is in the global
// object table.
void ForgetInInstances(const CObject* object) {
    for (int32_t i = 0; i < g_GlobalObjectTable.capacity; ++i) {
        ZqObjectBase* entry = g_GlobalObjectTable.items[i];
        if (!entry || !entry->is_instance) continue;
        auto* instance = static_cast<CInstance*>(entry);
        if (instance->object == object) instance->object = nullptr;
        if (instance->old_object == object) instance->old_object = nullptr;
    }
}

}  // namespace

constinit uint32_t g_ObjectDeletions = 0;

void Object_ChangeParent(CObject* object, int32_t parentIndex) {
    LeaveAncestors(object);
    if (parentIndex < 0) {
        object->parent_index = -1;
        object->parent = nullptr;
    } else {
        object->SetParent(parentIndex);
    }
    JoinAncestors(object);
}

bool Object_Delete(int32_t index) {
    CObject* object = Object_TakeOut(index);
    if (!object) return true;
    ++g_ObjectDeletions;
    LeaveAncestors(object);
    ObjectHashIterator it;
    while (CObject* child = it.Next())
        if (child->parent == object) child->parent = nullptr;
    ForgetInInstances(object);
    CollisionPairs_ForgetObject(object);
    // Its events go once the code running now has returned: one of them may
    // be running (CEvent_Delete).
    delete object;
    return true;
}
