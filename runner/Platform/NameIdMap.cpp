#include "Platform/NameIdMap.h"

#include <cstring>
#include <utility>

#include "Platform/MemoryManager.h"

namespace {

constexpr uint32_t INITIAL_CAPACITY = 8;
constexpr const char* ALLOC_TAG = "Files/Platform/NameIdMap";

uint32_t RotateLeft(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

uint32_t Murmur3_32(const unsigned char* data, size_t length) {
    constexpr uint32_t c1 = 0xcc9e2d51;
    constexpr uint32_t c2 = 0x1b873593;
    uint32_t h = 0;
    size_t blocks = length / 4;
    for (size_t i = 0; i < blocks; ++i) {
        const unsigned char* b = data + i * 4;
        uint32_t k = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        k *= c1;
        k = RotateLeft(k, 15);
        k *= c2;
        h ^= k;
        h = RotateLeft(h, 13);
        h = h * 5 + 0xe6546b64;
    }
    const unsigned char* tail = data + blocks * 4;
    uint32_t k = 0;
    switch (length & 3) {
        case 3: k ^= uint32_t(tail[2]) << 16; [[fallthrough]];
        case 2: k ^= uint32_t(tail[1]) << 8; [[fallthrough]];
        case 1:
            k ^= tail[0];
            k *= c1;
            k = RotateLeft(k, 15);
            k *= c2;
            h ^= k;
    }
    h ^= uint32_t(length);
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

}  // namespace

NameIdMap::~NameIdMap() { Clear(); }

uint32_t NameIdMap::Hash(const char* name) {
    uint32_t h = Murmur3_32(reinterpret_cast<const unsigned char*>(name), std::strlen(name)) & 0x7fffffffu;
    return h ? h : 1;
}

bool NameIdMap::Find(const char* name, int32_t* id) const {
    if (!m_count) return false;
    uint32_t hash = Hash(name);
    uint32_t mask = m_capacity - 1;
    uint32_t index = hash & mask;
    for (uint32_t distance = 0;; ++distance, index = (index + 1) & mask) {
        const Entry& entry = m_entries[index];
        if (!entry.hash) return false;
        if (distance > ((index - entry.hash) & mask)) return false;
        if (entry.hash == hash) {
            *id = entry.id;
            return true;
        }
    }
}

void NameIdMap::Insert(const char* name, int32_t id) {
    if (!m_entries) {
        m_entries = static_cast<Entry*>(MemoryManager_Alloc(INITIAL_CAPACITY * sizeof(Entry), ALLOC_TAG, __LINE__, true));
        m_capacity = INITIAL_CAPACITY;
    }
    Place(Entry{name, id, Hash(name)});
    if (uint64_t(m_count) * 5 > uint64_t(m_capacity) * 4) Grow();
}

void NameIdMap::Clear() {
    MemoryManager_Free(m_entries);
    m_entries = nullptr;
    m_capacity = 0;
    m_count = 0;
}

void NameIdMap::Place(Entry entry) {
    uint32_t mask = m_capacity - 1;
    uint32_t index = entry.hash & mask;
    for (uint32_t distance = 0;; ++distance, index = (index + 1) & mask) {
        Entry& occupant = m_entries[index];
        if (!occupant.hash) {
            occupant = entry;
            ++m_count;
            return;
        }
        if (occupant.hash == entry.hash && occupant.name == entry.name) {
            occupant.id = entry.id;
            return;
        }
        uint32_t occupantDistance = (index - occupant.hash) & mask;
        if (occupantDistance < distance) {
            std::swap(occupant, entry);
            distance = occupantDistance;
        }
    }
}

void NameIdMap::Grow() {
    Entry* old = m_entries;
    uint32_t oldCapacity = m_capacity;
    m_capacity = oldCapacity * 2;
    m_entries = static_cast<Entry*>(MemoryManager_Alloc(m_capacity * sizeof(Entry), ALLOC_TAG, __LINE__, true));
    m_count = 0;
    for (uint32_t i = 0; i < oldCapacity; ++i)
        if (old[i].hash) Place(old[i]);
    MemoryManager_Free(old);
}
