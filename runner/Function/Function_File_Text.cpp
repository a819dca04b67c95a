// The file_text_* built-ins over the text-file table. Files are whole in
// memory: reads walk the bytes, writes go back to the save folder on close.

#include <cstdio>
#include <cstring>
#include <string>

#include "Buffer/IBuffer.h"
#include "Function/Function_File_Builtins.h"
#include "IO/File_Tables.h"
#include "IO/LoadSaveFOpen.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_TEXT = "Files/Function/Function_File";
constexpr const char* NOT_FOR_READING = "File is not opened for reading.";
constexpr const char* NOT_FOR_WRITING = "File not opened for writing.";

FileTextEntry* Reading(DynValue* args) {
    FileTextEntry* entry = File_TextEntry(Arg_GetReal(args, 0));
    if (!entry || entry->state != FILE_TEXT_READ) {
        ReportRuntimeError(NOT_FOR_READING, false);
        return nullptr;
    }
    return entry;
}

FileTextEntry* Writing(DynValue* args) {
    FileTextEntry* entry = File_TextEntry(Arg_GetReal(args, 0));
    if (!entry || entry->state != FILE_TEXT_WRITE) {
        ReportRuntimeError(NOT_FOR_WRITING, false);
        return nullptr;
    }
    return entry;
}

void Open(DynValue* result, LoadSaveFile* file, const char* name, int32_t state, int32_t handle) {
    FileTextEntry* entry = &g_FileText[handle];
    entry->name = String_Duplicate(name);
    entry->file = file;
    entry->state = state;
    Value_SetReal(result, handle);
}

// The bytes from the position up to (not including) `end`, as a string.
void TakeText(DynValue* result, IBuffer* b, int32_t end) {
    int32_t start = b->position;
    auto* text = static_cast<char*>(MemoryManager_Alloc(size_t(end - start) + 1, TAG_TEXT, __LINE__, false));
    std::memcpy(text, b->data + start, size_t(end - start));
    text[end - start] = '\0';
    Value_SetString(result, text);
    MemoryManager_Free(text);
    b->position = end;
}

// The end of the readable bytes; a position already past it reads nothing.
int32_t DataEnd(IBuffer* b) { return b->GetUsedSize() > b->size ? b->size : b->GetUsedSize(); }

}  // namespace

void F_FileTextOpenFromString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (Value_Kind(&args[0]) != VALUE_STRING) {
        g_RunnerConsole->Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    int32_t handle = File_FreeTextHandle();
    if (handle < 0) return;
    const char* text = Value_GetStringText(&args[0]);
    size_t length = text ? std::strlen(text) : 0;
    if (length > size_t(BUFFER_MAX_SIZE)) return;
    auto* file = static_cast<LoadSaveFile*>(MemoryManager_Alloc(sizeof(LoadSaveFile), TAG_TEXT, __LINE__, true));
    file->buffer = new Buffer_Standard(int32_t(length), buffer_grow, 1);
    if (length > 0) std::memcpy(file->buffer->data, text, length);
    file->textMode = true;
    Open(result, file, "FileFromString", FILE_TEXT_READ, handle);
}

void F_FileTextOpenRead(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const char* name = Arg_GetString(args, 0);
    int32_t handle = File_FreeTextHandle();
    if (handle < 0) return;
    LoadSaveFile* file = name ? LoadSave_fopen(name, "rt") : nullptr;
    if (!file) {
        g_RunnerConsole->Output("ERROR!!! :: Failed to open file: %s\n", name ? name : "");
        return;
    }
    Open(result, file, name, FILE_TEXT_READ, handle);
}

void F_FileTextOpenWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const char* name = Arg_GetString(args, 0);
    int32_t handle = File_FreeTextHandle();
    if (handle < 0 || !name) return;
    Open(result, LoadSave_fopen(name, "wt"), name, FILE_TEXT_WRITE, handle);
}

void F_FileTextOpenAppend(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const char* name = Arg_GetString(args, 0);
    int32_t handle = File_FreeTextHandle();
    if (handle < 0 || !name) return;
    // The file layer loads the existing content (the save folder's copy, else
    // the installed one) and writes the whole into the save folder on close.
    LoadSaveFile* file = LoadSave_fopen(name, "at");
    if (file) Open(result, file, name, FILE_TEXT_WRITE, handle);
}

void F_FileTextClose(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    double handle = Arg_GetReal(args, 0);
    if (!(handle >= 1.0 && handle < double(FILE_TABLE_SIZE))) {
        ReportRuntimeError("Trying to close text file that has not been opened.", false);
        return;
    }
    File_CloseText(&g_FileText[int32_t(handle)]);
}

void F_FileTextEof(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (FileTextEntry* entry = Reading(args)) Value_SetReal(result, LoadSave_feof(entry->file) ? 1.0 : 0.0);
}

void F_FileTextEoln(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (FileTextEntry* entry = Reading(args)) Value_SetReal(result, LoadSave_feoln(entry->file) ? 1.0 : 0.0);
}

void F_FileTextReadString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileTextEntry* entry = Reading(args);
    if (!entry) return;
    IBuffer* b = entry->file->buffer;
    int32_t end = DataEnd(b);
    if (b->position >= end || b->position < 0) {
        Value_SetString(result, "");
        return;
    }
    // 255 is the reader's end marker, so a 255 byte inside the line is
    // passed over rather than taken into the text.
    std::string text;
    int32_t stop = b->position;
    for (; stop < end && b->data[stop] != '\r' && b->data[stop] != '\n'; ++stop)
        if (b->data[stop] != 0xFF) text += char(b->data[stop]);
    b->position = stop;
    Value_SetString(result, text.c_str());
}

void F_FileTextReadReal(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileTextEntry* entry = Reading(args);
    if (!entry) return;
    double value = 0.0;
    LoadSave_freadreal(entry->file, &value);
    Value_SetReal(result, value);
}

void F_FileTextReadln(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileTextEntry* entry = Reading(args);
    if (!entry) return;
    IBuffer* b = entry->file->buffer;
    int32_t end = DataEnd(b);
    if (b->position >= end || b->position < 0) {
        Value_SetString(result, "");
        return;
    }
    int32_t stop = b->position;
    while (stop < end && b->data[stop] != '\n') ++stop;
    if (stop < end) ++stop;
    TakeText(result, b, stop);
}

void F_FileTextWriteString(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FileTextEntry* entry = Writing(args);
    if (!entry) return;
    const char* text = Value_Kind(&args[1]) == VALUE_STRING ? Value_GetStringText(&args[1]) : nullptr;
    if (text) LoadSave_fputs(entry->file, text);
}

void F_FileTextWriteReal(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FileTextEntry* entry = Writing(args);
    if (!entry) return;
    char text[64];
    std::snprintf(text, sizeof text, "%g ", Arg_GetReal(args, 1));
    LoadSave_fputs(entry->file, text);
}

void F_FileTextWriteln(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (FileTextEntry* entry = Writing(args)) LoadSave_fputs(entry->file, "\r\n");
}
