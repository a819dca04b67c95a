// The table that turns the buffer ids scripts hold into buffers. Ids are
// reused: a new buffer takes the lowest empty slot.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"

// The message of every buffer built-in given an id that names no buffer.
constexpr const char* BUFFER_ILLEGAL_INDEX = "Illegal Buffer Index";

// The buffer of an id; null when the id is out of range or its slot empty.
IBuffer* Buffer_Get(int32_t id);
// The lowest empty slot's id; the table grows to 32 slots the first time
// and doubles afterwards. The caller stores its buffer with Buffer_Set.
int32_t Buffer_AllocId();
void Buffer_Set(int32_t id, IBuffer* buffer);
// Takes an id and makes a buffer of the kind there: a fast buffer for
// buffer_fast, a standard one for the others. A kind outside 0 to 4 is a
// script error and leaves the slot empty; the id is returned either way.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A fixed buffer of alignment 1 over existing memory.
int32_t Buffer_CreateFromMemory(void* memory, int32_t size, bool owns);
// Deletes the buffer of the id (whether or not it is in use) and empties its slot.
void Buffer_Free(int32_t id);
// IBuffer::Write on the buffer of an id; -1 and "Illegal Buffer Index" for a bad id.
int Buffer_WriteValue(int32_t id, int32_t type, const DynValue* value);
// Deletes every buffer and the table (game end).
void Buffer_FreeAll();
