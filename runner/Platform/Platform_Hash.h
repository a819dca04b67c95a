// The runner's chained hash table keyed by 32-bit integers: a power-of-two
// array of buckets, each a doubly linked chain of nodes in the order they
// were added. The table holds pointers to its values; whether removing an
// entry also disposes of the value is the caller's choice of deletion kind:
//   0  the value stays,
//   1  the value is deleted,
//   2, 3  the value is freed through the memory manager.
// The bucket array lives inside the table, so a table can be a constinit
// global. Nothing is freed when a table goes: its owner empties it with
// DeleteAll, and the runner's tables live as long as the process.
#pragma once

#include <cstdint>

#include "Platform/MemoryManager.h"

template <typename Value, int32_t BucketCount>
class CHash {
    static_assert(BucketCount > 0 && (BucketCount & (BucketCount - 1)) == 0, "buckets must be a power of two");

public:
    struct Node {
        Node* prev;
        Node* next;
        int32_t key;
        Value* value;
    };

    struct Bucket {
        Node* first;
        Node* last;
    };

    static constexpr int32_t MASK = BucketCount - 1;

    // Walks the values bucket by bucket, each chain from its first node, so
    // keys that share a bucket come out in the order they were added.
    class Iterator {
    public:
        explicit Iterator(const CHash& table) : m_table(&table) {}

        // The next value, or null once every bucket has been walked.
        Value* Next() {
            m_node = m_node ? m_node->next : nullptr;
            while (!m_node && m_bucket < BucketCount) m_node = m_table->m_buckets[m_bucket++].first;
            return m_node ? m_node->value : nullptr;
        }

    private:
        const CHash* m_table;
        int32_t m_bucket = 0;
        const Node* m_node = nullptr;
    };

    // `tag` names the table's nodes to the memory manager.
    constexpr explicit CHash(const char* tag) : m_tag(tag) {}
    CHash(const CHash&) = delete;
    CHash& operator=(const CHash&) = delete;

    // Appends an entry at the end of the key's chain; a key may be added twice.
    void Add(int32_t key, Value* value) {
        auto* node = static_cast<Node*>(MemoryManager_Alloc(sizeof(Node), m_tag, __LINE__, false));
        Bucket& bucket = m_buckets[key & MASK];
        node->prev = bucket.last;
        node->next = nullptr;
        node->key = key;
        node->value = value;
        if (bucket.last)
            bucket.last->next = node;
        else
            bucket.first = node;
        bucket.last = node;
        ++m_count;
    }

    // The value of the first entry of the key, or null.
    Value* Find(int32_t key) const {
        for (const Node* node = m_buckets[key & MASK].first; node; node = node->next)
            if (node->key == key) return node->value;
        return nullptr;
    }

    // Removes the first entry of the key; false when there is none.
    bool Delete(int32_t key, int kind) {
        Bucket& bucket = m_buckets[key & MASK];
        for (Node* node = bucket.first; node; node = node->next) {
            if (node->key != key) continue;
            Value* value = node->value;
            Unlink(bucket, node);
            Dispose(value, kind);
            return true;
        }
        return false;
    }

    // Removes every entry. Each entry leaves the table before its value is
    // disposed of, so a value's destructor sees a table without it.
    void DeleteAll(int kind) {
        for (Bucket& bucket : m_buckets) {
            while (Node* node = bucket.first) {
                Value* value = node->value;
                Unlink(bucket, node);
                Dispose(value, kind);
            }
        }
    }

    int32_t Count() const { return m_count; }

private:
    void Unlink(Bucket& bucket, Node* node) {
        if (node->prev)
            node->prev->next = node->next;
        else
            bucket.first = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            bucket.last = node->prev;
        MemoryManager_Free(node);
        --m_count;
    }

    static void Dispose(Value* value, int kind) {
        if (kind == 1)
            delete value;
        else if (kind == 2 || kind == 3)
            MemoryManager_Free(value);
    }

    const char* m_tag;
    int32_t m_count = 0;
    Bucket m_buckets[BucketCount] = {};
};
