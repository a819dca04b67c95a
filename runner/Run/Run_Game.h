// The game and room transitions the frame tick and the room commands drive,
// and the game step (its passes are in Run_Step.h).
#pragma once

#include <cstdint>

class CRoom;

// Builds the per-event lists, resets the game values and enters the first
// room of the room order (a game whose order is empty has nothing to play
// and asks to end at once).
void Game_Start();
// Ends the current room with the Game End events, deletes every live room,
// and frees what the game made at run time (buffers, pending file work).
// Persistent instances wait for the next Game_Start only while the game
// restarts.
void Game_End();
// Makes room `room` the current room: its live copy of a visit before (a
// persistent room) or a new one with its placed instances created; the
// persistent instances of the room left; Create events and creation codes of
// new instances; Game Start in the first room; the room's creation code;
// Room Start. With "-headless" the process ends after the first room's
// creation code has run.
void Room_Start(int32_t room, bool first);
// Room End (and Game End when the game ends) for every instance; persistent
// instances are copied out to wait for the next room; a persistent room keeps
// its other instances, any other room is deleted.
void Room_End(bool gameEnding);
void SwitchRoom(int32_t room);

// The live room of a room index: the current room, or a persistent room
// visited before; null otherwise.
CRoom* Run_GetRoomCopy(int32_t room);
// The number of live-room slots, and a slot's room replaced by `copy` (the
// old one deleted), growing the slots as needed; a loaded game's rooms.
int32_t Run_RoomCopyCount();
void Run_SetRoomCopy(int32_t room, CRoom* copy);

// One step of the game; no step runs while there is no current room.
void GameStep();
