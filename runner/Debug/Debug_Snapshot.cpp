#include "Debug/Debug_Snapshot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Code/VM_Exec.h"
#include "Debug/Debug_Handles.h"
#include "Debug/Debug_Instance.h"
#include "Debug/Debug_Value.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/GPUState.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Room/Room_Class.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

std::string g_Error;
bool g_HasError = false;

bool IsSet(const DynValue* v) { return v && Value_Kind(v) != VALUE_UNSET; }

// Every set slot of an object, numbered from `base`.
void WriteSlots(IBuffer* b, ZqObjectBase* object, int32_t base) {
    PatchedCount list(b);
    if (object && object->slots) {
        int32_t n = std::min(object->slot_count, object->slot_capacity);
        for (int32_t i = 0; i < n; ++i) {
            if (!IsSet(&object->slots[i])) continue;
            Debug_WriteS32(b, base + i);
            Debug_WriteValue(b, &object->slots[i]);
            ++list.count;
        }
    } else if (object && object->slot_map) {
        SlotHashMap* map = object->slot_map;
        for (int32_t i = 0; i < map->capacity; ++i) {
            const SlotHashMap::Entry& e = map->entries[i];
            if (e.hash == 0 || !IsSet(e.value)) continue;
            Debug_WriteS32(b, base + e.key);
            Debug_WriteValue(b, e.value);
            ++list.count;
        }
    }
    list.Finish();
}

void WriteGlobals(IBuffer* b, uint32_t flags) {
    if (!(flags & DEBUG_FLAG_GLOBALS)) return Debug_WriteU32(b, 0);
    WriteSlots(b, GlobalInstance, 0);
}

void WriteLocals(IBuffer* b, uint32_t flags, VMExecContext* context) {
    if (!(flags & DEBUG_FLAG_LOCALS) || !context) return Debug_WriteU32(b, 0);
    WriteSlots(b, context->locals, DEBUG_LOCAL_ID_BASE);
}

void WriteInstances(IBuffer* b, uint32_t flags) {
    if (!(flags & DEBUG_FLAG_INSTANCES)) return Debug_WriteU32(b, 0);
    PatchedCount list(b);
    if (Run_CurrentRoom)
        for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) {
            Debug_WriteU32(b, uint32_t(i->id));
            Debug_WriteU32(b, uint32_t(i->object_index));
            ++list.count;
        }
    list.Finish();
}

// Argument values that lie inside the context's stack block; a pointer
// outside it (arguments of a native caller) counts as none.
void WriteArguments(IBuffer* b, VMExecContext* context, const DynValue* args, int32_t count) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(args);
    bool inside = args && count > 0 && at >= context->stack && at + 16 * int64_t(count) <= context->Top();
    if (!inside) return Debug_WriteU32(b, 0);
    Debug_WriteU32(b, uint32_t(count));
    for (int32_t i = 0; i < count; ++i) Debug_WriteValue(b, &args[i]);
}

// The running call's arguments, then one entry per caller, innermost first.
void WriteCallStack(IBuffer* b, VMExecContext* context) {
    WriteArguments(b, context, g_Arguments, g_ArgumentCount);
    PatchedCount frames(b);
    for (int32_t d = context->depth; d >= 0; --d) {
        const VMCallFrame& frame = context->frames[d];
        if (!frame.callerDetails || !frame.callerDetails->buffer) break;
        Debug_WriteU64(b, uint64_t(reinterpret_cast<uintptr_t>(frame.callerDetails->buffer->code)));
        Debug_WriteU32(b, uint32_t(frame.returnPc));
        Debug_WriteU32(b, frame.self ? uint32_t(frame.self->id) : 0u);
        Debug_WriteU32(b, frame.other ? uint32_t(frame.other->id) : 0u);
        // The caller's arguments are those of the frame below.
        const VMCallFrame& below = context->frames[d - 1];
        WriteArguments(b, context, reinterpret_cast<const DynValue*>(context->Top() - below.argsFromTop),
                       below.argCount);
        ++frames.count;
    }
    frames.Finish();
    WriteLocals(b, DEBUG_FLAG_LOCALS, context);
}

void WriteDrawState(IBuffer* b, uint32_t flags) {
    if (!(flags & DEBUG_FLAG_DRAW_STATE)) return Debug_WriteU32(b, 0);
    Debug_WriteU32(b, 38);
    g_GPUState.WriteStates(b);
    Debug_WriteU32(b, GR_Draw_Get_Colour());
    float alpha = GR_Draw_Get_Alpha();
    Debug_WriteU32(b, uint32_t(alpha <= 0.0f ? 0 : alpha >= 1.0f ? 255 : int(alpha * 255.0f + 0.5f)));
    Debug_WriteU32(b, 0);
}

}  // namespace

void Debug_WriteShortUpdate(IBuffer* b, uint32_t flags) {
    WriteGlobals(b, flags);
    Debug_WriteDsCounts(b);
    WriteInstances(b, flags);
}

void Debug_WriteFullUpdate(IBuffer* b, uint32_t flags) {
    VMExecContext* context = g_VMCurrentContext;
    if (!context) {
        Debug_WriteU64(b, ~uint64_t(0));
    } else {
        Debug_WriteU64(b, uint64_t(reinterpret_cast<uintptr_t>(context->code)));
        Debug_WriteU32(b, uint32_t(context->pc));
        Debug_WriteU32(b, context->self ? uint32_t(context->self->id) : 0u);
        Debug_WriteU32(b, context->other ? uint32_t(context->other->id) : 0u);
        WriteLocals(b, flags, context);
        if ((flags & DEBUG_FLAG_SELF) && context->self) {
            Debug_WriteU32(b, 1);
            Debug_WriteInstanceBuiltins(b, context->self);
        } else {
            Debug_WriteU32(b, 0);
        }
        if (!(flags & DEBUG_FLAG_CALL_STACK)) {
            Debug_WriteU32(b, 0xFFFFFFFFu);
        } else {
            WriteCallStack(b, context);
        }
    }
    WriteGlobals(b, flags);
    Debug_WriteConsoleOutput(b);
    Debug_WriteDsCounts(b);
    WriteInstances(b, flags);
    WriteDrawState(b, flags);
    Debug_WriteSurfaces(b, (flags & DEBUG_FLAG_SURFACES) != 0);
    Debug_WriteErrorMessage(b);
}

void Debug_WriteSurfaces(IBuffer* b, bool on) {
    const int32_t textures = on ? GR_Texture_Count() : 0;
    Debug_WriteU32(b, uint32_t(textures));
    if (textures < 1) return;
    Debug_WriteU32(b, uint32_t(g_AppSurface.id));
    const std::vector<int32_t> ids = GR_Surface_Ids();
    Debug_WriteU32(b, uint32_t(ids.size()));
    for (int32_t id : ids) Debug_WriteU32(b, uint32_t(id));
}

void Debug_SetErrorMessage(const char* text) {
    g_HasError = text != nullptr;
    g_Error = text ? text : "";
}

void Debug_WriteErrorMessage(IBuffer* b) {
    DebugBuffer_WriteString(b, g_HasError ? g_Error.c_str() : "");
    g_Error.clear();
    g_HasError = false;
}
