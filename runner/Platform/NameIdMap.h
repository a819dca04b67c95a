// Gives each context or code name of the allocation log a 32-bit id. Open
// addressing with Robin Hood displacement keeps probe runs short; a name is
// known by its 31-bit hash alone.
#pragma once

#include <cstdint>

class NameIdMap {
public:
    NameIdMap() = default;
    ~NameIdMap();
    NameIdMap(const NameIdMap&) = delete;
    NameIdMap& operator=(const NameIdMap&) = delete;

    // MurmurHash3 (x86, 32-bit, seed 0) of the text with bit 31 cleared. A
    // hash of 0 marks an empty entry, so a text hashing to 0 is given 1.
    static uint32_t Hash(const char* name);

    bool Find(const char* name, int32_t* id) const;
    // An entry with the same hash and the same name pointer takes the new id.
    void Insert(const char* name, int32_t id);
    // Frees the table; the map starts again empty.
    void Clear();

    uint32_t Count() const { return m_count; }
    uint32_t Capacity() const { return m_capacity; }

private:
    struct Entry {
        const char* name;
        int32_t id;
        uint32_t hash;  // 0: empty
    };

    void Place(Entry entry);
    void Grow();

    Entry* m_entries = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_count = 0;
};
