// The allow lists of the file-name translation: paths outside the game's
// folder and the save folder that the player chose (or that another part
// registered) and that may therefore be used as they are.
#pragma once

#include <cstdint>

struct LoadSavePathEntry {
    LoadSavePathEntry* next;
    char* path;      // a full path, "/" separated, "." and ".." resolved
    int32_t prefix;  // 1: the folder and everything below it; 0: this path only
};

// Paths chosen in open-file dialogs: may be read as they are.
extern LoadSavePathEntry* g_LoadSaveReadList;
// Paths chosen in save-file dialogs and folders registered for saving: may
// be written as they are.
extern LoadSavePathEntry* g_LoadSaveSaveList;

// Pushes a copy of the path, made full (relative to the working directory)
// and resolved; a path that cannot be made full is not added.
void LoadSave_AddPathToList(LoadSavePathEntry** list, const char* path, bool prefix);
// An exact entry equal to the path, or a prefix entry that is the path or
// one of its folders; a prefix never matches part of a name ("/a/b" does not
// cover "/a/bc"). Compared byte for byte, case included.
bool LoadSave_PathInList(const LoadSavePathEntry* list, const char* path);
// The same test over the prefix entries only.
bool LoadSave_PathHasPrefixInList(const LoadSavePathEntry* list, const char* path);
// Frees every entry (shutdown).
void LoadSave_FreePathList(LoadSavePathEntry** list);
