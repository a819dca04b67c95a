#include "Sprite/Sprite_NameMap.h"

#include <cstring>
#include <utility>

#include "Platform/MemoryManager.h"
#include "Platform/NameIdMap.h"

namespace {
constexpr const char* TAG_NAME_MAP = "Files/Sprite/Sprite_Main";
}  // namespace

uint32_t NameHashMap::Hash(const char* text) { return NameIdMap::Hash(text); }

void NameHashMap::Init() {
    MemoryManager_Free(m_entries);
    m_entries = static_cast<Entry*>(
        MemoryManager_Alloc(size_t(m_capacity) * sizeof(Entry), TAG_NAME_MAP, __LINE__, true));
    m_growThreshold = int32_t(float(m_capacity) * 0.8f);
    m_count = 0;
}

void NameHashMap::Insert(const char* key, int32_t value) {
    if (!m_entries) Init();
    if (m_count > m_growThreshold) Grow();
    ++m_count;
    Entry carried{key, value, Hash(key)};
    uint32_t position = carried.hash & Mask();
    for (uint32_t distance = 0;; ++distance, position = (position + 1) & Mask()) {
        Entry& entry = m_entries[position];
        if (entry.hash == 0) {
            entry = carried;
            return;
        }
        uint32_t own = Distance(position);
        if (own < distance) {
            std::swap(carried, entry);
            distance = own;
        } else if (own == distance && entry.hash == carried.hash && entry.key == carried.key) {
            entry.value = carried.value;
            return;
        }
    }
}

int32_t NameHashMap::Find(const char* text) const {
    if (!m_entries || !text) return -1;
    uint32_t hash = Hash(text);
    uint32_t position = hash & Mask();
    for (uint32_t i = 0;; ++i, position = (position + 1) & Mask()) {
        const Entry& entry = m_entries[position];
        if (entry.hash == 0 || i > Distance(position)) return -1;
        if (entry.hash == hash && std::strcmp(entry.key, text) == 0) return int32_t(position);
    }
}

void NameHashMap::Remove(const char* key) {
    if (!m_entries || !key) return;
    uint32_t hash = Hash(key);
    uint32_t position = hash & Mask();
    for (uint32_t i = 0;; ++i, position = (position + 1) & Mask()) {
        const Entry& entry = m_entries[position];
        if (entry.hash == 0 || i > Distance(position)) return;
        if (entry.key == key) break;
    }
    // Backward shift: the rest of the probe run moves up one place.
    for (uint32_t next = (position + 1) & Mask(); m_entries[next].hash != 0 && Distance(next) != 0;
         position = next, next = (next + 1) & Mask())
        m_entries[position] = m_entries[next];
    m_entries[position] = Entry{nullptr, 0, 0};
    --m_count;
}

void NameHashMap::Grow() {
    Entry* old = m_entries;
    int32_t oldCapacity = m_capacity;
    m_entries = nullptr;
    m_capacity = oldCapacity * 2;
    Init();
    for (int32_t i = 0; old && i < oldCapacity; ++i)
        if (old[i].hash != 0) Insert(old[i].key, old[i].value);
    MemoryManager_Free(old);
}

void NameHashMap::Free() {
    MemoryManager_Free(m_entries);
    m_entries = nullptr;
    m_count = 0;
}
