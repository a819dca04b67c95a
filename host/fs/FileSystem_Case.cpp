#include <cstring>
#include <string>
#include <sys/stat.h>

#include "IO/IO_FileSystem.h"

namespace {

bool Exists(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

struct CaseSearch {
    const char* wanted;
    size_t length;
    std::string best;  // the smallest match, so the choice does not depend on the folder's order
};

bool VisitEntry(void* user, const char* name, bool) {
    auto* search = static_cast<CaseSearch*>(user);
    if (std::strlen(name) != search->length) return true;
    for (size_t i = 0; i < search->length; ++i)
        if (FoldAscii(name[i]) != FoldAscii(search->wanted[i])) return true;
    if (search->best.empty() || search->best.compare(name) > 0) search->best = name;
    return true;
}

}  // namespace

bool IO_FileSystem_ResolveCase(char* path, size_t fixedLength) {
    if (!path || path[0] != '/') return false;
    size_t total = std::strlen(path);
    if (fixedLength > total) return false;

    bool changed = false;
    size_t start = fixedLength;
    while (start < total) {
        while (start < total && path[start] == '/') ++start;
        if (start == total) break;
        size_t end = start;
        while (end < total && path[end] != '/') ++end;

        char saved = path[end];
        path[end] = '\0';
        bool exists = Exists(path);
        path[end] = saved;
        if (!exists) {
            std::string folder(path, start > 1 ? start - 1 : 1);
            CaseSearch search{path + start, end - start, {}};
            IO_FileSystem_List(folder.c_str(), VisitEntry, &search);
            if (search.best.empty()) break;
            std::memcpy(path + start, search.best.data(), search.length);
            changed = true;
        }
        start = end;
    }
    return changed;
}
