// Handles the debugger client sends back. A handle is only turned into an
// object after it has been found among the values the game can still reach,
// so a stale or made-up handle reads and changes nothing.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"

struct ValueArray;

// The live array whose handle this is, or null. Searched: the global
// variables, the elements of every data structure, and the arrays nested in
// those.
ValueArray* Debug_FindLiveArray(uint64_t handle);

// The debugger's array view: u64 handle, u32 row count, u32 first row,
// u32 rows sent, then per row u32 element count and the elements. A handle
// naming no live array is sent with no rows.
void Debug_WriteArray(IBuffer* buffer, uint64_t handle, int32_t firstRow);

constexpr int32_t DEBUG_ARRAY_ROWS_MAX = 10;

// The byte-code position a breakpoint handle names: inside the code of a
// loaded code object and on an instruction word; null otherwise.
uint8_t* Debug_FindCodePosition(uint64_t handle);

// Collected console lines for the status reply; lines that would take the
// text past the collector's limit are dropped.
constexpr int32_t DEBUG_CONSOLE_CAPACITY = 32 * 1024;
void Debug_AppendConsoleOutput(const char* text);
// The collected text as one debugger text, then the collector is emptied.
void Debug_WriteConsoleOutput(IBuffer* buffer);
void Debug_ClearConsoleOutput();
// The collector's capacity: 0 until the first line made it.
int32_t Debug_ConsoleCapacity();
