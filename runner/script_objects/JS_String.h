// Script strings as the object layer indexes them: by UTF-16 units over the
// runner's UTF-8 texts. String objects, the String members that work on
// units, the radix digit routines of number text, and two text builders.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// The UTF-16 copy of a text. A String object owns one through an owned
// VALUE_PTR property, so it is destroyed through the value's owned base.
class C_UTF16String : public ValueOwnedObject {
public:
    explicit C_UTF16String(const char* utf8);
    ~C_UTF16String() override;
    C_UTF16String(const C_UTF16String&) = delete;
    C_UTF16String& operator=(const C_UTF16String&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // The first position at or after `start` where `other` occurs; an empty
    // `other` gives min(start, length); -1 when there is none.
    int32_t IndexOf(const C_UTF16String& other, int32_t start) const;
    // Units start .. start + count - 1 back to UTF-8, as a new string in out.
    // A surrogate pair makes one code point; a high surrogate followed by
    // another unit is dropped; lone surrogates are written as they are.
    void SubstringToValue(DynValue* out, int32_t start, int32_t count) const;

    char16_t* units;  // zero-filled, from the memory manager; null when empty
    int32_t length;   // in units
};

// Walks a UTF-8 text (RFC 3629, up to four bytes) by code points.
struct Utf8Reader {
    const char* start;
    const char* cursor;
    int32_t length;  // bytes

    explicit Utf8Reader(const char* text);
    // The code point at the cursor, advancing; 0 at the terminator.
    uint32_t Next();
};

// Writes the code point in one to four bytes and returns the end; code
// points above U+10FFFF write nothing.
char* Utf8_Encode(char* out, uint32_t codePoint);

// The UTF-16 unit at the index of a string value (the high or low surrogate
// for code points above U+FFFF); 0 past the end or for a non-string.
uint16_t JS_Utf16UnitAt(const DynValue* string, int32_t index);

// The digit's value below the radix ("0".."9", "a".."z" in either case), or
// -1.
int JS_DigitValue(uint32_t character, int radix);
bool JS_IsRadixDigit(uint32_t character, int radix);
// A non-negative integral real in the radix, most significant digit first,
// NUL-terminated; `out` holds at least 1080 bytes (radix 2 of the largest
// double).
void JS_IntegerToRadixText(char* out, double x, int radix);
// The digits of a fraction in [0, 1) in the radix, at most maxDigits of
// them (a fraction such as 0.5 never ends in radix 3), NUL-terminated.
void JS_FractionToRadixText(char* out, double x, int radix, int maxDigits);

// A literal match found by JS_MatchLiteralAt; the caller frees it with
// MemoryManager_Free.
struct JS_MatchState {
    int32_t endIndex;
    int32_t captureCount;
};
// When the literal equals the text at the byte position, a new record whose
// end is position + the literal's length; else null.
JS_MatchState* JS_MatchLiteralAt(const char* text, int32_t position, const char* literal);

// A fixed 32,768-byte text that String.prototype.replace builds into;
// appends beyond its end are cut at the last whole byte that fits.
struct ScratchText {
    static constexpr int32_t CAPACITY = 32768;

    char* data;
    int32_t length;

    void Init();
    void Append(const char* text);
    void AppendChar(char character);
    void Free();
};

// String.prototype, made by the String built-in; null until then.
extern ZqObjectBase* JS_StringPrototype;

// new String(value): a String object in result. It is the [[Construct]] of
// the String function, so it has the built-in signature; a failed conversion
// leaves an exception pending.
void JS_StringConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// String(value).
void JS_StringCall(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// [[GetOwnProperty]] of String objects: own properties, then the character
// at a canonical unit index.
void JS_StringGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name);

// String.prototype members that work on UTF-16 units.
void JS_String_indexOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_lastIndexOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_localeCompare(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_slice(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_substring(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_toLowerCase(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_toUpperCase(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_trim(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
