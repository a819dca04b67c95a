#include "host/steam/SteamLib.h"

#include <dlfcn.h>

#include <cerrno>
#include <string>

void* SteamLib_Open(const char* folder, int* error) {
    *error = 0;
    // A relative folder would send the loader through its search rules.
    if (!folder || folder[0] != '/') {
        *error = ENOENT;
        return nullptr;
    }
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += STEAM_LIBRARY_FILE;
    errno = 0;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) *error = errno != 0 ? errno : ENOENT;
    return handle;
}

void* SteamLib_Find(void* handle, const char* name) { return handle ? dlsym(handle, name) : nullptr; }

void SteamLib_Close(void* handle) {
    if (handle) dlclose(handle);
}
