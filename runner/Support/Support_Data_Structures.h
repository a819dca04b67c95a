// The data structures scripts hold by id: lists, maps, stacks, queues,
// priority queues and grids, and the per-kind id tables that name them.
// The containers copy the values they are given and release what they hold;
// they report no errors (their built-ins do).
#pragma once

#include <cstdint>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"

// The tag every container allocation carries.
constexpr const char* DS_MEMORY_TAG = "Files/Support/Support_Data_Structures";

// The most values one list or grid may hold (a GiB of values). A position or
// size past it is a script's mistake: growing to it would only exhaust memory,
// and near the 32-bit limit the growth arithmetic itself would wrap.
constexpr int64_t DS_MAX_VALUES = int64_t(1) << 26;

// The tolerance of every comparison the containers make; ds_set_precision
// is its only writer.
extern double DsPrecision;

// Grows a value array from oldCapacity to newCapacity slots; new slots read
// as the real 0. Shrinking releases the slots that drop out of use and keeps
// the block.
void DsValues_Resize(DynValue*& values, int32_t oldCapacity, int32_t newCapacity);
// Makes the storage a copy of another one of the same kind (lists and stacks).
void DsValues_CopyFrom(DynValue*& values, int32_t& capacity, int32_t& count, const DynValue* source,
                       int32_t sourceCapacity, int32_t sourceCount);

// The containers live in memory-manager blocks.
struct DsAllocated {
    static void* operator new(size_t size);
    static void operator delete(void* block);
};

// ---- id tables ---------------------------------------------------------------

// One per kind. Slots count..capacity-1 are null; count never shrinks, so a
// destroyed id holds null until the next create of the kind takes it back.
// Objects leave through Destroy, which keeps the free-slot hint right.
template <typename T>
struct DsIdTable {
    int32_t capacity;
    T** objects;
    int32_t count;
    int32_t firstFree;  // every slot below it holds an object

    T* Find(int32_t id) const { return (id >= 0 && id < count) ? objects[id] : nullptr; }

    // The lowest free id; the caller stores the new object in its slot.
    int32_t Allocate() {
        for (int32_t i = firstFree; i < count; ++i) {
            if (!objects[i]) {
                firstFree = i + 1;
                return i;
            }
        }
        if (count >= capacity) {
            // The capacity grows by 16; the block under it doubles, so that
            // making many structures does not copy the table each time.
            int32_t grown = count + 16;
            size_t block = objects ? MemoryManager_BlockCapacity(objects) / sizeof(T*) : 0;
            if (block < size_t(grown)) {
                size_t slots = block * 2 < size_t(grown) ? size_t(grown) : block * 2;
                MemoryManager_ReallocPtr(objects, slots * sizeof(T*), DS_MEMORY_TAG, __LINE__);
            }
            for (int32_t i = capacity; i < grown; ++i) objects[i] = nullptr;
            capacity = grown;
        }
        firstFree = count + 1;
        return count++;
    }

    // Deletes the object of a live id and empties its slot.
    void Destroy(int32_t id) {
        T* object = Find(id);
        if (!object) return;
        objects[id] = nullptr;
        if (id < firstFree) firstFree = id;
        delete object;
    }
};

class CDS_Map;
class CDS_Stack;
class CDS_Queue;
class CDS_List;
class CDS_Priority;
class CDS_Grid;

extern DsIdTable<CDS_Map> g_DsMapTable;
extern DsIdTable<CDS_Stack> g_DsStackTable;
extern DsIdTable<CDS_Queue> g_DsQueueTable;
extern DsIdTable<CDS_List> g_DsListTable;
extern DsIdTable<CDS_Priority> g_DsPriorityTable;
extern DsIdTable<CDS_Grid> g_DsGridTable;

// Destroys every structure of every kind (tests, game restart).
void Ds_DestroyAll();

// A value that owns a nested list or map carries a mark above its kind; the
// mark counts only on a real, and the map mark wins over the list mark.
// Destroys the structure a marked value owns, when its id is live.
void Ds_DestroyNested(const DynValue* value);

// ---- list ----------------------------------------------------------------------

class CDS_List : public DsAllocated {
public:
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    DynValue* m_Elements = nullptr;
    // Set while Clear runs, so that a nesting cycle leading back here is not
    // destroyed under its own feet.
    bool m_Clearing = false;

    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    DynValue* GetElement(int32_t i) const { return (i >= 0 && i < m_Count) ? &m_Elements[i] : nullptr; }

    void Add(const DynValue* value);
    void Insert(int32_t i, const DynValue* value);
    // False, changing nothing, when i lies at or past DS_MAX_VALUES.
    bool Set(int32_t i, const DynValue* value, DynValue* previous);
    void Replace(int32_t i, const DynValue* value);
    void Delete(int32_t i);
    int32_t FindIndex(DynValue* value) const;
    void Sort(bool ascending);
    void Shuffle();
    void Clear();
    void Copy(const CDS_List* source);

    // The text form (format 302) in a new memory-manager block; the caller frees it.
    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);
};

// ---- map ---------------------------------------------------------------------

// One pair. The find operations hand these out; the links are the map's.
struct CDS_MapElement {
    DynValue key;
    DynValue value;
    CDS_MapElement* prev;  // within the bucket, in insertion order
    CDS_MapElement* next;
    CDS_MapElement* indexNext;  // the lookup index's chain
    uint32_t hash;
};

// The hash that places a key: CRC-32 (no final inversion) of the text of a
// string, of the payload bytes of reference kinds, and of the key as a
// double for the numeric kinds, so 1, true and 1.0 share a hash.
uint32_t DsMap_KeyHash(DynValue* key);

// Pairs live in a fixed array of buckets chained in insertion order, which
// is the iteration order: buckets by ascending index (hash AND mask), then
// chain order. Lookups go through a second, chained index that grows with
// the map (at most one pair per index slot on average), so finding a key
// does not walk a bucket chain that holds a share of the whole map.
class CDS_Map : public DsAllocated {
public:
    struct Bucket {
        CDS_MapElement* first;
        CDS_MapElement* last;
    };

    static constexpr int32_t DEFAULT_BUCKETS = 4096;

    CDS_Map() : CDS_Map(DEFAULT_BUCKETS) {}
    explicit CDS_Map(int32_t bucketCount);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    int32_t BucketMask() const { return m_Mask; }
    // Unique among every map made in the run: a map id is reused, and so may
    // be a map's address.
    uint64_t Serial() const { return m_Serial; }

    CDS_MapElement* Find(DynValue* key) const;
    bool Exists(DynValue* key) const { return Find(key) != nullptr; }
    bool Add(DynValue* key, const DynValue* value);
    bool AddEntry(const char* name, double real, const char* text);
    void Set(DynValue* key, const DynValue* value, DynValue* previous);
    bool Replace(DynValue* key, const DynValue* value);
    bool Delete(DynValue* key);

    CDS_MapElement* FindFirst() const;
    CDS_MapElement* FindNext(DynValue* key) const;
    CDS_MapElement* FindPrevious(DynValue* key) const;
    CDS_MapElement* FindLast() const;
    // Neighbours in iteration order, null past either end.
    CDS_MapElement* Next(const CDS_MapElement* element) const;
    CDS_MapElement* Previous(const CDS_MapElement* element) const;

    // Removes every pair, destroying the structures marked values own.
    void Clear();
    // Removes every pair; marked nested structures stay alive.
    void DeleteAll();
    // Appends a pair without looking for its key (older map texts may repeat keys).
    void Insert(const DynValue* key, const DynValue* value);
    void Copy(const CDS_Map* source);

    // The text form (format 402) in a new memory-manager block; the caller frees it.
    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

private:
    CDS_MapElement* Append(uint32_t hash, const DynValue* key, const DynValue* value);
    void Unlink(CDS_MapElement* element);
    CDS_MapElement* FindHashed(uint32_t hash, DynValue* key) const;
    CDS_MapElement* FirstEqualInOrder(DynValue* key) const;
    void IndexInsert(CDS_MapElement* element);
    void IndexRemove(const CDS_MapElement* element);
    void IndexGrow();
    void RemoveAll(bool destroyNested);

    Bucket* m_Buckets;
    int32_t m_Mask;
    int32_t m_Count = 0;
    CDS_MapElement** m_Index = nullptr;  // chain heads by hash AND m_IndexMask
    int32_t m_IndexMask = -1;            // index slots - 1; -1 while there is no index

    uint64_t m_Serial;

public:
    bool m_Clearing = false;  // as CDS_List::m_Clearing
};

// The map table's live map of an id, or null.
CDS_Map* DsMap_Find(int32_t id);
// Builds a map of n (key text, real, text or null) triples, enters it in the
// map table and returns its id; a non-null text makes a string value.
int32_t CreateDsMap(int n, ...);
void DsMap_DestroyById(int32_t id);

// A map the runner made and hands to scripts for a while (the maps of
// asynchronous events): the id and the serial of the map it named then.
// A script may destroy such a map and get its id again for a map of its
// own; the runner's later clean-up must leave that one alone.
struct DsMapRef {
    int32_t id = -1;
    uint64_t serial = 0;
};
DsMapRef DsMap_Ref(int32_t id);
// Destroys the map when its id still names that same map.
void DsMap_DestroyRef(const DsMapRef& ref);

// ---- stack, queue, priority queue -------------------------------------------------

class CDS_Stack : public DsAllocated {
public:
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    DynValue* m_Elements = nullptr;  // slot 0 is the bottom

    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    void Push(const DynValue* value);
    // The removed slot, valid until the next change of the stack.
    DynValue* Pop();
    DynValue* Top() const { return m_Count > 0 ? &m_Elements[m_Count - 1] : nullptr; }
    void Clear();
    void Copy(const CDS_Stack* source);

    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);
};

class CDS_Queue : public DsAllocated {
public:
    int32_t m_Write = 0;  // slot the next value takes
    int32_t m_Read = 0;   // slot of the head
    int32_t m_Capacity = 0;
    DynValue* m_Elements = nullptr;
    // Slots of the storage block that were ever part of the queue; a clear
    // sets the capacity to 0 but those slots keep their released state.
    int32_t m_Storage = 0;

    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    int32_t Size() const { return m_Write - m_Read; }
    bool Empty() const { return m_Write == m_Read; }
    void Enqueue(const DynValue* value);
    // The head's slot, valid until the next change of the queue.
    DynValue* Dequeue();
    DynValue* Head() const { return Empty() ? nullptr : &m_Elements[m_Read]; }
    DynValue* Tail() const { return Empty() ? nullptr : &m_Elements[m_Write - 1]; }
    void Clear();
    void Copy(const CDS_Queue* source);

    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);
};

class CDS_Priority : public DsAllocated {
public:
    int32_t m_Count = 0;
    int32_t m_ValueCapacity = 0;
    DynValue* m_Values = nullptr;
    int32_t m_PriorityCapacity = 0;
    DynValue* m_Priorities = nullptr;

    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    void Add(const DynValue* value, const DynValue* priority);
    DynValue* FindMin() const;
    DynValue* FindMax() const;
    // `out` becomes the removed value, or the real 0 when the queue is empty.
    void DeleteMin(DynValue* out);
    void DeleteMax(DynValue* out);
    void DeleteValue(DynValue* value);
    void ChangePriority(DynValue* value, const DynValue* priority);
    DynValue* FindPriority(DynValue* value) const;
    void Clear();
    void Copy(const CDS_Priority* source);

    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

private:
    int32_t Select(int sign) const;
    int32_t IndexOfValue(DynValue* value) const;
    void RemoveAt(int32_t i, DynValue* out);
};

void DsQueue_DequeueById(int32_t id, DynValue* result);
int32_t DsQueue_SizeById(int32_t id);

// ---- grid ----------------------------------------------------------------------

enum DsGridOp : int32_t { DS_GRID_OP_SET = 1, DS_GRID_OP_ADD = 2, DS_GRID_OP_MULTIPLY = 3 };

void DsGrid_ApplyOp(int32_t op, DynValue* cell, DynValue* value);

// Release mode (set through DsGrid_SelectAccessors): the extreme-value
// searches also warn when a number follows a string.
extern bool g_DsGridReleaseMode;

// Cell (x, y) is m_Cells[x + y * m_Width]. Area operations clip to the grid
// and scan x outer, y inner; a search's first match is the first in that order.
class CDS_Grid : public DsAllocated {
public:
    DynValue* m_Cells = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

    CDS_Grid(int32_t width, int32_t height) { SetSize(width, height); }
    ~CDS_Grid() { SetSize(0, 0); }
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    DynValue* Cell(int32_t x, int32_t y) const { return &m_Cells[x + y * m_Width]; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < m_Width && y >= 0 && y < m_Height; }
    void SetCell(int32_t x, int32_t y, const DynValue* value) { Value_Assign(Cell(x, y), value); }

    // Whether a grid of that size stays within DS_MAX_VALUES cells; sizes
    // below 0 count as 0.
    static bool SizeAllowed(int32_t width, int32_t height);
    void SetSize(int32_t width, int32_t height);
    void Resize(int32_t width, int32_t height);
    void Copy(const CDS_Grid* source);
    void Clear(const DynValue* value);

    void OpCell(int32_t id, int32_t op, int32_t x, int32_t y, DynValue* value);
    void OpRegion(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value);
    void OpDisk(int32_t op, double xm, double ym, double r, DynValue* value);
    void OpGridRegion(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x,
                      int32_t y);

    double GetSum(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double GetMean(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double GetDiskSum(double xm, double ym, double r) const;
    double GetDiskMean(double xm, double ym, double r) const;
    // Copy the extreme cell into `result`; an empty area leaves it untouched.
    void GetMax(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* result) const;
    void GetMin(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* result) const;
    void GetDiskMax(double xm, double ym, double r, DynValue* result) const;
    void GetDiskMin(double xm, double ym, double r, DynValue* result) const;

    double ValueExists(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) const;
    double ValueX(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) const;
    double ValueY(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) const;
    double ValueDiskExists(double xm, double ym, double r, DynValue* value) const;
    double ValueDiskX(double xm, double ym, double r, DynValue* value) const;
    double ValueDiskY(double xm, double ym, double r, DynValue* value) const;

    void SortByColumn(int32_t x, bool ascending);
    void Shuffle();

    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);
};
