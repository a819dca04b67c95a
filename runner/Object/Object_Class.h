// Object kinds and the table that holds them by object index. Each object
// keeps its events by type and number, the defaults its new instances copy,
// and the live instances of itself and, separately, those of itself and of
// every object descended from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Platform_Hash.h"

class CEvent;
class CInstance;
class IFF_Reader;

struct ObjectInstanceNode {
    ObjectInstanceNode* next;
    ObjectInstanceNode* prev;
    CInstance* instance;
};

// A doubly linked list of instances in the order they joined it.
struct ObjectInstanceList {
    ObjectInstanceNode* head;
    ObjectInstanceNode* tail;
    int32_t count;
    // Set when an instance joined behind one with a later list_order (a
    // change of parent brings old instances in): the list's order is then
    // no longer the instances' list_order.
    bool shuffled;

    void Append(CInstance* instance);
    // Unlinks the first node of the instance; false when it is not in the list.
    bool Remove(CInstance* instance);
    // Frees every node; the instances stay.
    void Clear();
};

// Bits of CObject::flags.
constexpr uint32_t OBJECT_FLAG_SOLID = 0x1;
constexpr uint32_t OBJECT_FLAG_VISIBLE = 0x2;
constexpr uint32_t OBJECT_FLAG_PERSISTENT = 0x4;
constexpr uint32_t OBJECT_FLAG_COLLISION_PAIR = 0x8;  // the object has a collision pair
constexpr uint32_t OBJECT_FLAG_COLLISIONS = 0x10;     // its instances enter the spatial index
constexpr uint32_t OBJECT_FLAGS_DEFAULT = OBJECT_FLAG_VISIBLE | OBJECT_FLAG_COLLISIONS;

// Event types 0 to 11 (type 11 has no events).
constexpr int32_t OBJECT_EVENT_TYPES = 12;

struct ObjectShapePoint {
    float x;
    float y;
};

// The events of one type, indexed by event number; an empty slot is null.
struct ObjectEventList {
    int32_t count;
    CEvent** events;
};

class CObject {
public:
    // Empty event and instance lists, no name, the defaults; no parent.
    explicit CObject(int32_t index);
    ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // The defaults; deletes every event and empties both instance lists
    // (the instances stay).
    void Clear();
    // Replaces the contents by the OBJT record at container offset `record`,
    // laid out for byte-code version `version`; events numbered `eventLimit`
    // or more (collisions: `collisionLimit`) are refused. False, with `fault`
    // naming why, when the record lies.
    bool Load(const IFF_Reader& form, uint32_t record, int32_t version, uint32_t eventLimit, uint32_t collisionLimit,
              const char** fault);
    // Copies the text; an empty or missing text leaves no name.
    void SetName(const char* text);
    // Takes over a memory-manager text.
    void SetNameOwned(char* text);
    // The parent index, with the link to that object when the index is 0 to
    // 999,999 and names one; any other index leaves no link.
    void SetParent(int32_t index);
    // Whether `index` is the parent of this object or of one of its ancestors.
    bool IsDescendantOf(int32_t index) const;

    // The object's own event (no inheritance); null for an empty slot or a
    // number past the list. A type above 11 or a negative number is the fatal
    // runtime error "Invalid event argument" and yields null.
    CEvent* GetOwnEvent(int32_t type, int32_t number) const;
    // The event this object runs for (type, number): its own, or inherited.
    CEvent* FindEvent(int32_t type, int32_t number) const;
    bool HasEvent(int32_t type, int32_t number) const { return FindEvent(type, number) != nullptr; }
    // Compiles every present event with the event state naming it; false at
    // the first failure.
    bool CompileEvents();

    // Joins the own list, then the all-instance lists of this object and of
    // every ancestor; RemoveInstance leaves them all again.
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance);

    uint32_t flags;
    int32_t sprite_index;  // -1 none
    int32_t depth;         // default depth of new instances
    int32_t parent_index;  // negative: none
    int32_t mask_index;    // -1: the sprite's own
    char* name;            // owned; null when the object has none
    int32_t index;
    bool uses_physics;
    bool is_sensor;
    int32_t collision_shape;
    int32_t collision_group;
    float density;
    float restitution;
    float linear_damping;
    float angular_damping;
    float friction;
    bool awake;
    bool kinematic;
    int32_t shape_point_count;
    ObjectShapePoint* shape_points;  // owned
    CObject* parent;                 // kept in step with parent_index
    ObjectEventList events[OBJECT_EVENT_TYPES];
    ObjectInstanceList own_instances;
    ObjectInstanceList all_instances;  // of this object and every descendant

private:
    void FreeEvents();
    CEvent* EventSlot(int32_t type, uint32_t number);
};

// ---- the objects table --------------------------------------------------------

// Empties the table and sets the object count to 0.
void Object_Init();
// Enters an object under its index.
void Object_Insert(CObject* object);
// A new object at index = the object count, named "__newobject" and that
// index; the count goes up by one. Returns the index.
int32_t Object_Add();
CObject* Object_FindByIndex(int32_t index);
// The number of object slots: the game data's count plus the objects added.
int32_t Object_Count();
void Object_SetCount(int32_t count);
// The number of objects in the table.
int32_t Object_TableSize();
// Points every object whose parent index (0 to 99,999) names an object at
// that object.
void Object_LinkParents();
// Takes the object out of the table without destroying it; null when no
// object has the index.
CObject* Object_TakeOut(int32_t index);
// Empties both instance lists of every object.
void Object_ClearInstanceLists();
// Destroys every object and empties the table; the count becomes 0.
void Object_FreeAll();

// Takes the object out of the table and out of every link to it, and
// destroys it: its own instances lose their object record, the instances of
// its descendants leave the instance lists of its ancestors, its children
// lose their parent link (their parent index then names no object) and
// collision pairs stop naming it. True, also for an index without an object.
bool Object_Delete(int32_t index);
// Raised by every deletion: a pass walking an object's instance list checks
// it after each event and stops when its object has gone.
extern uint32_t g_ObjectDeletions;

// object_set_parent: the parent index (negative: none) and link, with the
// instances of the object and of its descendants moved from the instance
// lists of the old ancestors to those of the new ones.
void Object_ChangeParent(CObject* object, int32_t parentIndex);

// Visits the ancestors of the object through the parent links, nearest
// first; the walk stops after as many steps as there are objects, so a parent
// cycle made at run time cannot hang it.
template <typename Visit>
void Object_ForEachAncestor(const CObject* object, Visit visit) {
    int32_t steps = Object_TableSize();
    for (CObject* ancestor = object->parent; ancestor && steps > 0; ancestor = ancestor->parent, --steps)
        visit(ancestor);
}

// Visits the objects in table order: buckets 0 to 511 in turn, each chain
// from its head, so with more than 512 objects the order is 0, 512, 1, ...
class ObjectHashIterator {
public:
    ObjectHashIterator();
    CObject* Next() { return m_objects.Next(); }

private:
    CHash<CObject, 512>::Iterator m_objects;
};
