// The byte code of the CODE chunk, one buffer per code index, kept until
// the next load or shutdown. Code objects borrow their buffer from here.
#pragma once

#include <cstdint>

class CCode;
class VMBuffer;

void VM_CodeTable_Reset();
// Takes ownership of the buffer; an index already filled gets the new one.
// The bytes the buffer was made from (the game data) must stay valid while
// the table holds it: until its first use the buffer is refreshed from them.
void VM_CodeTable_Set(int32_t index, VMBuffer* buffer, const char* name);
VMBuffer* VM_CodeTable_Get(int32_t index);
// The line table of a code index (8-byte entries {code offset, source
// position}, from the debug information); null when there is none. The
// table takes ownership; a reset frees it.
void VM_CodeTable_SetLines(int32_t index, VMBuffer* lines);
// The source text of a code index (from the debug information; not owned,
// it must outlive the table); code objects of the index take it as their text.
void VM_CodeTable_SetSource(int32_t index, const char* source);

struct VMCodeTableEntry {
    VMBuffer* buffer;
    const char* name;
    VMBuffer* lines;
    const char* source;
};
// The table itself, for the lookups every script call makes.
extern VMCodeTableEntry* g_VMCodeTable;
extern int32_t g_VMCodeTableCount;

inline VMBuffer* VM_CodeTable_Lines(int32_t index) {
    return index >= 0 && index < g_VMCodeTableCount ? g_VMCodeTable[index].lines : nullptr;
}
// The byte code of a code object, found in the table on first use: events
// get their code objects while the game data loads, before the CODE chunk
// has been read and its ids written. The object takes the code's name and
// source text with it.
VMBuffer* VM_CodeOf(CCode* code);
const char* VM_CodeTable_Name(int32_t index);
