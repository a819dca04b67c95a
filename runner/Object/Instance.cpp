#include "Object/Instance.h"

#include <cmath>

#include "Code/Code_With.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Object/Object_Table.h"
#include "Physics/Physics_Room.h"
#include "Platform/MemoryManager.h"
#include "Platform/Platform_Hash.h"
#include "Room/Room_Class.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Sprite/Sprite_Skeleton.h"
#include "Variable/Variable_BuiltIn.h"
#include "Variable/Variable_List.h"
#include "script_objects/JS_Function.h"

namespace {

constexpr const char* TAG_INSTANCE = "Files/Object/Instance";
constexpr int32_t INSTANCE_HASH_BUCKETS = 512;
constexpr int32_t INSTANCE_LIST_START_CAPACITY = 32;
// The attribute flags of the accessor properties of object mode.
constexpr uint32_t ACCESSOR_PROPERTY_FLAGS = 1;

constinit CHash<CInstance, INSTANCE_HASH_BUCKETS> g_instances(TAG_INSTANCE);

void ResetLink(InstanceQueueLink* link) { *link = InstanceQueueLink{link, link, nullptr}; }

// The object whose instance lists hold the instance: the one it is changing
// from while an object change is pending.
CObject* ListHolder(const CInstance* instance) {
    return instance->old_object ? instance->old_object : instance->object;
}

}  // namespace

constinit int32_t g_InstanceSlotCount = 0;
constinit int32_t LastInstanceID = 0;
constinit uint64_t g_InstancePassCounter = 0;

constinit InstanceList DepthChangedList = {0, 0, nullptr};
constinit InstanceList ObjectChangedList = {0, 0, nullptr};
constinit InstanceList ActivationChangedList = {0, 0, nullptr};

// ---- instance ------------------------------------------------------------------------------

CInstance::CInstance(float startX, float startY, int32_t instanceId, int32_t objectIndex, bool addToObject)
    : ZqObjectBase(g_InstanceSlotCount, VALUE_UNSET),
      bbox_dirty(0),
      visible(0),
      solid(0),
      persistent(0),
      marked(0),
      deactivated(0),
      destroy_done(0),
      carried_over(0),
      create_done(0),
      in_spatial_tree(0),
      creation_stamp(g_InstancePassCounter),
      list_order(0),
      id(instanceId),
      object_index(0),
      object(nullptr),
      physics_object(nullptr),
      skeleton(nullptr),
      sprite_index(-1),
      image_index(0.0f),
      image_speed(1.0f),
      image_xscale(1.0f),
      image_yscale(1.0f),
      image_angle(0.0f),
      image_alpha(1.0f),
      image_blend(INSTANCE_BLEND_WHITE),
      mask_index(-1),
      precise(0),
      x(startX),
      y(startY),
      xstart(startX),
      ystart(startY),
      xprevious(startX),
      yprevious(startY),
      direction(0.0f),
      speed(0.0f),
      friction(0.0f),
      gravity_direction(INSTANCE_GRAVITY_DIRECTION),
      gravity(0.0f),
      hspeed(0.0f),
      vspeed(0.0f),
      bbox_left(0),
      bbox_top(0),
      bbox_right(0),
      bbox_bottom(0),
      path_index(-1),
      path_position(0.0f),
      path_positionprevious(0.0f),
      path_speed(0.0f),
      path_scale(1.0f),
      path_orientation(0.0f),
      path_endaction(0),
      path_xstart(0.0f),
      path_ystart(0.0f),
      timeline_index(-1),
      timeline_prevposition(0.0f),
      timeline_position(0.0f),
      timeline_speed(1.0f),
      timeline_running(0),
      timeline_loop(0),
      outside_room(0),
      creation_code(nullptr),
      old_object(nullptr),
      mouse_over(INSTANCE_MOUSE_OVER_START),
      layer_id(-1),
      on_layer(0),
      next(nullptr),
      prev(nullptr),
      in_deactivated_list(false),
      depth(0.0f),
      sort_depth(0.0f),
      collision_mark(-1),
      with_link{nullptr, nullptr, nullptr} {
    for (int32_t& a : alarm) a = -1;
    ResetLink(&spatial_link);
    ResetLink(&collision_link);
    ResetLink(&spare_link);
    SetObjectIndex(objectIndex, addToObject);
    table_index = GlobalObjectTable_Add(this);
    if (g_ObjectLayerEnabled) {
        for (int32_t i = 0; i < g_BuiltinVariableCount; ++i) {
            const BuiltinVariableEntry& entry = g_BuiltinVariables[i];
            if (!entry.name || IsBuiltinVariableName(entry.name)) continue;
            AddObjectProperty(entry.name, JS_NewAccessorPair(entry.getter, entry.setter), ACCESSOR_PROPERTY_FLAGS);
        }
    }
    is_instance = 1;
}

void (*g_InstanceDeletedHook)(CInstance* instance) = nullptr;

CInstance::~CInstance() {
    if (g_InstanceDeletedHook) g_InstanceDeletedHook(this);
    Physics_DeleteInstanceObject(this);
    Skeleton_FreeInstance(this);
    if (CObject* holder = ListHolder(this)) holder->RemoveInstance(this);
    object = nullptr;
    old_object = nullptr;
    // A pending list must not keep an instance that is gone.
    DepthChangedList.Remove(this);
    ObjectChangedList.Remove(this);
    ActivationChangedList.Remove(this);
    if (with_link.list) WithList_Remove(this);
    GlobalObjectTable_Remove(this);
    Instance_RemoveFromSpatialIndex(this);
}

void CInstance::Moved() {
    bbox_dirty = 1;
    Instance_QueueSpatialUpdate(this);
}

void CInstance::TakeObjectDefaults(const CObject* kind) {
    mask_index = kind->mask_index;
    depth = float(kind->depth);
    solid = (kind->flags & OBJECT_FLAG_SOLID) ? 1 : 0;
    visible = (kind->flags & OBJECT_FLAG_VISIBLE) ? 1 : 0;
    persistent = (kind->flags & OBJECT_FLAG_PERSISTENT) ? 1 : 0;
    SetSpriteIndex(kind->sprite_index);
}

void CInstance::SetObjectIndex(int32_t index, bool addToObject) {
    object_index = index == -1 ? 0 : index;
    if (CObject* holder = ListHolder(this)) holder->RemoveInstance(this);
    if (old_object) {
        old_object = nullptr;
        ObjectChangedList.Remove(this);
    }
    object = nullptr;
    CObject* kind = Object_FindByIndex(object_index);
    if (!kind) return;
    object = kind;
    if (addToObject) kind->AddInstance(this);
    TakeObjectDefaults(kind);
    Moved();
}

void CInstance::ChangeObject(int32_t index) {
    ObjectChangedList.AddUnique(this);
    if (!old_object) old_object = object;
    object_index = index;
    object = Object_FindByIndex(index);
    if (object) {
        TakeObjectDefaults(object);
        DepthChangedList.AddUnique(this);
    }
    Moved();
    Physics_RebuildInstance(this);
}

void CInstance::FinishObjectChange() {
    if (old_object) {
        old_object->RemoveInstance(this);
        old_object = nullptr;
    }
    // An instance of the deactivated list is in no object's lists and not in
    // the active list, even when it is being activated in the same pass:
    // activation links it into both afterwards.
    if (in_deactivated_list) return;
    if (object) object->AddInstance(this);
    if (CRoom* room = Run_CurrentRoom) {
        ActiveList_Remove(&room->active, this);
        ActiveList_Insert(&room->active, this);
    }
}

void CInstance::SetSpriteIndex(int32_t index) {
    // Assigning the sprite it already shows keeps a skeleton's animation going.
    const bool sameSprite = index == sprite_index;
    sprite_index = index;
    int32_t frames = 0;
    if (const CSprite* sprite = Sprite_Get(index)) {
        if (!sameSprite) Skeleton_FreeInstance(this);
        GetSkeletonAnimation();
        frames = sprite->GetFrameCount();
    }
    if (std::trunc(image_index) >= float(frames)) image_index = 0.0f;
    Moved();
}

void CInstance::SetMaskIndex(int32_t index) {
    if (index == mask_index) return;
    mask_index = index;
    Moved();
}

void CInstance::SetImageXScale(float scale) {
    if (scale == image_xscale) return;
    image_xscale = scale;
    Moved();
}

void CInstance::SetImageYScale(float scale) {
    if (scale == image_yscale) return;
    image_yscale = scale;
    Moved();
}

void CInstance::SetImageAngle(float angle) {
    if (angle == image_angle) return;
    image_angle = angle;
    Moved();
}

void CInstance::SetPosition(float newX, float newY) {
    if (newX == x && newY == y) return;
    x = newX;
    y = newY;
    Moved();
}

int32_t CInstance::GetImageNumber() const {
    const CSprite* sprite = Sprite_Get(sprite_index);
    if (sprite && sprite->GetKind() == SPRITE_KIND_SKELETON) {
        const int32_t frames = Skeleton_InstanceFrameCount(const_cast<CInstance*>(this));
        if (frames >= 0) return frames;
    }
    return sprite ? sprite->GetFrameCount() : 0;
}

void* CInstance::GetSkeletonAnimation() { return Skeleton_ForInstance(this); }

void CInstance::SetPathPosition(float position) {
    path_position = position < 0.0f ? 0.0f : position > 1.0f ? 1.0f : position;
}

void CInstance::SetPathPositionPrevious(float position) {
    path_positionprevious = position < 0.0f ? 0.0f : position > 1.0f ? 1.0f : position;
}

void CInstance::CopyFrom(const CInstance* source, bool addToObject) {
    if (CObject* holder = ListHolder(this)) holder->RemoveInstance(this);
    if (old_object) {
        old_object = nullptr;
        ObjectChangedList.Remove(this);
    }
    object = nullptr;
    carried_over = 0;

    id = source->id;
    sprite_index = source->sprite_index;
    image_index = source->image_index;
    image_speed = source->image_speed;
    image_xscale = source->image_xscale;
    image_yscale = source->image_yscale;
    image_angle = source->image_angle;
    image_alpha = source->image_alpha;
    image_blend = source->image_blend;
    mask_index = source->mask_index;
    depth = source->depth;
    precise = source->precise;
    x = source->x;
    y = source->y;
    xstart = source->xstart;
    ystart = source->ystart;
    xprevious = source->xprevious;
    yprevious = source->yprevious;
    direction = source->direction;
    speed = source->speed;
    friction = source->friction;
    gravity_direction = source->gravity_direction;
    gravity = source->gravity;
    hspeed = source->hspeed;
    vspeed = source->vspeed;

    bbox_dirty = source->bbox_dirty;
    if (bbox_dirty) Instance_QueueSpatialUpdate(this);

    bbox_left = source->bbox_left;
    bbox_top = source->bbox_top;
    bbox_right = source->bbox_right;
    bbox_bottom = source->bbox_bottom;
    visible = source->visible;
    solid = source->solid;
    persistent = source->persistent;
    object_index = source->object_index;
    object = source->object;
    if (addToObject && object) object->AddInstance(this);

    for (int32_t a = 0; a < INSTANCE_ALARM_COUNT; ++a) alarm[a] = source->alarm[a];

    if (named) {
        if (source->named)
            named->CopyFrom(*source->named);
        else
            named->Clear();
    }
    if (source->slot_map) {
        if (slot_map) ReleaseSlots();
        slot_map = SlotHashMap::Create(SlotHashMap::START_CAPACITY);
        const SlotHashMap& from = *source->slot_map;
        for (int32_t i = 0; i < from.capacity; ++i) {
            const SlotHashMap::Entry& entry = from.entries[i];
            if (entry.hash <= 0) continue;
            DynValue* value = SlotValuePool_Take();
            value->i64 = 0;
            Value_CopyConstruct(value, entry.value);
            slot_map->Insert(entry.key, value);
        }
    }

    // A copy of a marked instance is counted like any other mark, so the
    // next removal takes it too.
    marked = 0;
    if (source->marked) Room_MarkForDeletion(this);
    deactivated = source->deactivated;
    path_index = source->path_index;
    path_position = source->path_position;
    path_positionprevious = source->path_positionprevious;
    path_speed = source->path_speed;
    path_scale = source->path_scale;
    path_orientation = source->path_orientation;
    path_endaction = source->path_endaction;
    timeline_index = source->timeline_index;
    timeline_prevposition = source->timeline_prevposition;
    timeline_position = source->timeline_position;
    timeline_speed = source->timeline_speed;
    timeline_running = source->timeline_running;
    timeline_loop = source->timeline_loop;
    creation_code = source->creation_code;
    outside_room = source->outside_room;
    if (source->skeleton) Skeleton_CopyInstance(this, source);
    layer_id = source->layer_id;
}

// ---- ids ---------------------------------------------------------------------------------------

void SetLastInstanceID(int32_t id) { LastInstanceID = id; }

int32_t Instance_TakeNextId() { return ++LastInstanceID; }

// ---- id map --------------------------------------------------------------------------------------

void InstanceHash_Add(int32_t id, CInstance* instance) { g_instances.Add(id, instance); }

bool InstanceHash_Remove(int32_t id) { return g_instances.Delete(id, 0); }

// Only mode 1 disposes of the instances: they are objects with destructors,
// never plain memory-manager blocks.
void InstanceHash_Clear(int mode) { g_instances.DeleteAll(mode == 1 ? 1 : 0); }

int32_t InstanceHash_Count() { return g_instances.Count(); }

CInstance* Instance_FindById(int32_t id) { return id < 0 ? nullptr : g_instances.Find(id); }

// ---- pending lists -----------------------------------------------------------------------------------

int32_t InstanceList::AddUnique(CInstance* instance) {
    if (count == capacity) {
        int32_t grown = capacity > 0 ? capacity * 2 : INSTANCE_LIST_START_CAPACITY;
        items = static_cast<CInstance**>(
            MemoryManager_Realloc(items, size_t(grown) * sizeof(CInstance*), TAG_INSTANCE, __LINE__));
        capacity = grown;
    }
    for (int32_t i = 0; i < count; ++i)
        if (items[i] == instance) return i;
    items[count] = instance;
    return count++;
}

void InstanceList::Remove(CInstance* instance) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (items[i] != instance) items[kept++] = items[i];
    count = kept;
}

void InstanceList::Free() {
    MemoryManager_Free(items);
    items = nullptr;
    capacity = 0;
    count = 0;
}
