#include "Debug/Debug_Watch.h"

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/VM_Exec.h"
#include "Debug/Debug_Request.h"
#include "Debug/Debug_Value.h"
#include "Object/Instance.h"

namespace {

constexpr uint32_t REFERENCE_KEEP = 0xF0000000u;
constexpr int32_t SCRATCH_LOCALS = 16;

// The strings of the watch being run, for its debugger-string operands.
const std::vector<std::string>* g_WatchStrings = nullptr;

const char* WatchString(uint32_t index) {
    if (!g_WatchStrings || index >= g_WatchStrings->size()) return nullptr;
    return (*g_WatchStrings)[index].c_str();
}

uint32_t GetWord(const std::vector<uint8_t>& code, uint32_t at) {
    uint32_t w;
    std::memcpy(&w, code.data() + at, 4);
    return w;
}
void PutWord(std::vector<uint8_t>& code, uint32_t at, uint32_t w) { std::memcpy(code.data() + at, &w, 4); }

// Offsets come from the client: one that names no whole word of the code
// is skipped rather than written past it.
bool WordAt(const std::vector<uint8_t>& code, int64_t at) { return at >= 0 && at + 4 <= int64_t(code.size()); }

// name, u32 n, n offsets; `patch` is called for every offset.
template <typename Patch>
bool ReadFixups(RequestReader& in, Patch patch) {
    uint32_t names = in.U32();
    for (uint32_t i = 0; i < names && in.Ok(); ++i) {
        std::string name = in.Text();
        uint32_t offsets = in.U32();
        for (uint32_t k = 0; k < offsets && in.Ok(); ++k) {
            uint32_t offset = in.U32();
            if (in.Ok()) patch(name, offset);
        }
    }
    return in.Ok();
}

}  // namespace

bool Debug_ReadWatch(RequestReader& in, IBuffer* reply) {
    uint32_t token = in.U32();
    in.Text();  // the expression's name: only the client needs it
    uint32_t size = in.U32();
    const uint8_t* bytes = in.Bytes(size);
    if (!in.Ok()) return false;
    std::vector<uint8_t> code(bytes, bytes + size);

    bool ok = ReadFixups(in, [&](const std::string& variable, uint32_t offset) {
        if (!WordAt(code, int64_t(offset) + 4)) return;
        int32_t id = Code_Variable_Find(variable.c_str());
        uint32_t word = GetWord(code, offset + 4);
        PutWord(code, offset + 4, (word & REFERENCE_KEEP) | (uint32_t(id + 1) & ~REFERENCE_KEEP));
    });
    ok = ok && ReadFixups(in, [&](const std::string& function, uint32_t offset) {
        if (!WordAt(code, int64_t(offset) + 4)) return;
        int32_t id = -1;
        Code_Function_Find(function.c_str(), &id);
        PutWord(code, offset + 4, uint32_t(id));
    });
    if (!ok) return false;
    std::vector<std::string> strings;
    uint32_t stringCount = in.U32();
    for (uint32_t i = 0; i < stringCount && in.Ok(); ++i) strings.push_back(in.Text());
    uint32_t stringOperands = in.U32();
    for (uint32_t i = 0; i < stringOperands && in.Ok(); ++i) {
        uint32_t offset = in.U32();
        if (in.Ok() && WordAt(code, int64_t(offset) - 4)) PutWord(code, offset - 4, DEBUG_WATCH_STRING_WORD);
    }
    if (!in.Ok()) return false;

    DynValue result = Value_Undefined();
    {
        VMBuffer buffer(code.data(), int32_t(code.size()), SCRATCH_LOCALS);
        const std::vector<std::string>* savedStrings = g_WatchStrings;
        const char* (*savedTable)(uint32_t) = g_VMDebugStringText;
        g_WatchStrings = &strings;
        g_VMDebugStringText = WatchString;
        Debug_EvaluateWatch(&buffer, &result);
        g_VMDebugStringText = savedTable;
        g_WatchStrings = savedStrings;
    }
    Debug_WriteU32(reply, token);
    Debug_WriteValue(reply, &result);
    Value_Release(&result);
    return true;
}

void Debug_EvaluateWatch(VMBuffer* code, DynValue* out) {
    Value_Release(out);
    *out = Value_Undefined();
    // Code the interpreter cannot walk is never run.
    if (!code || code->size <= 0 || code->size % 4 != 0 || (!code->handlers && !code->Prepare())) {
        Value_SetString(out, DEBUG_WATCH_FAILED);
        return;
    }
    VMExecContext* at = g_VMCurrentContext;
    CInstance* scratch = nullptr;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    ZqObjectBase* locals = nullptr;
    if (at) {
        self = at->self;
        other = at->other;
        locals = at->locals;
    } else {
        scratch = new CInstance(0.0f, 0.0f, 0, -1, false);
        self = other = scratch;
    }
    bool savedCapture = g_ErrorCapture;
    bool savedMark = g_ErrorMark;
    bool savedActive = g_VMDebuggerActive;
    g_ErrorCapture = true;
    g_ErrorMark = false;
    // A watch never stops at the game's breakpoints.
    g_VMDebuggerActive = false;
    VM_ExecBuffer(code, "watch", self, other, out, locals, 0, nullptr, nullptr);
    bool failed = g_ErrorMark;
    g_VMDebuggerActive = savedActive;
    g_ErrorCapture = savedCapture;
    g_ErrorMark = savedMark;
    g_VMCurrentContext = at;
    delete scratch;
    if (failed) {
        Value_Release(out);
        Value_SetString(out, DEBUG_WATCH_FAILED);
    }
}
