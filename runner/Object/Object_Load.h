// The OBJT chunk and the objects' step of the preparation chain.
#pragma once

#include <cstdint>

struct IFF_ChunkContext;

// Event numbers an event list may hold, except collision events, whose
// number is an object index below the chunk's object count.
constexpr uint32_t OBJECT_EVENT_NUMBER_LIMIT = 256;

// Reads the OBJT chunk: a count of object slots and one record offset per
// slot (0 leaves the slot without an object). Replaces the whole table and
// links the parents. False, with a "Bad OBJT chunk" line naming the object and
// an empty table, when a record lies or the parents form a cycle.
bool Object_Load(const IFF_ChunkContext& chunk);

// Lists the objects on the runner console and compiles their events, each
// with the event state naming it; links the parents again. False when an
// event does not compile.
bool Object_Prepare();
