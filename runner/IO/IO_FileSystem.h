// The file system as the runner needs it. The host layer implements it, so
// the runner stays free of the system's file headers. Paths are UTF-8 with
// "/" separators.
#pragma once

#include <cstddef>

// An existing regular file that this process may read.
bool IO_FileSystem_IsFile(const char* path);
bool IO_FileSystem_IsDirectory(const char* path);
// Creates one folder (its parent must exist); true when the folder exists afterwards.
bool IO_FileSystem_MakeDirectory(const char* path);
// Renames a file or folder, replacing a file of the new name.
bool IO_FileSystem_Rename(const char* from, const char* to);
// Deletes a file (never a folder).
bool IO_FileSystem_Delete(const char* path);

// Calls the visitor once per entry of the folder ("." and ".." left out), in
// the system's order, until it returns false. False when the folder cannot
// be read.
using IO_FileSystem_Visitor = bool (*)(void* user, const char* name, bool isDirectory);
bool IO_FileSystem_List(const char* folder, IO_FileSystem_Visitor visitor, void* user);

// Writes the whole block as the file's new content: into a temporary file
// beside it that is then renamed over it, so the old content stays whole
// until the new one is safely on disk. The folder must exist.
bool IO_FileSystem_WriteReplacing(const char* path, const void* data, size_t size);

// The process's current folder, absolute, without a trailing separator
// (except the root itself). False when it cannot be read or does not fit.
bool IO_FileSystem_GetWorkingDirectory(char* out, size_t size);
// The absolute path of the running program's file. False when it cannot be
// read or does not fit.
bool IO_FileSystem_GetExecutablePath(char* out, size_t size);
// Whether the file is marked read-only: no one may write it (no write
// permission bit is set), whoever this process is.
bool IO_FileSystem_IsReadOnly(const char* path);
// What a path names, a final symbolic link not followed (it is "other").
enum IO_FileSystem_EntryKind { IO_ENTRY_NONE, IO_ENTRY_FILE, IO_ENTRY_DIRECTORY, IO_ENTRY_OTHER };
IO_FileSystem_EntryKind IO_FileSystem_EntryKindOf(const char* path);

// The per-user data folder that holds every game's save folder:
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; no
// trailing separator. False when neither can be found or it does not fit.
bool IO_FileSystem_GetSaveBase(char* out, size_t size);

// Game data written for a system whose file names ignore case: when a part
// of the absolute path after its first `fixedLength` bytes does not exist,
// that part is replaced by an entry of its folder whose name differs only in
// the case of ASCII letters. Resolution stops at the first part that has no
// such entry; the rest stays as given. Returns whether the path changed.
bool IO_FileSystem_ResolveCase(char* path, size_t fixedLength);
