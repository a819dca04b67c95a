#include <cstdarg>

#include "Code/Code_Operators.h"
#include "Support/Support_Data_Structures.h"
#include "Variable/Variable_CRC32.h"

namespace {

// More buckets than this would take more memory than any map is worth; a
// larger request gets this many (a power of two, so every bucket is used).
constexpr int32_t MAX_BUCKETS = 1 << 20;
constexpr int32_t FIRST_INDEX_SLOTS = 16;

CDS_MapElement* NewElement() {
    return static_cast<CDS_MapElement*>(MemoryManager_Alloc(sizeof(CDS_MapElement), DS_MEMORY_TAG, __LINE__, false));
}

void FreeElement(CDS_MapElement* e) {
    Value_Release(&e->key);
    Value_Release(&e->value);
    MemoryManager_Free(e);
}

}  // namespace

uint32_t DsMap_KeyHash(DynValue* key) {
    switch (Value_Kind(key)) {
    case VALUE_STRING:
        return CRC32_String(key->str ? key->str->text : nullptr);
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_VEC3:
    case VALUE_OBJECT:
    case VALUE_VEC4:
    case VALUE_MATRIX:
    case VALUE_ACCESSOR:
        return CRC32_Bytes(&key->i64, sizeof key->i64);
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        return 0;
    case VALUE_REAL:
        return CRC32_Bytes(&key->real, sizeof key->real);
    default: {
        double d = Value_GetReal(key);
        return CRC32_Bytes(&d, sizeof d);
    }
    }
}

CDS_Map::CDS_Map(int32_t bucketCount) {
    static uint64_t lastSerial = 0;
    m_Serial = ++lastSerial;
    if (bucketCount < 1) bucketCount = 1;
    if (bucketCount > MAX_BUCKETS) bucketCount = MAX_BUCKETS;
    m_Mask = bucketCount - 1;
    m_Buckets = static_cast<Bucket*>(
        MemoryManager_Alloc(size_t(bucketCount) * sizeof(Bucket), DS_MEMORY_TAG, __LINE__, true));
}

CDS_Map::~CDS_Map() {
    Clear();
    MemoryManager_Free(m_Buckets);
    MemoryManager_Free(m_Index);
}

// ---- the lookup index ----------------------------------------------------------
//
// Each index chain keeps its pairs in insertion order, as the bucket chains
// do, so among pairs of one hash the first found is the first in iteration
// order.

void CDS_Map::IndexInsert(CDS_MapElement* element) {
    CDS_MapElement** link = &m_Index[element->hash & uint32_t(m_IndexMask)];
    while (*link) link = &(*link)->indexNext;
    element->indexNext = nullptr;
    *link = element;
}

void CDS_Map::IndexGrow() {
    int32_t slots = m_IndexMask < 0 ? FIRST_INDEX_SLOTS : (m_IndexMask + 1) * 4;
    MemoryManager_Free(m_Index);
    m_Index = static_cast<CDS_MapElement**>(
        MemoryManager_Alloc(size_t(slots) * sizeof(CDS_MapElement*), DS_MEMORY_TAG, __LINE__, true));
    m_IndexMask = slots - 1;
    // Walking backwards and pushing at the front leaves each chain in
    // iteration order.
    uint32_t mask = uint32_t(m_IndexMask);
    for (CDS_MapElement* e = FindLast(); e; e = Previous(e)) {
        CDS_MapElement*& head = m_Index[e->hash & mask];
        e->indexNext = head;
        head = e;
    }
}

void CDS_Map::IndexRemove(const CDS_MapElement* element) {
    CDS_MapElement** link = &m_Index[element->hash & uint32_t(m_IndexMask)];
    while (*link != element) link = &(*link)->indexNext;
    *link = element->indexNext;
}

// Two values of one string record hold the same text; other keys compare
// as values do.
static bool KeysEqual(DynValue* stored, DynValue* key) {
    if (stored->kind == VALUE_STRING && key->kind == VALUE_STRING && stored->str == key->str && key->str) return true;
    return Value_Compare(stored, key, DsPrecision) == 0;
}

CDS_MapElement* CDS_Map::FindHashed(uint32_t hash, DynValue* key) const {
    if (m_IndexMask < 0) return nullptr;
    for (CDS_MapElement* e = m_Index[hash & uint32_t(m_IndexMask)]; e; e = e->indexNext)
        if (e->hash == hash && KeysEqual(&e->key, key)) return e;
    return nullptr;
}

// ---- chains ----------------------------------------------------------------------

CDS_MapElement* CDS_Map::Append(uint32_t hash, const DynValue* key, const DynValue* value) {
    // Grown before the new pair is linked: the rebuild walks the chains.
    if (m_Count >= m_IndexMask + 1) IndexGrow();
    CDS_MapElement* e = NewElement();
    Value_CopyConstruct(&e->key, key);
    Value_CopyConstruct(&e->value, value);
    e->hash = hash;
    Bucket& bucket = m_Buckets[hash & uint32_t(m_Mask)];
    e->prev = bucket.last;
    e->next = nullptr;
    if (bucket.last)
        bucket.last->next = e;
    else
        bucket.first = e;
    bucket.last = e;
    IndexInsert(e);
    ++m_Count;
    return e;
}

void CDS_Map::Unlink(CDS_MapElement* e) {
    IndexRemove(e);
    Bucket& bucket = m_Buckets[e->hash & uint32_t(m_Mask)];
    if (e->prev)
        e->prev->next = e->next;
    else
        bucket.first = e->next;
    if (e->next)
        e->next->prev = e->prev;
    else
        bucket.last = e->prev;
    --m_Count;
}

// ---- operations -------------------------------------------------------------------

CDS_MapElement* CDS_Map::Find(DynValue* key) const { return FindHashed(DsMap_KeyHash(key), key); }

bool CDS_Map::Add(DynValue* key, const DynValue* value) {
    uint32_t hash = DsMap_KeyHash(key);
    if (FindHashed(hash, key)) return false;
    Append(hash, key, value);
    return true;
}

bool CDS_Map::AddEntry(const char* name, double real, const char* text) {
    DynValue key;
    Value_MakeString(&key, name);
    key.flags = 0;
    DynValue value = Value_Real(real);
    if (text) Value_SetString(&value, text);
    bool added = Add(&key, &value);
    Value_Release(&key);
    Value_Release(&value);
    return added;
}

void CDS_Map::Set(DynValue* key, const DynValue* value, DynValue* previous) {
    uint32_t hash = DsMap_KeyHash(key);
    CDS_MapElement* e = FindHashed(hash, key);
    if (!e) {
        if (previous) Value_Assign(previous, value);
        Append(hash, key, value);
        return;
    }
    if (previous) Value_Assign(previous, &e->value);
    Value_Assign(&e->key, key);
    Value_Assign(&e->value, value);
}

bool CDS_Map::Replace(DynValue* key, const DynValue* value) {
    uint32_t hash = DsMap_KeyHash(key);
    CDS_MapElement* e = FindHashed(hash, key);
    if (!e) {
        Append(hash, key, value);
        return false;
    }
    Value_Assign(&e->value, value);
    return true;
}

bool CDS_Map::Delete(DynValue* key) {
    CDS_MapElement* e = Find(key);
    if (!e) return false;
    Unlink(e);
    FreeElement(e);
    return true;
}

void CDS_Map::Insert(const DynValue* key, const DynValue* value) {
    Append(DsMap_KeyHash(const_cast<DynValue*>(key)), key, value);
}

// ---- iteration ---------------------------------------------------------------------

CDS_MapElement* CDS_Map::FindFirst() const {
    for (int32_t b = 0; b <= m_Mask; ++b)
        if (m_Buckets[b].first) return m_Buckets[b].first;
    return nullptr;
}

CDS_MapElement* CDS_Map::FindLast() const {
    for (int32_t b = m_Mask; b >= 0; --b)
        if (m_Buckets[b].last) return m_Buckets[b].last;
    return nullptr;
}

CDS_MapElement* CDS_Map::Next(const CDS_MapElement* e) const {
    if (e->next) return e->next;
    for (int32_t b = int32_t(e->hash & uint32_t(m_Mask)) + 1; b <= m_Mask; ++b)
        if (m_Buckets[b].first) return m_Buckets[b].first;
    return nullptr;
}

CDS_MapElement* CDS_Map::Previous(const CDS_MapElement* e) const {
    if (e->prev) return e->prev;
    for (int32_t b = int32_t(e->hash & uint32_t(m_Mask)) - 1; b >= 0; --b)
        if (m_Buckets[b].last) return m_Buckets[b].last;
    return nullptr;
}

// The first element in iteration order whose key equals `key`. Equal texts
// share a hash, so a text is found through the index; other keys may equal
// keys of other hashes within the precision and are looked for in order.
CDS_MapElement* CDS_Map::FirstEqualInOrder(DynValue* key) const {
    if (Value_Kind(key) == VALUE_STRING) return Find(key);
    for (CDS_MapElement* e = FindFirst(); e; e = Next(e)) {
        DynValue stored = e->key;
        stored.kind &= VALUE_KIND_MASK;
        if (Value_Compare(key, &stored, DsPrecision) == 0) return e;
    }
    return nullptr;
}

CDS_MapElement* CDS_Map::FindNext(DynValue* key) const {
    CDS_MapElement* e = FirstEqualInOrder(key);
    return e ? Next(e) : nullptr;
}

CDS_MapElement* CDS_Map::FindPrevious(DynValue* key) const {
    CDS_MapElement* e = FirstEqualInOrder(key);
    return e ? Previous(e) : nullptr;
}

// ---- whole map ---------------------------------------------------------------------

// One walk: a nested structure is destroyed as its owning pair goes. The
// nested ones cannot reach back into this map while it clears.
void CDS_Map::Clear() {
    m_Clearing = true;
    RemoveAll(true);
    m_Clearing = false;
}

void CDS_Map::DeleteAll() { RemoveAll(false); }

void CDS_Map::RemoveAll(bool destroyNested) {
    if (m_Count > 0) {
        for (int32_t b = 0; b <= m_Mask; ++b) {
            CDS_MapElement* e = m_Buckets[b].first;
            if (!e) continue;
            while (e) {
                CDS_MapElement* next = e->next;
                if (destroyNested && (e->value.kind & (VALUE_MARK_LIST | VALUE_MARK_MAP))) Ds_DestroyNested(&e->value);
                FreeElement(e);
                e = next;
            }
            m_Buckets[b].first = m_Buckets[b].last = nullptr;
        }
    }
    // The index starts small again rather than being wiped slot by slot.
    MemoryManager_Free(m_Index);
    m_Index = nullptr;
    m_IndexMask = -1;
    m_Count = 0;
}

void CDS_Map::Copy(const CDS_Map* source) {
    if (source == this) return;
    DeleteAll();
    if (!source) return;
    for (CDS_MapElement* e = source->FindFirst(); e; e = source->Next(e)) Append(e->hash, &e->key, &e->value);
}

// ---- runner builders ----------------------------------------------------------------

CDS_Map* DsMap_Find(int32_t id) { return g_DsMapTable.Find(id); }

DsMapRef DsMap_Ref(int32_t id) {
    const CDS_Map* map = DsMap_Find(id);
    return map ? DsMapRef{id, map->Serial()} : DsMapRef{};
}

void DsMap_DestroyRef(const DsMapRef& ref) {
    const CDS_Map* map = DsMap_Find(ref.id);
    if (map && map->Serial() == ref.serial) DsMap_DestroyById(ref.id);
}

int32_t CreateDsMap(int n, ...) {
    CDS_Map* map = new CDS_Map();
    va_list args;
    va_start(args, n);
    for (int i = 0; i < n; ++i) {
        const char* key = va_arg(args, const char*);
        double real = va_arg(args, double);
        const char* text = va_arg(args, const char*);
        map->AddEntry(key, real, text);
    }
    va_end(args);
    int32_t id = g_DsMapTable.Allocate();
    g_DsMapTable.objects[id] = map;
    return id;
}
