#include "Code/Code_Object.h"

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Platform/MemoryManager.h"
#include "Profiler/Profiler.h"

CCode* g_CodeListHead = nullptr;
int32_t g_CodeListCount = 0;
bool g_GameHasByteCode = false;
bool g_CodeExecuteEnabled = true;

namespace {

constexpr const char* EMPTY_TEXT = "";

CCode** g_codeArray = nullptr;
int32_t g_codeArrayCount = 0;
int32_t g_codeArrayCapacity = 0;

void GrowCodeArray() {
    int32_t capacity = (g_codeArrayCapacity * 3 + 1) / 2;
    if (capacity == 0) capacity = Code_Link_CodeCount();
    // Small tables (and a game without a code table) would not grow at all.
    if (capacity <= g_codeArrayCount) capacity = g_codeArrayCount + 1;
    MemoryManager_ReallocPtr(g_codeArray, size_t(capacity) * sizeof(CCode*), "Platform/MemoryManager", __LINE__);
    g_codeArrayCapacity = capacity;
}

}  // namespace

CCode::CCode(int32_t codeIndex, bool flag) : index(codeIndex) {
    text = EMPTY_TEXT;
    if (g_GameIsCompiled) {
        compiledEntry = Code_Link_GetEntry(codeIndex);
        if (compiledEntry) name = compiledEntry->name;
    } else if (g_GameHasByteCode) {
        // The byte code itself is bound on first use (VM_CodeOf), once the
        // loader has written its ids.
        name = VM_CodeTable_Name(codeIndex);
    }
    textAgain = text;
    active = 1;
    kind = flag ? CODE_KIND_FLAGGED : CODE_KIND_PLAIN;
    value.i64 = 0;
    value.flags = 0;
    value.kind = VALUE_REAL;
    if (codeIndex >= 0) {
        next = g_CodeListHead;
        g_CodeListHead = this;
        ++g_CodeListCount;
    }
}

CCode::~CCode() {
    Value_Release(&value);
    if (keep) return;
    // Only an object that is in the list lowers its count: objects made for
    // no index never joined it.
    for (CCode** link = &g_CodeListHead; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            --g_CodeListCount;
            return;
        }
    }
}

int32_t Code_AddEntry(int32_t index, bool flag) {
    if (g_codeArrayCount == g_codeArrayCapacity) GrowCodeArray();
    int32_t position = g_codeArrayCount++;
    bool makesObject = (g_GameHasByteCode || g_GameIsCompiled) && index != -1;
    g_codeArray[position] = makesObject ? new CCode(index, flag) : nullptr;
    return position;
}

CCode* Code_GetByIndex(int32_t position) {
    if (position < 0 || position >= g_codeArrayCount) return nullptr;
    return g_codeArray[position];
}

namespace {

void RunCode(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argc, DynValue* args) {
    if (code->compiledEntry && code->compiledEntry->function)
        reinterpret_cast<CompiledEventFunction>(code->compiledEntry->function)(self, other);
    else if (VM_CodeOf(code))
        VM_ExecCode(code, self, other, result, nullptr, argc, args, nullptr);
}

bool Execute(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argc, DynValue* args) {
    if (!g_CodeExecuteEnabled) return true;
    g_ErrorMark = false;
    if (!code || code->kind <= 0) return true;
    switch (code->kind) {
    case CODE_KIND_PLAIN:
    case CODE_KIND_FLAGGED:
        if (g_ProfilingActive) [[unlikely]]
            Profiler::Marked(PROFILE_KIND_CODE, code->index,
                             [&] { RunCode(self, other, code, result, argc, args); });
        else
            RunCode(self, other, code, result, argc, args);
        break;
    case CODE_KIND_CONSTANT:
        if (result) {
            Value_Release(result);
            Value_CopyConstruct(result, &code->value);
        }
        break;
    default:
        break;
    }
    // The mark, cleared above, tells whether this run raised an error.
    if (g_ErrorMark && result) Value_Release(result);
    return !g_ErrorMark;
}

}  // namespace

bool Code_Execute(CInstance* self, CInstance* other, CCode* code, DynValue* result, int) {
    return Execute(self, other, code, result, 0, nullptr);
}

bool Code_ExecuteScript(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argc, DynValue* args) {
    return Execute(self, other, code, result, argc, args);
}

bool Code_Execute_Report(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argument) {
    return Code_Execute(self, other, code, result, argument);
}

bool Code_Execute_Result(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argument) {
    return Code_Execute(self, other, code, result, argument);
}

void Code_Main_Shutdown() {}
