#include "Code/Code_Operators.h"
#include "Support/Support_Data_Structures.h"

// ---- stack -----------------------------------------------------------------------

CDS_Stack::~CDS_Stack() { Clear(); }

void CDS_Stack::Push(const DynValue* value) {
    if (m_Count >= m_Capacity) {
        DsValues_Resize(m_Elements, m_Capacity, m_Count + 16);
        m_Capacity = m_Count + 16;
    }
    Value_Assign(&m_Elements[m_Count], value);
    ++m_Count;
}

DynValue* CDS_Stack::Pop() {
    if (m_Count == 0) return nullptr;
    --m_Count;
    return &m_Elements[m_Count];
}

void CDS_Stack::Clear() {
    DsValues_Resize(m_Elements, m_Capacity, 0);
    MemoryManager_Free(m_Elements);
    m_Elements = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}

void CDS_Stack::Copy(const CDS_Stack* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    DsValues_CopyFrom(m_Elements, m_Capacity, m_Count, source->m_Elements, source->m_Capacity, source->m_Count);
}

// ---- queue -----------------------------------------------------------------------

CDS_Queue::~CDS_Queue() {
    Clear();
    MemoryManager_Free(m_Elements);
}

// Grows the queue's storage to `capacity` slots. Slots the block held before
// a clear keep their released (undefined) state; slots new to the queue read
// as the real 0.
static void QueueGrow(CDS_Queue* q, int32_t capacity) {
    if (capacity > q->m_Storage) {
        DsValues_Resize(q->m_Elements, q->m_Storage, capacity);
        q->m_Storage = capacity;
    }
    q->m_Capacity = capacity;
}

void CDS_Queue::Enqueue(const DynValue* value) {
    if (m_Write >= m_Capacity) QueueGrow(this, m_Write + 16);
    Value_Assign(&m_Elements[m_Write], value);
    ++m_Write;
}

DynValue* CDS_Queue::Dequeue() {
    if (m_Read == m_Write) return nullptr;
    int32_t head = m_Read++;
    // Compaction moves the live range to the front once most of the storage
    // before it is spent. The range ends before `head`, so the slot handed
    // out keeps the dequeued value.
    if (m_Read > 16 && m_Read > m_Write / 2) {
        int32_t live = m_Write - m_Read;
        for (int32_t i = 0; i < live; ++i) Value_Assign(&m_Elements[i], &m_Elements[m_Read + i]);
        m_Write -= m_Read;
        m_Read = 0;
    }
    return &m_Elements[head];
}

void CDS_Queue::Clear() {
    for (int32_t i = 0; i < m_Storage; ++i) Value_Release(&m_Elements[i]);
    m_Write = 0;
    m_Read = 0;
    m_Capacity = 0;
}

void CDS_Queue::Copy(const CDS_Queue* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    QueueGrow(this, source->m_Capacity);
    for (int32_t i = source->m_Capacity; i < m_Storage; ++i) Value_Release(&m_Elements[i]);
    m_Write = source->m_Write;
    m_Read = source->m_Read;
    for (int32_t i = 0; i < m_Capacity; ++i) Value_Assign(&m_Elements[i], &source->m_Elements[i]);
}

// ---- priority queue ----------------------------------------------------------------

CDS_Priority::~CDS_Priority() { Clear(); }

void CDS_Priority::Add(const DynValue* value, const DynValue* priority) {
    if (m_Count >= m_ValueCapacity) {
        DsValues_Resize(m_Values, m_ValueCapacity, m_Count + 16);
        DsValues_Resize(m_Priorities, m_PriorityCapacity, m_Count + 16);
        m_ValueCapacity = m_PriorityCapacity = m_Count + 16;
    }
    Value_Assign(&m_Values[m_Count], value);
    Value_Assign(&m_Priorities[m_Count], priority);
    ++m_Count;
}

// The entry of the lowest (sign -1) or highest (sign +1) priority; ties keep
// the lowest index. -1 when empty.
int32_t CDS_Priority::Select(int sign) const {
    if (m_Count == 0) return -1;
    int32_t best = 0;
    for (int32_t i = 1; i < m_Count; ++i) {
        int c = Value_Compare(&m_Priorities[i], &m_Priorities[best], DsPrecision);
        if (c * sign > 0) best = i;
    }
    return best;
}

int32_t CDS_Priority::IndexOfValue(DynValue* value) const {
    for (int32_t i = 0; i < m_Count; ++i)
        if (Value_Compare(&m_Values[i], value, DsPrecision) == 0) return i;
    return -1;
}

DynValue* CDS_Priority::FindMin() const {
    int32_t i = Select(-1);
    return i < 0 ? nullptr : &m_Values[i];
}

DynValue* CDS_Priority::FindMax() const {
    int32_t i = Select(1);
    return i < 0 ? nullptr : &m_Values[i];
}

// The last entry takes the place of the removed one.
void CDS_Priority::RemoveAt(int32_t i, DynValue* out) {
    if (out) Value_Assign(out, &m_Values[i]);
    int32_t last = m_Count - 1;
    Value_Release(&m_Values[i]);
    Value_Release(&m_Priorities[i]);
    m_Values[i] = m_Values[last];
    m_Priorities[i] = m_Priorities[last];
    m_Values[last] = Value_Real(0.0);
    m_Priorities[last] = Value_Real(0.0);
    --m_Count;
}

void CDS_Priority::DeleteMin(DynValue* out) {
    Value_SetReal(out, 0.0);
    int32_t i = Select(-1);
    if (i >= 0) RemoveAt(i, out);
}

void CDS_Priority::DeleteMax(DynValue* out) {
    Value_SetReal(out, 0.0);
    int32_t i = Select(1);
    if (i >= 0) RemoveAt(i, out);
}

void CDS_Priority::DeleteValue(DynValue* value) {
    int32_t i = IndexOfValue(value);
    if (i >= 0) RemoveAt(i, nullptr);
}

void CDS_Priority::ChangePriority(DynValue* value, const DynValue* priority) {
    int32_t i = IndexOfValue(value);
    if (i >= 0) Value_Assign(&m_Priorities[i], priority);
}

DynValue* CDS_Priority::FindPriority(DynValue* value) const {
    int32_t i = IndexOfValue(value);
    return i < 0 ? nullptr : &m_Priorities[i];
}

void CDS_Priority::Clear() {
    DsValues_Resize(m_Values, m_ValueCapacity, 0);
    DsValues_Resize(m_Priorities, m_PriorityCapacity, 0);
    MemoryManager_Free(m_Values);
    MemoryManager_Free(m_Priorities);
    m_Values = m_Priorities = nullptr;
    m_Count = m_ValueCapacity = m_PriorityCapacity = 0;
}

void CDS_Priority::Copy(const CDS_Priority* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    DsValues_Resize(m_Values, m_ValueCapacity, source->m_ValueCapacity);
    DsValues_Resize(m_Priorities, m_PriorityCapacity, source->m_PriorityCapacity);
    m_ValueCapacity = source->m_ValueCapacity;
    m_PriorityCapacity = source->m_PriorityCapacity;
    m_Count = source->m_Count;
    for (int32_t i = 0; i < m_ValueCapacity; ++i) Value_Assign(&m_Values[i], &source->m_Values[i]);
    for (int32_t i = 0; i < m_PriorityCapacity; ++i) Value_Assign(&m_Priorities[i], &source->m_Priorities[i]);
}
