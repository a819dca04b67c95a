#include "Debug/Debug_Value.h"

#include <cstdio>
#include <cstring>

#include "Buffer/Buffer_Types.h"
#include "Support/Support_Data_Structures.h"

namespace {

void WriteTyped(IBuffer* buffer, int32_t type, const DynValue& value) { buffer->Write(type, &value); }

// Reals hold every 32-bit quantity exactly, so the common write path takes them.
void WriteReal(IBuffer* buffer, int32_t type, double d) {
    // Setting a value releases what it held: start from nothing.
    DynValue v = Value_Undefined();
    Value_SetReal(&v, d);
    WriteTyped(buffer, type, v);
}

// Views walk the stack from the top and the queue from the head; each view
// maps its window position to a storage slot, or null past the end.
template <typename Slot>
void WriteValues(IBuffer* buffer, int32_t size, int32_t start, Slot slot) {
    int32_t n = Debug_WriteWindow(buffer, size, start);
    int32_t first = start < 0 ? 0 : start;
    for (int32_t i = 0; i < n; ++i) {
        const DynValue* v = slot(first + i);
        if (v) {
            Debug_WriteValue(buffer, v);
        } else {
            DynValue none;
            Value_SetUndefined(&none);
            Debug_WriteValue(buffer, &none);
        }
    }
}

}  // namespace

void Debug_WriteU32(IBuffer* buffer, uint32_t value) { WriteReal(buffer, buffer_u32, double(value)); }
void Debug_WriteS32(IBuffer* buffer, int32_t value) { WriteReal(buffer, buffer_s32, double(value)); }
void Debug_WriteF32(IBuffer* buffer, float value) { WriteReal(buffer, buffer_f32, double(value)); }
void Debug_WriteF64(IBuffer* buffer, double value) { WriteReal(buffer, buffer_f64, value); }

void Debug_WriteU64(IBuffer* buffer, uint64_t value) {
    DynValue v = Value_Undefined();
    Value_SetInt64(&v, int64_t(value));
    WriteTyped(buffer, buffer_u64, v);
}

void DebugBuffer_WriteString(IBuffer* buffer, const char* text) {
    if (!text) text = "<null>";
    uint32_t length = uint32_t(std::strlen(text));
    Debug_WriteU32(buffer, length + 1);
    buffer->WriteBlock(text, 1, int32_t(length) + 1);
}

void DebugBuffer_WriteBytes(IBuffer* buffer, const void* bytes, int32_t length) {
    if (length < 0 || (length > 0 && !bytes)) length = 0;
    Debug_WriteU32(buffer, uint32_t(length));
    if (length > 0) buffer->WriteBlock(bytes, 1, length);
    static const uint8_t zeros[4] = {0, 0, 0, 0};
    int32_t pad = (4 - (length & 3)) & 3;
    if (pad) buffer->WriteBlock(zeros, 1, pad);
}

void Debug_WriteValue(IBuffer* buffer, const DynValue* value) {
    Debug_WriteU32(buffer, value->kind);
    switch (value->kind & 0x0FFFFFFF) {
    case VALUE_REAL:
    case VALUE_BOOL:
        Debug_WriteF64(buffer, value->real);
        break;
    case VALUE_STRING:
        DebugBuffer_WriteString(buffer, Value_GetStringText(value));
        break;
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_OBJECT:
        // The address is only the value's identity for the client; what the
        // client sends back is never dereferenced without a liveness check.
        Debug_WriteU64(buffer, uint64_t(reinterpret_cast<uintptr_t>(value->ptr)));
        break;
    case VALUE_INT32:
        Debug_WriteS32(buffer, value->i32);
        break;
    case VALUE_INT64:
        Debug_WriteU64(buffer, uint64_t(value->i64));
        break;
    default:
        break;
    }
}

int32_t Debug_WriteWindow(IBuffer* buffer, int32_t size, int32_t start) {
    int32_t n;
    if (start < 0) {
        n = size <= DEBUG_DS_WINDOW_MAX ? size : 0;
    } else {
        n = size - start;
        if (n < 0) n = 0;
        if (n > DEBUG_DS_WINDOW_MAX) n = DEBUG_DS_WINDOW_MAX;
    }
    Debug_WriteU32(buffer, uint32_t(size));
    Debug_WriteU32(buffer, uint32_t(n));
    return n;
}

void Debug_WriteDsList(IBuffer* buffer, int32_t id, int32_t start) {
    CDS_List* list = g_DsListTable.Find(id);
    if (!list) return Debug_WriteU32(buffer, 0xFFFFFFFFu);
    WriteValues(buffer, list->Size(), start, [&](int32_t i) { return list->GetElement(i); });
}

void Debug_WriteDsStack(IBuffer* buffer, int32_t id, int32_t start) {
    CDS_Stack* stack = g_DsStackTable.Find(id);
    if (!stack) return Debug_WriteU32(buffer, 0xFFFFFFFFu);
    WriteValues(buffer, stack->Size(), start, [&](int32_t i) -> const DynValue* {
        int32_t slot = stack->m_Count - 1 - i;
        return slot >= 0 && slot < stack->m_Count ? &stack->m_Elements[slot] : nullptr;
    });
}

void Debug_WriteDsQueue(IBuffer* buffer, int32_t id, int32_t start) {
    CDS_Queue* queue = g_DsQueueTable.Find(id);
    if (!queue) return Debug_WriteU32(buffer, 0xFFFFFFFFu);
    WriteValues(buffer, queue->Size(), start, [&](int32_t i) -> const DynValue* {
        return i >= 0 && i < queue->Size() ? &queue->m_Elements[queue->m_Read + i] : nullptr;
    });
}

void Debug_WriteDsPriority(IBuffer* buffer, int32_t id, int32_t start) {
    CDS_Priority* priority = g_DsPriorityTable.Find(id);
    if (!priority) return Debug_WriteU32(buffer, 0xFFFFFFFFu);
    int32_t n = Debug_WriteWindow(buffer, priority->Size(), start);
    int32_t first = start < 0 ? 0 : start;
    for (int32_t i = 0; i < n; ++i) {
        int32_t slot = first + i;
        Debug_WriteValue(buffer, &priority->m_Values[slot]);
        const DynValue* p = &priority->m_Priorities[slot];
        Debug_WriteF64(buffer, Value_Kind(p) == VALUE_REAL ? p->real : 0.0);
    }
}

void Debug_WriteDsMap(IBuffer* buffer, int32_t id, int32_t start) {
    CDS_Map* map = g_DsMapTable.Find(id);
    if (!map) return Debug_WriteU32(buffer, 0xFFFFFFFFu);
    int32_t size = map->Size();
    int32_t n = Debug_WriteWindow(buffer, size, start);
    const CDS_MapElement* element = map->FindFirst();
    for (int32_t skip = start < 0 ? 0 : start; skip > 0 && element; --skip) element = map->Next(element);
    int32_t written = 0;
    for (; written < n && element; ++written, element = map->Next(element)) {
        Debug_WriteValue(buffer, &element->key);
        Debug_WriteValue(buffer, &element->value);
    }
    if (written < n) std::printf("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", size, start, n);
}

void Debug_WriteDsGrid(IBuffer* buffer, int32_t id, int32_t start) {
    CDS_Grid* grid = g_DsGridTable.Find(id);
    if (!grid) return Debug_WriteU32(buffer, 0xFFFFFFFFu);
    int32_t width = grid->m_Width, height = grid->m_Height;
    int32_t firstColumn = 0, columns = 0;
    if (start < 0) {
        columns = int64_t(width) * height <= 400 ? width : 0;
    } else if (start < width) {
        // A column past the grid's edge is not sent: there is nothing to read.
        firstColumn = start;
        columns = 1;
    }
    Debug_WriteU32(buffer, uint32_t(width));
    Debug_WriteU32(buffer, uint32_t(height));
    Debug_WriteU32(buffer, uint32_t(columns));
    for (int32_t x = firstColumn; x < firstColumn + columns; ++x)
        for (int32_t y = 0; y < height; ++y) Debug_WriteValue(buffer, grid->Cell(x, y));
}

void Debug_WriteDsCounts(IBuffer* buffer) {
    Debug_WriteU32(buffer, uint32_t(g_DsListTable.count));
    Debug_WriteU32(buffer, uint32_t(g_DsStackTable.count));
    Debug_WriteU32(buffer, uint32_t(g_DsMapTable.count));
    Debug_WriteU32(buffer, uint32_t(g_DsQueueTable.count));
    Debug_WriteU32(buffer, uint32_t(g_DsPriorityTable.count));
    Debug_WriteU32(buffer, uint32_t(g_DsGridTable.count));
}

bool Debug_SetDsListValue(int32_t id, int32_t position, const DynValue* value) {
    CDS_List* list = g_DsListTable.Find(id);
    DynValue* slot = list ? list->GetElement(position) : nullptr;
    if (!slot) return false;
    Value_Assign(slot, value);
    return true;
}

bool Debug_SetDsStackValue(int32_t id, int32_t position, const DynValue* value) {
    CDS_Stack* stack = g_DsStackTable.Find(id);
    if (!stack || position < 0 || position >= stack->m_Count) return false;
    Value_Assign(&stack->m_Elements[stack->m_Count - 1 - position], value);
    return true;
}

bool Debug_SetDsQueueValue(int32_t id, int32_t position, const DynValue* value) {
    CDS_Queue* queue = g_DsQueueTable.Find(id);
    if (!queue || position < 0 || position >= queue->Size()) return false;
    Value_Assign(&queue->m_Elements[queue->m_Read + position], value);
    return true;
}

bool Debug_SetDsPriorityValue(int32_t id, int32_t position, const DynValue* value) {
    CDS_Priority* priority = g_DsPriorityTable.Find(id);
    if (!priority || position < 0 || position >= priority->m_Count) return false;
    Value_Assign(&priority->m_Values[position], value);
    return true;
}

bool Debug_SetDsMapValue(int32_t id, int32_t position, const DynValue* value) {
    CDS_Map* map = g_DsMapTable.Find(id);
    if (!map || position < 0) return false;
    CDS_MapElement* element = map->FindFirst();
    for (int32_t i = 0; i < position && element; ++i) element = map->Next(element);
    if (!element) return false;
    Value_Assign(&element->value, value);
    return true;
}

bool Debug_SetDsGridValue(int32_t id, int32_t x, int32_t y, const DynValue* value) {
    CDS_Grid* grid = g_DsGridTable.Find(id);
    if (!grid || !grid->Contains(x, y)) return false;
    grid->SetCell(x, y, value);
    return true;
}
