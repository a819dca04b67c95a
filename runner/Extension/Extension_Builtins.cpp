#include "Extension/Extension_Builtins.h"

#include "Extension/Extension_DLL.h"
#include "Runner/Runner_Error.h"

namespace {

// The fixed-count definitions: number and text flags and the result type.
constexpr int DEFINE_FIXED_FIRST = 2;
constexpr int DEFINE_PREFIX = 5;  // library, name, call type, result type, n

const char* Text(DynValue* args, int i) {
    return Value_Kind(&args[i]) == VALUE_STRING ? Value_GetStringText(&args[i]) : nullptr;
}

// 1 for a text type, 0 for a number.
int TypeFlag(DynValue* args, int i) { return Arg_GetInt32(args, i) == 1 ? 1 : 0; }

void Define(DynValue* result, DynValue* args, int callType, int count, const int* types, int resultType) {
    const int32_t id = DLL_Define(Text(args, 0), Text(args, 1), callType, count, types, resultType);
    if (id < 0) ReportRuntimeError("Error defining an external function.", false);
    Value_SetReal(result, double(id));
}

// (library, name, type 1 .. type n, result type).
void DefineTyped(DynValue* result, DynValue* args, int n) {
    int types[DLL_MAX_MIXED_ARGUMENTS] = {};
    for (int i = 0; i < n; ++i) types[i] = TypeFlag(args, DEFINE_FIXED_FIRST + i);
    Define(result, args, 0, n, types, TypeFlag(args, DEFINE_FIXED_FIRST + n));
}

// (library, name, result type) with n real arguments.
void DefineReals(DynValue* result, DynValue* args, int n) {
    const int types[DLL_MAX_ARGUMENTS] = {};
    Define(result, args, 0, n, types, TypeFlag(args, DEFINE_FIXED_FIRST));
}

void Fail(DynValue* result, const char* message) {
    ReportRuntimeError(message, false);
    Value_SetReal(result, -1.0);
}

}  // namespace

void F_ExternalDefine(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    const int n = argc >= DEFINE_PREFIX ? Arg_GetInt32(args, 4) : -1;
    if (argc < DEFINE_PREFIX || n < 0 || argc != n + DEFINE_PREFIX)
        return Fail(result, "Wrong number of arguments to external_define()");
    if (n > DLL_MAX_ARGUMENTS) return Fail(result, "DLL functions can have at most 16 arguments");
    int types[DLL_MAX_ARGUMENTS] = {};
    bool texts = false;
    for (int i = 0; i < n; ++i) {
        types[i] = TypeFlag(args, DEFINE_PREFIX + i);
        texts = texts || types[i] != 0;
    }
    if (n > DLL_MAX_MIXED_ARGUMENTS && texts)
        return Fail(result, "DLL functions with more than 4 arguments cannot have string arguments");
    Define(result, args, Arg_GetInt32(args, 2), n, types, TypeFlag(args, 3));
}

void F_ExternalDefine0(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineTyped(r, a, 0); }
void F_ExternalDefine1(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineTyped(r, a, 1); }
void F_ExternalDefine2(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineTyped(r, a, 2); }
void F_ExternalDefine3(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineTyped(r, a, 3); }
void F_ExternalDefine4(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineTyped(r, a, 4); }
void F_ExternalDefine5(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineReals(r, a, 5); }
void F_ExternalDefine6(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineReals(r, a, 6); }
void F_ExternalDefine7(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineReals(r, a, 7); }
void F_ExternalDefine8(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { DefineReals(r, a, 8); }

void F_ExternalCallN(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1) return;
    DLL_Call(Arg_GetInt32(args, 0), argc - 1, args + 1, result);
}

// The layer reads exactly as many arguments as the function was defined
// with, and only when the call brings that many, so no count overruns.
void F_ExternalCall(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    const int32_t id = argc >= 1 ? Arg_GetInt32(args, 0) : -1;
    if (id < 0) {
        Value_SetReal(result, -1.0);
        return;
    }
    DLL_Call(id, argc - 1, args + 1, result);
}

void F_ExternalFree(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (const char* library = Text(args, 0)) DLL_Free(library);
}
