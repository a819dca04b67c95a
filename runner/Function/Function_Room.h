// The built-ins that create, destroy and change instances and request room
// changes (the "Game.." group), and the room built-ins that edit rooms of the
// room table (the "Resource.." group); their registrars name these routines
// in their rows.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Instance commands; in object mode the creation built-ins give the
// instance itself (a null object when none was made), else its id or -1.
void F_InstanceCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceCreateDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceCreateLayer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceChange(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_InstanceSprite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Room and game requests.
void F_RoomGoto(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomGotoPrevious(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomGotoNext(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomPrevious(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomNext(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomRestart(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GameEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GameRestart(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Rooms of the room table; a setter on a room that does not exist does
// nothing.
void F_RoomExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomGetName(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetCaption(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetPersistent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetCode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetBackgroundColour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetBackground(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetView(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomSetViewEnabled(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomGetCamera(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomDuplicate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomAssign(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomInstanceAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomInstanceClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomTileAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomTileAddExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RoomTileClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
