// The byte-code chunks: CODE entries, and the variable (VARI) and function
// (FUNC) references that are written into the byte code's operands.
#include <cstdint>
#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_DebugInfo.h"
#include "Runner/Runner_LoadData.h"
#include "Runner/Runner_LoadState.h"

namespace {

// The new opcode of each old one (its low five bits).
constexpr uint8_t OPCODE_REMAP[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                      20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
constexpr uint8_t OPCODE_COMPARE = 21;
constexpr uint8_t OPCODE_COMPARE_BASE = 16;

int32_t SignExtend(uint32_t value, int bits) {
    uint32_t shift = 32u - uint32_t(bits);
    return int32_t(value << shift) >> shift;
}

// The byte code that references may patch: the CODE chunk's data.
struct CodeRange {
    size_t start = 0;
    size_t end = 0;
};

CodeRange FindCode() {
    IFF_Chunk code{};
    if (!IFF_FindChunk(IFF_TAG_CODE, &code)) return {};
    return {code.offset, size_t(code.offset) + code.size};
}

// How a chain of occurrences is patched.
struct PatchRule {
    uint32_t keepMask;  // operand bits that stay
    int chainBits;      // low bits of the old operand that lead to the next occurrence
};

// Writes `id` into the operand after each of `count` instructions, the first
// at `first`, each next one found through the operand it replaces. Every
// operand must lie inside the byte code; a chain that leads back to the
// same instruction is refused, and a count no code could hold is refused
// before anything is patched.
bool PatchReferences(const IFF_ChunkContext& chunk, const char* name, uint32_t count, uint32_t first, uint32_t id,
                     const PatchRule& rule) {
    if (count == 0) return true;
    CodeRange code = FindCode();
    const size_t instruction = IFF_Instruction::SIZE * 2;
    if (count > (code.end - code.start) / instruction)
        return IFF_Fail(chunk.tag, "\"%s\" has %u occurrences, more than the byte code holds", name, count);
    int64_t at = first;
    for (uint32_t k = 0; k < count; ++k) {
        if (at < int64_t(code.start) || at + int64_t(instruction) > int64_t(code.end))
            return IFF_Fail(chunk.tag, "occurrence %u of \"%s\" lies outside the byte code", k, name);
        uint8_t* operand = chunk.form + size_t(at) + IFF_Instruction::SIZE;
        uint32_t old = IFF_ReadU32(operand);
        IFF_PatchU32(operand, (old & rule.keepMask) | (id & ~rule.keepMask));
        int32_t next = rule.chainBits == 32 ? int32_t(old) : SignExtend(old, rule.chainBits);
        if (k + 1 < count && next == 0)
            return IFF_Fail(chunk.tag, "occurrence %u of \"%s\" leads back to itself", k, name);
        at += next;
    }
    return true;
}

const char* EntryName(const IFF_ChunkContext& chunk, uint32_t nameOffset, const char* what) {
    const char* name = nullptr;
    if (!chunk.Form().String(nameOffset, &name) || !name) {
        IFF_Fail(chunk.tag, "the name of a %s is no string of the game data", what);
        return nullptr;
    }
    return name;
}

bool VARI_PatchReferences(const IFF_ChunkContext& chunk) {
    IFF_Reader data = chunk.Chunk();
    const PatchRule rule{~IFF_Variables::ID_MASK, IFF_Variables::OLD_CHAIN_BITS};
    size_t entries = chunk.size / IFF_Variables::OLD_ENTRY_SIZE;
    for (size_t i = 0; i < entries && !IFF_StopPass(); ++i) {
        size_t at = i * IFF_Variables::OLD_ENTRY_SIZE;
        uint32_t nameOffset = 0, count = 0, first = 0;
        data.U32(at + IFF_Variables::OLD_NAME, &nameOffset);
        data.U32(at + IFF_Variables::OLD_OCCURRENCES, &count);
        data.U32(at + IFF_Variables::OLD_FIRST, &first);
        const char* name = EntryName(chunk, nameOffset, "variable");
        if (!name) return false;
        int32_t id = Code_Variable_Find(name);
        if (!PatchReferences(chunk, name, count, first, uint32_t(id), rule)) return false;
    }
    return true;
}

const uint8_t* g_stringForm = nullptr;
size_t g_stringFormSize = 0;

// A STRG entry's text: the offset word of the list points at a 32-bit
// length that the text follows.
const char* StringText(uint32_t index) {
    if (!g_stringForm || index >= g_StringList.count) return nullptr;
    size_t at = size_t(g_StringList.offset) + 4 * size_t(index);
    if (at + 4 > g_stringFormSize) return nullptr;
    uint32_t record = IFF_ReadU32(g_stringForm + at);
    if (size_t(record) + 4 >= g_stringFormSize) return nullptr;
    const uint8_t* text = g_stringForm + record + 4;
    if (!std::memchr(text, 0, g_stringFormSize - record - 4)) return nullptr;
    return reinterpret_cast<const char*>(text);
}

void VM_UseStringTable(const uint8_t* form, size_t formSize) {
    g_stringForm = form;
    g_stringFormSize = formSize;
    g_VMStringText = StringText;
}

}  // namespace

void VM_RemapOpcodes(uint8_t* code, size_t length) {
    size_t at = 0;
    while (length - at >= IFF_Instruction::SIZE) {
        uint32_t word = IFF_ReadU32(code + at);
        uint32_t top = word >> IFF_Instruction::OPCODE_SHIFT;
        uint32_t old = top & 0x1F;
        uint32_t remapped = OPCODE_REMAP[old];
        word = (word & 0x00FFFFFF) | ((top & 0xE0) | remapped) << IFF_Instruction::OPCODE_SHIFT;
        if (remapped == OPCODE_COMPARE) word = (word & ~0xFF00u) | ((old - OPCODE_COMPARE_BASE) & 0xFF) << 8;
        if (word != IFF_ReadU32(code + at)) IFF_PatchU32(code + at, word);
        size_t operand = 0;
        if (top & IFF_Instruction::OPERAND_FLAG)
            operand = size_t(VM_OperandSize((word >> IFF_Instruction::TYPE_SHIFT) & IFF_Instruction::TYPE_MASK));
        if (length - at - IFF_Instruction::SIZE < operand) break;
        at += IFF_Instruction::SIZE + operand;
    }
}

bool Code_ReadList(const IFF_ChunkContext& chunk) {
    g_RunnerConsole->Output("Code_Load()\n");
    VM_CodeTable_Reset();
    uint32_t count = 0;
    if (!chunk.Chunk().Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the entry count runs past the end of the chunk");
    g_GameHasByteCode = true;
    g_CodeList = {uint32_t(chunk.offset + IFF_List::OFFSETS), count};
    return true;
}

bool Code_Load(const IFF_ChunkContext& chunk) {
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the entry count runs past the end of the chunk");
    bool current = g_GameHeader.bytecode15;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = 0;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &entry);
        uint32_t length = 0;
        if (!form.Record(entry, current ? IFF_Code::ENTRY_SIZE : IFF_Code::OLD_CODE) ||
            !form.U32(entry + IFF_Code::LENGTH, &length))
            return IFF_Fail(chunk.tag, "entry %u lies outside the game data", i);
        if (!current) {
            if (!form.Fits(entry + IFF_Code::OLD_CODE, length))
                return IFF_Fail(chunk.tag, "the code of entry %u runs past the end of the game data", i);
            VM_RemapOpcodes(chunk.form + entry + IFF_Code::OLD_CODE, length);
            continue;
        }
        uint32_t parent = 0;
        int32_t codeOffset = 0;
        form.U32(entry + IFF_Code::PARENT_OFFSET, &parent);
        form.I32(entry + IFF_Code::CODE_OFFSET, &codeOffset);
        if (parent != 0) continue;
        int64_t start = int64_t(entry) + int64_t(IFF_Code::CODE_OFFSET) + codeOffset;
        if (start < 0 || !form.Fits(size_t(start), length) || length > uint32_t(INT32_MAX))
            return IFF_Fail(chunk.tag, "the code of entry %u lies outside the game data", i);
        uint16_t locals = 0;
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        form.U16(entry + IFF_Code::LOCALS, &locals);
        form.U32(entry + IFF_Code::NAME, &nameOffset);
        if (!form.String(nameOffset, &name)) name = nullptr;
        VM_CodeTable_Set(int32_t(i), new VMBuffer(chunk.form + start, int32_t(length), locals), name);
        VM_CodeTable_SetLines(int32_t(i), DebugInfo_LineTable(int32_t(i)));
        VM_CodeTable_SetSource(int32_t(i), DebugInfo_SourceText(int32_t(i)));
    }
    VM_UseStringTable(chunk.form, chunk.formSize);
    return true;
}

bool VARI_Load(const IFF_ChunkContext& chunk) {
    g_RunnerConsole->Output("VARI_Load()\n");
    g_VariableCounts = {};
    if (!g_GameHeader.bytecode15) return VARI_PatchReferences(chunk);

    IFF_Reader data = chunk.Chunk();
    int32_t globals = 0, instances = 0, locals = 0;
    if (!data.I32(IFF_Variables::GLOBAL_COUNT, &globals) || !data.I32(IFF_Variables::INSTANCE_COUNT, &instances) ||
        !data.I32(IFF_Variables::LOCAL_COUNT, &locals))
        return IFF_Fail(chunk.tag, "the variable counts are cut off");
    if (instances == 0) instances = 2;
    if (!Code_Variable_Init(globals, instances, locals))
        return IFF_Fail(chunk.tag, "the variable counts %d, %d are out of range", globals, instances);
    g_VariableCounts = {globals, instances, locals};
    g_RunnerConsole->Output("got %d global variables\n", globals);
    g_RunnerConsole->Output("got %d instance variables\n", instances);
    g_RunnerConsole->Output("got %d local variables\n", locals);

    const PatchRule rule{~IFF_Variables::ID_MASK, IFF_Variables::CHAIN_BITS};
    size_t entries = (chunk.size - IFF_Variables::ENTRIES) / IFF_Variables::ENTRY_SIZE;
    for (size_t i = 0; i < entries && !IFF_StopPass(); ++i) {
        size_t at = IFF_Variables::ENTRIES + i * IFF_Variables::ENTRY_SIZE;
        uint32_t nameOffset = 0, count = 0, first = 0;
        int32_t kind = 0, variable = 0;
        data.U32(at + IFF_Variables::NAME, &nameOffset);
        data.I32(at + IFF_Variables::KIND, &kind);
        data.I32(at + IFF_Variables::ID, &variable);
        data.U32(at + IFF_Variables::OCCURRENCES, &count);
        data.U32(at + IFF_Variables::FIRST, &first);
        const char* name = EntryName(chunk, nameOffset, "variable");
        if (!name) return false;
        if (variable == VARIABLE_KIND_BUILTIN) kind = VARIABLE_KIND_BUILTIN;
        int32_t id = Code_Variable_SetName(name, kind, variable);
        if (id == -1) return IFF_LoadFatal("variable", name);
        if (!PatchReferences(chunk, name, count, first, uint32_t(id), rule)) return false;
    }
    return true;
}

bool FUNC_Load(const IFF_ChunkContext& chunk) {
    IFF_Reader data = chunk.Chunk();
    size_t first = 0;
    size_t entries = chunk.size / IFF_Functions::ENTRY_SIZE;
    if (g_GameHeader.bytecode15) {
        uint32_t count = 0;
        if (!data.Count(IFF_Functions::COUNT, IFF_Functions::ENTRY_SIZE, &count))
            return IFF_Fail(chunk.tag, "the function count runs past the end of the chunk");
        first = IFF_Functions::ENTRIES;
        entries = count;
    }
    const PatchRule rule{0, 32};
    for (size_t i = 0; i < entries && !IFF_StopPass(); ++i) {
        size_t at = first + i * IFF_Functions::ENTRY_SIZE;
        uint32_t nameOffset = 0, count = 0, occurrence = 0;
        data.U32(at + IFF_Functions::NAME, &nameOffset);
        data.U32(at + IFF_Functions::OCCURRENCES, &count);
        data.U32(at + IFF_Functions::FIRST, &occurrence);
        const char* name = EntryName(chunk, nameOffset, "function");
        if (!name) return false;
        int32_t index = -1;
        if (!Code_Function_Find(name, &index)) return IFF_LoadFatal("function", name);
        if (!PatchReferences(chunk, name, count, occurrence, uint32_t(index), rule)) return false;
    }
    if (!g_GameHeader.bytecode15) return true;
    size_t localsAt = first + entries * IFF_Functions::ENTRY_SIZE;
    if (localsAt == chunk.size) return true;
    if (!Code_LoadLocalNames(chunk.Data() + localsAt, chunk.size - localsAt, chunk.form, chunk.formSize))
        return IFF_Fail(chunk.tag, "the local-variable names do not fit the game data");
    return true;
}
