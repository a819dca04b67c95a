// The time-line table: one CTimeLine per slot of the TMLN chunk, and the
// time lines added at run time. A time line's index is its slot for the
// whole run; deleting one empties its slot.
#pragma once

#include <cstdint>

class CTimeLine;
struct IFF_ChunkContext;

// Empties the table (before the chunks are read).
void TimeLine_Init();
// Reads the TMLN chunk: a count and that many record offsets (0 leaves the
// slot empty). Replaces the whole table. False, with a "Bad TMLN chunk" line
// naming the time line and an empty table, when the count or a record lies.
bool TimeLine_Load(const IFF_ChunkContext& chunk);
// Compiles every time line, each with the event object naming it; false at
// the first failure.
bool TimeLine_Prepare();

int32_t TimeLine_Count();
bool TimeLine_Exists(int32_t index);
// Null out of range or for an empty slot.
CTimeLine* TimeLine_Get(int32_t index);
// "<undefined>" when the time line does not exist.
const char* TimeLine_GetName(int32_t index);
// The first filled slot with exactly that name, or -1.
int32_t TimeLine_Find(const char* name);
// Appends an empty time line named "__newtimeline" and its index.
int32_t TimeLine_Add();
// Deletes the time line and its name; the slot stays empty. False when it
// does not exist.
bool TimeLine_Delete(int32_t index);
// Frees every time line and the table (shutdown).
void TimeLine_Shutdown();
