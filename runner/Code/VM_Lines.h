// Source positions of byte code (line tables of 8-byte entries {code
// offset, source position}) and the disassembler.
#pragma once

#include <cstdint>

class VMBuffer;
class tagIConsole;

struct VMLineEntry {
    int32_t codeOffset;
    int32_t sourcePosition;
};

// The entry whose code reaches `offset`; null for a null table or an offset
// before the first entry.
const VMLineEntry* Code_FindLineEntry(const VMBuffer* table, int32_t offset);
// The text of the entry's source line (a static buffer rewritten by each
// call), or "<unknown source line>".
const char* Code_GetSourceLineText(const VMLineEntry* entry, const char* source);
// The line number of the entry's position, counted from 1 or from the last
// "#line" directive before it; −1 for a null entry. With `name`, a directive's
// name is stored there as a new text the caller frees (MemoryManager_Free).
int32_t Code_LineNumberForOffset(const VMLineEntry* entry, const char* source, char** name);

const char* VM_OpcodeName(uint32_t opcode);
const char* VM_TypeSuffix(uint32_t type);
// Writes one instruction's line; the offset of the next instruction.
int32_t VM_DisassembleOne(const char* codeName, const uint8_t* code, int32_t size, int32_t offset,
                          tagIConsole* console);
void VM_Disassemble(const char* codeName, const VMBuffer* buffer, tagIConsole* console);
