// Writers that put the game's values and data structures into the remote
// debugger's reply packets, and the routines that change one element of a
// data structure when the debugger edits it.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"
#include "Code/Value.h"

// Fixed-width fields of a packet, little-endian, through the buffer's own
// typed writes so its alignment applies.
void Debug_WriteU32(IBuffer* buffer, uint32_t value);
void Debug_WriteS32(IBuffer* buffer, int32_t value);
void Debug_WriteF32(IBuffer* buffer, float value);
void Debug_WriteF64(IBuffer* buffer, double value);
void Debug_WriteU64(IBuffer* buffer, uint64_t value);

// A counted list whose count is known only at the end: a 0 now, patched after.
struct PatchedCount {
    IBuffer* buffer;
    int32_t at;
    uint32_t count = 0;
    explicit PatchedCount(IBuffer* b) : buffer(b), at(b->GetPosition()) { Debug_WriteU32(b, 0); }
    void Finish() {
        int32_t end = buffer->GetPosition();
        buffer->Seek(0, at);
        Debug_WriteU32(buffer, count);
        buffer->Seek(0, end);
    }
};

// u32 (length + 1), the bytes, a NUL; a null text is written as "<null>".
void DebugBuffer_WriteString(IBuffer* buffer, const char* text);
// u32 length, the bytes, then zero bytes up to a multiple of 4.
void DebugBuffer_WriteBytes(IBuffer* buffer, const void* bytes, int32_t length);

// u32 kind word (flag bits included), then the payload of the kind.
void Debug_WriteValue(IBuffer* buffer, const DynValue* value);

// The window that heads every view: u32 size, u32 n, with n the number of
// entries that follow. Returns n.
int32_t Debug_WriteWindow(IBuffer* buffer, int32_t size, int32_t start);

// Views of one structure from a start position; an id naming no structure
// of the kind writes u32 0xFFFFFFFF instead.
constexpr int32_t DEBUG_DS_WINDOW_MAX = 50;
void Debug_WriteDsList(IBuffer* buffer, int32_t id, int32_t start);
void Debug_WriteDsMap(IBuffer* buffer, int32_t id, int32_t start);
void Debug_WriteDsStack(IBuffer* buffer, int32_t id, int32_t start);
void Debug_WriteDsQueue(IBuffer* buffer, int32_t id, int32_t start);
void Debug_WriteDsPriority(IBuffer* buffer, int32_t id, int32_t start);
void Debug_WriteDsGrid(IBuffer* buffer, int32_t id, int32_t start);

// Six u32: the id-table lengths of lists, stacks, maps, queues, priority
// queues and grids.
void Debug_WriteDsCounts(IBuffer* buffer);

// One element changed in place; false when the id or position names nothing.
bool Debug_SetDsListValue(int32_t id, int32_t position, const DynValue* value);
bool Debug_SetDsStackValue(int32_t id, int32_t position, const DynValue* value);
bool Debug_SetDsQueueValue(int32_t id, int32_t position, const DynValue* value);
bool Debug_SetDsPriorityValue(int32_t id, int32_t position, const DynValue* value);
bool Debug_SetDsMapValue(int32_t id, int32_t position, const DynValue* value);
bool Debug_SetDsGridValue(int32_t id, int32_t x, int32_t y, const DynValue* value);
