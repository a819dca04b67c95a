#include "IO/IO_FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

bool IO_FileSystem_GetExecutablePath(char* out, size_t size) {
    if (!out || size == 0) return false;
    ssize_t n = readlink("/proc/self/exe", out, size);
    if (n <= 0 || size_t(n) >= size) {
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

bool IO_FileSystem_IsReadOnly(const char* path) {
    struct stat st {};
    if (!path || !*path || stat(path, &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

IO_FileSystem_EntryKind IO_FileSystem_EntryKindOf(const char* path) {
    struct stat st {};
    if (!path || !*path || lstat(path, &st) != 0) return IO_ENTRY_NONE;
    if (S_ISREG(st.st_mode)) return IO_ENTRY_FILE;
    if (S_ISDIR(st.st_mode)) return IO_ENTRY_DIRECTORY;
    return IO_ENTRY_OTHER;
}
