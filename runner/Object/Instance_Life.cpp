#include "Object/Instance_Life.h"

#include "Object/Instance.h"
#include "Object/Instance_Query.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Sprite/Sprite_Main.h"

namespace {

bool IsOfObject(const CInstance* instance, int32_t objectIndex) {
    return instance->object_index == objectIndex || (instance->object && instance->object->IsDescendantOf(objectIndex));
}

bool PresentAndLive(const CInstance* instance) { return instance && Instance_IsLive(instance); }

bool IsObjectIndex(int32_t target) { return target >= 0 && target < TARGET_INSTANCE_ID_BASE; }

template <typename Visit>
void ForEachInList(const ObjectInstanceList& list, Visit visit) {
    for (ObjectInstanceNode* n = list.head; n; n = n->next) visit(n->instance);
}

template <typename Visit>
void ForEachInstanceOfRoom(Visit visit) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    for (CInstance* i = room->active.first; i; i = i->next) visit(i);
    for (CInstance* i = room->deactivated.first; i; i = i->next) visit(i);
}

void SetDeactivated(CInstance* instance, bool deactivated) {
    instance->deactivated = deactivated ? 1 : 0;
    ActivationChangedList.AddUnique(instance);
}

// The candidates of the all, object and region forms: never an instance
// marked for deletion, and only instances whose state would change.
bool IsCandidate(const CInstance* instance, bool deactivating) {
    return !instance->marked && (instance->deactivated != 0) != deactivating;
}

// Deactivates (or activates) every candidate `pick` accepts.
template <typename Pick>
void SetEach(bool deactivating, Pick pick) {
    ForEachInstanceOfRoom([&](CInstance* i) {
        if (IsCandidate(i, deactivating) && pick(i)) SetDeactivated(i, deactivating);
    });
}

// The object form shared by both directions.
void SetObject(CInstance* self, CInstance* other, int32_t target, bool deactivating) {
    if (target == TARGET_SELF || target == TARGET_OTHER) {
        CInstance* instance = target == TARGET_SELF ? self : other;
        if (instance && (deactivating || !instance->marked)) SetDeactivated(instance, deactivating);
        return;
    }
    if (target == TARGET_ALL) {
        SetEach(deactivating, [](CInstance*) { return true; });
        return;
    }
    if (target >= TARGET_INSTANCE_ID_BASE) {
        CInstance* instance = Instance_FindById(target);
        if (instance && IsCandidate(instance, deactivating)) SetDeactivated(instance, deactivating);
        return;
    }
    if (IsObjectIndex(target) && Object_FindByIndex(target))
        SetEach(deactivating, [&](CInstance* i) { return IsOfObject(i, target); });
}

struct Region {
    float left, top, right, bottom;
};

bool IsOutside(CInstance* instance, const Region& r) {
    if (Sprite_Exists(instance->sprite_index) || Sprite_Exists(instance->mask_index)) {
        instance->RefreshBoundingBox();
        return r.left > instance->bbox_right || instance->bbox_left > r.right || r.top > instance->bbox_bottom ||
               instance->bbox_top > r.bottom;
    }
    return r.left > instance->x || instance->x > r.right || r.top > instance->y || instance->y > r.bottom;
}

void SetRegion(float left, float top, float width, float height, bool inside, bool deactivating) {
    const Region region{left, top, left + width, top + height};
    SetEach(deactivating, [&](CInstance* i) { return IsOutside(i, region) != inside; });
}

}  // namespace

bool Instance_Exists(CInstance* self, CInstance* other, int32_t target) {
    if (target == TARGET_SELF) return PresentAndLive(self);
    if (target == TARGET_OTHER) return PresentAndLive(other);
    if (target == TARGET_ALL) {
        if (!Run_CurrentRoom) return false;
        for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next)
            if (Instance_IsLive(i)) return true;
        return false;
    }
    if (target >= TARGET_INSTANCE_ID_BASE) return PresentAndLive(Instance_FindById(target));
    if (!IsObjectIndex(target)) return false;
    CObject* object = Object_FindByIndex(target);
    if (!object) return false;
    for (ObjectInstanceNode* n = object->all_instances.head; n; n = n->next)
        if (Instance_IsLive(n->instance)) return true;
    // Woken during this pass: not back in the object's list yet.
    for (int32_t k = 0; k < ActivationChangedList.count; ++k) {
        const CInstance* instance = ActivationChangedList.items[k];
        if (Instance_IsLive(instance) && IsOfObject(instance, target)) return true;
    }
    return false;
}

int32_t Instance_Number(CInstance* self, CInstance* other, int32_t target) {
    if (target == TARGET_SELF) return PresentAndLive(self) ? 1 : 0;
    if (target == TARGET_OTHER) return PresentAndLive(other) ? 1 : 0;
    if (target == TARGET_ALL) {
        int32_t count = 0;
        if (Run_CurrentRoom)
            for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) count += Instance_IsLive(i) ? 1 : 0;
        return count;
    }
    if (target >= TARGET_INSTANCE_ID_BASE) return PresentAndLive(Instance_FindById(target)) ? 1 : 0;
    if (!IsObjectIndex(target)) return 0;
    CObject* object = Object_FindByIndex(target);
    if (!object) return 0;
    int32_t count = 0;
    ForEachInList(object->all_instances, [&](CInstance* i) { count += Instance_IsLive(i) ? 1 : 0; });
    // Changed into the object during this pass. One changed from the object
    // or a descendant of it is still in its list and already counted.
    for (int32_t k = 0; k < ObjectChangedList.count; ++k) {
        const CInstance* instance = ObjectChangedList.items[k];
        const CObject* from = instance->old_object;
        const bool listed = from && (from->index == target || from->IsDescendantOf(target));
        if (instance->object_index == target && Instance_IsLive(instance) && !listed) ++count;
    }
    return count;
}

CInstance* Instance_Find(int32_t target, int32_t n) {
    if (n < 0) return nullptr;
    int32_t seen = 0;
    CInstance* found = nullptr;
    auto take = [&](CInstance* i) {
        if (found || !Instance_IsLive(i)) return;
        if (seen++ == n) found = i;
    };
    if (target == TARGET_ALL) {
        if (Run_CurrentRoom)
            for (CInstance* i = Run_CurrentRoom->active.first; i && !found; i = i->next) take(i);
    } else if (IsObjectIndex(target)) {
        if (CObject* object = Object_FindByIndex(target)) ForEachInList(object->all_instances, take);
    } else if (target >= TARGET_INSTANCE_ID_BASE && n == 0) {
        CInstance* instance = Instance_FindById(target);
        if (PresentAndLive(instance)) found = instance;
    }
    return found;
}

CInstance* Instance_IdGet(int32_t n) {
    const CRoom* room = Run_CurrentRoom;
    if (!room || n < 0 || n >= room->active.count) return nullptr;
    CInstance* instance = room->active.first;
    for (int32_t i = 0; i < n && instance; ++i) instance = instance->next;
    return instance;
}

CInstance* Instance_Copy(CInstance* self, bool performEvent) {
    if (!self || !Run_CurrentRoom) return nullptr;
    CInstance* copy = Run_CurrentRoom->AddInstance(self->x, self->y, self->object_index);
    const int32_t id = copy->id;
    const InstanceBox entered{copy->bbox_left, copy->bbox_top, copy->bbox_right, copy->bbox_bottom};
    copy->CopyFrom(self, true);
    copy->id = id;
    // The tree entry was made for the new instance's own box.
    Instance_UpdateSpatialIndex(copy, entered);
    DepthChangedList.AddUnique(copy);
    if (performEvent) {
        Instance_PerformEvent(copy, copy, EVENT_CREATE, 0);
        copy->create_done = 1;
    }
    return copy;
}

void Instance_DeactivateAll(CInstance* self, bool notme) {
    SetEach(true, [](CInstance*) { return true; });
    if (notme && self && !self->marked) SetDeactivated(self, false);
}

void Instance_DeactivateObject(CInstance* self, CInstance* other, int32_t target) {
    SetObject(self, other, target, true);
}

void Instance_ActivateAll() {
    SetEach(false, [](CInstance*) { return true; });
}

void Instance_ActivateObject(CInstance* self, CInstance* other, int32_t target) {
    SetObject(self, other, target, false);
}

void Instance_DeactivateRegion(CInstance* self, float left, float top, float width, float height, bool inside,
                               bool notme) {
    SetRegion(left, top, width, height, inside, true);
    if (notme && self && !self->marked && self->deactivated) SetDeactivated(self, false);
}

void Instance_ActivateRegion(float left, float top, float width, float height, bool inside) {
    SetRegion(left, top, width, height, inside, false);
}

uint8_t Instance_Exists_Direct(CInstance* self, CInstance* other, int32_t target) {
    return Instance_Exists(self, other, target) ? 1 : 0;
}

int32_t Instance_Number_Direct(CInstance* self, CInstance* other, int32_t target) {
    return Instance_Number(self, other, target);
}
