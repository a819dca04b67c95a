// An integer-keyed open-addressing map with Robin Hood probing, used for the
// layers and elements of a room. Key -1 cannot be stored: its hash is 0, the
// mark of a free slot.
#pragma once

#include <cstdint>

class IdHashMap {
public:
    explicit IdHashMap(uint32_t capacity = 128);
    ~IdHashMap();
    IdHashMap(const IdHashMap&) = delete;
    IdHashMap& operator=(const IdHashMap&) = delete;

    void Insert(int32_t key, void* value);
    void* Find(int32_t key) const;
    void Erase(int32_t key);
    // Empties the map, keeping its capacity.
    void Clear();

    uint32_t Capacity() const { return m_capacity; }
    uint32_t Count() const { return m_count; }

private:
    struct Entry {
        int32_t key;
        void* value;
        uint32_t hash;
    };
    static uint32_t Hash(int32_t key) { return (uint32_t(key) + 1u) & 0x7FFFFFFFu; }
    uint32_t Distance(uint32_t slot, uint32_t hash) const {
        return (m_capacity + slot - (hash & (m_capacity - 1))) & (m_capacity - 1);
    }
    int64_t FindSlot(int32_t key) const;
    void Grow();
    void Place(Entry entry);

    Entry* m_slots;
    uint32_t m_capacity;
    uint32_t m_count = 0;
    uint32_t m_threshold;
};
