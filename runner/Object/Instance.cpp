#include "Object/Instance.h"

#include "Code/Code_With.h"
#include "Object/Object_Class.h"
#include "Object/Object_Table.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_INSTANCE = "Files/Object/Instance";
constexpr int32_t INSTANCE_HASH_BUCKETS = 512;
constexpr int32_t INSTANCE_HASH_MASK = INSTANCE_HASH_BUCKETS - 1;
constexpr int32_t INSTANCE_LIST_START_CAPACITY = 32;

struct InstanceHashNode {
    InstanceHashNode* prev;
    InstanceHashNode* next;
    int32_t id;
    CInstance* instance;
};

struct InstanceHashBucket {
    InstanceHashNode* first;
    InstanceHashNode* last;
};

constinit InstanceHashBucket g_instanceBuckets[INSTANCE_HASH_BUCKETS] = {};
constinit int32_t g_instanceHashCount = 0;

void UnlinkNode(InstanceHashBucket& bucket, InstanceHashNode* node) {
    if (node->prev)
        node->prev->next = node->next;
    else
        bucket.first = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        bucket.last = node->prev;
    MemoryManager_Free(node);
    --g_instanceHashCount;
}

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

void InstanceHash_Add(int32_t id, CInstance* instance) {
    auto* node =
        static_cast<InstanceHashNode*>(MemoryManager_Alloc(sizeof(InstanceHashNode), TAG_INSTANCE, __LINE__, false));
    InstanceHashBucket& bucket = g_instanceBuckets[id & INSTANCE_HASH_MASK];
    node->prev = bucket.last;
    node->next = nullptr;
    node->id = id;
    node->instance = instance;
    if (bucket.last)
        bucket.last->next = node;
    else
        bucket.first = node;
    bucket.last = node;
    ++g_instanceHashCount;
}

bool InstanceHash_Remove(int32_t id) {
    InstanceHashBucket& bucket = g_instanceBuckets[id & INSTANCE_HASH_MASK];
    for (InstanceHashNode* node = bucket.first; node; node = node->next) {
        if (node->id != id) continue;
        UnlinkNode(bucket, node);
        return true;
    }
    return false;
}

void InstanceHash_Clear(int mode) {
    for (InstanceHashBucket& bucket : g_instanceBuckets) {
        while (InstanceHashNode* node = bucket.first) {
            CInstance* instance = node->instance;
            UnlinkNode(bucket, node);
            if (mode == 1) delete instance;
        }
    }
}

int32_t InstanceHash_Count() { return g_instanceHashCount; }

CInstance* Instance_FindById(int32_t id) {
    if (id < 0) return nullptr;
    for (const InstanceHashNode* node = g_instanceBuckets[id & INSTANCE_HASH_MASK].first; node; node = node->next)
        if (node->id == id) return node->instance;
    return nullptr;
}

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
