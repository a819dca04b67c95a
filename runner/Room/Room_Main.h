// The room table: the rooms of the ROOM chunk by index (holes where the
// chunk has none), their names, and the room order that room_goto_next and
// room_goto_previous walk.
#pragma once

#include <cstdint>

class CRoom;
struct IFF_ChunkContext;

// Empties the table (start of the full pass) and puts the GUI-size state of
// the display built-ins back to its start values.
void Room_Init();
// The ROOM chunk: a list of room records (0 leaves a hole). Replaces the
// rooms (the order stays). False, with a "Bad ROOM chunk" line naming the
// room and no rooms, when a record lies.
bool Room_Load(const IFF_ChunkContext& chunk);
// Copies `count` little-endian room indices into the order (the header
// reader's call).
void Room_SetOrder(const uint8_t* words, int32_t count);

int32_t Room_Count();
// Null when out of range or a hole.
CRoom* Room_Get(int32_t index);
bool Room_Exists(int32_t index);
// "<undefined>" when the room does not exist.
const char* Room_GetName(int32_t index);
// The first room with exactly that name; -1 when none.
int32_t Room_Find(const char* name);

// The first and last entries of the order; -1 when it is empty.
int32_t Room_First();
int32_t Room_Last();
// The neighbours in the order; -1 when it has fewer than two entries. A
// room that is not in the order gives the second-to-last entry (previous)
// or the second entry (next).
int32_t Room_Previous(int32_t room);
int32_t Room_Next(int32_t room);

// room_add: a new room named "__newroom<index>" with an empty record of its
// own; returns its index.
int32_t Room_Add();
// room_duplicate: a copy of the room with definitions of its own and no
// instances; -1 when the room does not exist.
int32_t Room_Duplicate(int32_t index);
// room_assign: a new room at `target` made from `source` with its placed
// instances created; false when either does not exist.
bool Room_Assign(int32_t target, int32_t source);

// Shutdown: clears the current room and frees the rooms, names and order.
void RoomTable_Free();
