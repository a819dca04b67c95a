#include "Debug/Debug_Structure.h"

#include <cstdio>
#include <cstring>

#include "Buffer/Buffer_Types.h"
#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Snapshot.h"
#include "Debug/Debug_Value.h"
#include "Object/Object_Class.h"
#include "Object/Object_Event.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"
#include "Variable/Variable_BuiltIn.h"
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

// The code index of a code object; -1 for none.
int32_t IndexOf(const CCode* code) { return code ? code->index : -1; }

// Event types the debugger lists per object.
constexpr int32_t LISTED_EVENT_TYPES = 11;

void WriteObjects(IBuffer* b) {
    Debug_WriteU32(b, TAG_OBJECTS);
    int32_t countAt = b->GetPosition();
    Debug_WriteU32(b, 0);
    uint32_t objects = 0;
    for (int32_t i = 0; i < Object_Count(); ++i) {
        CObject* object = Object_FindByIndex(i);
        if (!object) continue;
        Debug_WriteU32(b, uint32_t(object->index));
        Debug_WriteU32(b, object->flags);
        Debug_WriteU32(b, uint32_t(object->sprite_index));
        Debug_WriteU32(b, uint32_t(object->mask_index));
        Debug_WriteU32(b, uint32_t(object->depth));
        Debug_WriteU32(b, uint32_t(object->parent_index));
        DebugBuffer_WriteString(b, object->name);
        for (int32_t type = 0; type < LISTED_EVENT_TYPES; ++type) {
            const ObjectEventList& list = object->events[type];
            int32_t eventCountAt = b->GetPosition();
            Debug_WriteU32(b, 0);
            uint32_t events = 0;
            for (int32_t number = 0; number < list.count && list.events; ++number) {
                const CEvent* event = list.events[number];
                if (!event || !event->IsPresent()) continue;
                int32_t codeIndex = IndexOf(event->code);
                Debug_WriteU32(b, uint32_t(number));
                Debug_WriteU32(b, uint32_t(codeIndex));
                Debug_WriteU64(b, CodeHandle(codeIndex));
                DebugBuffer_WriteString(b, VM_CodeTable_Name(codeIndex));
                ++events;
            }
            PatchAt(b, eventCountAt, events);
        }
        ++objects;
    }
    PatchAt(b, countAt, objects);
}

// Counted list (patched) of {s32 base + index, name} for the variables of
// the kind that have a name.
void WriteVariableNames(IBuffer* b, int32_t kind, int32_t count, int32_t base) {
    int32_t countAt = b->GetPosition();
    Debug_WriteU32(b, 0);
    uint32_t named = 0;
    const char* unknown = Code_Variable_GetName(nullptr, kind, VARIABLE_ID_USER_BASE + CODE_VARIABLE_NAME_LIMIT);
    for (int32_t i = 0; i < count && i < CODE_VARIABLE_NAME_LIMIT; ++i) {
        const char* name = Code_Variable_GetName(nullptr, kind, VARIABLE_ID_USER_BASE + i);
        if (!name || name == unknown || std::strcmp(name, unknown) == 0) continue;
        Debug_WriteS32(b, base + i);
        DebugBuffer_WriteString(b, name);
        ++named;
    }
    PatchAt(b, countAt, named);
}

// The names the debugger shows for ids.
void WriteNames(IBuffer* b) {
    Debug_WriteU32(b, TAG_NAMES);
    int32_t functions = Code_Function_Count();
    Debug_WriteU32(b, uint32_t(functions));
    for (int32_t i = 0; i < functions; ++i) {
        const char* name = nullptr;
        BuiltinFunction function = nullptr;
        int argumentCount = 0;
        bool flag = false;
        Code_Function_GetInfo(i, &name, &function, &argumentCount, &flag);
        DebugBuffer_WriteString(b, name);
    }
    Debug_WriteU32(b, uint32_t(g_BuiltinVariableCount));
    for (int32_t i = 0; i < g_BuiltinVariableCount; ++i) DebugBuffer_WriteString(b, g_BuiltinVariables[i].name);
    WriteVariableNames(b, VARIABLE_KIND_GLOBAL, g_VariableCounts.globals, 0);
    WriteVariableNames(b, VARIABLE_KIND_INSTANCE, g_VariableCounts.instances, VARIABLE_ID_USER_BASE);
    const int32_t codes = Code_LocalNameEntries();
    Debug_WriteU32(b, uint32_t(codes));
    for (int32_t e = 0; e < codes; ++e) {
        DebugBuffer_WriteString(b, Code_LocalNameCode(e));
        const int32_t locals = Code_LocalNameCount(e);
        Debug_WriteU32(b, uint32_t(locals));
        for (int32_t i = 0; i < locals; ++i) {
            Debug_WriteU32(b, uint32_t(DEBUG_LOCAL_ID_BASE + i));
            const char* name = Code_LocalName(e, i);
            DebugBuffer_WriteString(b, name ? name : "");
        }
    }
    Debug_WriteU64(b, uint64_t(reinterpret_cast<uintptr_t>(&g_StringList)));
    uint32_t strings = g_VMStringText ? g_StringList.count : 0;
    Debug_WriteU32(b, strings);
    for (uint32_t i = 0; i < strings; ++i) DebugBuffer_WriteString(b, g_VMStringText(i));
}

void WriteRoomCode(IBuffer* b) {
    Debug_WriteU32(b, TAG_ROOM_CODE);
    Debug_WriteU32(b, uint32_t(Room_Count()));
    for (int32_t r = 0; r < Room_Count(); ++r) {
        CRoom* room = Room_Get(r);
        DebugBuffer_WriteString(b, room ? room->name : nullptr);
        int32_t creation = room ? IndexOf(room->creation_code) : -1;
        if (creation >= 0) {
            Debug_WriteU32(b, uint32_t(creation));
            Debug_WriteU64(b, CodeHandle(creation));
        } else {
            Debug_WriteU32(b, 0xFFFFFFFFu);
        }
        int32_t countAt = b->GetPosition();
        Debug_WriteU32(b, 0);
        uint32_t placed = 0;
        for (int32_t i = 0; room && i < room->instance_defs.count && room->instance_defs.items; ++i) {
            const RoomInstanceDef& def = room->instance_defs.items[i];
            int32_t codeIndex = def.code >= 0 ? IndexOf(Code_GetByIndex(def.code)) : -1;
            if (codeIndex < 0) continue;
            Debug_WriteU32(b, uint32_t(codeIndex));
            Debug_WriteU64(b, CodeHandle(codeIndex));
            DebugBuffer_WriteString(b, VM_CodeTable_Name(codeIndex));
            Debug_WriteU32(b, uint32_t(def.id));
            ++placed;
        }
        PatchAt(b, countAt, placed);
    }
}

void WriteTimeLines(IBuffer* b) {
    Debug_WriteU32(b, TAG_TIMELINES);
    Debug_WriteU32(b, uint32_t(TimeLine_Count()));
    for (int32_t t = 0; t < TimeLine_Count(); ++t) {
        CTimeLine* line = TimeLine_Get(t);
        DebugBuffer_WriteString(b, line ? TimeLine_GetName(t) : nullptr);
        int32_t moments = line ? line->GetCount() : 0;
        Debug_WriteU32(b, uint32_t(moments));
        for (int32_t m = 0; m < moments; ++m) {
            uintptr_t entry = line->GetMomentEvent(m);
            int32_t codeIndex = -1;
            if (CTimeLine::IsScriptEntry(entry)) {
                CScript* script = Script_Get(CTimeLine::ScriptOfEntry(entry));
                codeIndex = script ? script->GetCodeIndex() : -1;
            } else if (const CEvent* event = CTimeLine::EventOfEntry(entry)) {
                codeIndex = IndexOf(event->code);
            }
            Debug_WriteU32(b, uint32_t(line->GetMomentTime(m)));
            Debug_WriteU32(b, uint32_t(codeIndex));
            Debug_WriteU64(b, CodeHandle(codeIndex));
        }
    }
}

}  // namespace

void Debug_SendGameStructure(std::vector<uint8_t>* packet) {
    Buffer_Standard b(128 * 1024, buffer_grow, 1);
    Debug_WriteU32(&b, DEBUG_PACKET_MAGIC);
    Debug_WriteU32(&b, 0);
    Debug_WriteU32(&b, 2);

    Debug_WriteU32(&b, TAG_VERSION);
    Debug_WriteU32(&b, 4);
    DynValue os = Value_Undefined();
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

    WriteObjects(&b);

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

    WriteNames(&b);
    WriteRoomCode(&b);
    WriteTimeLines(&b);

    int32_t length = b.GetPosition();
    PatchAt(&b, 4, uint32_t(length));
    std::printf("Debug_SendGameStructure: packet size %d\n", length);
    packet->assign(b.GetData(), b.GetData() + length);
}
