#include "host/media/Media_Path.h"

#include <cstring>

#include "IO/IO_FileSystem.h"
#include "Main/Main_Paths.h"

namespace {

constexpr size_t PATH_SIZE = 4096;

// Copies `text` with '\' turned into '/'; false when it does not fit.
bool CopyWithSlashes(const char* text, char* out, size_t size) {
    size_t n = std::strlen(text);
    if (n >= size) return false;
    for (size_t i = 0; i <= n; ++i) out[i] = text[i] == '\\' ? '/' : text[i];
    return true;
}

// The game folder as an absolute path ending with '/': a relative folder
// (or none, while no game file is known) lies in the working folder.
bool AbsoluteFolder(const char* folder, char* out, size_t size) {
    size_t at = 0;
    if (folder[0] != '/') {
        if (!IO_FileSystem_GetWorkingDirectory(out, size)) return false;
        at = std::strlen(out);
        if (at == 0 || out[at - 1] != '/') {
            if (at + 1 >= size) return false;
            out[at++] = '/';
        }
    }
    size_t n = std::strlen(folder);
    if (at + n + 2 > size) return false;
    std::memcpy(out + at, folder, n);
    at += n;
    if (at == 0 || out[at - 1] != '/') out[at++] = '/';
    out[at] = '\0';
    return true;
}

}  // namespace

bool Media_ResolvePath(const char* name, char* out, size_t size) {
    if (!name || !*name || size == 0) return false;
    char folder[PATH_SIZE];
    char relative[PATH_SIZE];
    if (!CopyWithSlashes(GetGameFileDirectory(), folder, sizeof folder)) return false;
    if (!CopyWithSlashes(name, relative, sizeof relative)) return false;

    // The runner names music files by the game folder followed by the
    // file's own name; the prefix test ends at the folder's final '/'.
    size_t prefix = std::strlen(folder);
    const char* rest = relative;
    if (prefix > 0 && std::strncmp(relative, folder, prefix) == 0) rest = relative + prefix;
    else if (relative[0] == '/') return false;

    char base[PATH_SIZE];
    if (!AbsoluteFolder(folder, base, sizeof base)) return false;
    size_t baseLength = std::strlen(base);
    if (baseLength >= size) return false;
    std::memcpy(out, base, baseLength);
    size_t at = baseLength;
    while (*rest) {
        const char* end = std::strchr(rest, '/');
        size_t length = end ? size_t(end - rest) : std::strlen(rest);
        if (length == 2 && rest[0] == '.' && rest[1] == '.') return false;
        bool skip = length == 0 || (length == 1 && rest[0] == '.');
        if (!skip) {
            bool first = at == baseLength;
            if (at + length + (first ? 0 : 1) + 1 > size) return false;
            if (!first) out[at++] = '/';
            std::memcpy(out + at, rest, length);
            at += length;
        }
        rest += length;
        if (*rest == '/') ++rest;
    }
    if (at == baseLength) return false;
    out[at] = '\0';
    IO_FileSystem_ResolveCase(out, baseLength);
    return true;
}
