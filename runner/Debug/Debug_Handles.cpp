#include "Debug/Debug_Handles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Code/ValueArray.h"
#include "Debug/Debug_Value.h"
#include "Object/ZqObjectBase.h"
#include "Support/Support_Data_Structures.h"

namespace {

// Depth-first over values; arrays seen once, so shared or cyclic nesting ends.
struct ArraySearch {
    uintptr_t target;
    ValueArray* found = nullptr;
    std::unordered_set<const ValueArray*> seen;

    bool Visit(const DynValue* v) {
        if (found) return true;
        if (!v || Value_Kind(v) != VALUE_ARRAY || !v->arr) return false;
        const ValueArray* a = v->arr;
        if (!seen.insert(a).second) return false;
        if (reinterpret_cast<uintptr_t>(a) == target) {
            found = v->arr;
            return true;
        }
        for (int32_t r = 0; r < a->rowCount && a->rows; ++r)
            for (int32_t e = 0; e < a->rows[r].count; ++e)
                if (Visit(&a->rows[r].elements[e])) return true;
        return false;
    }
    void VisitAll(const DynValue* values, int32_t count) {
        for (int32_t i = 0; i < count && values && !found; ++i) Visit(&values[i]);
    }
};

std::string g_Console;
bool g_ConsoleMade = false;

}  // namespace

ValueArray* Debug_FindLiveArray(uint64_t handle) {
    if (handle == 0) return nullptr;
    ArraySearch search{uintptr_t(handle), nullptr, {}};
    if (ZqObjectBase* globals = GlobalInstance) {
        if (globals->slots)
            search.VisitAll(globals->slots, std::min(globals->slot_count, globals->slot_capacity));
        if (SlotHashMap* map = globals->slot_map)
            for (int32_t i = 0; i < map->capacity && !search.found; ++i)
                if (map->entries[i].hash != 0) search.Visit(map->entries[i].value);
    }
    for (int32_t id = 0; id < g_DsListTable.count && !search.found; ++id)
        if (CDS_List* list = g_DsListTable.Find(id)) search.VisitAll(list->m_Elements, list->m_Count);
    for (int32_t id = 0; id < g_DsStackTable.count && !search.found; ++id)
        if (CDS_Stack* stack = g_DsStackTable.Find(id)) search.VisitAll(stack->m_Elements, stack->m_Count);
    for (int32_t id = 0; id < g_DsQueueTable.count && !search.found; ++id)
        if (CDS_Queue* queue = g_DsQueueTable.Find(id))
            search.VisitAll(queue->m_Elements + queue->m_Read, queue->Size());
    for (int32_t id = 0; id < g_DsPriorityTable.count && !search.found; ++id)
        if (CDS_Priority* priority = g_DsPriorityTable.Find(id)) {
            search.VisitAll(priority->m_Values, priority->m_Count);
            search.VisitAll(priority->m_Priorities, priority->m_Count);
        }
    for (int32_t id = 0; id < g_DsGridTable.count && !search.found; ++id)
        if (CDS_Grid* grid = g_DsGridTable.Find(id)) search.VisitAll(grid->m_Cells, grid->m_Width * grid->m_Height);
    for (int32_t id = 0; id < g_DsMapTable.count && !search.found; ++id)
        if (CDS_Map* map = g_DsMapTable.Find(id))
            for (const CDS_MapElement* e = map->FindFirst(); e && !search.found; e = map->Next(e)) {
                search.Visit(&e->key);
                search.Visit(&e->value);
            }
    return search.found;
}

void Debug_WriteArray(IBuffer* buffer, uint64_t handle, int32_t firstRow) {
    Debug_WriteU64(buffer, handle);
    ValueArray* array = Debug_FindLiveArray(handle);
    int32_t rows = array && array->rows ? array->rowCount : 0;
    int32_t first = firstRow < 0 ? 0 : firstRow;
    int32_t sent;
    if (firstRow < 0) {
        sent = rows <= DEBUG_ARRAY_ROWS_MAX ? rows : 0;
    } else {
        sent = rows - first;
        if (sent < 0) sent = 0;
        if (sent > DEBUG_ARRAY_ROWS_MAX) sent = DEBUG_ARRAY_ROWS_MAX;
    }
    Debug_WriteU32(buffer, uint32_t(rows));
    Debug_WriteU32(buffer, uint32_t(first));
    Debug_WriteU32(buffer, uint32_t(sent));
    for (int32_t r = first; r < first + sent; ++r) {
        const ValueArrayRow& row = array->rows[r];
        int32_t count = row.elements ? row.count : 0;
        Debug_WriteU32(buffer, uint32_t(count));
        for (int32_t e = 0; e < count; ++e) Debug_WriteValue(buffer, &row.elements[e]);
    }
}

uint8_t* Debug_FindCodePosition(uint64_t handle) {
    for (int32_t i = 0; i < g_VMCodeTableCount; ++i) {
        VMBuffer* buffer = g_VMCodeTable[i].buffer;
        if (!buffer || !buffer->code || buffer->size <= 0) continue;
        uint64_t start = uint64_t(reinterpret_cast<uintptr_t>(buffer->code));
        if (handle < start || handle >= start + uint64_t(buffer->size)) continue;
        uint64_t offset = handle - start;
        // Breaks replace a whole instruction word: never an operand or a byte inside one.
        if (offset % 4 != 0 || offset + 4 > uint64_t(buffer->size)) return nullptr;
        if (buffer->offsetMap && buffer->offsetMap[offset / 4] < 0) return nullptr;
        return buffer->code + offset;
    }
    return nullptr;
}

void Debug_AppendConsoleOutput(const char* text) {
    if (!text) return;
    if (!g_ConsoleMade) {
        g_Console.reserve(DEBUG_CONSOLE_CAPACITY);
        g_ConsoleMade = true;
    }
    size_t length = std::strlen(text);
    if (g_Console.size() + length > size_t(DEBUG_CONSOLE_CAPACITY - 2)) return;
    g_Console.append(text, length);
}

void Debug_WriteConsoleOutput(IBuffer* buffer) {
    DebugBuffer_WriteString(buffer, g_Console.c_str());
    g_Console.clear();
}

void Debug_ClearConsoleOutput() {
    g_Console.clear();
    g_ConsoleMade = false;
}

int32_t Debug_ConsoleCapacity() { return g_ConsoleMade ? DEBUG_CONSOLE_CAPACITY : 0; }
