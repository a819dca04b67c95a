// The text built-ins that convert, measure, search and take characters out.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "Code/Code_Function.h"
#include "Function/Function_Math.h"
#include "Function/Function_Math_Text.h"
#include "Function/UTF8.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_FUNCTION_MATH = "Files/Function/Function_Math";
constexpr const char* TAG_VM_EXEC = "Files/Code/VM_Exec";

// string_format's field width and precision are held to this many
// characters: beyond it a script asked for a text nobody reads, and the
// width alone could otherwise ask for gigabytes.
constexpr int32_t FORMAT_FIELD_LIMIT = 4096;
// A finite double in fixed notation: sign, 309 integer digits and the point.
constexpr size_t FORMAT_INTEGER_PART = 1 + 309 + 1;

int32_t ClampToField(int64_t n) { return int32_t(std::clamp<int64_t>(n, -FORMAT_FIELD_LIMIT, FORMAT_FIELD_LIMIT)); }

void SetTextCopy(DynValue* result, const char* begin, size_t length) {
    char* text = MathText_New(length + 1);
    std::memcpy(text, begin, length);
    text[length] = '\0';
    MathText_TakeResult(result, text, length);
}

// The start of character `position` (1-based; below 1 reads as 1), or the
// terminator when the text is shorter.
const char* CharAt(const char* text, int32_t position) {
    return UTF8_SkipChars(text, int64_t(std::max(position, 1)) - 1);
}

}  // namespace

char* MathText_New(size_t bytes) { return static_cast<char*>(MM_ALLOC(bytes, TAG_FUNCTION_MATH)); }

void MathText_TakeResult(DynValue* result, char* text, size_t length) {
    auto* record = static_cast<ValueString*>(MM_ALLOC(sizeof(ValueString), TAG_VM_EXEC));
    record->text = text;
    record->refCount = 1;
    record->length = int32_t(length);
    Value_Release(result);
    result->kind = VALUE_STRING;
    result->str = record;
}

void MathText_ShareResult(DynValue* result, DynValue* args, int index) {
    ValueString* record = args[index].str;
    if (record && record->text)
        Value_SetValueString(result, record);
    else
        Value_SetString(result, "");
}

void F_String(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    // A text is its own text form: share it rather than copy it.
    if (Value_Kind(&args[0]) == VALUE_STRING) {
        MathText_ShareResult(result, args, 0);
        return;
    }
    char* text = Value_ToNewText(&args[0]);
    Value_SetString(result, text);
    Code_Free(text);
}

void F_StringFormat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    if (Value_Kind(&args[0]) == VALUE_STRING) {
        MathText_ShareResult(result, args, 0);
        return;
    }
    double x = Arg_GetReal(args, 0);
    int32_t total = Arg_GetInt32(args, 1);
    int32_t decimals = Arg_GetInt32(args, 2);

    // The field is printf's "%<total + decimals>.<decimals>f": a negative
    // width pads on the right. A negative precision has no printf spelling;
    // it prints no decimals. Digits come from to_chars, which is printf in
    // the C locale whatever locale the process runs in.
    int32_t width = ClampToField(int64_t(total) + decimals);
    int32_t precision = std::max(ClampToField(decimals), 0);
    char digits[FORMAT_INTEGER_PART + FORMAT_FIELD_LIMIT + 8];
    std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, precision);
    size_t length = size_t(r.ptr - digits);

    size_t field = size_t(width < 0 ? -int64_t(width) : width);
    size_t padding = field > length ? field - length : 0;
    char* text = MathText_New(length + padding + 1);
    char* digitsAt = width < 0 ? text : text + padding;
    std::memset(width < 0 ? text + length : text, ' ', padding);
    std::memcpy(digitsAt, digits, length);
    text[length + padding] = '\0';
    MathText_TakeResult(result, text, length + padding);
}

void F_Chr(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    int32_t c = Arg_GetInt32(args, 0);
    char bytes[4];
    char* w = bytes;
    if (c <= 0x7F) {
        *w++ = char(c & 0x7F);
    } else if (c <= 0x7FF) {
        UTF8_EncodeChar(&w, uint32_t(c));
    } else {
        // Always three bytes, even when the low 16 bits alone would need fewer.
        *w++ = char(0xE0 | ((c >> 12) & 0x0F));
        *w++ = char(0x80 | ((c >> 6) & 0x3F));
        *w++ = char(0x80 | (c & 0x3F));
    }
    *w = '\0';
    Value_SetString(result, bytes);
}

void F_AnsiChar(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    char bytes[2] = {char(Arg_GetInt32(args, 0) & 0xFF), '\0'};
    Value_SetString(result, bytes);
}

void F_Ord(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, Ord_Direct(Arg_GetString(args, 0)));
}

void F_StringLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, UTF8_Length(Arg_GetString(args, 0)));
}

void F_StringByteLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = Arg_GetString(args, 0);
    Value_SetReal(result, s ? double(std::strlen(s)) : 0.0);
}

void F_StringPos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* needle = Arg_GetString(args, 0);
    const char* s = Arg_GetString(args, 1);
    Value_SetReal(result, UTF8_StrPos(needle, s) + 1);
}

void F_StringCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* needle = Arg_GetString(args, 0);
    const char* s = Arg_GetString(args, 1);
    // Each search starts one character after the previous match, so matches
    // overlap; an empty needle matches at every character.
    double count = 0;
    for (const char* p = UTF8_StrStr(s, needle); p; p = UTF8_StrStr(UTF8_NextChar(p), needle)) ++count;
    Value_SetReal(result, count);
}

void F_StringCharAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = Arg_GetString(args, 0);
    int32_t position = Arg_GetInt32(args, 1);
    char bytes[4];
    char* w = bytes;
    if (s) {
        const char* p = CharAt(s, position);
        if (*p != 0) UTF8_EncodeChar(&w, UTF8_PeekChar(p));
    }
    *w = '\0';
    Value_SetString(result, bytes);
}

void F_StringOrdAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = Arg_GetString(args, 0);
    int32_t position = Arg_GetInt32(args, 1);
    double codePoint = -1;
    if (s) {
        const char* p = CharAt(s, position);
        if (*p != 0) codePoint = UTF8_PeekChar(p);
    }
    Value_SetReal(result, codePoint);
}

void F_StringByteAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = Arg_GetString(args, 0);
    int32_t position = Arg_GetInt32(args, 1);
    size_t length = s ? std::strlen(s) : 0;
    if (length == 0) {
        Value_SetReal(result, 0);
        return;
    }
    size_t index = size_t(std::clamp<int64_t>(position, 1, int64_t(length))) - 1;
    Value_SetReal(result, static_cast<int8_t>(s[index]));
}

void F_StringSetByteAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = Arg_GetString(args, 0);
    int32_t position = Arg_GetInt32(args, 1);
    int32_t byte = Arg_GetInt32(args, 2);
    if (!s) s = "";
    size_t length = std::strlen(s);
    char* copy = MathText_New(length + 1);
    std::memcpy(copy, s, length + 1);
    if (position < 1 || size_t(position) > length)
        ReportRuntimeError("string_set_byte_at : index beyond end of string", false);
    else
        copy[position - 1] = char(byte & 0xFF);
    // A byte set to 0 ends the text there.
    MathText_TakeResult(result, copy, std::strlen(copy));
}

void F_StringCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    const char* s = Arg_GetString(args, 0);
    int32_t position = Arg_GetInt32(args, 1);
    int32_t count = Arg_GetInt32(args, 2);
    if (!s) s = "";
    const char* begin = CharAt(s, position);
    const char* end = UTF8_SkipChars(begin, std::max(count, 0));
    SetTextCopy(result, begin, size_t(end - begin));
}
