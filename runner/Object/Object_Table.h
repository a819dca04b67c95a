// The runner-wide table that numbers every live script object (instances,
// the global instance and the objects of the script layer). An object's
// number is its place in the collector's mark array.
#pragma once

#include <cstdint>

class ZqObjectBase;

struct GlobalObjectTable {
    ZqObjectBase** items;
    int32_t capacity;
    int32_t count;  // live entries
    int32_t hint;   // where the search for a free entry starts
};

extern GlobalObjectTable g_GlobalObjectTable;
// Raised by the collector at the start of every collection; an object whose
// visit stamp has reached it was already visited in this collection.
extern uint32_t g_GCCollectionCount;

// Enters the object in a free entry and returns its index: -1 when no free
// entry was found (the count is raised all the same).
int32_t GlobalObjectTable_Add(ZqObjectBase* object);
// Clears the object's entry and its table index; nothing for an object
// that is not entered.
void GlobalObjectTable_Remove(ZqObjectBase* object);
