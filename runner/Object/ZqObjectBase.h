// The base of instances, the global instance and the script layer's objects:
// the variable slots that compiled code reaches by number. A slot is either
// an element of a flat array or a pooled value found through a slot map;
// pooled values never move, so a slot's address stays valid for as long as
// its object lives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Code/Value.h"

class CVariableList;

// The script object layer is on (the game header's flag bit 15): objects
// then get a named-property list.
extern bool g_ObjectLayerEnabled;

class CInstanceBase {
public:
    virtual ~CInstanceBase() = default;
    virtual DynValue* GetSlotRef(int32_t n) = 0;
};

// The hash of a slot number; the map masks it to 31 bits, and 0 marks an
// empty entry, which the + 1 keeps slot numbers 0 and up away from.
inline uint32_t SlotHashMap_Hash(int32_t key) { return uint32_t(key) + 1u; }

// Slot number -> pooled value, open addressing with Robin Hood displacement.
// Entries are never removed; the map is freed whole.
struct SlotHashMap {
    struct Entry {
        int32_t key;
        DynValue* value;
        int32_t hash;  // 0: empty
    };

    int32_t capacity;  // a power of two
    int32_t count;
    int32_t mask;
    int32_t threshold;  // grow before an insert once count exceeds it
    Entry* entries;

    static constexpr int32_t START_CAPACITY = 8;

    static SlotHashMap* Create(int32_t capacity);
    static void Destroy(SlotHashMap* map);

    DynValue* Find(int32_t key) const {
        const int32_t hash = int32_t(SlotHashMap_Hash(key) & 0x7FFFFFFF);
        const uint32_t m = uint32_t(mask);
        uint32_t bucket = uint32_t(hash) & m;
        for (uint32_t distance = 0;; ++distance, bucket = (bucket + 1) & m) {
            const Entry& entry = entries[bucket];
            // The hash is the key + 1, so equal hashes are the same key.
            if (entry.hash == hash) return entry.value;
            // An empty entry, or a resident nearer its home than we are
            // from ours, ends the probe: the key would have displaced it.
            if (entry.hash == 0 || ((bucket - uint32_t(entry.hash)) & m) < distance) return nullptr;
        }
    }
    // Stores the value under the key; an existing key takes the new value.
    void Insert(int32_t key, DynValue* value);
    // The value of the n-th occupied entry in table order and its key; null
    // for n outside 0 .. count - 1.
    DynValue* GetNth(int32_t n, int32_t* key) const;
};

// The 16-byte values that slot maps hand out. Records come from large
// blocks and go back to a free list; blocks live until the process ends.
DynValue* SlotValuePool_Take();
void SlotValuePool_Give(DynValue* value);
uint32_t SlotValuePool_UsedCount();
uint32_t SlotValuePool_FreeCount();

class ZqObjectBase : public CInstanceBase {
public:
    ZqObjectBase(int32_t slotCount, uint32_t defaultKind);
    ~ZqObjectBase() override;
    ZqObjectBase(const ZqObjectBase&) = delete;
    ZqObjectBase& operator=(const ZqObjectBase&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Slot n, made on first use with the default kind. A flat array is not
    // bounds-checked: callers keep n below the slot count.
    DynValue* GetSlotRef(int32_t n) final { return GetSlotRefDirect(n); }
    DynValue* GetSlotRefDirect(int32_t n) {
        // An object with a flat array never makes a map, so the map is asked
        // first: instances, the hot case, have one.
        if (slot_map) {
            if (DynValue* value = slot_map->Find(n)) return value;
            return MakeSlot(n);
        }
        if (slots) return slots + n;
        return MakeSlot(n);
    }

    // The variable of that name: its slot when the name is a variable of
    // the compiled game with a slot below the count, else the named list's
    // entry, made when absent.
    DynValue* GetNamedRef(const char* name);

    // "[[Extensible]]" read through the prototype chain: true when absent,
    // else whether it holds a non-zero number.
    bool IsExtensible();

    // Sets the named property (its slot when the name is a variable with a
    // slot below the count, else its list entry, made when absent) to the
    // value with the attribute flags, releasing the old one. Nothing happens
    // on an object that is not extensible.
    void AddObjectProperty(const char* name, ZqObjectBase* object, uint32_t flags);
    void AddBoolProperty(const char* name, bool value, uint32_t flags);   // a real 0 or 1
    void AddIntProperty(const char* name, int64_t value, uint32_t flags);  // stored as a real
    void AddRealProperty(const char* name, double value, uint32_t flags);
    void AddStringProperty(const char* name, const char* text, uint32_t flags);
    void AddPtrProperty(const char* name, void* pointer, uint32_t flags);
    void AddNullProperty(const char* name, uint32_t flags);
    // A copy of the value: strings and arrays shared by count.
    void AddValueProperty(const char* name, const DynValue* value, uint32_t flags);

    // The collector's mark: records the object in `marks` and follows every
    // object its values hold, once per collection.
    void MarkReachable(uint8_t* marks, int32_t length);

    // Releases every slot value: map records go back to the pool and the map
    // is freed; a flat array stays allocated with undefined values.
    void ReleaseSlots();

    DynValue* slots;           // flat array, or null
    ZqObjectBase* pool_next;   // link of the object free pool
    ZqObjectBase* NextScope;   // next object of a scope chain; null at its end and while pooled
    int32_t slot_count;
    int32_t slot_capacity;     // values the flat array holds
    CVariableList* named;      // named variables: made in object mode, or by the first named access
    uint32_t gc_stamp;         // collection of the last visit
    int32_t table_index;       // in the global object table, -1 when not entered
    uint32_t is_instance;
    int32_t sort;              // OBJECT_SORT_ACCESSOR marks an accessor pair
    uint32_t default_kind;     // kind of a new slot value
    SlotHashMap* slot_map;
    int32_t text_stamp;        // print of the value text form that last reached the object

private:
    DynValue* PropertyForAdd(const char* name);

    DynValue* MakeSlot(int32_t n);
};

constexpr int32_t OBJECT_SORT_PLAIN = 0;
constexpr int32_t OBJECT_SORT_ACCESSOR = 2;

// The holder of the global variables: slot n is global variable 100,000 + n.
// Made by the game loader; null before.
extern ZqObjectBase* GlobalInstance;

// An object from the free pool, or a new one, with `slotCount` slots of the
// default kind (a zero-filled flat array with `flat`), entered in the global
// object table.
ZqObjectBase* ZqObjectBase_Allocate(int32_t slotCount, uint32_t defaultKind, bool flat);
// Takes the object out of the global object table; deletes an instance, and
// returns any other object to the free pool with its values released.
void ZqObjectBase_Free(ZqObjectBase* object);
// Deletes the objects the free pool holds: the next allocations make new
// objects, with arrays of exactly the size asked for.
void ZqObjectBase_EmptyPool();
