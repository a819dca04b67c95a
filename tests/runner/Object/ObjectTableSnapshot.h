// The global object table as a fixture found it. A fixture that starts the
// object layer frees at its end every object made since: nothing refers to
// them any more, but they still refer to objects the test freed, and a later
// collection, or anything else that walks the table, would follow those
// references.
#pragma once

#include <cstddef>
#include <vector>

#include "Object/Object_Table.h"
#include "Object/ZqObjectBase.h"

class ObjectTableSnapshot {
public:
    ObjectTableSnapshot()
        : m_items(g_GlobalObjectTable.items, g_GlobalObjectTable.items + g_GlobalObjectTable.capacity) {}

    void FreeObjectsMadeSince() const {
        // Re-read the table on every step: freeing an object may free others.
        for (int32_t i = 0; i < g_GlobalObjectTable.capacity; ++i) {
            ZqObjectBase* object = g_GlobalObjectTable.items[i];
            const bool before = size_t(i) < m_items.size() && m_items[size_t(i)] == object;
            if (object && !before) ZqObjectBase_Free(object);
        }
    }

private:
    std::vector<ZqObjectBase*> m_items;
};
