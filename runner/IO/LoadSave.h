// File-name translation and whole-file access. Every name a script or the
// runner uses is turned into a path in the save folder (everything written)
// or the game's folder (read only) before the file is touched; names
// outside both are refused unless the player chose them. Readers look in
// the save folder first, so a file the game wrote replaces the installed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "IO/LoadSave_Area.h"
#include "IO/LoadSave_Path.h"
#include "IO/LoadSave_PathList.h"

// The save-folder path of a name into out (at most LOADSAVE_PATH_SIZE - 1
// bytes): names below the working directory or the program folder are
// re-rooted into the save folder, names already in it are kept, names
// elsewhere only when on the save list. A refused name gives an empty text,
// false, and an error line on the runner console.
bool LoadSave_TranslateSavePath(char* out, size_t outSize, const char* name);
// The game-folder path of a name, or an empty text and false when refused.
bool LoadSave_TranslateBundlePath(char* out, size_t outSize, const char* name);

// True when the path is a file that can be opened for reading.
bool LoadSave_FileExists(const char* path);
bool LoadSave_SaveFileExists(const char* name);
bool LoadSave_BundleFileExists(const char* name);

// The whole file in a new memory-manager block (1 byte for an empty file;
// no terminator) and its size; null when it cannot be read.
uint8_t* LoadSave_ReadFile(const char* path, size_t* outSize);
uint8_t* LoadSave_ReadSaveFile(const char* name, size_t* outSize);
uint8_t* LoadSave_ReadBundleFile(const char* name, size_t* outSize);

// Replaces the file's content in the save folder with the block, creating
// missing folders; the old content survives a failed write.
bool LoadSave_WriteSaveFile(const char* name, const void* data, size_t size);
bool LoadSave_DeleteSaveFile(const char* name);

// A C library stream on the name as given ("\" read as "/"), no translation:
// for the runner's own files.
FILE* LoadSave_fopenUTF8(const char* name, const char* mode);

// Creates the folders of a file path: everything before its last separator.
// False for a path without one.
bool CreateDirectoryForFile(const char* path);
// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateDirectoryTree(const char* folder);

// Told when the game data has been found; nothing to do here.
void IFF_WadFound(const uint8_t* data, size_t size);
