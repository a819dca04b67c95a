#include "Object/Object_Table.h"

#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr const char* TAG_OBJECT_TABLE = "Files/Object/ZqObjectBase";
constexpr int32_t TABLE_START_CAPACITY = 128;

void Grow(int32_t capacity) {
    auto* items = static_cast<ZqObjectBase**>(
        MemoryManager_Realloc(g_GlobalObjectTable.items, size_t(capacity) * sizeof(ZqObjectBase*), TAG_OBJECT_TABLE,
                              __LINE__));
    for (int32_t i = g_GlobalObjectTable.capacity; i < capacity; ++i) items[i] = nullptr;
    g_GlobalObjectTable.items = items;
    g_GlobalObjectTable.capacity = capacity;
}
}  // namespace

constinit GlobalObjectTable g_GlobalObjectTable = {nullptr, 0, 0, 0};
constinit uint32_t g_GCCollectionCount = 0;

int32_t GlobalObjectTable_Add(ZqObjectBase* object) {
    GlobalObjectTable& table = g_GlobalObjectTable;
    if (!table.items) Grow(TABLE_START_CAPACITY);
    if (table.count >= table.capacity) Grow(table.capacity * 3 / 2);

    int32_t index = -1;
    int32_t at = table.hint;
    for (int32_t scanned = 0; scanned < table.capacity; ++scanned, ++at) {
        if (at >= table.capacity) at = 0;
        if (!table.items[at]) {
            index = at;
            break;
        }
    }
    ++table.count;
    if (index >= 0) {
        table.items[index] = object;
        table.hint = index;
    }
    return index;
}

void GlobalObjectTable_Remove(ZqObjectBase* object) {
    int32_t index = object->table_index;
    if (index < 0) return;
    GlobalObjectTable& table = g_GlobalObjectTable;
    if (index < table.capacity && table.items[index] == object) {
        table.items[index] = nullptr;
        --table.count;
        table.hint = index;
    }
    object->table_index = -1;
}
