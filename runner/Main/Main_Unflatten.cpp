#include "Main/Main_Unflatten.h"

#include <cstring>

#include "IO/IO_FileSystem.h"
#include "IO/LoadSave_Path.h"

namespace {

bool Append(char* out, size_t size, size_t* length, const char* text, size_t n) {
    if (*length + n + 1 > size) return false;
    std::memcpy(out + *length, text, n);
    *length += n;
    out[*length] = '\0';
    return true;
}

bool IsPlainPart(const char* part, size_t n) {
    if (n == 0) return false;
    if ((n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.')) return false;
    return std::memchr(part, '\\', n) == nullptr && std::memchr(part, '/', n) == nullptr;
}

bool CheckName(const char* name) {
    if (!std::strchr(name, '@')) return false;
    for (const char* part = name;;) {
        const char* at = std::strchr(part, '@');
        size_t n = at ? size_t(at - part) : std::strlen(part);
        if (!IsPlainPart(part, n)) return false;
        if (!at) return true;
        part = at + 1;
    }
}

}  // namespace

bool UnflattenAtFile(const char* folder, const char* name) {
    if (!folder || !name || name[0] == '.' || !CheckName(name)) return false;

    char from[LOADSAVE_PATH_SIZE];
    size_t fromLength = 0;
    size_t folderLength = std::strlen(folder);
    if (!Append(from, sizeof from, &fromLength, folder, folderLength) ||
        !Append(from, sizeof from, &fromLength, "/", 1) ||
        !Append(from, sizeof from, &fromLength, name, std::strlen(name)))
        return false;
    if (IO_FileSystem_EntryKindOf(from) != IO_ENTRY_FILE || IO_FileSystem_IsReadOnly(from)) return false;

    char to[LOADSAVE_PATH_SIZE];
    size_t toLength = 0;
    if (!Append(to, sizeof to, &toLength, folder, folderLength)) return false;
    for (const char* part = name;;) {
        const char* at = std::strchr(part, '@');
        size_t n = at ? size_t(at - part) : std::strlen(part);
        if (!Append(to, sizeof to, &toLength, "/", 1) || !Append(to, sizeof to, &toLength, part, n)) return false;
        if (!at) break;
        IO_FileSystem_EntryKind kind = IO_FileSystem_EntryKindOf(to);
        if (kind == IO_ENTRY_NONE && !IO_FileSystem_MakeDirectory(to)) return false;
        if (kind != IO_ENTRY_NONE && kind != IO_ENTRY_DIRECTORY) return false;
        part = at + 1;
    }
    if (IO_FileSystem_EntryKindOf(to) != IO_ENTRY_NONE) return false;
    return IO_FileSystem_Rename(from, to);
}

void UnflattenAtFiles(const char* folder) {
    char working[LOADSAVE_PATH_SIZE];
    if (!folder) {
        if (!IO_FileSystem_GetWorkingDirectory(working, sizeof working)) return;
        folder = working;
    }
    // Names are gathered first: moving files while the folder is being read
    // could show an entry twice or not at all.
    struct Names {
        char (*items)[LOADSAVE_PATH_SIZE];
        int count;
        int capacity;
    };
    static constexpr int MAX_MOVES = 256;
    static char names[MAX_MOVES][LOADSAVE_PATH_SIZE];
    Names list{names, 0, MAX_MOVES};
    IO_FileSystem_List(
        folder,
        [](void* user, const char* name, bool isDirectory) {
            auto* l = static_cast<Names*>(user);
            if (isDirectory || !std::strchr(name, '@')) return true;
            size_t n = std::strlen(name);
            if (n >= LOADSAVE_PATH_SIZE) return true;
            std::memcpy(l->items[l->count], name, n + 1);
            return ++l->count < l->capacity;
        },
        &list);
    for (int i = 0; i < list.count; ++i) UnflattenAtFile(folder, names[i]);
}
