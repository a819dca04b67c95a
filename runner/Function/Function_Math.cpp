#include "Function/Function_Math.h"

namespace {

struct MathBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
    bool flag;
};

// The compiled game links these by name, and the object layer reads the
// counts as the functions' lengths: the order and counts are fixed.
constexpr MathBuiltin MATH_BUILTINS[] = {
    {"is_bool", F_IsBool, 1, false},
    {"is_real", F_IsReal, 1, false},
    {"is_string", F_IsString, 1, false},
    {"is_array", F_IsArray, 1, false},
    {"is_undefined", F_IsUndefined, 1, false},
    {"is_int32", F_IsInt32, 1, false},
    {"is_int64", F_IsInt64, 1, false},
    {"is_ptr", F_IsPtr, 1, false},
    {"is_vec3", F_IsVec3, 1, false},
    {"is_vec4", F_IsVec4, 1, false},
    {"is_matrix", F_IsMatrix, 1, false},
    {"array_length_1d", F_ArrayLength1d, 1, false},
    {"array_length_2d", F_ArrayLength2d, 2, false},
    {"array_height_2d", F_ArrayHeight2d, 1, false},
    {"array_get", F_ArrayGet, 2, false},
    {"array_set", F_ArraySet, 3, false},
    {"array_set_pre", F_ArraySetPre, 3, false},
    {"array_set_post", F_ArraySetPost, 3, false},
    {"array_get_2D", F_ArrayGet2D, 3, false},
    {"array_set_2D", F_ArraySet2D, 4, false},
    {"array_set_2D_pre", F_ArraySet2DPre, 4, false},
    {"array_set_2D_post", F_ArraySet2DPost, 4, false},
    {"random", F_Random, 1, false},
    {"random_range", F_RandomRange, 2, false},
    {"irandom", F_Irandom, 1, false},
    {"irandom_range", F_IrandomRange, 2, false},
    {"random_use_old_version", F_RandomUseOldVersion, 1, false},
    {"random_set_seed", F_RandomSetSeed, 1, false},
    {"random_get_seed", F_RandomGetSeed, 0, false},
    {"randomize", F_Randomize, 0, false},
    {"abs", F_Abs, 1, false},
    {"round", F_Round, 1, false},
    {"floor", F_Floor, 1, false},
    {"ceil", F_Ceil, 1, false},
    {"sign", F_Sign, 1, false},
    {"frac", F_Frac, 1, false},
    {"sqrt", F_Sqrt, 1, false},
    {"sqr", F_Sqr, 1, false},
    {"exp", F_Exp, 1, false},
    {"ln", F_Ln, 1, false},
    {"log2", F_Log2, 1, false},
    {"log10", F_Log10, 1, false},
    {"sin", F_Sin, 1, false},
    {"cos", F_Cos, 1, false},
    {"tan", F_Tan, 1, false},
    {"arcsin", F_Arcsin, 1, false},
    {"arccos", F_Arccos, 1, false},
    {"arctan", F_Arctan, 1, false},
    {"arctan2", F_Arctan2, 2, false},
    {"dsin", F_Dsin, 1, false},
    {"dcos", F_Dcos, 1, false},
    {"dtan", F_Dtan, 1, false},
    {"darcsin", F_Darcsin, 1, false},
    {"darccos", F_Darccos, 1, false},
    {"darctan", F_Darctan, 1, false},
    {"darctan2", F_Darctan2, 2, false},
    {"degtorad", F_Degtorad, 1, false},
    {"radtodeg", F_Radtodeg, 1, false},
    {"power", F_Power, 2, false},
    {"logn", F_Logn, 2, false},
    {"min", F_Min, -1, false},
    {"max", F_Max, -1, false},
    {"min3", F_Min, 3, false},
    {"max3", F_Max, 3, false},
    {"mean", F_Mean, -1, false},
    {"median", F_Median, -1, false},
    {"choose", F_Choose, -1, false},
    {"clamp", F_Clamp, 3, true},
    {"lerp", F_Lerp, 3, true},
    {"real", F_Real, 1, false},
    {"string", F_String, 1, false},
    {"int64", F_Int64, 1, false},
    {"ptr", F_Ptr, 1, false},
    {"string_format", F_StringFormat, 3, false},
    {"chr", F_Chr, 1, false},
    {"ansi_char", F_AnsiChar, 1, false},
    {"ord", F_Ord, 1, false},
    {"string_length", F_StringLength, 1, false},
    {"string_pos", F_StringPos, 2, false},
    {"string_copy", F_StringCopy, 3, false},
    {"string_char_at", F_StringCharAt, 2, false},
    {"string_ord_at", F_StringOrdAt, 2, false},
    {"string_byte_length", F_StringByteLength, 1, false},
    {"string_byte_at", F_StringByteAt, 2, false},
    {"string_set_byte_at", F_StringSetByteAt, 3, false},
    {"string_delete", F_StringDelete, 3, false},
    {"string_insert", F_StringInsert, 3, false},
    {"string_lower", F_StringLower, 1, false},
    {"string_upper", F_StringUpper, 1, false},
    {"string_repeat", F_StringRepeat, 2, false},
    {"string_letters", F_StringLetters, 1, false},
    {"string_digits", F_StringDigits, 1, false},
    {"string_lettersdigits", F_StringLettersdigits, 1, false},
    {"string_replace", F_StringReplace, 3, false},
    {"string_replace_all", F_StringReplaceAll, 3, false},
    {"string_count", F_StringCount, 2, false},
    {"point_distance", F_PointDistance, 4, false},
    {"point_direction", F_PointDirection, 4, false},
    {"lengthdir_x", F_LengthdirX, 2, false},
    {"lengthdir_y", F_LengthdirY, 2, false},
    {"point_distance_3d", F_PointDistance3d, 6, false},
    {"dot_product", F_DotProduct, 4, false},
    {"dot_product_normalised", F_DotProductNormalised, 4, false},
    {"dot_product_3d", F_DotProduct3d, 6, false},
    {"dot_product_3d_normalised", F_DotProduct3dNormalised, 6, false},
    {"math_set_epsilon", F_MathSetEpsilon, 1, false},
    {"math_get_epsilon", F_MathGetEpsilon, 0, false},
    {"angle_difference", F_AngleDifference, 2, false},
};

// The whole kind word is compared, so a marked value never passes.
void SetKindTest(DynValue* result, const DynValue* args, uint32_t kind) {
    Value_SetReal(result, args[0].kind == kind ? 1.0 : 0.0);
}

}  // namespace

void InitMathFunctions() {
    for (const MathBuiltin& b : MATH_BUILTINS) Code_Function_Add(b.name, b.function, b.argumentCount, b.flag);
}

// ---- type tests ------------------------------------------------------------

void F_IsBool(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_BOOL);
}
void F_IsReal(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_REAL);
}
void F_IsString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_STRING);
}
void F_IsArray(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_ARRAY);
}
void F_IsUndefined(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_UNDEFINED);
}
void F_IsInt32(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_INT32);
}
void F_IsInt64(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_INT64);
}
void F_IsPtr(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_PTR);
}
void F_IsVec3(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_VEC3);
}
void F_IsVec4(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_VEC4);
}
void F_IsMatrix(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetKindTest(result, args, VALUE_MATRIX);
}

// ---- conversions -----------------------------------------------------------

void F_Real(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Value_GetReal(&args[0]));
}

void F_Int64(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetInt64(result, Value_GetInt64(&args[0]));
}

void F_Ptr(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    intptr_t p = Value_GetPtr(&args[0]);
    Value_Release(result);
    result->ptr = reinterpret_cast<void*>(p);
    result->kind = VALUE_PTR;
}
