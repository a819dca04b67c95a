// Saved games: the whole running game (header values, globals, rooms and
// input state) as typed buffer values, written at once and loaded at the
// start of the next game step.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"
#include "Code/Code_Function.h"
#include "Code/Value.h"

constexpr int32_t GAMESAVE_VERSION = 851;

void GameSave_ToFile(const char* name);
// False when the id names no buffer.
bool GameSave_ToBuffer(int32_t id);
// Reads the file (save folder first, then the game's folder) and queues it.
bool GameLoad_FromFile(const char* name);
bool GameLoad_FromBuffer(int32_t id);
// Performs the queued load; false when nothing was queued or the save was
// refused. A refused save changes nothing in the running game.
bool GameLoad_ProcessQueued();
// True while a load waits for the next game step.
bool GameLoad_IsQueued();
// Drops a queued load and the file buffer behind it (game end).
void GameLoad_Reset();

void GameSave_WriteHeader(IBuffer* buffer);
void GameSave_WriteRooms(IBuffer* buffer);

void F_GameSave(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GameLoad(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GameSaveBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GameLoadBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
