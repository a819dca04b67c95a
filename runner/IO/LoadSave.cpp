#include "IO/LoadSave.h"

#include <cstdint>
#include <cstring>

#include "IO/IO_FileSystem.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_LOADSAVE = "Files/IO/Win32/LoadSave";
constexpr size_t READ_BUFFER_SIZE = 32 * 1024;
// Sizes travel as 32-bit counts through the buffer and file built-ins.
constexpr long MAX_READ_SIZE = INT32_MAX;

size_t Limit(size_t outSize) { return outSize < LOADSAVE_PATH_SIZE ? outSize : LOADSAVE_PATH_SIZE; }

bool CopyPath(char* out, size_t size, const char* path) {
    size_t n = std::strlen(path);
    if (n + 1 > size) return false;
    std::memcpy(out, path, n + 1);
    return true;
}

// root ends with "/"; rest is relative.
bool JoinPath(char* out, size_t size, const char* root, const char* rest) {
    size_t a = std::strlen(root), b = std::strlen(rest);
    if (a + b + 1 > size) return false;
    std::memcpy(out, root, a);
    std::memcpy(out + a, rest, b + 1);
    return true;
}

// Where a full path lands in an area. A path that lies in the area but whose
// result does not fit is refused, never cut or taken as lying outside.
enum class Placement { Outside, Placed, TooLong };

Placement PlaceInSaveArea(char* out, size_t size, const char* full) {
    const char* root = SaveArea_GetSaveRoot();
    if (!*root) return Placement::Outside;
    // A name already in the save folder is kept, even when the save folder
    // itself lies below the working directory.
    if (LoadSave_PathBelow(full, root)) return CopyPath(out, size, full) ? Placement::Placed : Placement::TooLong;

    char cwd[LOADSAVE_PATH_SIZE];
    const char* rest = nullptr;
    if (IO_FileSystem_GetWorkingDirectory(cwd, sizeof cwd)) rest = LoadSave_PathBelow(full, cwd);
    const char* program = SaveArea_GetProgramDirectory();
    if (!rest && *program) rest = LoadSave_PathBelow(full, program);
    if (!rest) return Placement::Outside;
    return JoinPath(out, size, root, rest) ? Placement::Placed : Placement::TooLong;
}

Placement PlaceInGameArea(char* out, size_t size, const char* full) {
    const char* game = SaveArea_GetGameFolder();
    if (!*game) return Placement::Outside;

    char cwd[LOADSAVE_PATH_SIZE];
    const char* rest = nullptr;
    if (IO_FileSystem_GetWorkingDirectory(cwd, sizeof cwd)) rest = LoadSave_PathBelow(full, cwd);
    if (rest && LoadSave_PathBelow(full, game)) rest = nullptr;
    const char* program = SaveArea_GetProgramDirectory();
    if (!rest && *program && !LoadSave_PathBelow(full, game)) rest = LoadSave_PathBelow(full, program);
    if (rest) return JoinPath(out, size, game, rest) ? Placement::Placed : Placement::TooLong;

    // The game's own folder is readable wherever it lies: a game named on
    // the command line is the player's choice.
    if (LoadSave_PathBelow(full, game)) return CopyPath(out, size, full) ? Placement::Placed : Placement::TooLong;
    return Placement::Outside;
}

bool Refuse(char* out) {
    out[0] = '\0';
    return false;
}

}  // namespace

bool LoadSave_TranslateSavePath(char* out, size_t outSize, const char* name) {
    if (!out || outSize == 0) return false;
    out[0] = '\0';
    if (!name || !*name) return false;
    size_t size = Limit(outSize);

    char full[LOADSAVE_PATH_SIZE];
    if (!LoadSave_MakeFullPath(full, sizeof full, name)) {
        g_RunnerConsole->Output("Error! not allowing save with filename '%s'\n", name);
        return false;
    }
    bool listed = LoadSave_PathInList(g_LoadSaveSaveList, full);

    switch (PlaceInSaveArea(out, size, full)) {
    case Placement::Placed:
        IO_FileSystem_ResolveCase(out, std::strlen(SaveArea_GetSaveRoot()));
        if (listed) g_RunnerConsole->Output("Warning! Save location - redirected to: '%s'\n", out);
        return true;
    case Placement::Outside:
        if (listed && CopyPath(out, size, full)) return true;
        break;
    case Placement::TooLong:
        break;
    }
    g_RunnerConsole->Output("Error! not allowing save with filename '%s'\n", full);
    return Refuse(out);
}

bool LoadSave_TranslateBundlePath(char* out, size_t outSize, const char* name) {
    if (!out || outSize == 0) return false;
    out[0] = '\0';
    if (!name || !*name) return false;
    size_t size = Limit(outSize);

    char full[LOADSAVE_PATH_SIZE];
    if (!LoadSave_MakeFullPath(full, sizeof full, name)) return false;

    switch (PlaceInGameArea(out, size, full)) {
    case Placement::Placed:
        IO_FileSystem_ResolveCase(out, std::strlen(SaveArea_GetGameFolder()));
        return true;
    case Placement::Outside:
        if (LoadSave_PathInList(g_LoadSaveReadList, full) && CopyPath(out, size, full)) return true;
        break;
    case Placement::TooLong:
        break;
    }
    return Refuse(out);
}

bool LoadSave_FileExists(const char* path) { return path && *path && IO_FileSystem_IsFile(path); }

bool LoadSave_SaveFileExists(const char* name) {
    char path[LOADSAVE_PATH_SIZE];
    return LoadSave_TranslateSavePath(path, sizeof path, name) && LoadSave_FileExists(path);
}

bool LoadSave_BundleFileExists(const char* name) {
    char path[LOADSAVE_PATH_SIZE];
    return LoadSave_TranslateBundlePath(path, sizeof path, name) && LoadSave_FileExists(path);
}

uint8_t* LoadSave_ReadFile(const char* path, size_t* outSize) {
    if (outSize) *outSize = 0;
    // Folders open as streams here too; only files are read.
    if (!LoadSave_FileExists(path)) return nullptr;
    FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    std::setvbuf(f, nullptr, _IOFBF, READ_BUFFER_SIZE);

    long end = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (end < 0 || end > MAX_READ_SIZE || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    size_t size = size_t(end);
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(size > 0 ? size : 1, TAG_LOADSAVE, __LINE__, false));
    size_t got = size > 0 ? std::fread(block, 1, size, f) : 0;
    std::fclose(f);
    if (outSize) *outSize = got;
    return block;
}

uint8_t* LoadSave_ReadSaveFile(const char* name, size_t* outSize) {
    char path[LOADSAVE_PATH_SIZE];
    if (outSize) *outSize = 0;
    if (!LoadSave_TranslateSavePath(path, sizeof path, name)) return nullptr;
    return LoadSave_ReadFile(path, outSize);
}

uint8_t* LoadSave_ReadBundleFile(const char* name, size_t* outSize) {
    char path[LOADSAVE_PATH_SIZE];
    if (outSize) *outSize = 0;
    if (!LoadSave_TranslateBundlePath(path, sizeof path, name)) return nullptr;
    return LoadSave_ReadFile(path, outSize);
}

bool LoadSave_WriteSaveFile(const char* name, const void* data, size_t size) {
    char path[LOADSAVE_PATH_SIZE];
    if (!LoadSave_TranslateSavePath(path, sizeof path, name)) return false;
    CreateDirectoryForFile(path);
    return IO_FileSystem_WriteReplacing(path, data, size);
}

bool LoadSave_DeleteSaveFile(const char* name) {
    char path[LOADSAVE_PATH_SIZE];
    if (!LoadSave_TranslateSavePath(path, sizeof path, name)) return false;
    return IO_FileSystem_Delete(path);
}

FILE* LoadSave_fopenUTF8(const char* name, const char* mode) {
    char path[LOADSAVE_PATH_SIZE * 4];
    if (!name || !*name || !mode || !CopyPath(path, sizeof path, name)) return nullptr;
    for (char* p = path; *p; ++p)
        if (*p == '\\') *p = '/';
    return std::fopen(path, mode);
}

bool CreateDirectoryForFile(const char* path) {
    if (!path) return false;
    const char* cut = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    if (!cut || (slash && slash > cut)) cut = slash;
    if (!cut) return false;
    if (cut == path) return CreateDirectoryTree("/");

    char folder[LOADSAVE_PATH_SIZE * 4];
    size_t n = size_t(cut - path);
    if (n + 1 > sizeof folder) return false;
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    return CreateDirectoryTree(folder);
}

bool CreateDirectoryTree(const char* folder) {
    char path[LOADSAVE_PATH_SIZE * 4];
    if (!folder || !*folder || !CopyPath(path, sizeof path, folder)) return false;
    for (char* p = path; *p; ++p)
        if (*p == '\\') *p = '/';
    size_t n = std::strlen(path);
    if (n > 1 && path[n - 1] == '/') path[--n] = '\0';
    // The root stands where the drive was: it always exists.
    if (std::strcmp(path, "/") == 0 || IO_FileSystem_IsDirectory(path)) return true;

    // Parents first, from the top, stopping at the first that cannot be made.
    for (size_t i = 1; i < n; ++i) {
        if (path[i] != '/') continue;
        path[i] = '\0';
        bool made = IO_FileSystem_MakeDirectory(path);
        path[i] = '/';
        if (!made) return false;
    }
    return IO_FileSystem_MakeDirectory(path);
}

void IFF_WadFound(const uint8_t*, size_t) {}
