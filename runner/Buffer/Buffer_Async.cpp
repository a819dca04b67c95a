#include "Buffer/Buffer_Async.h"

#include <cstdio>
#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr const char* TAG_ASYNC = "Files/Buffer/Buffer_Async";
constexpr const char* DEFAULT_GROUP = "default";
constexpr const char* MIXED_MESSAGE = "mixing async save and loads in the same group";

// The open group (one at a time) and the options of its save dialog, which
// a platform save dialog would show and nothing here reads.
struct GroupState {
    char* name = nullptr;  // null while no group is open
    BufferAsyncEntry* saves = nullptr;
    BufferAsyncEntry* loads = nullptr;
    char* subtitle = nullptr;
    char* slotTitle = nullptr;
    bool showDialog = false;
    int32_t savePadIndex = 0;
    int32_t saveSlotSize = 0;
};
GroupState g_group;

void FreeEntries(BufferAsyncEntry* entry) {
    while (entry) {
        BufferAsyncEntry* next = entry->next;
        MemoryManager_Free(entry->name);
        MemoryManager_Free(entry->data);
        MemoryManager_Free(entry);
        entry = next;
    }
}

BufferAsyncEntry* NewEntry(const char* name) {
    auto* entry = static_cast<BufferAsyncEntry*>(MemoryManager_Alloc(sizeof(BufferAsyncEntry), TAG_ASYNC, __LINE__, true));
    entry->bufferId = -1;
    entry->name = String_Duplicate(name ? name : "");
    return entry;
}

void ReplaceText(char** slot, const char* text) {
    MemoryManager_Free(*slot);
    *slot = text ? String_Duplicate(text) : nullptr;
}

// The file in the save folder when it is there, else in the game's folder.
uint8_t* ReadEither(const char* name, size_t* length) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name, length);
    if (LoadSave_BundleFileExists(name)) return LoadSave_ReadBundleFile(name, length);
    return nullptr;
}

// "folder/name"; false when it does not fit.
bool JoinName(char (&out)[LOADSAVE_PATH_SIZE], const char* folder, const char* name) {
    int n = std::snprintf(out, sizeof out, "%s/%s", folder, name);
    return n > 0 && size_t(n) < sizeof out;
}

bool SaveEntry(const char* groupPath, const BufferAsyncEntry& entry) {
    char path[LOADSAVE_PATH_SIZE];
    if (!*groupPath || !JoinName(path, groupPath, entry.name)) return false;
    return LoadSave_WriteSaveFile(path, entry.data, size_t(entry.size > 0 ? entry.size : 0));
}

bool LoadEntry(const char* groupName, const BufferAsyncEntry& entry) {
    char path[LOADSAVE_PATH_SIZE];
    size_t length = 0;
    uint8_t* bytes = JoinName(path, groupName, entry.name) ? ReadEither(path, &length) : nullptr;
    if (!bytes) bytes = ReadEither(entry.name, &length);
    IBuffer* buffer = Buffer_Get(entry.bufferId);
    bool loaded = bytes && buffer;
    if (loaded && length > 0)
        Buffer_CopyData(buffer, bytes, int32_t(length), 0, entry.size, entry.offset, true, false, false);
    MemoryManager_Free(bytes);
    return loaded;
}

// Starts a one-file request outside a group.
int32_t StartSingle(bool save, BufferAsyncEntry* entry) { return BufferAsync_StartGroup(save, entry, DEFAULT_GROUP, false); }

}  // namespace

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(BufferAsyncEntry* entries, const char* groupName, bool save,
                                                         bool group)
    : HTTP_REQ_CONTEXT(nullptr, 0, BufferAsync_MakeEventMap, nullptr, nullptr, false), m_entries(entries),
      m_groupName(String_Duplicate(groupName ? groupName : DEFAULT_GROUP)), m_save(save), m_group(group) {
    m_poll = BufferAsync_Poll;
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT() {
    FreeEntries(m_entries);
    MemoryManager_Free(m_groupName);
}

namespace {

// A script may name another place to save into, but only a folder of its own
// save area: anything else would let it write wherever the player can.
void AllowSaveFolder(const char* folder) {
    if (!folder) return;
    char full[LOADSAVE_PATH_SIZE];
    const char* root = SaveArea_GetSaveRoot();
    if (!*root || !LoadSave_MakeFullPath(full, sizeof full, folder) || !LoadSave_PathBelow(full, root)) {
        g_RunnerConsole->Output("temprloc folder '%s' is outside the save folder: not allowed\n", folder);
        return;
    }
    LoadSave_AddPathToList(&g_LoadSaveSaveList, full, true);
}

}  // namespace

bool BufferAsync_GroupBegin(const char* name) {
    if (g_group.name) {
        VMError("only one buffer group at a time");
        return false;
    }
    if (!name || std::strpbrk(name, " \t\r\n\\/")) {
        VMError("Group name should not contain whitespace or slash characters.");
        return false;
    }
    g_group.name = String_Duplicate(name);
    return true;
}

int BufferAsync_GroupOption(const char* option, DynValue* value) {
    if (!option) option = "";
    if (std::strcmp(option, "subtitle") == 0) {
        ReplaceText(&g_group.subtitle, Arg_GetString(value, 0));
        return 1;
    }
    if (std::strcmp(option, "slottitle") == 0) {
        ReplaceText(&g_group.slotTitle, Arg_GetString(value, 0));
        return 1;
    }
    if (std::strcmp(option, "showdialog") == 0) {
        g_group.showDialog = Arg_GetBool(value, 0);
        return 1;
    }
    if (std::strcmp(option, "temprloc") == 0) {
        AllowSaveFolder(Arg_GetString(value, 0));
        return 0;
    }
    if (std::strcmp(option, "savepadindex") == 0) {
        g_group.savePadIndex = Arg_GetInt32(value, 0);
        return 0;
    }
    if (std::strcmp(option, "saveslotsize") == 0) {
        g_group.saveSlotSize = Arg_GetInt32(value, 0);
        return 0;
    }
    g_RunnerConsole->Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option);
    return 0;
}

int32_t BufferAsync_QueueSave(IBuffer* buffer, const char* name, int32_t offset, int32_t size) {
    if (g_group.loads) VMError(MIXED_MESSAGE);
    BufferAsyncEntry* entry = NewEntry(name);
    buffer->CopyRange(&entry->data, &entry->size, offset, size);
    if (!g_group.name) return StartSingle(true, entry);
    entry->next = g_group.saves;
    g_group.saves = entry;
    return -1;
}

int32_t BufferAsync_QueueLoad(int32_t bufferId, const char* name, int32_t offset, int32_t size) {
    if (g_group.saves) {
        VMError(MIXED_MESSAGE);
        return -1;
    }
    BufferAsyncEntry* entry = NewEntry(name);
    entry->bufferId = bufferId;
    entry->size = size;
    entry->offset = offset;
    if (!g_group.name) return StartSingle(false, entry);
    entry->next = g_group.loads;
    g_group.loads = entry;
    return -1;
}

int32_t BufferAsync_GroupEnd() {
    if (!g_group.name) {
        VMError("no matching buffer_group_begin");
        return -1;
    }
    BufferAsyncEntry* loads = g_group.loads;
    BufferAsyncEntry* saves = g_group.saves;
    g_group.loads = nullptr;
    g_group.saves = nullptr;
    int32_t id = -1;
    if (loads) {
        // Saves queued beside loads (after the mixing error) are dropped.
        FreeEntries(saves);
        id = BufferAsync_StartGroup(false, loads, g_group.name, true);
    } else if (saves) {
        id = BufferAsync_StartGroup(true, saves, g_group.name, true);
    } else {
        VMError("no content in group to save");
    }
    MemoryManager_Free(g_group.name);
    g_group.name = nullptr;
    return id;
}

int32_t BufferAsync_StartGroup(bool save, BufferAsyncEntry* entries, const char* groupName, bool group) {
    if (!save) {
        int32_t checked = 0;
        bool inBundle = false;
        for (BufferAsyncEntry* e = entries; e && !inBundle; e = e->next) {
            g_RunnerConsole->Output("LOAD: checking file %s\n", e->name);
            ++checked;
            inBundle = LoadSave_BundleFileExists(e->name);
        }
        g_RunnerConsole->Output("LOAD: numFiles %d, numBundleFiles %d\n", checked, inBundle ? 1 : 0);
        if (inBundle && checked > 1) {
            VMError("Do not mix buffer loads from bundle and savedata in one group.");
            FreeEntries(entries);
            return -1;
        }
    }
    auto* request = new ASYNC_SAVE_LOAD_REQ_CONTEXT(entries, groupName, save, group);
    return request->m_id;
}

void BufferAsync_Poll(HTTP_REQ_CONTEXT* base) {
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    if (request->m_status == ASYNC_STATUS_COMPLETE) return;
    if (request->m_save) {
        char groupPath[LOADSAVE_PATH_SIZE];
        LoadSave_TranslateSavePath(groupPath, sizeof groupPath, request->m_groupName);
        for (BufferAsyncEntry* e = request->m_entries; e; e = e->next)
            if (!SaveEntry(groupPath, *e)) request->m_result = false;
    } else {
        for (BufferAsyncEntry* e = request->m_entries; e; e = e->next)
            if (!LoadEntry(request->m_groupName, *e)) request->m_result = false;
    }
    request->m_status = ASYNC_STATUS_COMPLETE;
}

int BufferAsync_MakeEventMap(HTTP_REQ_CONTEXT* base, void*, int32_t* mapId) {
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    *mapId = CreateDsMap(3, "id", double(request->m_id), static_cast<const char*>(nullptr), "status",
                         request->m_result ? 1.0 : 0.0, static_cast<const char*>(nullptr), "error",
                         double(request->m_error), static_cast<const char*>(nullptr));
    return ASYNC_EVENT_SAVE_LOAD;
}

void BufferAsync_Reset() {
    FreeEntries(g_group.saves);
    FreeEntries(g_group.loads);
    MemoryManager_Free(g_group.name);
    MemoryManager_Free(g_group.subtitle);
    MemoryManager_Free(g_group.slotTitle);
    g_group = GroupState{};
}
