// Number.prototype, the Number constructor and the natives behind them.
#pragma once

#include "Code/Value.h"

class CInstance;

// Builds Number.prototype (JS_NumberPrototype) and the Number constructor
// and adds "Number" to the global object.
void JS_InitNumberPrototype();

// ToNumber of an argument for the natives: false when the native must
// return at once (a value that cannot become a number has thrown TypeError
// "NoMessage", or an exception is pending).
bool JS_ArgumentToNumber(DynValue* argument, double* number);

// Number(value): a real.
void JS_Number_Call(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// toString(radix): radix 2 to 36; other radices than 10 write the digits of
// the integer part and then of the fraction.
void JS_Number_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Number_toLocaleString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Number_valueOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Fixed, exponent and precision forms with 0 to 20 digits (1 to 20 for the
// precision); other counts throw RangeError.
void JS_Number_toFixed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Number_toExponential(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Number_toPrecision(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
