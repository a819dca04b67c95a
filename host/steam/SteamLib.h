// Loads the Steam client library and looks its entry points up by name.
// The library is only ever loaded by absolute path from one folder, so the
// system's search path can never substitute another file.
#pragma once

#include <cstddef>

// The library's file name within the folder.
constexpr const char* STEAM_LIBRARY_FILE = "libsteam_api.so";

// Loads <folder>/<STEAM_LIBRARY_FILE>; the folder must be absolute.
// Gives the handle, or null with a system error code in `error`.
void* SteamLib_Open(const char* folder, int* error);
// The exported name's address, or null.
void* SteamLib_Find(void* handle, const char* name);
void SteamLib_Close(void* handle);
