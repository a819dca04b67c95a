#include "Code/VM_CodeTable.h"

#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/VM_Exec.h"
#include "Platform/MemoryManager.h"

using Entry = VMCodeTableEntry;

VMCodeTableEntry* g_VMCodeTable = nullptr;
int32_t g_VMCodeTableCount = 0;

namespace {

// Short names for the table inside this file.
VMCodeTableEntry*& g_entries = g_VMCodeTable;
int32_t& g_count = g_VMCodeTableCount;

}  // namespace

void VM_CodeTable_Reset() {
    for (int32_t i = 0; i < g_count; ++i) {
        delete g_entries[i].buffer;
        delete g_entries[i].lines;
    }
    MemoryManager_Free(g_entries);
    g_entries = nullptr;
    g_count = 0;
}

namespace {

bool Reach(int32_t index) {
    if (index < 0) return false;
    if (index >= g_count) {
        int32_t count = index + 1;
        g_entries = static_cast<Entry*>(
            MemoryManager_Realloc(g_entries, size_t(count) * sizeof(Entry), "Files/Code/VMBuffer", __LINE__));
        std::memset(g_entries + g_count, 0, size_t(count - g_count) * sizeof(Entry));
        g_count = count;
    }
    return true;
}

}  // namespace

void VM_CodeTable_Set(int32_t index, VMBuffer* buffer, const char* name) {
    if (!Reach(index)) {
        delete buffer;
        return;
    }
    delete g_entries[index].buffer;
    g_entries[index].buffer = buffer;
    g_entries[index].name = name;
}

void VM_CodeTable_SetLines(int32_t index, VMBuffer* lines) {
    if (!Reach(index)) {
        delete lines;
        return;
    }
    delete g_entries[index].lines;
    g_entries[index].lines = lines;
}

void VM_CodeTable_SetSource(int32_t index, const char* source) {
    if (Reach(index)) g_entries[index].source = source;
}

VMBuffer* VM_CodeTable_Get(int32_t index) {
    if (index < 0 || index >= g_count) return nullptr;
    VMBuffer* buffer = g_entries[index].buffer;
    if (buffer) buffer->Refresh();
    return buffer;
}

const char* VM_CodeTable_Name(int32_t index) {
    return index >= 0 && index < g_count ? g_entries[index].name : nullptr;
}

VMBuffer* VM_CodeOf(CCode* code) {
    if (!code) return nullptr;
    if (!code->byteCode && g_GameHasByteCode && !code->compiledEntry) {
        code->byteCode = VM_CodeTable_Get(code->index);
        if (code->byteCode) {
            if (!code->name) code->name = VM_CodeTable_Name(code->index);
            if (const char* source = g_entries[code->index].source) code->text = code->textAgain = source;
        }
    }
    return code->byteCode;
}
