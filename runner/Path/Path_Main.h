// The path table: one CPath per slot of the PATH chunk, with an owned copy
// of each name; the first of two paths with one name wins.
#pragma once

#include <cstdint>

#include "Path/Path_Class.h"

struct IFF_ChunkContext;

// Empties the path table (start-up, and before loading).
void Path_Init();
// Reads the PATH chunk's records (name, kind, closed, precision, points);
// replaces the table. False, with a "Bad PATH chunk" line and an empty
// table, when the count or a record lies.
bool Path_Load(const IFF_ChunkContext& chunk);

int32_t Path_Count();
bool Path_Exists(int32_t index);
CPath* Path_Get(int32_t index);
const char* Path_GetName(int32_t index);
int32_t Path_Find(const char* name);

// Appends a slot holding a new path named "__newpath<index>".
int32_t Path_Add();
// Appends a slot holding a copy of the path; -1 when it does not exist.
int32_t Path_Duplicate(int32_t index);
// Copies the source path into the destination slot (an empty slot gets a
// new path); false when the source does not exist or the destination is out
// of range, and, with the runtime error "ERROR: Can not assign a path to
// itself!", when the two are the same.
bool Path_Assign(int32_t destination, int32_t source);
// Deletes the path of a filled slot and its name; the slot stays empty.
// False for no path.
bool Path_Delete(int32_t index);
