// Files and folders: existence, deletion, renaming, copying, and the folder
// built-ins. Everything written or removed lies in the save folder.

#include <filesystem>
#include <system_error>

#include "Function/Function_File_Builtins.h"
#include "IO/IO_FileSystem.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace fs = std::filesystem;

namespace {

// Removes the folder's entries, subfolders first, then the folder; stops at
// the first entry that cannot be removed. Links are removed, never followed.
bool RemoveTree(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    for (const fs::directory_entry& entry : it) {
        fs::file_status status = entry.symlink_status(error);
        if (error) return false;
        if (fs::is_directory(status)) {
            if (!RemoveTree(entry.path())) return false;
            continue;
        }
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, error);
        if (!fs::remove(entry.path(), error)) return false;
    }
    return fs::remove(folder, error);
}

bool SamePath(const char* a, const char* b) {
    return fs::path(a).lexically_normal() / "" == fs::path(b).lexically_normal() / "";
}

}  // namespace

void F_FileExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Value_Kind(&args[0]) == VALUE_STRING ? Value_GetStringText(&args[0]) : nullptr;
    bool found = name && (LoadSave_BundleFileExists(name) || LoadSave_SaveFileExists(name));
    Value_SetReal(result, found ? 1.0 : 0.0);
}

void F_FileDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    if (name && LoadSave_SaveFileExists(name)) Value_SetReal(result, LoadSave_DeleteSaveFile(name) ? 1.0 : 0.0);
}

void F_FileRename(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* from = Arg_GetString(args, 0);
    const char* to = Arg_GetString(args, 1);
    if (!from || !to || !LoadSave_SaveFileExists(from)) return;
    char fromPath[LOADSAVE_PATH_SIZE];
    char toPath[LOADSAVE_PATH_SIZE];
    // A rename never replaces an existing file: the game's names were made
    // for a system where that fails, and replacing would lose the file.
    std::error_code error;
    bool ok = LoadSave_TranslateSavePath(fromPath, sizeof fromPath, from) &&
              LoadSave_TranslateSavePath(toPath, sizeof toPath, to) &&
              !fs::exists(fs::symlink_status(toPath, error)) && IO_FileSystem_Rename(fromPath, toPath);
    Value_SetReal(result, ok ? 1.0 : 0.0);
}

void F_FileCopy(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const char* source = Arg_GetString(args, 0);
    const char* destination = Arg_GetString(args, 1);
    if (!source || !destination) return;
    size_t size = 0;
    uint8_t* bytes = LoadSave_SaveFileExists(source) ? LoadSave_ReadSaveFile(source, &size)
                                                     : LoadSave_ReadBundleFile(source, &size);
    if (!bytes) {
        g_RunnerConsole->Output("Unable to open source file %s\n", source);
        return;
    }
    if (LoadSave_WriteSaveFile(destination, bytes, size))
        result->real = 0.0;
    else
        g_RunnerConsole->Output("Unable to open destination file %s\n", destination);
    MemoryManager_Free(bytes);
}

void F_DirectoryExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    char path[LOADSAVE_PATH_SIZE];
    bool found = false;
    if (name) {
        found = LoadSave_TranslateSavePath(path, sizeof path, name) && IO_FileSystem_IsDirectory(path);
        if (!found) found = LoadSave_TranslateBundlePath(path, sizeof path, name) && IO_FileSystem_IsDirectory(path);
    }
    Value_SetReal(result, found ? 1.0 : 0.0);
}

void F_DirectoryCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    char path[LOADSAVE_PATH_SIZE];
    bool ok = name && LoadSave_TranslateSavePath(path, sizeof path, name) && path[0] && CreateDirectoryTree(path);
    Value_SetReal(result, ok ? 1.0 : 0.0);
}

void F_DirectoryDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    char path[LOADSAVE_PATH_SIZE];
    if (!name || !LoadSave_TranslateSavePath(path, sizeof path, name) || !path[0]) return;
    // A name that stands for the save folder itself would take every saved
    // file with it.
    if (SamePath(path, SaveArea_GetSaveRoot())) return;
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(path, error))) RemoveTree(fs::path(path));
}
