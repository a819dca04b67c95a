// The table behind each asset kind (scripts, sprites, fonts, paths,
// backgrounds): slot i holds asset i and an owned copy of its name, an empty
// slot holds neither. An index is its slot for the whole run: slots are
// appended, never reused or compacted, and deleting only empties a slot.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Platform/MemoryManager.h"

constexpr const char* ASSET_UNDEFINED_NAME = "<undefined>";

template <class T>
class AssetTable {
public:
    // `growBy` 0 keeps both arrays exactly `count` long; otherwise a full
    // table grows by that many slots at once.
    constexpr AssetTable(const char* tag, int32_t growBy) : m_tag(tag), m_growBy(growBy) {}
    AssetTable(const AssetTable&) = delete;
    AssetTable& operator=(const AssetTable&) = delete;

    int32_t Count() const { return m_count; }
    int32_t Length() const { return m_length; }
    T* Get(int32_t index) const { return index >= 0 && index < m_count ? m_objects[index] : nullptr; }
    bool Exists(int32_t index) const { return Get(index) != nullptr; }
    // The table's own copy of the name; null for an empty slot.
    const char* NameOf(int32_t index) const { return Exists(index) ? m_names[index] : nullptr; }
    const char* GetName(int32_t index) const {
        const char* name = NameOf(index);
        return name ? name : ASSET_UNDEFINED_NAME;
    }

    // The filled slot with exactly that name, searched from slot 0 up (the
    // first wins) or from the last slot down (the last wins); -1 when none.
    int32_t FindFirst(const char* name) const {
        if (!name) return -1;
        for (int32_t i = 0; i < m_count; ++i)
            if (Matches(i, name)) return i;
        return -1;
    }
    int32_t FindLast(const char* name) const {
        if (!name) return -1;
        for (int32_t i = m_count - 1; i >= 0; --i)
            if (Matches(i, name)) return i;
        return -1;
    }

    // Deletes every asset and name, then makes `count` empty slots.
    void Reset(int32_t count) {
        Clear();
        Resize(count);
        m_count = count;
    }
    // Stores the asset and a copy of the name (null: an empty text) in a slot
    // of the table, freeing the name it held; returns the copy.
    const char* Fill(int32_t index, T* object, const char* name) {
        MemoryManager_Free(m_names[index]);
        m_objects[index] = object;
        m_names[index] = CopyText(name ? name : "");
        return m_names[index];
    }
    // Appends a slot holding the asset, named the prefix followed by its
    // index; returns the index.
    int32_t Append(T* object, const char* namePrefix) {
        int32_t index = m_count;
        if (m_growBy == 0)
            Resize(index + 1);
        else if (index == m_length)
            Resize(index + m_growBy);
        m_count = index + 1;
        m_objects[index] = nullptr;
        m_names[index] = nullptr;
        char name[256];
        std::snprintf(name, sizeof name, "%s%d", namePrefix, index);
        Fill(index, object, name);
        return index;
    }
    // Deletes the asset and name of a filled slot, which stays empty.
    bool Delete(int32_t index) {
        if (!Exists(index)) return false;
        Empty(index);
        return true;
    }
    // Deletes every asset and name and frees both arrays.
    void Clear() {
        for (int32_t i = 0; i < m_count; ++i) Empty(i);
        MemoryManager_Free(m_objects);
        MemoryManager_Free(m_names);
        m_objects = nullptr;
        m_names = nullptr;
        m_count = 0;
        m_length = 0;
    }

private:
    bool Matches(int32_t i, const char* name) const {
        return m_objects[i] && m_names[i] && std::strcmp(m_names[i], name) == 0;
    }
    void Empty(int32_t index) {
        delete m_objects[index];
        MemoryManager_Free(m_names[index]);
        m_objects[index] = nullptr;
        m_names[index] = nullptr;
    }
    void Resize(int32_t length) {
        if (length <= 0) {
            MemoryManager_Free(m_objects);
            MemoryManager_Free(m_names);
            m_objects = nullptr;
            m_names = nullptr;
        } else {
            m_objects = static_cast<T**>(MemoryManager_Realloc(m_objects, size_t(length) * sizeof(T*), m_tag, __LINE__));
            m_names = static_cast<char**>(MemoryManager_Realloc(m_names, size_t(length) * sizeof(char*), m_tag, __LINE__));
            for (int32_t i = m_length; i < length; ++i) {
                m_objects[i] = nullptr;
                m_names[i] = nullptr;
            }
        }
        m_length = length > 0 ? length : 0;
    }
    char* CopyText(const char* text) {
        size_t length = std::strlen(text) + 1;
        auto* copy = static_cast<char*>(MemoryManager_Alloc(length, m_tag, __LINE__, false));
        std::memcpy(copy, text, length);
        return copy;
    }

    const char* m_tag;
    int32_t m_growBy;
    T** m_objects = nullptr;
    char** m_names = nullptr;
    int32_t m_count = 0;
    int32_t m_length = 0;
};
