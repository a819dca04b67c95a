#include <cstring>

#include "Base/Common_Random.h"
#include "Code/Code_Operators.h"
#include "Support/Support_Data_Structures.h"

namespace {

void SwapRaw(DynValue* a, DynValue* b) {
    DynValue t = *a;
    *a = *b;
    *b = t;
}

}  // namespace

CDS_List::~CDS_List() {
    Clear();
    DsValues_Resize(m_Elements, m_Capacity, 0);
    MemoryManager_Free(m_Elements);
}

void CDS_List::Add(const DynValue* value) {
    if (m_Count >= m_Capacity) {
        int32_t step = m_Capacity >> 3;
        if (step < 16) step = 16;
        DsValues_Resize(m_Elements, m_Capacity, m_Count + step);
        m_Capacity = m_Count + step;
    }
    Value_Release(&m_Elements[m_Count]);
    Value_CopyConstruct(&m_Elements[m_Count], value);
    ++m_Count;
}

void CDS_List::Insert(int32_t i, const DynValue* value) {
    if (i < 0 || i > m_Count) return;
    if (m_Count >= m_Capacity) {
        DsValues_Resize(m_Elements, m_Capacity, m_Count + 16);
        m_Capacity = m_Count + 16;
    }
    // The slot at count is spare storage: let go of what it may hold before it
    // is overwritten by the move.
    Value_Release(&m_Elements[m_Count]);
    std::memmove(&m_Elements[i + 1], &m_Elements[i], size_t(m_Count - i) * sizeof(DynValue));
    m_Elements[i] = Value_Real(0.0);
    Value_CopyConstruct(&m_Elements[i], value);
    ++m_Count;
}

bool CDS_List::Set(int32_t i, const DynValue* value, DynValue* previous) {
    if (i < 0) return true;
    if (i >= DS_MAX_VALUES) return false;
    if (i >= m_Count) m_Count = i + 1;
    if (m_Count >= m_Capacity) {
        DsValues_Resize(m_Elements, m_Capacity, m_Count + 16);
        m_Capacity = m_Count + 16;
    }
    if (previous) Value_Assign(previous, &m_Elements[i]);
    Value_Assign(&m_Elements[i], value);
    return true;
}

void CDS_List::Replace(int32_t i, const DynValue* value) {
    if (i < 0 || i >= m_Count) return;
    Value_Assign(&m_Elements[i], value);
}

void CDS_List::Delete(int32_t i) {
    if (i < 0 || i >= m_Count) return;
    Value_Release(&m_Elements[i]);
    std::memmove(&m_Elements[i], &m_Elements[i + 1], size_t(m_Count - i - 1) * sizeof(DynValue));
    m_Elements[m_Count - 1] = Value_Real(0.0);
    --m_Count;
}

int32_t CDS_List::FindIndex(DynValue* value) const {
    for (int32_t i = 0; i < m_Count; ++i)
        if (Value_Compare(&m_Elements[i], value, DsPrecision) == 0) return i;
    return -1;
}

// Insertion sort: ascending keeps equal elements in order; descending gives
// the exact reverse of the ascending result.
void CDS_List::Sort(bool ascending) {
    for (int32_t i = 1; i < m_Count; ++i) {
        for (int32_t j = i; j >= 1; --j) {
            int c = Value_Compare(&m_Elements[j - 1], &m_Elements[j], DsPrecision);
            if (ascending != (c > 0)) break;
            SwapRaw(&m_Elements[j - 1], &m_Elements[j]);
        }
    }
}

void CDS_List::Shuffle() {
    int64_t swaps = int64_t(m_Count) * 8;
    for (int64_t k = 0; k < swaps; ++k) {
        uint32_t a = Random_Int(m_Count);
        uint32_t b = Random_Int(m_Count);
        SwapRaw(&m_Elements[a], &m_Elements[b]);
    }
}

void CDS_List::Clear() {
    m_Clearing = true;
    for (int32_t i = 0; i < m_Count; ++i) {
        DynValue* e = &m_Elements[i];
        if (e->kind & (VALUE_MARK_LIST | VALUE_MARK_MAP)) {
            DynValue nested = *e;
            e->kind &= 0xFFFF;
            Value_Release(e);
            Ds_DestroyNested(&nested);
        } else {
            Value_Release(e);
        }
    }
    m_Count = 0;
    m_Clearing = false;
}

void CDS_List::Copy(const CDS_List* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    DsValues_CopyFrom(m_Elements, m_Capacity, m_Count, source->m_Elements, source->m_Capacity, source->m_Count);
}
