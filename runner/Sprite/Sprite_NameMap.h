// The map from sprite name to sprite index: open addressing with Robin Hood
// probing. Keys are the sprite table's own name copies; the map never copies
// or frees a text. A look-up compares the names as well as their hashes, so
// two names that share a hash are still told apart.
#pragma once

#include <cstdint>

class NameHashMap {
public:
    explicit constexpr NameHashMap(int32_t capacity) : m_capacity(capacity) {}
    ~NameHashMap() { Free(); }
    NameHashMap(const NameHashMap&) = delete;
    NameHashMap& operator=(const NameHashMap&) = delete;

    // The masked hash of a name (MurmurHash3 x86 32-bit, seed 0, bit 31
    // cleared); a name hashing to 0 gets 1, since 0 marks an empty entry.
    static uint32_t Hash(const char* text);

    // Empty entries at the current capacity.
    void Init();
    // Maps the key to the value; the same key text pointer inserted again
    // takes the new value.
    void Insert(const char* key, int32_t value);
    // The position of the entry with that name, or -1.
    int32_t Find(const char* text) const;
    int32_t ValueAt(int32_t position) const { return m_entries[position].value; }
    // Removes the entry of exactly this key text pointer, so of two sprites
    // with one name the other keeps its entry.
    void Remove(const char* key);
    // Doubles the capacity, keeping every entry.
    void Grow();
    // Releases the entries; the next insertion starts afresh at the capacity.
    void Free();

    int32_t Capacity() const { return m_capacity; }
    int32_t Count() const { return m_count; }
    int32_t GrowThreshold() const { return m_growThreshold; }

private:
    struct Entry {
        const char* key;
        int32_t value;
        uint32_t hash;  // 0: empty
    };

    uint32_t Distance(uint32_t position) const {
        return (uint32_t(m_capacity) + position - (m_entries[position].hash & Mask())) & Mask();
    }
    uint32_t Mask() const { return uint32_t(m_capacity) - 1; }

    Entry* m_entries = nullptr;
    int32_t m_capacity;
    int32_t m_count = 0;
    int32_t m_growThreshold = 0;
};
