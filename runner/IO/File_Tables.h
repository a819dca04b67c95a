// The handle tables of the file built-ins: binary files, text files and the
// one file of the older single-file functions. Handles 1 to 31 name entries
// of the two tables; entry 0 is never handed out.
#pragma once

#include <cstdint>
#include <cstdio>

struct LoadSaveFile;

constexpr int32_t FILE_TABLE_SIZE = 32;

enum FileTextState : int32_t { FILE_TEXT_FREE = 0, FILE_TEXT_READ = 1, FILE_TEXT_WRITE = 2 };

struct FileBinEntry {
    char* name;  // the translated path the file was opened on
    int32_t mode;
    LoadSaveFile* file;
    bool inUse;
};

struct FileTextEntry {
    char* name;
    LoadSaveFile* file;
    int32_t state;
};

extern FileBinEntry g_FileBin[FILE_TABLE_SIZE];
extern FileTextEntry g_FileText[FILE_TABLE_SIZE];

// The lowest free handle, or -1 after reporting that every handle is taken.
int32_t File_FreeBinHandle();
int32_t File_FreeTextHandle();

// The entry of a handle in 1..31 that is open, else null.
FileBinEntry* File_BinEntry(double handle);
FileTextEntry* File_TextEntry(double handle);

// Closes the file (writing it back when it was open for writing), frees the
// name and leaves the entry free.
void File_CloseBin(FileBinEntry* entry);
void File_CloseText(FileTextEntry* entry);

// The stream of the older single-file functions, and whether it was opened
// for writing.
extern FILE* g_FileLegacy;
extern bool g_FileLegacyWrite;
void File_CloseLegacy();

// Game end: every open file is closed, and files open for writing are
// written back first so nothing the game wrote is lost.
void File_CloseAll();
