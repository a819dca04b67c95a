#include "IO/IO_FileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CopyText(char* out, size_t size, const char* text) {
    size_t n = std::strlen(text);
    if (n + 1 > size) return false;
    std::memcpy(out, text, n + 1);
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

// The rename itself is only durable once the folder's entry is on disk.
void SyncFolderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) return;
    size_t n = slash == path ? 1 : size_t(slash - path);
    char* folder = static_cast<char*>(std::malloc(n + 1));
    if (!folder) return;
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::free(folder);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool IO_FileSystem_IsFile(const char* path) {
    struct stat st {};
    if (!path || !*path || stat(path, &st) != 0) return false;
    return S_ISREG(st.st_mode) && access(path, R_OK) == 0;
}

bool IO_FileSystem_IsDirectory(const char* path) {
    struct stat st {};
    if (!path || !*path || stat(path, &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}

bool IO_FileSystem_MakeDirectory(const char* path) {
    if (!path || !*path) return false;
    if (mkdir(path, 0777) == 0) return true;
    return errno == EEXIST && IO_FileSystem_IsDirectory(path);
}

bool IO_FileSystem_Rename(const char* from, const char* to) {
    if (!from || !to || !*from || !*to) return false;
    return rename(from, to) == 0;
}

bool IO_FileSystem_Delete(const char* path) {
    if (!path || !*path) return false;
    return unlink(path) == 0;
}

bool IO_FileSystem_List(const char* folder, IO_FileSystem_Visitor visitor, void* user) {
    if (!folder || !*folder) return false;
    DIR* dir = opendir(folder);
    if (!dir) return false;
    int dirFd = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            isDirectory = fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (!visitor(user, name, isDirectory)) break;
    }
    closedir(dir);
    return true;
}

bool IO_FileSystem_WriteReplacing(const char* path, const void* data, size_t size) {
    if (!path || !*path || (size > 0 && !data)) return false;
    static std::atomic<unsigned> counter{0};
    size_t n = std::strlen(path) + 48;
    char* temporary = static_cast<char*>(std::malloc(n));
    if (!temporary) return false;

    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        std::snprintf(temporary, n, "%s.%ld.%u.tmp", path, long(getpid()), counter.fetch_add(1));
        fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        std::free(temporary);
        return false;
    }

    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary, path) == 0;
    if (ok)
        SyncFolderOf(path);
    else
        unlink(temporary);
    std::free(temporary);
    return ok;
}

bool IO_FileSystem_GetWorkingDirectory(char* out, size_t size) {
    if (!out || size == 0) return false;
    if (!getcwd(out, size)) return false;
    return out[0] == '/';
}

bool IO_FileSystem_GetSaveBase(char* out, size_t size) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the base-directory rules say.
    if (dataHome && dataHome[0] == '/') {
        if (!CopyText(out, size, dataHome)) return false;
    } else {
        const char* home = std::getenv("HOME");
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        if ((!home || home[0] != '/') && getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
            home = found->pw_dir;
        if (!home || home[0] != '/') return false;
        int n = std::snprintf(out, size, "%s/.local/share", home);
        if (n < 0 || size_t(n) >= size) return false;
    }
    size_t n = std::strlen(out);
    while (n > 1 && out[n - 1] == '/') out[--n] = '\0';
    return true;
}
