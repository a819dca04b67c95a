// The path table: one CPath per slot of the PATH chunk, with an owned copy
// of each name; the first of two paths with one name wins.
#pragma once

#include <cstdint>

struct IFF_ChunkContext;

// A path asset. Its points and the rest of its PATH record belong to the
// path module of the world services; the table needs only to make, hold
// and delete one.
class CPath {
public:
    CPath() = default;
    virtual ~CPath() = default;
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;
};

// Empties the path table (start-up, and before loading).
void Path_Init();
// Reads the PATH chunk's list of records and their names; replaces the
// table. False, with a "Bad PATH chunk" line and an empty table, when the
// count or a record lies.
bool Path_Load(const IFF_ChunkContext& chunk);

int32_t Path_Count();
bool Path_Exists(int32_t index);
CPath* Path_Get(int32_t index);
const char* Path_GetName(int32_t index);
int32_t Path_Find(const char* name);

// Appends a slot holding a new path named "__newpath<index>".
int32_t Path_Add();
// Deletes the path of a filled slot and its name; the slot stays empty.
// False for no path.
bool Path_Delete(int32_t index);
