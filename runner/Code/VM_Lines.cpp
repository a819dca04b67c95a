#include "Code/VM_Lines.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/VM_Exec.h"
#include "Code/VM_Handlers.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr size_t LINE_BUFFER_SIZE = 256;
char g_lineBuffer[LINE_BUFFER_SIZE];

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int32_t CharacterCount(const char* text) {
    int32_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (!IsContinuation(*p)) ++n;
    return n;
}

bool StartsDirective(const char* at) { return std::strncmp(at, "#line ", 6) == 0; }

}  // namespace

const VMLineEntry* Code_FindLineEntry(const VMBuffer* table, int32_t offset) {
    if (!table || !table->code) return nullptr;
    int32_t count = table->size / 8;
    const auto* entries = reinterpret_cast<const VMLineEntry*>(table->code);
    const VMLineEntry* found = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        if (entries[i].codeOffset > offset) break;
        found = &entries[i];
    }
    return found;
}

const char* Code_GetSourceLineText(const VMLineEntry* entry, const char* source) {
    if (!entry || !source) return "<unknown source line>";
    int32_t n = entry->sourcePosition;
    int32_t chars = CharacterCount(source);
    if (n > chars - 1) n = chars - 1;
    const char* p = source;
    const char* lineStart = source;
    for (int32_t walked = 0; walked < n && *p;) {
        char c = *p++;
        while (*p && IsContinuation(static_cast<unsigned char>(*p))) ++p;
        ++walked;
        if (c == '\n') lineStart = p;
    }
    size_t used = 0;
    for (const char* q = lineStart; *q && *q != '\r' && *q != '\n' && used < LINE_BUFFER_SIZE - 1; ++q)
        g_lineBuffer[used++] = *q;
    g_lineBuffer[used] = '\0';
    return g_lineBuffer;
}

int32_t Code_LineNumberForOffset(const VMLineEntry* entry, const char* source, char** name) {
    if (!entry || !source) return -1;
    int64_t length = int64_t(std::strlen(source));
    int64_t p = entry->sourcePosition;
    if (p > length) p = length - 1;
    if (p < 0) return -1;
    int32_t count = 0;
    const char* directive = nullptr;
    for (int64_t at = p - 1; at >= 0; --at) {
        if (source[at] != '\n') continue;
        if (StartsDirective(source + at + 1)) {
            directive = source + at + 1;
            break;
        }
        ++count;
    }
    if (!directive) return count + 1;
    const char* q = directive + 6;
    while (*q == ' ' || *q == '\t') ++q;
    const char* nameStart = q;
    while (*q && !std::isspace(static_cast<unsigned char>(*q))) ++q;
    size_t nameLength = size_t(q - nameStart);
    while (*q == ' ' || *q == '\t') ++q;
    int32_t number = int32_t(std::strtol(q, nullptr, 10));
    if (name) {
        char* copy = static_cast<char*>(MemoryManager_Alloc(nameLength + 1, "Files/Code/VM_Exec", __LINE__, false));
        std::memcpy(copy, nameStart, nameLength);
        copy[nameLength] = '\0';
        *name = copy;
    }
    return number + count - 1;
}

const char* VM_OpcodeName(uint32_t opcode) {
    switch (opcode) {
    case 0x05: return "popv";
    case 0x07: return "conv";
    case 0x08: return "mul";
    case 0x09: return "div";
    case 0x0A: return "rem";
    case 0x0B: return "mod";
    case 0x0C: return "add";
    case 0x0D: return "sub";
    case 0x0E: return "and";
    case 0x0F: return "or";
    case 0x10: return "xor";
    case 0x11: return "neg";
    case 0x12: return "not";
    case 0x13: return "shl";
    case 0x14: return "shr";
    case 0x15: return "set";
    case 0x45: return "pop";
    case 0x80: return "pushv";
    case 0x84: return "push.i";
    case 0x86: return "dup";
    case 0x99:
    case 0xD9: return "call";
    case 0x9C: return "ret";
    case 0x9D: return "exit";
    case 0x9E: return "popz";
    case 0xB6: return "b";
    case 0xB7: return "bt";
    case 0xB8: return "bf";
    case 0xBA: return "pushenv";
    case 0xBB: return "popenv";
    case 0xC0: return "push";
    case 0xC1: return "push.l";
    case 0xC2: return "push.g";
    case 0xC3: return "push.b";
    case 0xFF: return "break";
    default: return "unknown";
    }
}

const char* VM_TypeSuffix(uint32_t type) {
    static const char* const SUFFIXES[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                             "",   "",   "",   "",   "",   "",   "",   ".e"};
    return SUFFIXES[type & 0xF];
}

int32_t VM_DisassembleOne(const char* codeName, const uint8_t* code, int32_t size, int32_t offset,
                          tagIConsole* console) {
    uint32_t word = VM_Read<uint32_t>(code + offset);
    uint32_t opcode = word >> 24;
    uint32_t typeByte = (word >> 16) & 0xFF;
    uint32_t t1 = typeByte & 0xF, t2 = typeByte >> 4;
    int32_t next = offset + 4 + ((word & VM_OPERAND_FLAG) ? VM_OperandSize(typeByte) : 0);
    // An operand cut off by the end of the code is shown as bytes only.
    bool whole = next <= size;
    if (!whole) next = size;
    char line[512];
    int n = std::snprintf(line, sizeof line, "%08x : ", offset);
    int column = 11;
    for (int32_t at = offset; at < next; ++at) {
        n += std::snprintf(line + n, sizeof line - size_t(n), "%02x", code[at]);
        column += 2;
    }
    while (column < 36) {
        line[n++] = ' ';
        ++column;
    }
    const char* opName = VM_OpcodeName(opcode);
    n += std::snprintf(line + n, sizeof line - size_t(n), "%s", opName);
    column += int(std::strlen(opName));
    if ((opcode & 0x80) && !(opcode & 0x20)) {
        n += std::snprintf(line + n, sizeof line - size_t(n), "%s", VM_TypeSuffix(t1));
        column += 2;
    } else if (!(opcode & 0x80) && !(opcode & 0x20)) {
        n += std::snprintf(line + n, sizeof line - size_t(n), "%s%s", VM_TypeSuffix(t1), VM_TypeSuffix(t2));
        column += 4;
    }
    while (column < 46) {
        line[n++] = ' ';
        ++column;
    }
    line[n] = '\0';
    const uint8_t* operand = code + offset + 4;
    size_t room = sizeof line - size_t(n);
    if ((word & VM_OPERAND_FLAG) && whole) {
        switch (t1) {
        case 0: std::snprintf(line + n, room, "%f", VM_Read<double>(operand)); break;
        case 1: std::snprintf(line + n, room, "%f", double(VM_Read<float>(operand))); break;
        case 2: {
            int32_t value = VM_Read<int32_t>(operand);
            BuiltinFunctionEntry* entry = opcode == 0xD9 && value < 100000 ? Code_Function_Entry(value) : nullptr;
            if (entry) std::snprintf(line + n, room, "%s", entry->name);
            else std::snprintf(line + n, room, "%d", value);
            break;
        }
        case 3: std::snprintf(line + n, room, "%lld", static_cast<long long>(VM_Read<int64_t>(operand))); break;
        case 4: std::snprintf(line + n, room, "%s", VM_Read<int32_t>(operand) == 1 ? "true" : "false"); break;
        case 5: {
            uint32_t ref = VM_Read<uint32_t>(operand);
            if (ref & 0x20000000u) {
                int32_t target = VM_Imm(word) + ((ref & 0x40000000u) ? 100000 : 0);
                std::snprintf(line + n, room, "$%s$", Code_Variable_GetName(codeName, target, int32_t(ref & 0x0FFFFFFFu)));
            } else {
                std::snprintf(line + n, room, "$unknown$");
            }
            break;
        }
        case 6:
        case 7: {
            uint32_t index = VM_Read<uint32_t>(operand);
            const char* (*table)(uint32_t) = t1 == 6 ? g_VMStringText : g_VMDebugStringText;
            const char* text = table ? table(index) : nullptr;
            std::snprintf(line + n, room, "\"%s\"", text ? text : "");
            break;
        }
        case 15: std::snprintf(line + n, room, "%d", VM_Imm(word)); break;
        default: break;
        }
    } else if (!(word & VM_OPERAND_FLAG) && (word & VM_BRANCH_FLAG)) {
        std::snprintf(line + n, room, "0x%08x", uint32_t(VM_BranchTarget(word, offset)));
    }
    console->Output("%s\n", line);
    return next;
}

void VM_Disassemble(const char* codeName, const VMBuffer* buffer, tagIConsole* console) {
    if (!buffer) return;
    for (int32_t offset = 0; offset < buffer->size;)
        offset = VM_DisassembleOne(codeName, buffer->code, buffer->size, offset, console);
}
