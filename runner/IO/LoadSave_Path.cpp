#include "IO/LoadSave_Path.h"

#include <cstring>

#include "IO/IO_FileSystem.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A growing path text inside the caller's buffer.
struct PathBuilder {
    char* out;
    size_t size;
    size_t length;

    bool Append(const char* part, size_t n) {
        if (length + n + 1 > size) return false;
        std::memcpy(out + length, part, n);
        length += n;
        out[length] = '\0';
        return true;
    }
    // Drops the last part; the root stays.
    void Pop() {
        while (length > 1 && out[length - 1] != '/') --length;
        if (length > 1) --length;
        out[length] = '\0';
    }
};

}  // namespace

bool LoadSave_MakeFullPath(char* out, size_t size, const char* name) {
    if (!out || size < 2 || !name) return false;
    PathBuilder path{out, size, 0};
    if (IsSeparator(name[0])) {
        if (!path.Append("/", 1)) return false;
    } else {
        if (!IO_FileSystem_GetWorkingDirectory(out, size)) return false;
        path.length = std::strlen(out);
    }

    const char* p = name;
    while (*p) {
        while (IsSeparator(*p)) ++p;
        const char* start = p;
        while (*p && !IsSeparator(*p)) ++p;
        size_t n = size_t(p - start);
        if (n == 0 || (n == 1 && start[0] == '.')) continue;
        if (n == 2 && start[0] == '.' && start[1] == '.') {
            path.Pop();
            continue;
        }
        if (path.length > 1 && !path.Append("/", 1)) return false;
        if (!path.Append(start, n)) return false;
    }

    size_t nameLength = std::strlen(name);
    if (nameLength > 0 && IsSeparator(name[nameLength - 1]) && path.length > 1 && !path.Append("/", 1))
        return false;
    return true;
}

const char* LoadSave_PathBelow(const char* path, const char* folder) {
    if (!path || !folder || !*folder) return nullptr;
    size_t n = std::strlen(folder);
    while (n > 0 && folder[n - 1] == '/') --n;
    if (std::strncmp(path, folder, n) != 0) return nullptr;
    if (path[n] == '\0') return path + n;
    if (path[n] != '/') return nullptr;
    return path + n + 1;
}
