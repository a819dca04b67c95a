#include "Support/Support_Data_Structures.h"

#include <cstring>

#include "Code/Value.h"

double DsPrecision = 1e-08;

DsIdTable<CDS_Map> g_DsMapTable{};
DsIdTable<CDS_Stack> g_DsStackTable{};
DsIdTable<CDS_Queue> g_DsQueueTable{};
DsIdTable<CDS_List> g_DsListTable{};
DsIdTable<CDS_Priority> g_DsPriorityTable{};
DsIdTable<CDS_Grid> g_DsGridTable{};

void* DsAllocated::operator new(size_t size) { return MemoryManager_Alloc(size, DS_MEMORY_TAG, __LINE__, true); }

void DsAllocated::operator delete(void* block) { MemoryManager_Free(block); }

void DsValues_Resize(DynValue*& values, int32_t oldCapacity, int32_t newCapacity) {
    if (oldCapacity < 0) oldCapacity = 0;
    if (newCapacity > oldCapacity) {
        size_t block = values ? MemoryManager_BlockCapacity(values) / sizeof(DynValue) : 0;
        if (block < size_t(newCapacity)) {
            // The containers' own capacities grow by small steps; the block
            // under them doubles, so that filling a container does not copy
            // it over and over. Only the slots in use move.
            size_t grown = block * 2;
            if (grown < size_t(newCapacity)) grown = size_t(newCapacity);
            auto* moved =
                static_cast<DynValue*>(MemoryManager_Alloc(grown * sizeof(DynValue), DS_MEMORY_TAG, __LINE__, false));
            if (values) std::memcpy(static_cast<void*>(moved), values, size_t(oldCapacity) * sizeof(DynValue));
            MemoryManager_Free(values);
            values = moved;
        }
        // Slots past the old capacity are not part of the container: they may
        // hold what an earlier, larger use left. New slots read as the real 0.
        for (int32_t i = oldCapacity; i < newCapacity; ++i) values[i] = Value_Real(0.0);
        return;
    }
    for (int32_t i = newCapacity < 0 ? 0 : newCapacity; i < oldCapacity; ++i) {
        Value_Release(&values[i]);
        values[i] = Value_Real(0.0);
    }
}

void DsValues_CopyFrom(DynValue*& values, int32_t& capacity, int32_t& count, const DynValue* source,
                       int32_t sourceCapacity, int32_t sourceCount) {
    DsValues_Resize(values, capacity, sourceCapacity);
    capacity = sourceCapacity;
    count = sourceCount;
    for (int32_t i = 0; i < capacity; ++i) Value_Assign(&values[i], &source[i]);
}

namespace {

template <typename T>
void DestroyTable(DsIdTable<T>& table) {
    for (int32_t i = 0; i < table.count; ++i) table.Destroy(i);
    MemoryManager_Free(table.objects);
    table = DsIdTable<T>{};
}

}  // namespace

void Ds_DestroyNested(const DynValue* value) {
    uint32_t kind = value->kind;
    if ((kind & 0xFFFF) != 0) return;
    int32_t id = Real_ToInt32(value->real);
    if (kind & VALUE_MARK_MAP) {
        CDS_Map* map = g_DsMapTable.Find(id);
        if (map && !map->m_Clearing) g_DsMapTable.Destroy(id);
    } else if (kind & VALUE_MARK_LIST) {
        CDS_List* list = g_DsListTable.Find(id);
        if (list && !list->m_Clearing) g_DsListTable.Destroy(id);
    }
}

void Ds_DestroyAll() {
    DestroyTable(g_DsMapTable);
    DestroyTable(g_DsStackTable);
    DestroyTable(g_DsQueueTable);
    DestroyTable(g_DsListTable);
    DestroyTable(g_DsPriorityTable);
    DestroyTable(g_DsGridTable);
}
