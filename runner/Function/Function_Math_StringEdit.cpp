// The text built-ins that make a changed text: delete, insert, case, repeat,
// character filters and replace.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include <utf8proc.h>

#include "Code/Code_Function.h"
#include "Function/Function_Math.h"
#include "Function/Function_Math_Text.h"
#include "Function/UTF8.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

namespace {

// The length field of a string record is 32 bits.
constexpr size_t TEXT_LENGTH_LIMIT = INT32_MAX;

const char* TextArg(DynValue* args, int index) {
    const char* s = Arg_GetString(args, index);
    return s ? s : "";
}

// Case mapping comes from the Unicode tables, never from the process locale,
// which other threads rely on while they format numbers. A character whose
// partner lies beyond 16 bits keeps its case, as the text holds 16-bit code
// points only.
uint32_t MapCase(uint32_t c, bool upper) {
    utf8proc_int32_t mapped = upper ? utf8proc_toupper(utf8proc_int32_t(c)) : utf8proc_tolower(utf8proc_int32_t(c));
    return mapped >= 0 && mapped <= 0xFFFF ? uint32_t(mapped) : c;
}

void SetCaseMapped(DynValue* result, const char* s, bool upper) {
    size_t length = 0;
    for (const char* p = s; *p != 0;) length += size_t(UTF8_CharBytes(MapCase(UTF8_DecodeChar(&p), upper)));
    char* text = MathText_New(length + 1);
    char* w = text;
    for (const char* p = s; *p != 0;) UTF8_EncodeChar(&w, MapCase(UTF8_DecodeChar(&p), upper));
    *w = '\0';
    // A character decoded as 0 (a two-byte spelling of it) ends the text.
    MathText_TakeResult(result, text, std::strlen(text));
}

bool IsLetter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

// Keeps the ASCII letters and/or digits in order; every other character,
// whatever its bytes, goes.
void SetFiltered(DynValue* result, const char* s, bool letters, bool digits) {
    char* text = MathText_New(std::strlen(s) + 1);
    char* w = text;
    for (const char* p = s; *p != 0;) {
        uint32_t c = UTF8_DecodeChar(&p);
        if ((letters && IsLetter(c)) || (digits && IsDigit(c))) *w++ = char(c);
    }
    *w = '\0';
    MathText_TakeResult(result, text, size_t(w - text));
}

void SetReplaced(DynValue* result, DynValue* args, bool all) {
    char* text = nullptr;
    String_ReplaceText(&text, TextArg(args, 0), Arg_GetString(args, 1), TextArg(args, 2), all);
    MathText_TakeResult(result, text, std::strlen(text));
}

}  // namespace

void F_StringDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = TextArg(args, 0);
    int32_t position = Arg_GetInt32(args, 1);
    int32_t count = Arg_GetInt32(args, 2);
    size_t length = std::strlen(s);
    char* text = MathText_New(length + 1);
    std::memcpy(text, s, length + 1);
    UTF8_DeleteChars(&text, position, count);
    MathText_TakeResult(result, text, std::strlen(text));
}

void F_StringInsert(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* inserted = TextArg(args, 0);
    const char* s = TextArg(args, 1);
    int32_t position = Arg_GetInt32(args, 2);
    // Positions past the end insert after the last character.
    const char* split = UTF8_SkipChars(s, int64_t(std::max(position, 1)) - 1);
    size_t before = size_t(split - s);
    size_t insertedLength = std::strlen(inserted);
    size_t after = std::strlen(split);
    size_t length = before + insertedLength + after;
    char* text = MathText_New(length + 1);
    std::memcpy(text, s, before);
    std::memcpy(text + before, inserted, insertedLength);
    std::memcpy(text + before + insertedLength, split, after + 1);
    MathText_TakeResult(result, text, length);
}

void F_StringLower(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetCaseMapped(result, TextArg(args, 0), false);
}

void F_StringUpper(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetCaseMapped(result, TextArg(args, 0), true);
}

void F_StringRepeat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = TextArg(args, 0);
    int32_t times = Arg_GetInt32(args, 1);
    size_t unit = std::strlen(s);
    if (times <= 0 || unit == 0) {
        Value_SetString(result, "");
        return;
    }
    if (unit > (TEXT_LENGTH_LIMIT - 1) / size_t(times)) {
        ReportRuntimeError("string_repeat : result too long", false);
        Value_SetString(result, "");
        return;
    }
    size_t length = unit * size_t(times);
    char* text = MathText_New(length + 1);
    for (size_t at = 0; at < length; at += unit) std::memcpy(text + at, s, unit);
    text[length] = '\0';
    MathText_TakeResult(result, text, length);
}

void F_StringLetters(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetFiltered(result, TextArg(args, 0), true, false);
}

void F_StringDigits(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetFiltered(result, TextArg(args, 0), false, true);
}

void F_StringLettersdigits(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetFiltered(result, TextArg(args, 0), true, true);
}

void F_StringReplace(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetReplaced(result, args, false);
}

void F_StringReplaceAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    SetReplaced(result, args, true);
}
