// Object kinds and the table that holds them by object index. Each object
// keeps the live instances of itself and, separately, those of itself and of
// every object descended from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Platform_Hash.h"

class CInstance;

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

    void Append(CInstance* instance);
    // Unlinks the first node of the instance; false when it is not in the list.
    bool Remove(CInstance* instance);
    // Frees every node; the instances stay.
    void Clear();
};

class CObject {
public:
    explicit CObject(int32_t index);
    ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // The defaults: depth 0, no parent; both instance lists emptied.
    void Clear();
    // Copies the text; an empty or missing text leaves no name.
    void SetName(const char* text);
    // Takes over a memory-manager text.
    void SetNameOwned(char* text);
    // The parent index; for 0 to 999,999 also the link to that object, if any.
    void SetParent(int32_t index);
    // Whether `index` is the parent of this object or of one of its ancestors.
    bool IsDescendantOf(int32_t index) const;

    // Joins the own list, then the all-instance lists of this object and of
    // every ancestor; RemoveInstance leaves them all again.
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance);

    int32_t depth;         // default depth of new instances
    int32_t parent_index;  // negative: none
    char* name;            // owned; null when the object has none
    int32_t index;
    CObject* parent;       // kept in step with parent_index
    ObjectInstanceList own_instances;
    ObjectInstanceList all_instances;  // of this object and every descendant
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
// Points every object whose parent index names an object at that object.
void Object_LinkParents();
// Empties both instance lists of every object.
void Object_ClearInstanceLists();
// Destroys every object and empties the table; the count becomes 0.
void Object_FreeAll();

// Visits the objects in table order: buckets 0 to 511 in turn, each chain
// from its head, so with more than 512 objects the order is 0, 512, 1, ...
class ObjectHashIterator {
public:
    ObjectHashIterator();
    CObject* Next() { return m_objects.Next(); }

private:
    CHash<CObject, 512>::Iterator m_objects;
};
