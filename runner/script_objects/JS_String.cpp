#include "script_objects/JS_String.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utf8proc.h>

#include "Code/Code_Variable.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

ZqObjectBase* JS_StringPrototype = nullptr;

namespace {

constexpr const char* UTF16_TAG = "Files/Platform/MemoryManager";
constexpr int UTF16_TAG_LINE = 70;
constexpr const char* TAG = "Files/script_objects/JS_String";

constexpr uint32_t MAX_CODE_POINT = 0x10FFFF;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

const char* TextOf(const DynValue* string) {
    if (Value_Kind(string) != VALUE_STRING || !string->str || !string->str->text) return "";
    return string->str->text;
}

// The one-unit strings that String objects read as their characters. A
// property read hands out a raw copy that nobody releases, so each text is
// made once and kept for the process's lifetime.
ValueString* UnitString(uint16_t unit) {
    static ValueString** table = nullptr;
    if (!table) table = static_cast<ValueString**>(MemoryManager_Alloc(sizeof(ValueString*) * 65536, TAG, __LINE__, true));
    if (!table[unit]) {
        char text[4];
        *Utf8_Encode(text, unit) = '\0';
        table[unit] = ValueString_New(text);
    }
    return table[unit];
}

// Text of self for the String members: 0 when *text was made (the caller
// releases it), else the member has thrown or an exception is pending.
int SelfText(CInstance* self, DynValue* text) {
    DynValue object = Value_Undefined();
    if (self) {
        object.obj = JS_AsObject(self);
        object.kind = VALUE_OBJECT;
    }
    Value_SetUndefined(text);
    int status = F_JS_ToString(text, &object);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    return status;
}

// ToString of argument i (undefined when missing), with the same statuses.
int ArgumentText(int argc, DynValue* args, int i, DynValue* text) {
    DynValue undefined = Value_Undefined();
    Value_SetUndefined(text);
    int status = F_JS_ToString(text, i < argc ? &args[i] : &undefined);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    return status;
}

// Self's text and argument 0's text, both made or neither (the caller
// releases both when this answers true).
bool SelfAndArgumentText(CInstance* self, int argc, DynValue* args, DynValue* text, DynValue* argument) {
    if (SelfText(self, text) != JS_STATUS_OK) return false;
    if (ArgumentText(argc, args, 0, argument) == JS_STATUS_OK) return true;
    Value_Release(text);
    return false;
}

double ArgumentInteger(int argc, DynValue* args, int i) {
    DynValue undefined = Value_Undefined();
    return JS_ToInteger(i < argc ? &args[i] : &undefined);
}

bool ArgumentIsUndefined(int argc, DynValue* args, int i) {
    return i >= argc || Value_Kind(&args[i]) == VALUE_UNDEFINED;
}

int32_t ClampToLength(double d, int32_t length) {
    if (d <= 0) return 0;
    if (d >= length) return length;
    return int32_t(d);
}

// The library uppercases ß to the capital ẞ although Unicode gives ß no
// simple uppercase mapping; scripts expect it to stay.
constexpr uint32_t SHARP_S = 0xDF;

// The case-mapped copy of a text; code points above U+10FFFF count as
// unassigned and stay.
void MapCase(DynValue* result, const char* text, bool upper) {
    size_t length = std::strlen(text);
    char* mapped = static_cast<char*>(MemoryManager_Alloc(length * 4 + 1, TAG, __LINE__, false));
    char* out = mapped;
    Utf8Reader reader(text);
    for (uint32_t c; (c = reader.Next()) != 0;) {
        if (c <= MAX_CODE_POINT && !(upper && c == SHARP_S))
            c = uint32_t(upper ? utf8proc_toupper(utf8proc_int32_t(c)) : utf8proc_tolower(utf8proc_int32_t(c)));
        out = Utf8_Encode(out, c);
    }
    *out = '\0';
    Value_SetString(result, mapped);
    MemoryManager_Free(mapped);
}

bool IsTrimmed(uint32_t c) {
    switch (c) {
    case 9:
    case 10:
    case 12:
    case 13:
    case 32:
    case 160:
    case 8232:
    case 8233:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---- UTF-8 -----------------------------------------------------------------

Utf8Reader::Utf8Reader(const char* text)
    : start(text ? text : ""), cursor(start), length(int32_t(std::strlen(start))) {}

uint32_t Utf8Reader::Next() {
    const unsigned char lead = static_cast<unsigned char>(*cursor);
    if (lead == 0) return 0;
    ++cursor;
    int follow;
    uint32_t c;
    if (lead < 0x80) return lead;
    if (lead >= 0xC0 && lead <= 0xDF) {
        follow = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        follow = 3;
        c = lead & 0x07;
    } else {
        // A stray continuation byte or an invalid lead stands for itself.
        return lead;
    }
    // A sequence cut short by the terminator ends on it.
    for (; follow > 0 && *cursor != 0; --follow) c = (c << 6) | (static_cast<unsigned char>(*cursor++) & 0x3F);
    return c;
}

char* Utf8_Encode(char* out, uint32_t c) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c <= MAX_CODE_POINT) {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// ---- C_UTF16String ---------------------------------------------------------

void* C_UTF16String::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, false); }

void C_UTF16String::operator delete(void* block) { MemoryManager_Free(block); }

C_UTF16String::C_UTF16String(const char* utf8) : units(nullptr), length(0) {
    Utf8Reader counter(utf8);
    for (uint32_t c; (c = counter.Next()) != 0;) length += c > 0xFFFF ? 2 : 1;
    if (length == 0) return;

    units = static_cast<char16_t*>(
        MemoryManager_Alloc(size_t(length) * sizeof(char16_t), UTF16_TAG, UTF16_TAG_LINE, true));
    Utf8Reader reader(utf8);
    int32_t i = 0;
    for (uint32_t c; (c = reader.Next()) != 0;) {
        if (c > 0xFFFF) {
            units[i++] = char16_t(((c - 0x10000) >> 10) | 0xD800);
            units[i++] = char16_t((c & 0x3FF) | 0xDC00);
        } else {
            units[i++] = char16_t(c);
        }
    }
}

C_UTF16String::~C_UTF16String() { MemoryManager_Free(units); }

int32_t C_UTF16String::IndexOf(const C_UTF16String& other, int32_t start) const {
    if (start < 0) start = 0;
    if (other.length == 0) return start < length ? start : length;
    if (start >= length) return -1;
    for (int32_t p = start; p + other.length <= length; ++p)
        if (std::memcmp(units + p, other.units, size_t(other.length) * sizeof(char16_t)) == 0) return p;
    return -1;
}

void C_UTF16String::SubstringToValue(DynValue* out, int32_t start, int32_t count) const {
    if (start < 0) start = 0;
    if (start > length) start = length;
    if (count < 0) count = 0;
    if (count > length - start) count = length - start;

    // Three bytes per unit covers every case: a pair takes four for two.
    char* text = static_cast<char*>(MemoryManager_Alloc(size_t(count) * 3 + 1, TAG, __LINE__, false));
    char* out8 = text;
    const int32_t end = start + count;
    for (int32_t i = start; i < end; ++i) {
        const uint32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < end) {
            const uint32_t next = units[i + 1];
            if (IsLowSurrogate(next)) {
                out8 = Utf8_Encode(out8, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
            }
            continue;
        }
        out8 = Utf8_Encode(out8, unit);
    }
    *out8 = '\0';
    Value_SetString(out, text);
    MemoryManager_Free(text);
}

uint16_t JS_Utf16UnitAt(const DynValue* string, int32_t index) {
    if (index < 0) return 0;
    Utf8Reader reader(TextOf(string));
    for (uint32_t c; (c = reader.Next()) != 0;) {
        if (c > 0xFFFF) {
            if (index == 0) return uint16_t(((c - 0x10000) >> 10) | 0xD800);
            if (index == 1) return uint16_t((c & 0x3FF) | 0xDC00);
            index -= 2;
        } else {
            if (index == 0) return uint16_t(c);
            --index;
        }
    }
    return 0;
}

// ---- radix digits ----------------------------------------------------------

namespace {
const char LOWER_DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
const char UPPER_DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

int JS_DigitValue(uint32_t character, int radix) {
    if (radix > 36) radix = 36;
    for (int i = 0; i < radix; ++i)
        if (character == uint32_t(LOWER_DIGITS[i]) || character == uint32_t(UPPER_DIGITS[i])) return i;
    return -1;
}

bool JS_IsRadixDigit(uint32_t character, int radix) { return JS_DigitValue(character, radix) >= 0; }

void JS_IntegerToRadixText(char* out, double x, int radix) {
    // A radix below 2 would never shrink x.
    if (radix < 2 || radix > 36 || !std::isfinite(x)) {
        *out = '\0';
        return;
    }
    char* p = out;
    do {
        *p++ = LOWER_DIGITS[int(std::fmod(x, radix))];
        x = std::floor(x / radix);
    } while (x > 0);
    *p = '\0';
    for (char* a = out; a < --p; ++a) {
        char t = *a;
        *a = *p;
        *p = t;
    }
}

void JS_FractionToRadixText(char* out, double x, int radix, int maxDigits) {
    if (radix < 2 || radix > 36 || !std::isfinite(x)) maxDigits = 0;
    for (int n = 0; x > 0 && n < maxDigits; ++n) {
        const double scaled = x * radix;
        const double digit = std::floor(scaled);
        *out++ = LOWER_DIGITS[int(digit)];
        x = scaled - digit;
    }
    *out = '\0';
}

// ---- literal matches and text builders --------------------------------------

JS_MatchState* JS_MatchLiteralAt(const char* text, int32_t position, const char* literal) {
    const size_t textLength = std::strlen(text);
    const size_t literalLength = std::strlen(literal);
    if (position < 0 || size_t(position) + literalLength > textLength) return nullptr;
    if (std::memcmp(text + position, literal, literalLength) != 0) return nullptr;
    auto* match = static_cast<JS_MatchState*>(MemoryManager_Alloc(sizeof(JS_MatchState), TAG, __LINE__, false));
    match->endIndex = position + int32_t(literalLength);
    match->captureCount = 0;
    return match;
}

char* TextBuffer::Reserve(int32_t n) {
    if (capacity - length - 1 < n) {
        int32_t grown = (capacity ? capacity : n) * 3 / 2;
        if (grown - length - 1 < n) grown = (n + length) * 3 / 2;
        // A tiny request can still leave no room for the terminator.
        if (grown < length + n + 1) grown = length + n + 1;
        char* block = static_cast<char*>(Code_Alloc(size_t(grown)));
        if (data) std::memcpy(block, data, size_t(length) + 1);
        else block[0] = '\0';
        Code_Free(data);
        data = block;
        capacity = grown;
    }
    return data + length;
}

void TextBuffer::Append(const char* text) {
    const int32_t n = int32_t(std::strlen(text));
    std::memcpy(Reserve(n), text, size_t(n) + 1);
    length += n;
}

void ScratchText::Init() {
    data = static_cast<char*>(MemoryManager_Alloc(CAPACITY, TAG, __LINE__, true));
    length = 0;
}

void ScratchText::Append(const char* text) {
    const size_t room = size_t(CAPACITY - 1 - length);
    size_t n = std::strlen(text);
    if (n > room) n = room;
    std::memcpy(data + length, text, n);
    length += int32_t(n);
    data[length] = '\0';
}

void ScratchText::AppendChar(char character) {
    if (length >= CAPACITY - 1) return;
    data[length++] = character;
    data[length] = '\0';
}

void ScratchText::Free() {
    MemoryManager_Free(data);
    data = nullptr;
    length = 0;
}

// ---- String objects --------------------------------------------------------

void JS_StringConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    // Converted before the object is made: result may be the argument.
    DynValue text = Value_Undefined();
    if (argc > 0) {
        const int status = F_JS_ToString(&text, &args[0]);
        if (status == JS_STATUS_PENDING) return;
        if (status == JS_STATUS_REFUSED) {
            JS_ThrowTypeError("Could not convert argument to a string in new String");
            return;
        }
    } else {
        Value_SetString(&text, "");
    }

    JS_NewObject(result, self, other, argc, args);
    ZqObjectBase* object = result->obj;
    object->AddStringProperty("[[Class]]", "String", 0);
    if (JS_StringPrototype) object->AddObjectProperty("[[Prototype]]", JS_StringPrototype, 0);
    object->AddBoolProperty("[[Extensible]]", true, 0);
    object->AddPtrProperty("[[GetOwnProperty]]", reinterpret_cast<void*>(&JS_StringGetOwnProperty), 0);

    auto* utf16 = new C_UTF16String(TextOf(&text));
    object->AddValueProperty("[[PrimitiveValue]]", &text, 0);
    object->AddPtrProperty("[[PrimitiveValue_UTF16]]", utf16, VALUE_FLAG_OWNED);
    const DynValue undefined = Value_Undefined();
    char name[16];
    for (int32_t i = 0; i < utf16->length; ++i) {
        std::snprintf(name, sizeof name, "%d", int(i));
        object->AddValueProperty(name, &undefined, JS_PROP_ALL);
    }
    object->AddIntProperty("length", utf16->length, 0);
    Value_Release(&text);
}

void JS_StringCall(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc == 0 || Value_Kind(&args[0]) == VALUE_UNSET) {
        Value_SetString(result, "");
        return;
    }
    Value_Release(result);
    if (F_JS_ToString(result, &args[0]) == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
}

void JS_StringGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name) {
    if (DynValue* entry = JS_Object_FindOwnEntry(object, name)) {
        *out = *entry;
        if (Value_Kind(out) != VALUE_UNDEFINED) return;
    }
    const int32_t slot = Code_Variable_FindSlotByName(object, name);
    if (slot >= 0 && slot < object->slot_count) {
        *out = *object->GetSlotRefDirect(slot);
        if (Value_Kind(out) != VALUE_UNDEFINED && Value_Kind(out) != VALUE_UNSET) return;
    }

    // Only the canonical decimal form of an index names a character: "1"
    // does, "01" and "1.0" do not. That form starts with a digit, which
    // spares the method names read through String objects a conversion.
    double number = 0.0;
    if (name[0] >= '0' && name[0] <= '9') {
        number = JS_StringToNumber(name);
        number = std::isnan(number) ? 0.0 : std::fabs(std::trunc(number));
    }
    char canonical[320];  // the largest double has 309 digits
    std::snprintf(canonical, sizeof canonical, "%.0f", number);
    if (std::strcmp(canonical, name) != 0) {
        out->i64 = 0;
        out->flags = 0;
        out->kind = VALUE_UNSET;
        return;
    }

    DynValue* units = JS_Object_FindOwnEntry(object, "[[PrimitiveValue_UTF16]]");
    const auto* utf16 =
        units && Value_Kind(units) == VALUE_PTR ? static_cast<const C_UTF16String*>(units->ptr) : nullptr;
    if (utf16 && number < double(utf16->length)) {
        const uint16_t unit = utf16->units[int32_t(number)];
        // A zero unit reads as the empty text, as charAt gives it.
        out->str = UnitString(unit);
        out->flags = JS_PROP_ENUMERABLE;
        out->kind = VALUE_STRING;
        return;
    }
    Value_SetUndefined(out);
}

// ---- String.prototype members on UTF-16 units -------------------------------

void JS_String_indexOf(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text, search;
    if (!SelfAndArgumentText(self, argc, args, &text, &search)) return;
    C_UTF16String s(TextOf(&text));
    C_UTF16String needle(TextOf(&search));
    const int32_t position = argc >= 2 ? ClampToLength(ArgumentInteger(argc, args, 1), s.length) : 0;
    Value_SetReal(result, s.IndexOf(needle, position));
    Value_Release(&text);
    Value_Release(&search);
}

void JS_String_lastIndexOf(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text, search;
    if (!SelfAndArgumentText(self, argc, args, &text, &search)) return;
    C_UTF16String s(TextOf(&text));
    C_UTF16String needle(TextOf(&search));
    const double position = argc >= 2 ? ArgumentInteger(argc, args, 1) : double(s.length);
    const double last = double(s.length - needle.length);
    const double start = position < last ? position : last;
    int32_t found = -1;
    if (start >= 0) {
        for (int32_t p = int32_t(start); p >= 0; --p) {
            if (std::memcmp(s.units + p, needle.units, size_t(needle.length) * sizeof(char16_t)) == 0) {
                found = p;
                break;
            }
        }
    }
    Value_SetReal(result, found);
    Value_Release(&text);
    Value_Release(&search);
}

void JS_String_localeCompare(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text, that;
    if (!SelfAndArgumentText(self, argc, args, &text, &that)) return;
    const int order = std::strcmp(TextOf(&text), TextOf(&that));
    Value_SetReal(result, order < 0 ? -1.0 : order > 0 ? 1.0 : 0.0);
    Value_Release(&text);
    Value_Release(&that);
}

void JS_String_slice(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text;
    if (SelfText(self, &text) != JS_STATUS_OK) return;
    C_UTF16String s(TextOf(&text));
    const double length = s.length;
    auto resolve = [length](double v) { return v < 0 ? std::fmax(length + v, 0.0) : std::fmin(v, length); };
    const double start = resolve(ArgumentInteger(argc, args, 0));
    const double end = ArgumentIsUndefined(argc, args, 1) ? length : resolve(ArgumentInteger(argc, args, 1));
    s.SubstringToValue(result, int32_t(start), end > start ? int32_t(end - start) : 0);
    Value_Release(&text);
}

void JS_String_substring(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text;
    if (SelfText(self, &text) != JS_STATUS_OK) return;
    C_UTF16String s(TextOf(&text));
    int32_t start = ClampToLength(ArgumentInteger(argc, args, 0), s.length);
    int32_t end = ArgumentIsUndefined(argc, args, 1) ? s.length : ClampToLength(ArgumentInteger(argc, args, 1), s.length);
    if (start > end) {
        int32_t t = start;
        start = end;
        end = t;
    }
    s.SubstringToValue(result, start, end - start);
    Value_Release(&text);
}

void JS_String_toLowerCase(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    DynValue text;
    if (SelfText(self, &text) != JS_STATUS_OK) return;
    MapCase(result, TextOf(&text), false);
    Value_Release(&text);
}

void JS_String_toUpperCase(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    DynValue text;
    if (SelfText(self, &text) != JS_STATUS_OK) return;
    MapCase(result, TextOf(&text), true);
    Value_Release(&text);
}

void JS_String_trim(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    DynValue text;
    if (SelfText(self, &text) != JS_STATUS_OK) return;
    const char* s = TextOf(&text);
    // A stray byte re-encodes in two bytes.
    char* trimmed = static_cast<char*>(MemoryManager_Alloc(std::strlen(s) * 2 + 1, TAG, __LINE__, false));
    char* out = trimmed;
    char* keptEnd = trimmed;
    bool leading = true;
    Utf8Reader reader(s);
    for (uint32_t c; (c = reader.Next()) != 0;) {
        if (leading && IsTrimmed(c)) continue;
        leading = false;
        out = Utf8_Encode(out, c);
        if (!IsTrimmed(c)) keptEnd = out;
    }
    *keptEnd = '\0';
    Value_SetString(result, trimmed);
    MemoryManager_Free(trimmed);
    Value_Release(&text);
}
