#include "IO/LoadSave_Area.h"

#include <cstring>

#include "IO/IO_FileSystem.h"
#include "IO/LoadSave_Path.h"

namespace {

char g_saveRoot[LOADSAVE_PATH_SIZE];
char g_gameFolder[LOADSAVE_PATH_SIZE];
char g_programDirectory[LOADSAVE_PATH_SIZE];

// A full folder path with one trailing "/", or empty when it cannot be made.
void SetFolder(char* target, const char* folder) {
    target[0] = '\0';
    if (!folder || !*folder) return;
    if (!LoadSave_MakeFullPath(target, LOADSAVE_PATH_SIZE, folder)) {
        target[0] = '\0';
        return;
    }
    size_t n = std::strlen(target);
    if (target[n - 1] == '/') return;
    if (n + 2 > LOADSAVE_PATH_SIZE) {
        target[0] = '\0';
        return;
    }
    target[n] = '/';
    target[n + 1] = '\0';
}

}  // namespace

void SaveArea_SetGameName(const char* name) {
    g_saveRoot[0] = '\0';
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;

    char base[LOADSAVE_PATH_SIZE];
    if (!IO_FileSystem_GetSaveBase(base, sizeof base)) return;
    size_t baseLength = std::strlen(base);
    size_t nameLength = std::strlen(name);
    // The base is absolute and clean; the root is the base, the name and "/".
    size_t separator = baseLength > 1 ? 1 : 0;
    if (baseLength + separator + nameLength + 2 > sizeof g_saveRoot) return;
    char* p = g_saveRoot;
    std::memcpy(p, base, baseLength);
    p += baseLength;
    if (separator) *p++ = '/';
    for (size_t i = 0; i < nameLength; ++i) *p++ = name[i] == '/' || name[i] == '\\' ? '_' : name[i];
    *p++ = '/';
    *p = '\0';
}

void SaveArea_SetGameFolder(const char* folder) { SetFolder(g_gameFolder, folder); }

void SaveArea_SetProgramDirectory(const char* folder) { SetFolder(g_programDirectory, folder); }

const char* SaveArea_GetSaveRoot() { return g_saveRoot; }
const char* SaveArea_GetGameFolder() { return g_gameFolder; }
const char* SaveArea_GetProgramDirectory() { return g_programDirectory; }

void SaveArea_Reset() {
    g_saveRoot[0] = '\0';
    g_gameFolder[0] = '\0';
    g_programDirectory[0] = '\0';
}
