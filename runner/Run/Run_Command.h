// The commands behind the built-ins, drag-and-drop actions and compiled-code
// entries that create, destroy and change instances, set an instance's
// sprite and ask for a room change. A command that is misused reports the
// error and does nothing more; a room request outside the room table is fatal
// and ends the game.
#pragma once

#include <cstdint>

class CInstance;

// A new instance of the object in the current room at (x, y), after its
// Create event has run (so the event already sees it); null, with the
// runtime error "Creating instance for non-existing object: <n>", when the
// object does not exist or there is no room.
CInstance* Command_Create(int32_t objectIndex, float x, float y);
// The same with the depth given instead of the object's.
CInstance* Command_CreateDepth(int32_t objectIndex, float x, float y, int32_t depth);
// The same on a layer of the room, found by id or by name; a layer that does
// not exist prints "Specified layer does not exist" and gives null.
CInstance* Command_CreateLayer(int32_t objectIndex, float x, float y, int32_t layerId);
CInstance* Command_CreateLayerByName(int32_t objectIndex, float x, float y, const char* layerName);

// Runs the Destroy event once and marks the instance for deletion; a second
// call does nothing.
void Command_Destroy(CInstance* instance);
// instance_change: nothing when the instance already has that object; with
// events, the Destroy event (unless the instance is being destroyed) before
// the change and the Create event after it.
void Command_ChangeInstance(CInstance* instance, int32_t objectIndex, bool performEvents);
// Sets the sprite; a sprite that does not exist is a runtime error.
void Command_SetSprite(CInstance* instance, int32_t spriteIndex);

// Room requests: the pending room change the frame tick acts on, with the
// transition kind back at 0.
void Command_GotoRoom(int32_t room);
void Command_PreviousRoom();
void Command_NextRoom();
void Command_RestartRoom();

// The entries the compiled game calls without an argument array.
// The new instance's id, or -1 when the object does not exist.
int32_t Instance_Create_Direct(float x, float y, int32_t objectIndex);
void Instance_Destroy_Direct(CInstance* instance);
void Instance_Change_Direct(CInstance* instance, int32_t objectIndex, bool performEvents);
void Room_Goto_Next_Direct();
