#include "IO/File_Tables.h"

#include "Code/Value.h"
#include "IO/LoadSaveFOpen.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

FileBinEntry g_FileBin[FILE_TABLE_SIZE];
FileTextEntry g_FileText[FILE_TABLE_SIZE];
FILE* g_FileLegacy = nullptr;
bool g_FileLegacyWrite = false;

namespace {

constexpr const char* MESSAGE_TOO_MANY = "Cannot open another file (maximum exceeded).";

bool ValidHandle(double handle, int32_t* index) {
    if (!(handle >= 1.0 && handle < double(FILE_TABLE_SIZE))) return false;
    *index = int32_t(handle);
    return true;
}

}  // namespace

int32_t File_FreeBinHandle() {
    for (int32_t i = 1; i < FILE_TABLE_SIZE; ++i)
        if (!g_FileBin[i].inUse) return i;
    ReportRuntimeError(MESSAGE_TOO_MANY, false);
    return -1;
}

int32_t File_FreeTextHandle() {
    for (int32_t i = 1; i < FILE_TABLE_SIZE; ++i)
        if (g_FileText[i].state == FILE_TEXT_FREE) return i;
    ReportRuntimeError(MESSAGE_TOO_MANY, false);
    return -1;
}

FileBinEntry* File_BinEntry(double handle) {
    int32_t i = 0;
    if (!ValidHandle(handle, &i) || !g_FileBin[i].inUse || !g_FileBin[i].file) return nullptr;
    return &g_FileBin[i];
}

FileTextEntry* File_TextEntry(double handle) {
    int32_t i = 0;
    if (!ValidHandle(handle, &i) || g_FileText[i].state == FILE_TEXT_FREE || !g_FileText[i].file) return nullptr;
    return &g_FileText[i];
}

void File_CloseBin(FileBinEntry* entry) {
    LoadSave_fclose(entry->file);
    MemoryManager_Free(entry->name);
    *entry = FileBinEntry{};
}

void File_CloseText(FileTextEntry* entry) {
    LoadSave_fclose(entry->file);
    MemoryManager_Free(entry->name);
    *entry = FileTextEntry{};
}

void File_CloseLegacy() {
    if (g_FileLegacy) std::fclose(g_FileLegacy);
    g_FileLegacy = nullptr;
    g_FileLegacyWrite = false;
}

void File_CloseAll() {
    for (FileBinEntry& entry : g_FileBin)
        if (entry.inUse || entry.file) File_CloseBin(&entry);
    for (FileTextEntry& entry : g_FileText)
        if (entry.state != FILE_TEXT_FREE || entry.file) File_CloseText(&entry);
    File_CloseLegacy();
}
