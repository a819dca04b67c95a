#include "Object/ZqObjectBase.h"

#include <cstring>
#include <utility>

#include "Code/Code_Variable.h"
#include "Object/Object_Table.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Object.h"
#include "Variable/Variable_List.h"

#if defined(KT4V_SANITIZE)
#include <sanitizer/asan_interface.h>
#define SLOT_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SLOT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SLOT_POISON(p, n) ((void)(p), (void)(n))
#define SLOT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

bool g_ObjectLayerEnabled = false;
ZqObjectBase* GlobalInstance = nullptr;

namespace {

constexpr const char* TAG_OBJECT = "Files/Object/ZqObjectBase";

// ---- value pool ---------------------------------------------------------------

constexpr uint32_t POOL_BLOCK_RECORDS = 65535;
// A link to the previous block, slack to align the first record, the records.
constexpr size_t POOL_BLOCK_BYTES = sizeof(void*) + sizeof(DynValue) + POOL_BLOCK_RECORDS * sizeof(DynValue);

struct SlotValuePool {
    unsigned char* blocks;  // the newest block; each links the one made before it
    DynValue* freeHead;
    uint32_t used;
    uint32_t free;
};
constinit SlotValuePool g_valuePool = {nullptr, nullptr, 0, 0};

DynValue* ReadFreeLink(const DynValue* record) { return static_cast<DynValue*>(record->ptr); }

void PushFreeRecord(DynValue* record) {
    record->ptr = g_valuePool.freeHead;
    SLOT_POISON(record, sizeof(DynValue));
    g_valuePool.freeHead = record;
    ++g_valuePool.free;
}

void AddPoolBlock() {
    auto* block = static_cast<unsigned char*>(MemoryManager_Alloc(POOL_BLOCK_BYTES, TAG_OBJECT, __LINE__, false));
    if (!block) OutOfMemoryHandler(POOL_BLOCK_BYTES);
    std::memcpy(block, &g_valuePool.blocks, sizeof(void*));
    std::memset(block + sizeof(void*), 0x78, POOL_BLOCK_BYTES - sizeof(void*));
    g_valuePool.blocks = block;

    uintptr_t first = (reinterpret_cast<uintptr_t>(block) + sizeof(void*) + alignof(DynValue) - 1) &
                      ~uintptr_t(alignof(DynValue) - 1);
    auto* record = reinterpret_cast<DynValue*>(block + (first - reinterpret_cast<uintptr_t>(block)));
    // The lowest record is pushed first, so the last record of the block heads the list.
    for (uint32_t i = 0; i < POOL_BLOCK_RECORDS; ++i) PushFreeRecord(record + i);
}

// ---- object free pool -----------------------------------------------------------

constinit ZqObjectBase* g_objectPool = nullptr;

DynValue* AllocFlatSlots(int32_t count) {
    return static_cast<DynValue*>(
        MemoryManager_Alloc(size_t(count) * sizeof(DynValue), TAG_OBJECT, __LINE__, true));
}

void SetFlatKinds(ZqObjectBase* object, uint32_t kind) {
    if (kind == VALUE_UNDEFINED) return;
    for (int32_t i = 0; i < object->slot_capacity; ++i) object->slots[i].kind = kind;
}

void MarkValueObject(DynValue* value, uint8_t* marks, int32_t length) {
    uint32_t kind = Value_Kind(value);
    if ((kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) && value->obj) value->obj->MarkReachable(marks, length);
}

}  // namespace

// ---- value pool -------------------------------------------------------------------

DynValue* SlotValuePool_Take() {
    if (!g_valuePool.freeHead) AddPoolBlock();
    DynValue* record = g_valuePool.freeHead;
    SLOT_UNPOISON(record, sizeof(DynValue));
    g_valuePool.freeHead = ReadFreeLink(record);
    --g_valuePool.free;
    ++g_valuePool.used;
    return record;
}

void SlotValuePool_Give(DynValue* value) {
    PushFreeRecord(value);
    --g_valuePool.used;
}

uint32_t SlotValuePool_UsedCount() { return g_valuePool.used; }
uint32_t SlotValuePool_FreeCount() { return g_valuePool.free; }

// ---- slot map -------------------------------------------------------------------------

SlotHashMap* SlotHashMap::Create(int32_t capacity) {
    auto* map = static_cast<SlotHashMap*>(MemoryManager_Alloc(sizeof(SlotHashMap), TAG_OBJECT, __LINE__, false));
    map->capacity = capacity;
    map->count = 0;
    map->mask = capacity - 1;
    map->threshold = int32_t(double(capacity) * 0.8);
    map->entries =
        static_cast<Entry*>(MemoryManager_Alloc(size_t(capacity) * sizeof(Entry), TAG_OBJECT, __LINE__, true));
    return map;
}

void SlotHashMap::Destroy(SlotHashMap* map) {
    if (!map) return;
    MemoryManager_Free(map->entries);
    MemoryManager_Free(map);
}

void SlotHashMap::Insert(int32_t key, DynValue* value) {
    if (count > threshold) {
        Entry* old = entries;
        int32_t oldCapacity = capacity;
        capacity *= 2;
        mask = capacity - 1;
        threshold = int32_t(double(capacity) * 0.8);
        count = 0;
        entries =
            static_cast<Entry*>(MemoryManager_Alloc(size_t(capacity) * sizeof(Entry), TAG_OBJECT, __LINE__, true));
        for (int32_t i = 0; i < oldCapacity; ++i)
            if (old[i].hash > 0) Insert(old[i].key, old[i].value);
        MemoryManager_Free(old);
    }

    Entry walker{key, value, int32_t(SlotHashMap_Hash(key) & 0x7FFFFFFF)};
    const uint32_t m = uint32_t(mask);
    uint32_t bucket = uint32_t(walker.hash) & m;
    for (uint32_t distance = 0;; ++distance, bucket = (bucket + 1) & m) {
        Entry& resident = entries[bucket];
        if (resident.hash == 0) {
            resident = walker;
            ++count;
            return;
        }
        uint32_t residentDistance = (uint32_t(capacity) + bucket - (uint32_t(resident.hash) & m)) & m;
        if (residentDistance < distance) {
            std::swap(resident, walker);
            distance = residentDistance;
        } else if (residentDistance == distance && resident.hash == walker.hash && resident.key == walker.key) {
            resident.value = walker.value;
            return;
        }
    }
}

DynValue* SlotHashMap::GetNth(int32_t n, int32_t* key) const {
    if (n < 0 || n >= count) return nullptr;
    for (int32_t i = 0; i < capacity; ++i) {
        const Entry& entry = entries[i];
        if (entry.hash == 0 || entry.hash < 0) continue;
        if (n-- == 0) {
            if (key) *key = entry.key;
            return entry.value;
        }
    }
    return nullptr;
}

// ---- object -------------------------------------------------------------------------------

ZqObjectBase::ZqObjectBase(int32_t slotCount, uint32_t defaultKind)
    : slots(nullptr),
      pool_next(nullptr),
      NextScope(nullptr),
      slot_count(slotCount),
      slot_capacity(slotCount),
      named(g_ObjectLayerEnabled ? new CVariableList() : nullptr),
      gc_stamp(0),
      table_index(-1),
      is_instance(0),
      sort(OBJECT_SORT_PLAIN),
      default_kind(defaultKind),
      slot_map(nullptr),
      text_stamp(0) {}

ZqObjectBase::~ZqObjectBase() {
    GlobalObjectTable_Remove(this);
    ReleaseSlots();
    MemoryManager_Free(slots);
    slots = nullptr;
    delete named;
    named = nullptr;
    slot_count = 0;
}

void* ZqObjectBase::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, TAG_OBJECT, __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void ZqObjectBase::operator delete(void* block) { MemoryManager_Free(block); }

DynValue* ZqObjectBase::MakeSlot(int32_t n) {
    if (!slot_map) slot_map = SlotHashMap::Create(SlotHashMap::START_CAPACITY);
    DynValue* value = SlotValuePool_Take();
    value->i64 = 0;
    value->flags = 0;
    value->kind = default_kind;
    slot_map->Insert(n, value);
    return value;
}

void ZqObjectBase::ReleaseSlots() {
    if (slot_map) {
        for (int32_t i = 0; i < slot_map->capacity; ++i) {
            SlotHashMap::Entry& entry = slot_map->entries[i];
            if (entry.hash <= 0) continue;
            Value_Release(entry.value);
            SlotValuePool_Give(entry.value);
        }
        SlotHashMap::Destroy(slot_map);
        slot_map = nullptr;
    }
    if (slots)
        for (int32_t i = 0; i < slot_capacity; ++i) Value_Release(&slots[i]);
}

DynValue* ZqObjectBase::GetNamedRef(const char* name) {
    int32_t slot = Code_Variable_FindSlotByName(this, name);
    if (slot != -1 && slot < slot_count) return GetSlotRefDirect(slot);
    if (!named) named = new CVariableList();
    VariableListNode* node = named->Find(name);
    if (!node) {
        node = CVariableList::NewNode(name);
        named->Insert(node);
    }
    return &node->value;
}

bool ZqObjectBase::IsExtensible() {
    DynValue extensible;
    JS_Object_GetProperty(this, &extensible, "[[Extensible]]");
    switch (Value_Kind(&extensible)) {
    case VALUE_UNSET:
        return true;
    case VALUE_REAL:
    case VALUE_BOOL:
        return extensible.real != 0.0;
    default:
        return false;
    }
}

DynValue* ZqObjectBase::PropertyForAdd(const char* name) {
    if (!IsExtensible()) return nullptr;
    DynValue* property = GetNamedRef(name);
    Value_Release(property);
    return property;
}

void ZqObjectBase::AddObjectProperty(const char* name, ZqObjectBase* object, uint32_t flags) {
    if (DynValue* property = PropertyForAdd(name)) {
        property->obj = object;
        property->flags = flags;
        property->kind = VALUE_OBJECT;
    }
}

void ZqObjectBase::AddBoolProperty(const char* name, bool value, uint32_t flags) {
    AddRealProperty(name, value ? 1.0 : 0.0, flags);
}

void ZqObjectBase::AddIntProperty(const char* name, int64_t value, uint32_t flags) {
    AddRealProperty(name, double(value), flags);
}

void ZqObjectBase::AddRealProperty(const char* name, double value, uint32_t flags) {
    if (DynValue* property = PropertyForAdd(name)) {
        property->real = value;
        property->flags = flags;
        property->kind = VALUE_REAL;
    }
}

void ZqObjectBase::AddStringProperty(const char* name, const char* text, uint32_t flags) {
    if (DynValue* property = PropertyForAdd(name)) {
        Value_MakeString(property, text);
        property->flags = flags;
    }
}

void ZqObjectBase::AddPtrProperty(const char* name, void* pointer, uint32_t flags) {
    if (DynValue* property = PropertyForAdd(name)) {
        property->ptr = pointer;
        property->flags = flags;
        property->kind = VALUE_PTR;
    }
}

void ZqObjectBase::AddNullProperty(const char* name, uint32_t flags) {
    if (DynValue* property = PropertyForAdd(name)) {
        property->i64 = 0;
        property->flags = flags;
        property->kind = VALUE_NULL;
    }
}

void ZqObjectBase::AddValueProperty(const char* name, const DynValue* value, uint32_t flags) {
    if (!IsExtensible()) return;
    // Assigned rather than released and copied: the value may live in the
    // property it replaces.
    DynValue* property = GetNamedRef(name);
    Value_Assign(property, value);
    property->flags = flags;
}

void ZqObjectBase::MarkReachable(uint8_t* marks, int32_t length) {
    if (gc_stamp >= g_GCCollectionCount) return;
    gc_stamp = g_GCCollectionCount;
    if (table_index >= 0 && table_index < length) marks[table_index] = 1;

    if (slot_map) {
        for (int32_t i = 0; i < slot_map->capacity; ++i)
            if (slot_map->entries[i].hash > 0) MarkValueObject(slot_map->entries[i].value, marks, length);
    }
    if (named) {
        for (int bucket = 0; bucket < CVariableList::BUCKET_COUNT; ++bucket)
            for (VariableListNode* node = named->Head(bucket); node; node = node->next) {
                MarkValueObject(&node->key, marks, length);
                MarkValueObject(&node->value, marks, length);
            }
    }
    if (slots)
        for (int32_t i = 0; i < slot_capacity; ++i) MarkValueObject(&slots[i], marks, length);
}

// ---- allocation and release -------------------------------------------------------------------

ZqObjectBase* ZqObjectBase_Allocate(int32_t slotCount, uint32_t defaultKind, bool flat) {
    ZqObjectBase* object = g_objectPool;
    if (object) {
        g_objectPool = object->pool_next;
        object->pool_next = nullptr;
        object->NextScope = nullptr;
        object->sort = OBJECT_SORT_PLAIN;
        int32_t oldCapacity = object->slot_capacity;
        if (oldCapacity < slotCount) object->slot_capacity = slotCount;
        if (object->slots) {
            // A kept array must cover the capacity, or a later slot access
            // would run past it; an object made without flat slots uses its
            // slot map instead.
            if (!flat) {
                MemoryManager_Free(object->slots);
                object->slots = nullptr;
            } else if (oldCapacity < object->slot_capacity) {
                object->slots = static_cast<DynValue*>(MemoryManager_Realloc(
                    object->slots, size_t(object->slot_capacity) * sizeof(DynValue), TAG_OBJECT, __LINE__));
            }
        }
        object->slot_count = slotCount;
        object->default_kind = defaultKind;
        if (!object->named && g_ObjectLayerEnabled) object->named = new CVariableList();
        if (object->slots) SetFlatKinds(object, defaultKind);
    } else {
        object = new ZqObjectBase(slotCount, defaultKind);
    }
    if (flat && !object->slots) {
        object->slots = AllocFlatSlots(object->slot_capacity);
        SetFlatKinds(object, defaultKind);
    }
    object->table_index = GlobalObjectTable_Add(object);
    return object;
}

void ZqObjectBase_Free(ZqObjectBase* object) {
    if (!object) return;
    GlobalObjectTable_Remove(object);
    if (object->is_instance) {
        delete object;
        return;
    }
    object->ReleaseSlots();
    if (object->named && object->named->Count() > 0) object->named->Clear();
    object->NextScope = nullptr;
    object->pool_next = g_objectPool;
    g_objectPool = object;
}

void ZqObjectBase_EmptyPool() {
    while (ZqObjectBase* object = g_objectPool) {
        g_objectPool = object->pool_next;
        delete object;
    }
}
