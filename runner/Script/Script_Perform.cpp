// Readying the scripts once the data is read, and the one entry through
// which the runner calls a script by index.
#include <algorithm>
#include <cstdio>

#include "Code/Code_Link.h"
#include "Code/Code_Object.h"
#include "Code/Value.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

// Calls with more arguments than this take their pointer array from the
// memory manager; every call of the game fits on the stack.
constexpr int32_t STACK_ARGUMENTS = 16;

// Runs the global initialisation code that the GLOB chunk lists, in order.
void RunGlobalCode() {
    const uint8_t* data = Runner_GameData();
    size_t size = Runner_GameDataSize();
    if (!data || g_GlobalCode.count == 0) return;
    if (size_t(g_GlobalCode.offset) + 4 * size_t(g_GlobalCode.count) > size) return;
    // Compiled code reaches the globals through the slots of the object base,
    // which the global instance is.
    auto* global = reinterpret_cast<CInstance*>(GlobalInstance);
    for (uint32_t i = 0; i < g_GlobalCode.count; ++i) {
        int32_t id = int32_t(IFF_ReadU32(data + g_GlobalCode.offset + 4 * size_t(i)));
        CCode code(id, false);
        DynValue result = Value_Undefined();
        Code_Execute_Report(global, global, &code, &result, 0);
        Value_Release(&result);
    }
}

void ReleaseArguments(ScriptArgumentFrame* frame) {
    if (!frame || !frame->values) return;
    for (int32_t i = 0; i < frame->count; ++i) Value_Release(&frame->values[i]);
}

bool CallCompiled(CompiledCodeEntry* entry, CInstance* self, CInstance* other, DynValue* result, int32_t count,
                  DynValue* values) {
    if (!entry || !entry->function) return false;
    DynValue* onStack[STACK_ARGUMENTS];
    DynValue** pointers = onStack;
    if (count > STACK_ARGUMENTS)
        pointers = static_cast<DynValue**>(
            MemoryManager_Alloc(size_t(count) * sizeof(DynValue*), "Files/Script/Script_Main", __LINE__, false));
    for (int32_t i = 0; i < count; ++i) pointers[i] = &values[i];
    reinterpret_cast<CompiledScriptFunction>(entry->function)(self, other, result, count, pointers);
    if (pointers != onStack) MemoryManager_Free(pointers);
    return true;
}

}  // namespace

bool Script_Prepare() {
    for (int32_t i = 0; i < Script_Count(); ++i) {
        CScript* script = Script_Get(i);
        if (!script || script->Prepare()) continue;
        char text[VM_ERROR_MESSAGE_SIZE];
        std::snprintf(text, sizeof text, "COMPILATION ERROR in Script: %s\n%s", Script_GetName(i), Error_LastText());
        ShowErrorMessage(text, true);
        return false;
    }
    RunGlobalCode();
    return true;
}

bool Script_Perform(int32_t index, CInstance* self, CInstance* other, int32_t argc, DynValue* result,
                    ScriptArgumentFrame* frame) {
    CScript* script = Script_Get(index);
    if (!script) return false;
    CCode* code = script->GetCode();
    if (code && code->compiledEntry) {
        ReleaseArguments(frame);
        return true;
    }

    // A call lends the script no more values than its frame holds.
    DynValue* values = frame ? frame->values : nullptr;
    int32_t count = values ? std::min(std::max(argc, 0), std::max(frame->count, 0)) : 0;
    int32_t savedCount = g_ArgumentCount;
    DynValue* savedValues = g_Arguments;
    g_ArgumentCount = count;
    g_Arguments = values;

    bool ok = code ? Code_ExecuteScript(self, other, code, result, count, values)
                   : CallCompiled(script->GetCompiledEntry(), self, other, result, count, values);
    if (!ok && code) VM_SetLastErrorText("In script %s:\n%s", Script_GetName(index), VM_LastErrorText());

    ReleaseArguments(frame);
    g_ArgumentCount = savedCount;
    g_Arguments = savedValues;
    return ok;
}
