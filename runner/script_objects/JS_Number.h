// Number conversion, comparison and the error throwers of the script object
// layer.
#pragma once

#include <cstdint>

struct DynValue;
class CInstance;
class ZqObjectBase;

// Conversion statuses of the object layer's fallible routines.
constexpr int JS_STATUS_OK = 0;
constexpr int JS_STATUS_REFUSED = 1;
constexpr int JS_STATUS_PENDING = 2;

// The one NaN the conversions write: a quiet NaN with every fraction bit set.
constexpr uint64_t JS_NAN_BITS = 0x7FFFFFFFFFFFFFFF;

// ToNumber. Objects go through their primitive value (hint number); a status
// of 1 or 2 from that conversion is passed up unchanged. While the object
// layer is off objects give 1 without being looked into. Kinds outside the
// object layer's set leave the result untouched and give 0.
int F_JS_ToNumber(DynValue* result, DynValue* value);
// ToNumber of a text: white space around a decimal number, "0x" hex,
// "Infinity" with an optional sign; NaN for anything else.
double JS_StringToNumber(const char* text);
bool JS_IsWhiteSpace(uint32_t codePoint);

// ToUint32 and ToInt32; the result is a real.
int JS_ToUint32(DynValue* result, DynValue* value);
int JS_ToInt32(DynValue* result, DynValue* value);
// ToInteger: NaN gives 0, infinities and zeros stay, else truncation.
double JS_ToInteger(DynValue* value);

// The global natives isNaN and isFinite; the result is a bool value.
void JS_IsNaN(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_IsFinite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// x < y: the result is real 1 or 0, or undefined when either side is NaN.
// leftFirst decides which operand is converted to a primitive first.
int JS_RelationalCompare(DynValue* result, DynValue* x, DynValue* y, uint8_t leftFirst);
// x == y: writes 1.0 or 0.0 into *result only; the caller sets the kind.
int JS_Equals(double* result, DynValue* x, DynValue* y);

// Make an error object of the class with the message and throw it; the
// exception is then pending and the caller returns at once.
void JS_ThrowTypeError(const char* message);
void JS_ThrowSyntaxError(const char* message);
void JS_ThrowRangeError(const char* message);
void JS_ThrowReferenceError(const char* message);

// Number objects: the prototype the Number built-in makes (null until then)
// and the constructor that ToObject uses for numbers.
extern ZqObjectBase* JS_NumberPrototype;
void JS_Number_Construct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
