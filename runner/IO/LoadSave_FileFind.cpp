#include "IO/LoadSave_FileFind.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Code/Value.h"
#include "IO/IO_FileSystem.h"
#include "IO/LoadSave_Path.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_FIND = "Files/IO/LoadSave_FileFind";

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

int CompareFolded(const void* a, const void* b) {
    const char* x = *static_cast<char* const*>(a);
    const char* y = *static_cast<char* const*>(b);
    for (; *x && Fold(*x) == Fold(*y); ++x, ++y) {
    }
    return int(static_cast<unsigned char>(Fold(*x))) - int(static_cast<unsigned char>(Fold(*y)));
}

// The names of one folder that match a pattern, in a growing block.
struct Matches {
    const char* pattern;
    char** names = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    void Free() {
        for (int32_t i = 0; i < count; ++i) MemoryManager_Free(names[i]);
        MemoryManager_Free(names);
    }
};

bool CollectMatch(void* user, const char* name, bool) {
    auto* matches = static_cast<Matches*>(user);
    if (!File_MaskMatches(matches->pattern, name)) return true;
    if (matches->count == matches->capacity) {
        matches->capacity = matches->capacity ? matches->capacity * 2 : 16;
        MemoryManager_ReallocPtr(matches->names, sizeof(char*) * size_t(matches->capacity), TAG_FIND, __LINE__);
    }
    matches->names[matches->count++] = String_Duplicate(name);
    return true;
}

// Splits a mask at its last separator into a folder (out) and the pattern
// after it. False for a mask without a folder or without a pattern.
bool SplitMask(const char* mask, char (&folder)[LOADSAVE_PATH_SIZE], const char** pattern) {
    const char* cut = mask ? std::strrchr(mask, '/') : nullptr;
    if (!cut || !cut[1] || size_t(cut - mask) + 2 > sizeof folder) return false;
    size_t n = cut == mask ? 1 : size_t(cut - mask);
    std::memcpy(folder, mask, n);
    folder[n] = '\0';
    *pattern = cut + 1;
    return true;
}

// The attribute bits of a folder entry; -1 for what is neither a plain file
// nor a folder (links, devices), which the search leaves out.
int32_t AttributesOf(const char* folder, const char* name) {
    char path[LOADSAVE_PATH_SIZE * 2];
    int n = std::snprintf(path, sizeof path, "%s/%s", std::strcmp(folder, "/") == 0 ? "" : folder, name);
    if (n <= 0 || size_t(n) >= sizeof path) return -1;
    int32_t bits = name[0] == '.' ? FILE_ATTR_HIDDEN : 0;
    switch (IO_FileSystem_EntryKindOf(path)) {
    case IO_ENTRY_FILE:
        bits |= FILE_ATTR_ARCHIVE;
        if (IO_FileSystem_IsReadOnly(path)) bits |= FILE_ATTR_READONLY;
        return bits;
    case IO_ENTRY_DIRECTORY:
        return bits | FILE_ATTR_DIRECTORY;
    default:
        return -1;
    }
}

bool Passes(int32_t bits, int32_t request) {
    if (bits & FILE_ATTR_DIRECTORY) return (request & FILE_ATTR_DIRECTORY) != 0;
    return (request & ~FILE_ATTR_DIRECTORY) == 0 || (bits & request) != 0;
}

// Visits the matches of a mask in name order: visit(name, bits) until it
// returns false.
template <typename Visit>
void ForEachMatch(const char* mask, Visit visit) {
    char folder[LOADSAVE_PATH_SIZE];
    Matches matches;
    if (!SplitMask(mask, folder, &matches.pattern)) return;
    IO_FileSystem_List(folder, CollectMatch, &matches);
    if (matches.count > 1) std::qsort(matches.names, size_t(matches.count), sizeof(char*), CompareFolded);
    for (int32_t i = 0; i < matches.count; ++i) {
        int32_t bits = AttributesOf(folder, matches.names[i]);
        if (bits >= 0 && !visit(matches.names[i], bits)) break;
    }
    matches.Free();
}

}  // namespace

bool File_MaskMatches(const char* pattern, const char* name) {
    // Greedy matching with one back-track point: the last "*" seen.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && Fold(*pattern) == Fold(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // "name.*" also takes a name without an extension, so "*.*" takes every name.
    if (pattern[0] == '.' && pattern[1] == '*') {
        pattern += 2;
        while (*pattern == '*') ++pattern;
    }
    return *pattern == '\0';
}

void FileFindList_Clear(FileFindList* list) {
    for (int32_t i = 0; i < list->count; ++i) MemoryManager_Free(list->names[i]);
    MemoryManager_Free(list->names);
    list->names = nullptr;
    list->count = 0;
    list->cursor = 0;
}

void FileFindList_Add(FileFindList* list, const char* name) {
    if (!name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    for (int32_t i = 0; i < list->count; ++i)
        if (std::strcmp(list->names[i], name) == 0) return;
    MemoryManager_ReallocPtr(list->names, sizeof(char*) * size_t(list->count + 1), TAG_FIND, __LINE__);
    list->names[list->count++] = String_Duplicate(name);
}

int32_t File_FindFiles(FileFindList* list, const char* saveMask, const char* bundleMask, double attributes) {
    int32_t request = std::isfinite(attributes) ? int32_t(Real_ToInt64(attributes)) : 0;
    for (const char* mask : {saveMask, bundleMask}) {
        ForEachMatch(mask, [&](const char* name, int32_t bits) {
            if (Passes(bits, request)) FileFindList_Add(list, name);
            return true;
        });
    }
    return list->count;
}

int32_t File_GetAttributes(const char* path) {
    int32_t found = 0;
    ForEachMatch(path, [&](const char*, int32_t bits) {
        found = bits & FILE_ATTR_MASK;
        return false;
    });
    return found;
}
