// The engine's tables: a length and a block of record pointers from the
// memory manager. An owning table deletes its records when emptied; a
// non-owning one (an emitter's voice list) only drops the pointers.
#pragma once

#include <cstdint>

#include "Platform/MemoryManager.h"

// How an owning table deletes a record: texts are memory-manager blocks.
template <typename T>
inline void AudioArray_Delete(T* item) {
    delete item;
}
inline void AudioArray_Delete(char* text) { MemoryManager_Free(text); }

template <typename T, bool Owns = true>
class AudioArray {
public:
    AudioArray() = default;
    ~AudioArray() { SetLength(0); }
    AudioArray(const AudioArray&) = delete;
    AudioArray& operator=(const AudioArray&) = delete;

    int32_t Length() const { return m_length; }
    // The record of a slot; null for an empty slot or an index outside.
    T* Get(int32_t index) const { return index >= 0 && index < m_length ? m_items[index] : nullptr; }
    void Set(int32_t index, T* item) {
        if (index >= 0 && index < m_length) m_items[index] = item;
    }

    // The slots, for walks that must not go through Get.
    T* const* Items() const { return m_items; }

    // Length 0 empties the table (deleting the records it owns); another
    // length keeps the pointers it still has room for, new slots empty.
    void SetLength(int32_t length) {
        if (length == m_length) return;
        if (length <= 0) {
            if (Owns)
                for (int32_t i = 0; i < m_length; ++i) AudioArray_Delete(m_items[i]);
            MemoryManager_Free(m_items);
            m_items = nullptr;
            m_length = 0;
            return;
        }
        if (Owns)
            for (int32_t i = length; i < m_length; ++i) AudioArray_Delete(m_items[i]);
        MemoryManager_ReallocPtr(m_items, size_t(length) * sizeof(T*), TAG, __LINE__);
        for (int32_t i = m_length; i < length; ++i) m_items[i] = nullptr;
        m_length = length;
    }

    // Appends a slot holding the record; returns its index.
    int32_t Append(T* item) {
        int32_t index = m_length;
        SetLength(m_length + 1);
        m_items[index] = item;
        return index;
    }

private:
    static constexpr const char* TAG = "Files/Sound/Audio_Main";
    T** m_items = nullptr;
    int32_t m_length = 0;
};
