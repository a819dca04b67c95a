// Files opened as in-memory buffers. The text and binary file built-ins,
// the saved-game loader and some readers do not stream from disk: a file is
// read whole into a grow buffer, worked on with calls shaped like the C
// library's file functions, and written back whole into the save folder
// when it is closed. None of these calls raises an error.
#pragma once

#include <cstdint>

class IBuffer;

struct LoadSaveFile {
    IBuffer* buffer;  // a grow buffer of alignment 1 holding the whole file
    bool textMode;    // the mode held "t"
    char* name;       // kept only for a file opened for writing
    bool writeBack;   // opened for writing: written back on close
};

// Opens the name with a C mode text ("r", "w", "a", "+", "t" in any order).
// Reading looks in the save folder first, then the game's folder; a text
// mode read skips a UTF-8 byte-order mark. A read-only open of a missing
// file gives null; a write open never fails.
LoadSaveFile* LoadSave_fopen(const char* name, const char* mode);
// Writes the used bytes back into the save folder when the file was opened
// for writing, then frees the handle.
void LoadSave_fclose(LoadSaveFile* file);
int32_t LoadSave_ftell(LoadSaveFile* file);
// Origins 0 (start), 1 (current) and 2 (end); the position afterwards.
int32_t LoadSave_fseek(LoadSaveFile* file, int32_t offset, int32_t origin);
bool LoadSave_feof(LoadSaveFile* file);
// At the end, or before a carriage return or line feed (not consumed).
bool LoadSave_feoln(LoadSaveFile* file);
// The next byte; at the end the position still moves one on and the byte
// is 0xFF.
int LoadSave_fgetc(LoadSaveFile* file);
// Skips white space and reads a decimal number; the characters the number
// took (0, and *out 0, when there is none).
int32_t LoadSave_freadreal(LoadSaveFile* file, double* out);
int32_t LoadSave_fread(void* memory, int32_t elementSize, int32_t count, LoadSaveFile* file);
int32_t LoadSave_fwrite(const void* memory, int32_t elementSize, int32_t count, LoadSaveFile* file);
// Writes the text with every line feed that does not follow a carriage
// return written as carriage return and line feed; the bytes written.
int32_t LoadSave_fputs(LoadSaveFile* file, const char* text);
