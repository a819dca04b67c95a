#include "script_objects/JS_StringPrototype.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_String.h"

namespace {

constexpr const char* TAG = "Files/script_objects/JS_StringPrototype";
constexpr uint32_t MEMBER_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

const char* TextOf(const DynValue* text) {
    const char* chars = Value_GetStringText(text);
    return chars ? chars : "";
}

// ToString of a value into *text (which the caller releases when this
// answers true). A refused conversion throws TypeError "NoMessage".
bool ConvertText(DynValue* value, DynValue* text) {
    *text = Value_Undefined();
    const int status = F_JS_ToString(text, value);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    if (status == JS_STATUS_OK) return true;
    Value_Release(text);
    return false;
}

// The text of the this object, taken as an object value.
bool SelfText(CInstance* self, DynValue* text) {
    DynValue object = Value_Undefined();
    if (self) {
        object.obj = JS_AsObject(self);
        object.kind = VALUE_OBJECT;
    }
    return ConvertText(&object, text);
}

bool ArgumentText(int argc, DynValue* args, int i, DynValue* text) {
    DynValue undefined = Value_Undefined();
    return ConvertText(i < argc ? &args[i] : &undefined, text);
}

bool IsAbsentOrUndefined(int argc, DynValue* args, int i) {
    return i >= argc || Value_Kind(&args[i]) == VALUE_UNDEFINED;
}

void AppendBytes(TextBuffer* buffer, const char* bytes, size_t count) {
    char* end = buffer->Reserve(int32_t(count));
    std::memcpy(end, bytes, count);
    end[count] = '\0';
    buffer->length += int32_t(count);
}

// The UTF-8 text of UTF-16 units, written to out (room for 3 bytes a unit
// and the terminator): pairs join, a high surrogate that another unit
// follows is dropped, other units stand for themselves, and a zero unit
// ends the text.
void EncodeUnits(const uint16_t* units, int count, char* out) {
    for (int i = 0; i < count; ++i) {
        const uint32_t unit = units[i];
        if (unit == 0) break;
        if (IsHighSurrogate(unit) && i + 1 < count) {
            const uint32_t next = units[i + 1];
            if (IsLowSurrogate(next)) {
                out = Utf8_Encode(out, (unit - 0xD800) * 1024 + (next - 0xDC00) + 0x10000);
                ++i;
            }
            continue;
        }
        out = Utf8_Encode(out, unit);
    }
    *out = '\0';
}

// The UTF-16 unit at args[0] of the this object's text; false when the
// member must return.
bool UnitAtArgument(CInstance* self, int argc, DynValue* args, uint16_t* unit) {
    DynValue text;
    if (!SelfText(self, &text)) return false;
    DynValue undefined = Value_Undefined();
    const double position = JS_ToInteger(argc > 0 ? &args[0] : &undefined);
    *unit = position >= 0 && position <= 2147483647.0 ? JS_Utf16UnitAt(&text, int32_t(position)) : 0;
    Value_Release(&text);
    return true;
}

// The replacement pattern with its dollar sequences expanded, appended to
// the buffer.
void AppendExpanded(TextBuffer* out, const char* pattern, const char* search, const char* text, size_t at,
                    size_t length) {
    const char* after = text + at + length;
    for (const char* p = pattern; *p; ++p) {
        if (*p != '$' || p[1] == '\0') {
            AppendBytes(out, p, 1);
            continue;
        }
        switch (*++p) {
        case '$':
            AppendBytes(out, "$", 1);
            break;
        case '&':
            out->Append(search);
            break;
        case '`':
            AppendBytes(out, text, at);
            break;
        case '\'':
            out->Append(after);
            break;
        default:
            AppendBytes(out, p - 1, 2);
            break;
        }
    }
}

// The callable replacement's text for the occurrence at byte `at`; false
// when the member must return.
bool CallReplacer(CInstance* self, ZqObjectBase* replacer, DynValue* search, DynValue* text, size_t at,
                  DynValue* replacement) {
    DynValue callArgs[3] = {*search, Value_Real(double(at)), *text};
    DynValue returned = Value_Undefined();
    const int status = JS_Call(JS_AsObject(self), &returned, replacer, 3, callArgs);
    if (status != JS_STATUS_OK) {
        Value_Release(&returned);
        return false;
    }
    const bool converted = ConvertText(&returned, replacement);
    Value_Release(&returned);
    return converted;
}

}  // namespace

int JS_ToUint16(DynValue* result, DynValue* value) {
    DynValue number = Value_Undefined();
    const int status = F_JS_ToNumber(&number, value);
    const double d = Value_Kind(&number) == VALUE_REAL ? number.real : 0.0;
    Value_Release(&number);
    if (status != JS_STATUS_OK) return status;
    // The remainder of the truncation is exact, and unlike a conversion to a
    // 64-bit integer it is defined for every magnitude.
    double unit = std::isfinite(d) ? std::fmod(std::trunc(d), 65536.0) : 0.0;
    if (unit < 0) unit += 65536.0;
    Value_SetReal(result, unit + 0.0);
    return JS_STATUS_OK;
}

void JS_String_toString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!JS_Object_HasClass(object, "String")) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    const DynValue* primitive = JS_Object_FindOwnEntry(object, "[[PrimitiveValue]]");
    Value_SetString(result, primitive ? TextOf(primitive) : "");
}

void JS_String_charAt(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    uint16_t unit;
    if (!UnitAtArgument(self, argc, args, &unit)) return;
    char text[4];
    EncodeUnits(&unit, 1, text);
    Value_SetString(result, text);
}

void JS_String_charCodeAt(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    uint16_t unit;
    if (UnitAtArgument(self, argc, args, &unit)) Value_SetReal(result, unit);
}

void JS_String_concat(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text;
    if (!SelfText(self, &text)) return;
    TextBuffer joined{};
    joined.Append(TextOf(&text));
    Value_Release(&text);
    for (int i = 0; i < argc; ++i) {
        if (!ConvertText(&args[i], &text)) {
            joined.Free();
            return;
        }
        joined.Append(TextOf(&text));
        Value_Release(&text);
    }
    Value_SetString(result, joined.data);
    joined.Free();
}

void JS_String_replace(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue text, search;
    if (!SelfText(self, &text)) return;
    if (!ArgumentText(argc, args, 0, &search)) {
        Value_Release(&text);
        return;
    }
    const char* s = TextOf(&text);
    const char* found = std::strstr(s, TextOf(&search));
    if (!found) {
        Value_SetString(result, s);
        Value_Release(&text);
        Value_Release(&search);
        return;
    }
    const size_t at = size_t(found - s);
    const size_t length = std::strlen(TextOf(&search));

    DynValue replacement = Value_Undefined();
    bool ready;
    const bool callable = argc > 1 && Value_Kind(&args[1]) == VALUE_OBJECT && JS_Object_IsCallable(args[1].obj);
    if (callable) ready = CallReplacer(self, args[1].obj, &search, &text, at, &replacement);
    else ready = ArgumentText(argc, args, 1, &replacement);

    if (ready) {
        TextBuffer out{};
        AppendBytes(&out, s, at);
        if (callable) out.Append(TextOf(&replacement));
        else AppendExpanded(&out, TextOf(&replacement), TextOf(&search), s, at, length);
        out.Append(s + at + length);
        Value_SetString(result, out.data);
        out.Free();
    }
    Value_Release(&replacement);
    Value_Release(&text);
    Value_Release(&search);
}

void JS_String_split(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    DynValue text;
    if (!SelfText(self, &text)) return;
    // An undefined limit or separator is the same as none.
    int32_t limit = -1;
    if (!IsAbsentOrUndefined(argc, args, 1)) {
        DynValue converted = Value_Undefined();
        const int status = JS_ToUint32(&converted, &args[1]);
        if (status != JS_STATUS_OK) {
            if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
            Value_Release(&text);
            return;
        }
        limit = int32_t(uint32_t(converted.real));
    }
    const bool hasSeparator = !IsAbsentOrUndefined(argc, args, 0);
    DynValue separator = Value_Undefined();
    if (hasSeparator && !ArgumentText(argc, args, 0, &separator)) {
        Value_Release(&text);
        return;
    }

    DynValue array = Value_Undefined();
    JS_NewArrayObject(&array, self, other, 0, nullptr);
    const char* s = TextOf(&text);
    const char* r = TextOf(&separator);
    const size_t sLength = std::strlen(s);
    const size_t rLength = std::strlen(r);
    char* piece = static_cast<char*>(MemoryManager_Alloc(sLength + 1, TAG, __LINE__, false));
    int32_t count = 0;
    auto append = [&](size_t from, size_t to) {
        std::memcpy(piece, s + from, to - from);
        piece[to - from] = '\0';
        DynValue element = Value_Undefined();
        Value_SetString(&element, piece);
        char name[16];
        std::snprintf(name, sizeof name, "%d", int(count));
        JS_Array_Put(array.obj, &element, name);
        Value_Release(&element);
        ++count;
    };

    if (limit == 0) {
        // A limit of 0 asks for no pieces at all.
    } else if (!hasSeparator) {
        append(0, sLength);
    } else if (sLength == 0) {
        if (rLength != 0) append(0, 0);
    } else {
        size_t p = 0;
        bool full = false;
        for (size_t q = 0; q != sLength && !full;) {
            const bool occurs = q + rLength <= sLength && std::memcmp(s + q, r, rLength) == 0;
            const size_t e = q + rLength;
            if (!occurs || e == p) {
                ++q;
                continue;
            }
            append(p, q);
            full = count == limit;
            p = e;
            q = p;
        }
        if (!full) append(p, sLength);
    }

    MemoryManager_Free(piece);
    Value_Release(&separator);
    Value_Release(&text);
    Value_Release(result);
    *result = array;
}

void JS_String_fromCharCode(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc <= 0) {
        Value_SetString(result, "");
        return;
    }
    auto* units = static_cast<uint16_t*>(MemoryManager_Alloc(size_t(argc) * sizeof(uint16_t), TAG, __LINE__, false));
    for (int i = 0; i < argc; ++i) {
        DynValue unit = Value_Undefined();
        const int status = JS_ToUint16(&unit, &args[i]);
        if (status != JS_STATUS_OK) {
            if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
            MemoryManager_Free(units);
            return;
        }
        units[i] = uint16_t(unit.real);
    }
    char* text = static_cast<char*>(MemoryManager_Alloc(size_t(argc) * 3 + 1, TAG, __LINE__, false));
    EncodeUnits(units, argc, text);
    Value_SetString(result, text);
    MemoryManager_Free(text);
    MemoryManager_Free(units);
}

void JS_InitStringPrototype() {
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = made.obj;
    prototype->AddStringProperty("[[Class]]", "[[String]]", 0);
    prototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    prototype->AddBoolProperty("[[Extensible]]", true, 0);
    static const struct {
        const char* name;
        BuiltinFunction routine;
        int32_t length;
    } MEMBERS[] = {
        {"toString", JS_String_toString, 0},        {"valueOf", JS_String_toString, 0},
        {"charAt", JS_String_charAt, 1},            {"charCodeAt", JS_String_charCodeAt, 1},
        {"concat", JS_String_concat, 1},            {"indexOf", JS_String_indexOf, 1},
        {"lastIndexOf", JS_String_lastIndexOf, 1},  {"localeCompare", JS_String_localeCompare, 1},
        {"match", JS_Unimplemented, 1},             {"replace", JS_String_replace, 1},
        {"search", JS_Unimplemented, 1},            {"slice", JS_String_slice, 2},
        {"split", JS_String_split, 2},              {"substring", JS_String_substring, 2},
        {"toLowerCase", JS_String_toLowerCase, 0},  {"toLocaleLowerCase", JS_Unimplemented, 0},
        {"toUpperCase", JS_String_toUpperCase, 0},  {"toLocaleUpperCase", JS_Unimplemented, 0},
        {"trim", JS_String_trim, 0},
    };
    for (const auto& member : MEMBERS)
        JS_AddNativeMember(prototype, member.name, member.routine, member.length, MEMBER_FLAGS);
    prototype->AddIntProperty("length", 0, 0);
    prototype->AddStringProperty("[[PrimitiveValue]]", "", 0);
    JS_StringPrototype = prototype;

    ZqObjectBase* constructor = JS_NewNativeFunction(JS_StringCall, 1, false);
    JS_AddNativeMember(constructor, "fromCharCode", JS_String_fromCharCode, 1, 0);
    constructor->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(&JS_StringConstruct), 0);
    JS_LinkConstructor(constructor, prototype, 0, 0);
    GlobalInstance->AddObjectProperty("String", constructor, 0);
}
