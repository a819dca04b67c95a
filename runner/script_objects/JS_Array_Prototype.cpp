// The Array.prototype members that work through the object protocol: they
// read "length" and elements of `this` by name, so array-like objects work
// too.
#include <algorithm>

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Array_Access.h"
#include "script_objects/JS_Array_Members.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

using namespace js_array;

namespace {

void SetObjectResult(DynValue* result, ZqObjectBase* object) {
    Value_Release(result);
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

// A relative position against the length: negative counts from the end,
// and the result stays within 0 .. length.
int64_t Clamp(int32_t position, int64_t length) {
    if (position < 0) return std::max<int64_t>(length + position, 0);
    return std::min<int64_t>(position, length);
}

// Moves element `from` to `to`, or deletes `to` when `from` is absent.
void MoveElement(ZqObjectBase* object, uint32_t from, uint32_t to) {
    if (HasElement(object, from)) {
        DynValue value;
        GetElement(object, from, &value);
        PutElement(object, to, &value);
        Value_Release(&value);
    } else {
        DeleteElement(object, to);
    }
}

// Appends the text of a value; false after a failed conversion (TypeError
// thrown with the message when it was refused).
bool AppendText(TextBuffer* text, DynValue* value, const char* message) {
    DynValue converted = Value_Undefined();
    int status = F_JS_ToString(&converted, value);
    if (status != JS_STATUS_OK) {
        Value_Release(&converted);
        if (status == JS_STATUS_REFUSED) JS_ThrowTypeError(message);
        return false;
    }
    const char* chars = Value_GetStringText(&converted);
    if (chars) text->Append(chars);
    Value_Release(&converted);
    return true;
}

void SetTextResult(DynValue* result, TextBuffer* text) {
    Value_SetString(result, text->data ? text->data : "");
    text->Free();
}

bool IsNothing(const DynValue* value) {
    uint32_t kind = Value_Kind(value);
    return kind == VALUE_UNDEFINED || kind == VALUE_NULL;
}

}  // namespace

void JS_Array_pop(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    Value_Release(result);
    if (!object) return;
    uint32_t length = ReadLength(object);
    if (length == 0) return;
    DynValue last;
    GetElement(object, length - 1, &last);
    Value_Assign(result, &last);
    Value_Release(&last);
    DeleteElement(object, length - 1);
    PutLength(object, double(length - 1));
}

void JS_Array_push(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return;
    int64_t n = ReadLength(object);
    for (int i = 0; i < argc; ++i, ++n) {
        if (n > int64_t(UINT32_MAX) - 1) {
            JS_ThrowRangeError("Unable to resize array");
            return;
        }
        PutElement(object, uint32_t(n), &args[i]);
        if (JS_ExceptionPending) return;
    }
    PutLength(object, double(n));
    Value_SetReal(result, double(n));
}

void JS_Array_reverse(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return;
    const uint32_t length = ReadLength(object);
    for (uint32_t lower = 0; length >= 2 && lower < length / 2; ++lower) {
        const uint32_t upper = length - 1 - lower;
        const bool lowerExists = HasElement(object, lower);
        const bool upperExists = HasElement(object, upper);
        if (lowerExists && upperExists) {
            DynValue low, high;
            GetElement(object, lower, &low);
            GetElement(object, upper, &high);
            PutElement(object, lower, &high);
            PutElement(object, upper, &low);
            Value_Release(&low);
            Value_Release(&high);
        } else if (lowerExists) {
            MoveElement(object, lower, upper);
            DeleteElement(object, lower);
        } else if (upperExists) {
            MoveElement(object, upper, lower);
            DeleteElement(object, upper);
        }
    }
    SetObjectResult(result, object);
}

void JS_Array_shift(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    Value_Release(result);
    if (!object) return;
    const uint32_t length = ReadLength(object);
    if (length == 0) {
        PutLength(object, 0.0);
        return;
    }
    DynValue first;
    GetElement(object, 0, &first);
    Value_Assign(result, &first);
    Value_Release(&first);
    for (uint32_t k = 1; k < length; ++k) MoveElement(object, k, k - 1);
    DeleteElement(object, length - 1);
    PutLength(object, double(length - 1));
}

void JS_Array_slice(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return;
    const int64_t length = ReadLength(object);
    const int64_t start = argc > 0 ? Clamp(Arg_GetInt32(args, 0), length) : 0;
    const int64_t end = argc < 2 ? length : Clamp(Arg_GetInt32(args, 1), length);
    JS_NewArrayObject(result, nullptr, nullptr, 0, nullptr);
    for (int64_t k = start; k < end; ++k) {
        if (!HasElement(object, uint32_t(k))) continue;
        DynValue value;
        GetElement(object, uint32_t(k), &value);
        DefineResultElement(result->obj, uint32_t(k - start), &value);
        Value_Release(&value);
    }
}

void JS_Array_splice(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return;
    const int64_t length = ReadLength(object);
    const int64_t start = argc > 0 ? Clamp(Arg_GetInt32(args, 0), length) : 0;
    const int64_t asked = argc > 1 ? Arg_GetInt32(args, 1) : 0;
    const int64_t deleteCount = std::min(std::max<int64_t>(asked, 0), length - start);
    const int64_t itemCount = argc > 2 ? argc - 2 : 0;
    if (length - deleteCount + itemCount > int64_t(UINT32_MAX)) {
        JS_ThrowRangeError("Unable to resize array");
        return;
    }

    JS_NewArrayObject(result, nullptr, nullptr, 0, nullptr);
    for (int64_t k = 0; k < deleteCount; ++k) {
        if (!HasElement(object, uint32_t(start + k))) continue;
        DynValue value;
        GetElement(object, uint32_t(start + k), &value);
        DefineResultElement(result->obj, uint32_t(k), &value);
        Value_Release(&value);
    }

    if (itemCount < deleteCount) {
        for (int64_t k = start; k < length - deleteCount; ++k)
            MoveElement(object, uint32_t(k + deleteCount), uint32_t(k + itemCount));
        for (int64_t k = length; k > length - deleteCount + itemCount; --k) DeleteElement(object, uint32_t(k - 1));
    } else if (itemCount > deleteCount) {
        for (int64_t k = length - deleteCount - 1; k >= start; --k)
            MoveElement(object, uint32_t(k + deleteCount), uint32_t(k + itemCount));
    }
    for (int64_t j = 0; j < itemCount; ++j) PutElement(object, uint32_t(start + j), &args[2 + j]);
    PutLength(object, double(length - deleteCount + itemCount));
}

void JS_Array_concat(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    JS_NewArrayObject(result, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* target = JS_ArrayStoreOf(result->obj);
    uint32_t next = 0;
    for (int i = -1; i < argc; ++i) {
        DynValue item = i < 0 ? DynValue{} : args[i];
        if (i < 0) {
            item.obj = JS_AsObject(self);
            item.flags = 0;
            item.kind = VALUE_OBJECT;
        }
        ZqObjectBase* source = Value_Kind(&item) == VALUE_OBJECT ? JS_ArrayStoreOf(item.obj) : nullptr;
        if (source) {
            for (int32_t k = 0; k < source->slot_count; ++k) {
                DynValue element = source->slots ? source->slots[k] : JS_PeekSlot(source, k);
                if (Value_Kind(&element) == VALUE_UNSET) continue;
                if (!JS_ArrayStore_SetElement(target, next++, &element)) return;
            }
            continue;
        }
        DynValue text = Value_Undefined();
        int status = F_JS_ToString(&text, &item);
        if (status != JS_STATUS_OK) {
            Value_Release(&text);
            if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("Array.concat : toString on element caused exception");
            return;
        }
        bool stored = JS_ArrayStore_SetElement(target, next++, &text);
        Value_Release(&text);
        if (!stored) return;
    }
}

void JS_Array_join(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return;
    TextBuffer separator{};
    if (argc == 0) {
        separator.Append(",");
    } else if (!AppendText(&separator, &args[0], "Array.join : toString on seperator caused exception")) {
        separator.Free();
        return;
    }
    const char* sep = separator.data ? separator.data : "";
    const uint32_t length = ReadLength(object);
    TextBuffer text{};
    bool previousAbsent = false;
    for (uint32_t k = 0; k < length; ++k) {
        if (k > 0 && !previousAbsent) text.Append(sep);
        DynValue element;
        JS_Object_Get(object, &element, ElementName(k).text);
        previousAbsent = Value_Kind(&element) == VALUE_UNSET;
        if (previousAbsent || IsNothing(&element)) continue;
        if (!AppendText(&text, &element, "Array.join : toString on element caused exception")) {
            text.Free();
            separator.Free();
            return;
        }
    }
    separator.Free();
    SetTextResult(result, &text);
}

void JS_Array_toLocaleString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return;
    const uint32_t length = ReadLength(object);
    TextBuffer text{};
    bool previousAbsent = false;
    for (uint32_t k = 0; k < length; ++k) {
        if (k > 0 && !previousAbsent) text.Append(",");
        DynValue element;
        JS_Object_Get(object, &element, ElementName(k).text);
        previousAbsent = Value_Kind(&element) == VALUE_UNSET;
        if (previousAbsent || IsNothing(&element)) continue;
        DynValue wrapped = Value_Undefined();
        if (F_JS_ToObject(&wrapped, &element) != JS_STATUS_OK) {
            text.Free();
            JS_ThrowTypeError("Array.toLocaleString : toString on element caused exception");
            return;
        }
        DynValue method;
        JS_Object_Get(wrapped.obj, &method, "toLocaleString");
        if (!JS_IsCallable(&method)) continue;
        DynValue local = Value_Undefined();
        if (JS_Call(wrapped.obj, &local, method.obj, 0, nullptr) == JS_STATUS_PENDING) {
            Value_Release(&local);
            text.Free();
            return;
        }
        bool appended = AppendText(&text, &local, "Array.toLocaleString : toString on element caused exception");
        Value_Release(&local);
        if (!appended) {
            text.Free();
            return;
        }
    }
    SetTextResult(result, &text);
}
