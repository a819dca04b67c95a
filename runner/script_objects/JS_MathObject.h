// The Math object of the script object layer and the natives behind its
// members. Every member answers a real.
#pragma once

#include "Code/Value.h"

class CInstance;

// Builds Math and adds it to the global object.
void JS_InitMathObject();

// One argument: NaN without it; a value that cannot become a number throws
// TypeError "NoMessage".
void JS_Math_abs(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_acos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_asin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_atan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_ceil(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_cos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_exp(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_floor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_log(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_sin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_sqrt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_tan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Rounds through a 32-bit integer, halves to even; -2147483648 outside it.
void JS_Math_round(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Two arguments (y, x); NaN with fewer.
void JS_Math_atan2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// pow(base, exponent): the exponent is converted first.
void JS_Math_pow(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Any number of arguments; a NaN among them makes the result NaN.
void JS_Math_max(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Math_min(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
