#include "IO/LoadSave_PathList.h"

#include <cstring>

#include "Code/Value.h"
#include "IO/LoadSave_Path.h"
#include "Platform/MemoryManager.h"

LoadSavePathEntry* g_LoadSaveReadList = nullptr;
LoadSavePathEntry* g_LoadSaveSaveList = nullptr;

namespace {

constexpr const char* TAG_LOADSAVE = "Files/IO/LoadSaveFOpen";

bool EntryMatches(const LoadSavePathEntry* entry, const char* path, bool prefixesOnly) {
    if (entry->prefix) return LoadSave_PathBelow(path, entry->path) != nullptr;
    return !prefixesOnly && std::strcmp(entry->path, path) == 0;
}

bool Search(const LoadSavePathEntry* list, const char* path, bool prefixesOnly) {
    if (!path) return false;
    for (const LoadSavePathEntry* e = list; e; e = e->next)
        if (EntryMatches(e, path, prefixesOnly)) return true;
    return false;
}

}  // namespace

void LoadSave_AddPathToList(LoadSavePathEntry** list, const char* path, bool prefix) {
    char full[LOADSAVE_PATH_SIZE];
    if (!list || !path || !*path || !LoadSave_MakeFullPath(full, sizeof full, path)) return;
    auto* entry =
        static_cast<LoadSavePathEntry*>(MemoryManager_Alloc(sizeof(LoadSavePathEntry), TAG_LOADSAVE, __LINE__, true));
    entry->path = String_Duplicate(full);
    entry->prefix = prefix ? 1 : 0;
    entry->next = *list;
    *list = entry;
}

bool LoadSave_PathInList(const LoadSavePathEntry* list, const char* path) { return Search(list, path, false); }

bool LoadSave_PathHasPrefixInList(const LoadSavePathEntry* list, const char* path) {
    return Search(list, path, true);
}

void LoadSave_FreePathList(LoadSavePathEntry** list) {
    if (!list) return;
    while (LoadSavePathEntry* e = *list) {
        *list = e->next;
        MemoryManager_Free(e->path);
        MemoryManager_Free(e);
    }
}
