// The file_bin_* built-ins over the binary-file table.

#include <cstring>

#include "Buffer/IBuffer.h"
#include "Function/Function_File_Builtins.h"
#include "IO/File_Tables.h"
#include "IO/LoadSave.h"
#include "IO/LoadSaveFOpen.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace {

// Every mode other than 0 (read) and 1 (write) reads and writes.
constexpr int32_t MODE_READ = 0;
constexpr int32_t MODE_WRITE = 1;

const char* OpenMode(int32_t mode) {
    if (mode == MODE_READ) return "rb";
    if (mode == MODE_WRITE) return "wb";
    return "r+b";
}

FileBinEntry* EntryOrError(DynValue* args, const char* message) {
    FileBinEntry* entry = File_BinEntry(Arg_GetReal(args, 0));
    if (!entry) ReportRuntimeError(message, false);
    return entry;
}

IBuffer* Data(FileBinEntry* entry) { return entry->file->buffer; }

}  // namespace

void F_FileBinOpen(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const char* name = Arg_GetString(args, 0);
    int32_t mode = Arg_GetInt32(args, 1);
    int32_t handle = File_FreeBinHandle();
    if (handle < 0 || !name) return;
    FileBinEntry* entry = &g_FileBin[handle];
    if (entry->file || entry->name) File_CloseBin(entry);
    // The name as given is kept: the file layer translates it again for the
    // write-back, which always lands in the save folder.
    LoadSaveFile* file = LoadSave_fopen(name, OpenMode(mode));
    if (!file) {
        g_RunnerConsole->Output("Error opening binary file %s\n", name);
        return;
    }
    entry->name = String_Duplicate(name);
    entry->mode = mode;
    entry->file = file;
    entry->inUse = true;
    result->real = handle;
}

void F_FileBinRewrite(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "Trying to rewrite unopened file.");
    if (!entry) return;
    LoadSave_fclose(entry->file);
    entry->file = LoadSave_fopen(entry->name, OpenMode(MODE_WRITE));
    entry->mode = MODE_WRITE;
}

void F_FileBinClose(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "Trying to close unopened file.");
    if (entry) File_CloseBin(entry);
}

void F_FileBinPosition(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "File is not opened.");
    if (entry) Value_SetReal(result, LoadSave_ftell(entry->file));
}

void F_FileBinSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "File is not opened.");
    if (entry) Value_SetReal(result, Data(entry)->GetUsedSize());
}

void F_FileBinSeek(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "File is not opened.");
    if (entry) LoadSave_fseek(entry->file, Arg_GetInt32(args, 1), 0);
}

void F_FileBinReadByte(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "File is not opened.");
    if (!entry) return;
    Value_SetReal(result, 0.0);
    uint8_t byte = 0;
    if (entry->mode == MODE_WRITE || LoadSave_fread(&byte, 1, 1, entry->file) != 1) {
        ReportRuntimeError("Error reading byte.", false);
        return;
    }
    result->real = byte;
}

void F_FileBinWriteByte(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FileBinEntry* entry = EntryOrError(args, "File is not opened.");
    if (!entry || entry->mode == MODE_READ) return;
    uint8_t byte = uint8_t(Arg_GetInt64(args, 1) & 0xFF);
    LoadSave_fwrite(&byte, 1, 1, entry->file);
}
