#include "Debug/Debug_Structure.h"

#include <cstdio>

#include "Buffer/Buffer_Types.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Value.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_BuiltIn_OS.h"

namespace {

constexpr uint32_t TAG_VERSION = 0x5645525F;
constexpr uint32_t TAG_CODE = 0x434F4445;
constexpr uint32_t TAG_OBJECTS = 0x4F424A5F;
constexpr uint32_t TAG_SCRIPTS = 0x53435254;
constexpr uint32_t TAG_NAMES = 0x46554E43;
constexpr uint32_t TAG_ROOM_CODE = 0x43434F44;
constexpr uint32_t TAG_TIMELINES = 0x544D4C4E;

uint64_t CodeHandle(int32_t index) {
    VMBuffer* buffer = VM_CodeTable_Get(index);
    return buffer && buffer->code ? uint64_t(reinterpret_cast<uintptr_t>(buffer->code)) : 0;
}

void PatchAt(IBuffer* b, int32_t at, uint32_t value) {
    int32_t end = b->GetPosition();
    b->Seek(0, at);
    Debug_WriteU32(b, value);
    b->Seek(0, end);
}

}  // namespace

void Debug_SendGameStructure(std::vector<uint8_t>* packet) {
    Buffer_Standard b(128 * 1024, buffer_grow, 1);
    Debug_WriteU32(&b, DEBUG_PACKET_MAGIC);
    Debug_WriteU32(&b, 0);
    Debug_WriteU32(&b, 2);

    Debug_WriteU32(&b, TAG_VERSION);
    Debug_WriteU32(&b, 4);
    DynValue os;
    Value_SetReal(&os, 0.0);
    builtin::Get_os_type(nullptr, 0, &os);
    Debug_WriteU32(&b, uint32_t(Value_Kind(&os) == VALUE_REAL ? int32_t(os.real) : 0));
    Value_Release(&os);

    Debug_WriteU32(&b, TAG_CODE);
    Debug_WriteU32(&b, uint32_t(g_VMCodeTableCount));
    for (int32_t i = 0; i < g_VMCodeTableCount; ++i) {
        VMBuffer* buffer = g_VMCodeTable[i].buffer;
        Debug_WriteU32(&b, uint32_t(i));
        DebugBuffer_WriteString(&b, VM_CodeTable_Name(i));
        DebugBuffer_WriteBytes(&b, buffer ? buffer->code : nullptr, buffer ? buffer->size : 0);
    }

    // Object events are not listed yet: an empty table.
    Debug_WriteU32(&b, TAG_OBJECTS);
    Debug_WriteU32(&b, 0);

    Debug_WriteU32(&b, TAG_SCRIPTS);
    int32_t scriptCountAt = b.GetPosition();
    Debug_WriteU32(&b, 0);
    uint32_t scripts = 0;
    for (int32_t i = 0; i < Script_Count(); ++i) {
        CScript* script = Script_Get(i);
        if (!script) continue;
        int32_t codeIndex = script->GetCodeIndex();
        Debug_WriteU32(&b, uint32_t(codeIndex));
        if (codeIndex >= 0) Debug_WriteU64(&b, CodeHandle(codeIndex));
        DebugBuffer_WriteString(&b, script->GetName());
        ++scripts;
    }
    PatchAt(&b, scriptCountAt, scripts);

    // Names, room creation code and time lines are not gathered yet: empty lists.
    Debug_WriteU32(&b, TAG_NAMES);
    for (int i = 0; i < 5; ++i) Debug_WriteU32(&b, 0);
    Debug_WriteU64(&b, 0);
    Debug_WriteU32(&b, 0);
    Debug_WriteU32(&b, TAG_ROOM_CODE);
    Debug_WriteU32(&b, 0);
    Debug_WriteU32(&b, TAG_TIMELINES);
    Debug_WriteU32(&b, 0);

    int32_t length = b.GetPosition();
    PatchAt(&b, 4, uint32_t(length));
    std::printf("Debug_SendGameStructure: packet size %d\n", length);
    packet->assign(b.GetData(), b.GetData() + length);
}
