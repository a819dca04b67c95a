#include "Code/Code_Function.h"

#include <alloca.h>
#include <cmath>
#include <cstring>

#include "Code/Code_Link.h"
#include "Extension/Extension_Find.h"
#include "Extension/Extension_Main.h"
#include "Platform/MemoryManager.h"
#include "Profiler/Profiler.h"
#include "Script/Script_Find.h"
#include "script_objects/JS_Number.h"

BuiltinFunctionEntry* g_CurrentBuiltin = nullptr;
bool g_GameIsCompiled = true;

namespace {

constexpr const char* TABLE_TAG = "Files/Code/Code_Function";
constexpr int TABLE_GROWTH = 500;
// Calls with up to this many arguments copy them into a fixed local array.
constexpr int LOCAL_ARGUMENTS = 16;

BuiltinFunctionEntry* g_table = nullptr;
int g_count = 0;
int g_capacity = 0;

// ---- calls -----------------------------------------------------------------

// Runs `call` over copies of the arguments. The copies hold references of
// their own: a built-in that writes into an array argument clones it into
// the copy, and that clone must be released here rather than leak or take a
// share of the caller's record. An owned pointer stays the caller's: its
// copy must not destroy it.
template <typename Call>
void CallWithCopies(int argc, DynValue** args, Call call) {
    if (argc < 0) argc = 0;
    DynValue local[LOCAL_ARGUMENTS];
    DynValue* copies = argc <= LOCAL_ARGUMENTS ? local : static_cast<DynValue*>(alloca(sizeof(DynValue) * argc));
    for (int i = 0; i < argc; ++i) {
        Value_CopyConstruct(&copies[i], args[i]);
        copies[i].flags &= ~VALUE_FLAG_OWNED;
    }
    call(argc, copies);
    for (int i = 0; i < argc; ++i) Value_Release(&copies[i]);
}

DynValue* CallEntry(BuiltinFunctionEntry* entry, CInstance* self, CInstance* other, DynValue* result, int argc,
                    DynValue** args) {
    CallWithCopies(argc, args, [&](int count, DynValue* copies) {
        Value_Release(result);
        BuiltinFunctionEntry* previous = g_CurrentBuiltin;
        g_CurrentBuiltin = entry;
        if (g_ProfilingActive) [[unlikely]]
            Profiler::Marked(PROFILE_KIND_BUILTIN, int32_t(entry - g_table),
                             [&] { entry->function(result, self, other, count, copies); });
        else
            entry->function(result, self, other, count, copies);
        g_CurrentBuiltin = previous;
    });
    return result;
}

bool IsBuiltinId(int32_t id) { return id >= 0 && id < g_count; }

// ---- argument getters ------------------------------------------------------

const char* CurrentName() { return g_CurrentBuiltin ? g_CurrentBuiltin->name : ""; }

void ReportKind(const char* format, int index, const DynValue* v) {
    VMError(format, CurrentName(), index + 1, int(Value_Kind(v)));
}

// Strings and objects are read as the object layer converts them to numbers;
// the getter then reads the converted value.
template <typename T, typename Getter>
T ReadConverted(DynValue* v, int index, Getter getter, T fallback, const char* format) {
    DynValue converted = Value_Undefined();
    T out;
    if (F_JS_ToNumber(&converted, v) == JS_STATUS_OK) {
        out = getter(&converted, index);
    } else {
        ReportKind(format, index, v);
        out = fallback;
    }
    Value_Release(&converted);
    return out;
}

// Truncation toward zero through 64 bits, keeping the low 32 bits: the
// x86-64 conversion, which wraps values beyond the 32-bit range.
uint32_t RealToLow32(double d) {
    if (!std::isfinite(d)) return 0;
    return uint32_t(uint64_t(Real_ToInt64(d)));
}

constexpr const char* MSG_REAL = "%s argument %d incorrect type (%d) expecting a Number (PXKR)";
constexpr const char* MSG_FLOAT = "%s argument %d incorrect type (%d) expecting a Number (PXKF)";
constexpr const char* MSG_INT32 = "%s argument %d incorrect type (%d) expecting a Number (PXKI32)";
constexpr const char* MSG_UINT32 = "%s argument %d incorrect type (%d) expecting a Number (PXKU32)";
constexpr const char* MSG_INT64 = "%s argument %d incorrect type expecting a Number";
constexpr const char* MSG_BOOL = "%s argument %d incorrect type (%d) expecting a Number (PXKB)";
constexpr const char* MSG_PTR = "%s argument %d incorrect type (%d) expecting a Number or Pointer";
constexpr const char* MSG_STRING = "%s argument %d incorrect type (%d) expecting a String (PXKS)";

double GetReal(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return v->real;
    case VALUE_INT32:
        return double(v->i32);
    case VALUE_INT64:
        return double(v->i64);
    case VALUE_STRING:
    case VALUE_OBJECT:
        return ReadConverted(v, index, GetReal, 0.0, MSG_REAL);
    default:
        ReportKind(MSG_REAL, index, v);
        return 0.0;
    }
}

float GetFloat(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return std::isfinite(v->real) ? float(v->real) : 0.0f;
    case VALUE_INT32:
        return float(v->i32);
    case VALUE_INT64:
        return float(v->i64);
    default:
        ReportKind(MSG_FLOAT, index, v);
        return 0.0f;
    }
}

int32_t GetInt32(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return int32_t(RealToLow32(v->real));
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
        return int32_t(uint32_t(uint64_t(v->i64)));
    case VALUE_STRING:
    case VALUE_OBJECT:
        return ReadConverted(v, index, GetInt32, int32_t(0), MSG_INT32);
    default:
        ReportKind(MSG_INT32, index, v);
        return 0;
    }
}

uint32_t GetUInt32(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return RealToLow32(v->real);
    case VALUE_INT32:
        return uint32_t(v->i32);
    case VALUE_INT64:
        return uint32_t(uint64_t(v->i64));
    case VALUE_STRING:
    case VALUE_OBJECT:
        return ReadConverted(v, index, GetUInt32, uint32_t(0), MSG_UINT32);
    default:
        ReportKind(MSG_UINT32, index, v);
        return 0;
    }
}

int64_t GetInt64(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return std::isfinite(v->real) ? Real_ToInt64(v->real) : 0;
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
        return v->i64;
    case VALUE_STRING:
    case VALUE_OBJECT: {
        DynValue converted = Value_Undefined();
        int64_t out = 0;
        if (F_JS_ToNumber(&converted, v) == JS_STATUS_OK)
            out = GetInt64(&converted, index);
        else
            VMError(MSG_INT64, CurrentName(), index + 1);
        Value_Release(&converted);
        return out;
    }
    default:
        VMError(MSG_INT64, CurrentName(), index + 1);
        return 0;
    }
}

bool GetBool(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
        return v->real > 0.5;
    case VALUE_BOOL:
        return v->real != 0.0;
    case VALUE_INT32:
        return v->i32 > 0;
    case VALUE_INT64:
        return v->i64 > 0;
    default:
        ReportKind(MSG_BOOL, index, v);
        return false;
    }
}

intptr_t GetPtrOrNumber(DynValue* v, int index) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
        return intptr_t(Real_ToInt64(v->real));
    case VALUE_INT32:
        return intptr_t(v->i32);
    case VALUE_INT64:
        return intptr_t(v->i64);
    case VALUE_PTR:
        return reinterpret_cast<intptr_t>(v->ptr);
    default:
        ReportKind(MSG_PTR, index, v);
        return -1;
    }
}

}  // namespace

// ---- the table -------------------------------------------------------------

void Code_Function_Add(const char* name, BuiltinFunction function, int argumentCount, bool flag) {
    if (g_count == g_capacity) {
        int capacity = g_capacity + TABLE_GROWTH;
        MemoryManager_ReallocPtr(g_table, sizeof(BuiltinFunctionEntry) * size_t(capacity), TABLE_TAG, __LINE__);
        std::memset(g_table + g_capacity, 0, sizeof(BuiltinFunctionEntry) * TABLE_GROWTH);
        g_capacity = capacity;
    }
    BuiltinFunctionEntry& entry = g_table[g_count++];
    std::memset(entry.name, 0, sizeof entry.name);
    if (name) std::strncpy(entry.name, name, BUILTIN_NAME_SIZE - 1);
    entry.function = function;
    entry.argumentCount = argumentCount;
    entry.flag = flag ? 1 : 0;
    entry.reserved = -1;
}

void Code_Function_Replace(const char* name, BuiltinFunction function) {
    if (!name) return;
    for (int i = 0; i < g_count; ++i) {
        if (std::strcmp(g_table[i].name, name) == 0) {
            g_table[i].function = function;
            return;
        }
    }
}

bool Code_Function_Find(const char* name, int32_t* id) {
    *id = -1;
    if (!name || !*name) return false;

    int index = Script_Find(name);
    if (index >= 0) {
        *id = FUNCTION_ID_SCRIPT_BASE + index;
        return true;
    }
    index = Extension_FindFunction(name);
    if (index >= 0) {
        *id = FUNCTION_ID_EXTENSION_BASE + index;
        return true;
    }
    if (!g_GameIsCompiled && std::strcmp(name, "script_execute") == 0) {
        *id = FUNCTION_ID_SCRIPT_EXECUTE;
        return true;
    }
    for (int i = 0; i < g_count; ++i) {
        if (std::strcmp(g_table[i].name, name) == 0) {
            *id = i;
            return true;
        }
    }
    return false;
}

void Code_Function_GetInfo(int index, const char** name, BuiltinFunction* function, int* argumentCount,
                           bool* flag) {
    if (index < 0 || index >= g_count) return;
    const BuiltinFunctionEntry& entry = g_table[index];
    *name = entry.name;
    *function = entry.function;
    *argumentCount = entry.argumentCount;
    *flag = entry.flag != 0;
}

int Code_Function_Count() { return g_count; }

void Code_Function_Free() {
    MemoryManager_Free(g_table);
    g_table = nullptr;
    g_count = 0;
    g_capacity = 0;
}

// ---- calls by id -----------------------------------------------------------

DynValue* Builtin_CallById(CInstance* self, CInstance* other, DynValue* result, int argc, int32_t id,
                           DynValue** args) {
    if (!IsBuiltinId(id)) {
        VMError("unable to call built-in function with id %d", id);
        Value_Release(result);
        return result;
    }
    return CallEntry(&g_table[id], self, other, result, argc, args);
}

DynValue* Builtin_CallByRef(CInstance* self, CInstance* other, DynValue* result, int argc,
                            const CompiledFunctionRef& ref, DynValue** args) {
    if (ref.id >= FUNCTION_ID_EXTENSION_BASE && Extension_GetFunction(ref.id - FUNCTION_ID_EXTENSION_BASE)) {
        CallWithCopies(argc, args, [&](int count, DynValue* copies) {
            Value_Release(result);
            Extension_CallById(ref.id, count, copies, result, self, other);
        });
        return result;
    }
    if (!IsBuiltinId(ref.id)) {
        VMError("call to unresolved built-in function \"%s\"", ref.name ? ref.name : "");
        Value_Release(result);
        return result;
    }
    return CallEntry(&g_table[ref.id], self, other, result, argc, args);
}

// ---- argument getters ------------------------------------------------------

double Arg_GetReal(DynValue* args, int index) { return GetReal(&args[index], index); }
float Arg_GetFloat(DynValue* args, int index) { return GetFloat(&args[index], index); }
int32_t Arg_GetInt32(DynValue* args, int index) { return GetInt32(&args[index], index); }
uint32_t Arg_GetUInt32(DynValue* args, int index) { return GetUInt32(&args[index], index); }
int64_t Arg_GetInt64(DynValue* args, int index) { return GetInt64(&args[index], index); }
bool Arg_GetBool(DynValue* args, int index) { return GetBool(&args[index], index); }
intptr_t Arg_GetPtrOrNumber(DynValue* args, int index) { return GetPtrOrNumber(&args[index], index); }

const char* Arg_GetString(DynValue* args, int index) {
    DynValue* v = &args[index];
    switch (Value_Kind(v)) {
    case VALUE_STRING:
        return v->str ? v->str->text : nullptr;
    case VALUE_OBJECT:
        return nullptr;
    default:
        ReportKind(MSG_STRING, index, v);
        return nullptr;
    }
}

BuiltinFunctionEntry* Code_Function_Entry(int32_t id) { return id >= 0 && id < g_count ? &g_table[id] : nullptr; }
