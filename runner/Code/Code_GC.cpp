#include "Code/Code_GC.h"

#include "Object/Instance.h"
#include "Object/Object_Table.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Support/Support_Data_Structures.h"

ZqObjectBase* g_GCRoomLayerInstance = nullptr;
ZqObjectBase* g_GCCameraScriptObject = nullptr;

namespace {

constexpr const char* TAG_VM_EXEC = "Files/Code/VM_Exec";

struct MarkArray {
    uint8_t* marks;
    int32_t length;
};

void MarkObject(ZqObjectBase* object, const MarkArray& m) {
    if (object) object->MarkReachable(m.marks, m.length);
}

void MarkValue(DynValue* value, const MarkArray& m) {
    uint32_t kind = Value_Kind(value);
    if (kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) MarkObject(value->obj, m);
}

void MarkValues(DynValue* values, int32_t count, const MarkArray& m) {
    for (int32_t i = 0; i < count; ++i) MarkValue(&values[i], m);
}

void MarkRoomList(const RoomInstanceList& list, const MarkArray& m) {
    for (CInstance* instance = list.first; instance; instance = instance->next) MarkObject(instance, m);
}

// ---- data structures ---------------------------------------------------------------
// The values each kind holds, as its id table names the live structures.

void MarkStructure(CDS_Map* map, const MarkArray& m) {
    for (CDS_MapElement* element = map->FindFirst(); element; element = map->Next(element)) {
        MarkValue(&element->key, m);
        MarkValue(&element->value, m);
    }
}

void MarkStructure(CDS_List* list, const MarkArray& m) { MarkValues(list->m_Elements, list->m_Count, m); }

void MarkStructure(CDS_Stack* stack, const MarkArray& m) { MarkValues(stack->m_Elements, stack->m_Count, m); }

// The whole capacity: slots before the head still hold what was dequeued,
// and a dequeued slot is handed out until the queue next changes.
void MarkStructure(CDS_Queue* queue, const MarkArray& m) { MarkValues(queue->m_Elements, queue->m_Capacity, m); }

void MarkStructure(CDS_Grid* grid, const MarkArray& m) {
    MarkValues(grid->m_Cells, grid->m_Width * grid->m_Height, m);
}

void MarkStructure(CDS_Priority* queue, const MarkArray& m) {
    MarkValues(queue->m_Values, queue->m_Count, m);
    MarkValues(queue->m_Priorities, queue->m_Count, m);
}

template <typename T>
void MarkTable(const DsIdTable<T>& table, const MarkArray& m) {
    for (int32_t id = 0; id < table.count; ++id)
        if (T* structure = table.objects[id]) MarkStructure(structure, m);
}

void MarkDataStructures(const MarkArray& m) {
    MarkTable(g_DsMapTable, m);
    MarkTable(g_DsListTable, m);
    MarkTable(g_DsStackTable, m);
    MarkTable(g_DsQueueTable, m);
    MarkTable(g_DsGridTable, m);
    MarkTable(g_DsPriorityTable, m);
}

// Every root. The room's instance lists exist only while a room is current;
// the other roots hold their objects with or without one, and a collection
// between rooms or at the end of the game must not free what they hold.
void MarkRoots(const MarkArray& m) {
    MarkObject(GlobalInstance, m);
    if (CRoom* room = Run_CurrentRoom) {
        MarkRoomList(room->active, m);
        MarkRoomList(room->deactivated, m);
    }
    MarkObject(g_GCRoomLayerInstance, m);
    MarkObject(g_GCCameraScriptObject, m);
    MarkDataStructures(m);
}

void Sweep(const MarkArray& m) {
    for (int32_t i = 0; i < m.length && i < g_GlobalObjectTable.capacity; ++i) {
        // Re-read the table on every step: freeing an instance may free others.
        ZqObjectBase* object = g_GlobalObjectTable.items[i];
        if (!m.marks[i] && object) ZqObjectBase_Free(object);
    }
}

}  // namespace

bool VM_CollectGarbage(ZqObjectBase* object) {
    if (!g_ObjectLayerEnabled) return false;

    ++g_GCCollectionCount;
    MarkArray m{nullptr, g_GlobalObjectTable.capacity};
    if (m.length > 0) {
        m.marks = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(m.length), TAG_VM_EXEC, __LINE__, true));
        if (!m.marks) OutOfMemoryHandler(size_t(m.length));
    }
    MarkRoots(m);

    bool unreferenced = false;
    if (object) {
        // An object outside the table has no mark byte; its visit stamp says
        // whether this collection reached it.
        int32_t index = object->table_index;
        if (index >= 0 && index < m.length)
            unreferenced = m.marks[index] == 0;
        else
            unreferenced = object->gc_stamp != g_GCCollectionCount;
    } else {
        Sweep(m);
    }
    MemoryManager_Free(m.marks);
    return unreferenced;
}
