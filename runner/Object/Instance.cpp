#include "Object/Instance.h"

#include "Code/Code_With.h"
#include "Object/Object_Class.h"
#include "Object/Object_Table.h"
#include "Platform/MemoryManager.h"
#include "Platform/Platform_Hash.h"

namespace {

constexpr const char* TAG_INSTANCE = "Files/Object/Instance";
constexpr int32_t INSTANCE_HASH_BUCKETS = 512;
constexpr int32_t INSTANCE_LIST_START_CAPACITY = 32;

constinit CHash<CInstance, INSTANCE_HASH_BUCKETS> g_instances(TAG_INSTANCE);

}  // namespace

constinit int32_t g_InstanceSlotCount = 0;
constinit int32_t LastInstanceID = 0;

constinit InstanceList DepthChangedList = {0, 0, nullptr};
constinit InstanceList ObjectChangedList = {0, 0, nullptr};
constinit InstanceList ActivationChangedList = {0, 0, nullptr};

// ---- instance ------------------------------------------------------------------------------

CInstance::CInstance(float startX, float startY, int32_t instanceId, int32_t objectIndex, bool addToObject)
    : ZqObjectBase(g_InstanceSlotCount, VALUE_UNSET),
      marked(0),
      deactivated(0),
      id(instanceId),
      object_index(0),
      object(nullptr),
      x(startX),
      y(startY),
      next(nullptr),
      prev(nullptr),
      depth(0.0f),
      sort_depth(0.0f),
      with_link{nullptr, nullptr, nullptr} {
    SetObjectIndex(objectIndex, addToObject);
    table_index = GlobalObjectTable_Add(this);
    is_instance = 1;
}

CInstance::~CInstance() {
    if (object) object->RemoveInstance(this);
    object = nullptr;
    if (with_link.list) WithList_Remove(this);
    GlobalObjectTable_Remove(this);
}

void CInstance::SetObjectIndex(int32_t index, bool addToObject) {
    object_index = index == -1 ? 0 : index;
    if (object) {
        object->RemoveInstance(this);
        object = nullptr;
    }
    CObject* kind = Object_FindByIndex(object_index);
    if (!kind) return;
    object = kind;
    if (addToObject) kind->AddInstance(this);
    depth = float(kind->depth);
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
