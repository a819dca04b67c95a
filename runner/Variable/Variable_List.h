// The hashed list of variables that do not live in numbered slots: named
// properties of script objects, variables an instance or the global instance
// keeps by id, and properties keyed by any value. Released nodes go to one
// process-wide pool and are reused before new ones are made.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Code/Value.h"

class IBuffer;

struct VariableListNode {
    VariableListNode* next;      // next node of the same bucket
    VariableListNode* poolNext;  // next node of the free pool while the node is in it
    DynValue key;
    DynValue value;              // flags: the object layer's property flags (1 enumerable, 2 configurable, 4 writable)
    uint32_t hash;               // the bucket is hash & 63
};

// The engine option that makes a read of a missing variable fail; the
// options loader sets it.
extern bool g_VariableMissingIsError;

class CVariableList {
public:
    static constexpr int BUCKET_COUNT = 64;
    static constexpr uint32_t BUCKET_MASK = BUCKET_COUNT - 1;

    CVariableList();
    virtual ~CVariableList();
    CVariableList(const CVariableList&) = delete;
    CVariableList& operator=(const CVariableList&) = delete;

    // Lists made with new come from the memory manager.
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Node makers; the nodes belong to no list until inserted.
    static VariableListNode* NewNode(const char* name);
    static VariableListNode* NewIdNode(int32_t id);
    static VariableListNode* NewValueNode(DynValue* key);
    static VariableListNode* NewValueNodeWith(DynValue* key, const DynValue* value);
    static VariableListNode* CopyNode(const VariableListNode* node);

    // Puts the node at the head of its bucket.
    void Insert(VariableListNode* node);

    VariableListNode* Find(const char* name) const;
    VariableListNode* FindByKeyValue(DynValue* key) const;
    VariableListNode* FindById(int32_t id) const;
    bool HasId(int32_t id) const { return FindById(id) != nullptr; }

    // Reads element `index` of variable `id`; a missing variable gives real 0
    // and true, or real 12345678.9 and false when missing variables are errors.
    bool GetById(int32_t id, int32_t index, DynValue* out);
    // Writes element `index` of variable `id`, making the variable when absent.
    void SetById(int32_t id, int32_t index, const DynValue* value);

    // Unlinks a node of this list and releases it to the pool.
    void Remove(VariableListNode* node);
    void Clear();
    // Clears this list and inserts a copy of every node of the other.
    void CopyFrom(const CVariableList& other);

    // The list in a saved game: the count, then per node the variable's name
    // and its serialised value. False when the buffer refused a write.
    bool Save(IBuffer* buffer) const;
    // Clears the list and reads a saved one. Names the game does not know are
    // skipped with a console warning. False, after a runtime error, when the
    // saved data is damaged; nothing past the damage is read.
    bool Load(IBuffer* buffer);

    int32_t Count() const { return m_count; }
    VariableListNode* Head(int bucket) const { return m_buckets[bucket]; }

private:
    static void Release(VariableListNode* node);

    VariableListNode* m_buckets[BUCKET_COUNT];
    int32_t m_count;
};
