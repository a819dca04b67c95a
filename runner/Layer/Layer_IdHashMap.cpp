#include "Layer/Layer_IdHashMap.h"

#include <utility>

namespace {
uint32_t ThresholdOf(uint32_t capacity) { return uint32_t(float(capacity) * 0.8f); }
}  // namespace

IdHashMap::IdHashMap(uint32_t capacity)
    : m_slots(new Entry[capacity]()), m_capacity(capacity), m_threshold(ThresholdOf(capacity)) {}

IdHashMap::~IdHashMap() { delete[] m_slots; }

void IdHashMap::Clear() {
    for (uint32_t i = 0; i < m_capacity; ++i) m_slots[i] = Entry{};
    m_count = 0;
}

void IdHashMap::Grow() {
    Entry* old = m_slots;
    const uint32_t oldCapacity = m_capacity;
    m_capacity *= 2;
    m_threshold = ThresholdOf(m_capacity);
    m_slots = new Entry[m_capacity]();
    m_count = 0;
    for (uint32_t i = 0; i < oldCapacity; ++i)
        if (old[i].hash != 0) Place(old[i]);
    delete[] old;
}

void IdHashMap::Place(Entry entry) {
    uint32_t slot = entry.hash & (m_capacity - 1);
    uint32_t distance = 0;
    for (;;) {
        Entry& resident = m_slots[slot];
        if (resident.hash == 0) {
            resident = entry;
            ++m_count;
            return;
        }
        const uint32_t residentDistance = Distance(slot, resident.hash);
        if (residentDistance == distance && resident.hash == entry.hash && resident.key == entry.key) {
            resident.value = entry.value;
            return;
        }
        if (residentDistance < distance) {
            std::swap(resident, entry);
            distance = residentDistance;
        }
        slot = (slot + 1) & (m_capacity - 1);
        ++distance;
    }
}

void IdHashMap::Insert(int32_t key, void* value) {
    const uint32_t hash = Hash(key);
    if (hash == 0) return;
    if (m_count > m_threshold) Grow();
    Place(Entry{key, value, hash});
}

int64_t IdHashMap::FindSlot(int32_t key) const {
    const uint32_t hash = Hash(key);
    if (hash == 0) return -1;
    uint32_t slot = hash & (m_capacity - 1);
    for (uint32_t steps = 0; m_slots[slot].hash != 0 && Distance(slot, m_slots[slot].hash) >= steps; ++steps) {
        if (m_slots[slot].hash == hash && m_slots[slot].key == key) return slot;
        slot = (slot + 1) & (m_capacity - 1);
        if (steps > m_capacity) break;
    }
    return -1;
}

void* IdHashMap::Find(int32_t key) const {
    const int64_t slot = FindSlot(key);
    return slot < 0 ? nullptr : m_slots[slot].value;
}

void IdHashMap::Erase(int32_t key) {
    const int64_t found = FindSlot(key);
    if (found < 0) return;
    uint32_t slot = uint32_t(found);
    for (;;) {
        const uint32_t next = (slot + 1) & (m_capacity - 1);
        if (m_slots[next].hash == 0 || Distance(next, m_slots[next].hash) == 0) break;
        m_slots[slot] = m_slots[next];
        slot = next;
    }
    m_slots[slot] = Entry{};
    --m_count;
}
