// Finding, reading and preparing the game-data container: the header pass
// that sizes the window, the full pass that hands every chunk to its reader,
// and the preparation chain that turns loaded records into runnable ones.
//
// The container is outside input. Readers patch records in place, so the
// loaded bytes are the runner's own writable copy; a second pass over them
// (a restart) starts again from pristine bytes, and a new load reads its
// source again.
#pragma once

#include <cstddef>
#include <cstdint>

class IniFile;

// Locates and reads the container: the embedded container of the link
// record (g_CompiledGameLink, set by the caller) when it carries one, else
// the file at `path` (the game file path; the read-only game folder first,
// then the save folder), whose folder becomes the game folder. Reads
// "options.ini" beside it and the ".zqdebug" side file. False when no data was obtained
// ("FAILED to load File %s" is on the runner console); the caller then shows
// "Unable to find game!!: %s" and ends the run.
bool RunnerLoadGame(const char* path);
// The same from a container already in memory (the bytes are copied; the
// caller keeps its block). No options file, no side file.
bool RunnerLoadGameFromMemory(const uint8_t* data, size_t size);

// The loaded container: the copy that readers patch. Null and 0 before a
// load and after Runner_FreeGameData.
const uint8_t* Runner_GameData();
size_t Runner_GameDataSize();
// The first game file ever loaded from a file (the game pxk_player_run
// returns to); null before.
const char* Runner_FirstGameFile();

// The header pass over a container: header fields, byte-code tables, string
// table, variable names (patched into the byte code in place); registers
// the built-in functions. False when no header chunk could be read.
bool GetResolution(uint8_t* container, size_t size);
// The header pass over the loaded container, from pristine bytes when a
// pass has walked it before.
bool GetResolution();

// Logs "LoadGameData()" and runs the full pass over the loaded container.
// False when a chunk was unknown or malformed (the reason is on the runner
// console); the caller logs "Failed to load the game".
bool LoadGameData();
// The full pass: every chunk in file order to the reader of its tag. Readers
// keep pointers into the container and patch it in place.
bool ProcessChunks(uint8_t* container, size_t size);

// The "Init Graphics" step of start-up.
bool InitGraphics();
// The preparation chain; false after the first failing step has shown
// its message.
bool PrepareGame();

// Frees the loaded container and everything the passes kept of it, the
// options file included.
void Runner_FreeGameData();

// The options file read beside the game file, kept for the run; null when
// the game came from memory or had none.
IniFile* Runner_EngineOptions();
