// The process-wide table of built-in functions, calls by id, and the argument
// getters every built-in reads its arguments with.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
struct CompiledFunctionRef;

using BuiltinFunction = void (*)(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

constexpr int BUILTIN_NAME_SIZE = 64;

struct BuiltinFunctionEntry {
    char name[BUILTIN_NAME_SIZE];
    BuiltinFunction function;
    int32_t argumentCount;  // -1 for any number
    uint8_t flag;
    int32_t reserved;
};

// Function ids beyond the table.
constexpr int32_t FUNCTION_ID_SCRIPT_BASE = 100000;
constexpr int32_t FUNCTION_ID_SCRIPT_EXECUTE = 499999;
constexpr int32_t FUNCTION_ID_EXTENSION_BASE = 500000;

// The entry of the built-in being called through the table, or null.
extern BuiltinFunctionEntry* g_CurrentBuiltin;
// Whether the game runs ahead-of-time compiled (then "script_execute" is an
// ordinary built-in).
extern bool g_GameIsCompiled;

void Code_Function_Add(const char* name, BuiltinFunction function, int argumentCount, bool flag);
void Code_Function_Replace(const char* name, BuiltinFunction function);
bool Code_Function_Find(const char* name, int32_t* id);
void Code_Function_GetInfo(int index, const char** name, BuiltinFunction* function, int* argumentCount,
                           bool* flag);
int Code_Function_Count();
// The entry of a function id; null outside the table.
BuiltinFunctionEntry* Code_Function_Entry(int32_t id);
void Code_Function_Free();

// Calls built-in `id` with the values the pointers designate, copied into a
// contiguous array on the stack; nothing is allocated per call.
DynValue* Builtin_CallById(CInstance* self, CInstance* other, DynValue* result, int argc, int32_t id,
                           DynValue** args);
// The same for a link reference, whose name the error names when it was
// not resolved at load.
DynValue* Builtin_CallByRef(CInstance* self, CInstance* other, DynValue* result, int argc,
                            const CompiledFunctionRef& ref, DynValue** args);

double Arg_GetReal(DynValue* args, int index);
float Arg_GetFloat(DynValue* args, int index);
int32_t Arg_GetInt32(DynValue* args, int index);
uint32_t Arg_GetUInt32(DynValue* args, int index);
int64_t Arg_GetInt64(DynValue* args, int index);
bool Arg_GetBool(DynValue* args, int index);
intptr_t Arg_GetPtrOrNumber(DynValue* args, int index);
const char* Arg_GetString(DynValue* args, int index);
