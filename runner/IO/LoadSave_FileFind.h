// The file search behind the file-find and file-attribute built-ins: the
// bare names that match a mask ("*" and "?" in its last part, letters in
// any case) in the save folder and then in the game's folder.
#pragma once

#include <cstdint>

// Attribute bits of a found entry, as the game reads them.
constexpr int32_t FILE_ATTR_READONLY = 0x01;
constexpr int32_t FILE_ATTR_HIDDEN = 0x02;  // names beginning with a dot
constexpr int32_t FILE_ATTR_SYSTEM = 0x04;
constexpr int32_t FILE_ATTR_DIRECTORY = 0x10;
constexpr int32_t FILE_ATTR_ARCHIVE = 0x20;  // every plain file
constexpr int32_t FILE_ATTR_MASK = 0x37;

struct FileFindList {
    int32_t cursor;
    char** names;  // owned copies
    int32_t count;
};

// Frees every name; count and cursor 0.
void FileFindList_Clear(FileFindList* list);
// Appends a copy of the name unless it is ".", ".." or already listed.
void FileFindList_Add(FileFindList* list, const char* name);

// Lists the entries matching the save-folder mask, then those matching the
// game-folder mask (either may be empty or null), each folder's in name
// order. A folder passes only when the request holds the folder bit; any
// other entry passes when the request holds no other bit, or shares one
// with the entry. The number of names listed.
int32_t File_FindFiles(FileFindList* list, const char* saveMask, const char* bundleMask, double attributes);
// The attribute bits of the first entry matching the path, or 0 for none.
int32_t File_GetAttributes(const char* path);
// Whether a bare name matches the last part of a mask.
bool File_MaskMatches(const char* pattern, const char* name);
