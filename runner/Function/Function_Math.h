// The "Math.." family of built-in functions: type tests, arrays, numbers,
// text and random numbers, all registered by InitMathFunctions.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Registers the whole family in the order the compiled game links it by.
void InitMathFunctions();

// Type tests, arrays, numbers, vectors, conversions and the epsilon (Function_Math*.cpp).
void F_IsBool(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsReal(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsArray(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsUndefined(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsInt32(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsInt64(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsPtr(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsVec3(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsVec4(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IsMatrix(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArrayLength1d(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArrayLength2d(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArrayHeight2d(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArrayGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArraySet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArraySetPre(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArraySetPost(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArrayGet2D(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArraySet2D(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArraySet2DPre(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ArraySet2DPost(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Abs(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Round(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Floor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Ceil(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sign(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Frac(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sqrt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sqr(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Exp(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Ln(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Log2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Log10(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Cos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Tan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Arcsin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Arccos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Arctan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Arctan2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Dsin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Dcos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Dtan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Darcsin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Darccos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Darctan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Darctan2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Degtorad(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Radtodeg(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Power(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Logn(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Min(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Max(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Mean(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Median(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Clamp(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Lerp(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Real(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Int64(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Ptr(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PointDistance(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PointDirection(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_LengthdirX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_LengthdirY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PointDistance3d(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DotProduct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DotProductNormalised(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DotProduct3d(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DotProduct3dNormalised(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MathSetEpsilon(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MathGetEpsilon(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AngleDifference(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Calls the compiled game makes with plain machine values.
double Abs_Direct(double x);
double Sign_Direct(double x);
double Cos_Direct(double x);
double Degtorad_Direct(double x);
float Point_Direction_Direct(float x1, float y1, float x2, float y2);
float Lengthdir_X_Direct(float len, float dir);
float Lengthdir_Y_Direct(float len, float dir);
DynValue* Min_Direct(DynValue* result, int count, DynValue** args);
DynValue* Max_Direct(DynValue* result, int count, DynValue** args);

// Text (Function_Math_String*.cpp).
void F_String(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringFormat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Chr(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AnsiChar(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Ord(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringPos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringCharAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringOrdAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringByteLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringByteAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringSetByteAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringInsert(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringLower(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringUpper(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringRepeat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringLetters(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringDigits(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringLettersdigits(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringReplace(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringReplaceAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_StringCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Random numbers (Function_Math_Random.cpp).
void F_Random(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RandomRange(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Irandom(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IrandomRange(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RandomUseOldVersion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RandomSetSeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_RandomGetSeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Randomize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Choose(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
