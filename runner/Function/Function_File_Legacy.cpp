// The older single-file functions (file_open_read and the rest): one C
// library stream at a time. Names go through the same translation as every
// other file built-in, so these too read only from the save folder and the
// game's folder and write only into the save folder.

#include <cstdio>
#include <cstring>

#include "Code/Code_NumberParse.h"
#include "Function/Function_File_Builtins.h"
#include "IO/File_Tables.h"
#include "IO/IO_FileSystem.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

namespace {

// The longest text one read gives.
constexpr int32_t READ_LIMIT = 1023;
constexpr int32_t NUMBER_LIMIT = 511;

bool ReadPath(char* path, size_t size, const char* name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_TranslateSavePath(path, size, name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_TranslateBundlePath(path, size, name);
    return false;
}

FILE* ForReading(const char* message) {
    if (!g_FileLegacy || g_FileLegacyWrite) {
        ReportRuntimeError(message, false);
        return nullptr;
    }
    return g_FileLegacy;
}

FILE* ForWriting() {
    if (!g_FileLegacy || !g_FileLegacyWrite) {
        ReportRuntimeError("File not opened for writing.", false);
        return nullptr;
    }
    return g_FileLegacy;
}

void OpenForWriting(const char* name, const char* mode) {
    char path[LOADSAVE_PATH_SIZE];
    if (!LoadSave_TranslateSavePath(path, sizeof path, name) || !path[0]) return;
    CreateDirectoryForFile(path);
    g_FileLegacy = std::fopen(path, mode);
    g_FileLegacyWrite = g_FileLegacy != nullptr;
}

// Line ends are written as CR LF, the form the game's text files hold.
void WriteText(FILE* file, const char* text) {
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' && (p == text || p[-1] != '\r')) std::fputc('\r', file);
        std::fputc(*p, file);
    }
}

}  // namespace

void F_FileOpenRead(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    File_CloseLegacy();
    const char* name = Arg_GetString(args, 0);
    char path[LOADSAVE_PATH_SIZE];
    if (!name || !ReadPath(path, sizeof path, name) || !IO_FileSystem_IsFile(path)) return;
    g_FileLegacy = std::fopen(path, "rb");
}

void F_FileOpenWrite(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    File_CloseLegacy();
    if (Value_Kind(&args[0]) != VALUE_STRING || !Value_GetStringText(&args[0])) {
        ReportRuntimeError("Error opening file for writing.", false);
        return;
    }
    OpenForWriting(Value_GetStringText(&args[0]), "w+b");
}

void F_FileOpenAppend(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    File_CloseLegacy();
    if (Value_Kind(&args[0]) != VALUE_STRING || !Value_GetStringText(&args[0])) {
        ReportRuntimeError("Error opening file for appending.", false);
        return;
    }
    const char* name = Value_GetStringText(&args[0]);
    // An installed file is copied into the save folder first, so appending
    // extends it rather than starting a new one.
    if (!LoadSave_SaveFileExists(name) && LoadSave_BundleFileExists(name)) {
        size_t size = 0;
        uint8_t* bytes = LoadSave_ReadBundleFile(name, &size);
        if (bytes) LoadSave_WriteSaveFile(name, bytes, size);
        MemoryManager_Free(bytes);
    }
    OpenForWriting(name, "a+b");
}

void F_FileClose(DynValue*, CInstance*, CInstance*, int, DynValue*) { File_CloseLegacy(); }

void F_FileEof(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    FILE* file = ForReading("File is not opened for reading.");
    if (!file) return;
    int c = std::fgetc(file);
    if (c != EOF) std::ungetc(c, file);
    Value_SetReal(result, c == EOF ? 1.0 : 0.0);
}

void F_FileReadString(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    FILE* file = ForReading("File not opened for reading.");
    if (!file) return;
    char text[READ_LIMIT + 1];
    int32_t n = 0;
    int c = EOF;
    while (n < READ_LIMIT && (c = std::fgetc(file)) != EOF && c != '\r' && c != '\n') text[n++] = char(c);
    // A CR LF pair is one line end.
    if (c == '\r') {
        int next = std::fgetc(file);
        if (next != '\n' && next != EOF) std::ungetc(next, file);
    }
    text[n] = '\0';
    Value_SetString(result, text);
}

void F_FileReadReal(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    FILE* file = ForReading("File not opened for reading.");
    if (!file) return;
    int c = std::fgetc(file);
    while (c == ' ' || (c >= '\t' && c <= '\r')) c = std::fgetc(file);
    char text[NUMBER_LIMIT + 1];
    int32_t n = 0;
    while (n < NUMBER_LIMIT && c != EOF &&
           ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) {
        text[n++] = char(c);
        c = std::fgetc(file);
    }
    if (c != EOF) std::ungetc(c, file);
    text[n] = '\0';
    Value_SetReal(result, Number_ParseReal(text));
}

void F_FileReadln(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    FILE* file = ForReading("File not opened for reading.");
    if (!file) return;
    char text[READ_LIMIT + 1];
    int32_t n = 0;
    int c = EOF;
    while (n < READ_LIMIT && (c = std::fgetc(file)) != EOF) {
        text[n++] = char(c);
        if (c == '\n') break;
    }
    // The line end reads as one LF, whichever form the file holds.
    if (n >= 2 && text[n - 1] == '\n' && text[n - 2] == '\r') {
        text[n - 2] = '\n';
        --n;
    }
    text[n] = '\0';
    Value_SetString(result, text);
}

void F_FileWriteString(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FILE* file = ForWriting();
    if (!file) return;
    const char* text = Value_Kind(&args[0]) == VALUE_STRING ? Value_GetStringText(&args[0]) : nullptr;
    if (text) WriteText(file, text);
}

void F_FileWriteReal(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    FILE* file = ForWriting();
    if (file) std::fprintf(file, "%10.4f", Arg_GetReal(args, 0));
}

void F_FileWriteln(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (FILE* file = ForWriting()) std::fputs("\r\n", file);
}
