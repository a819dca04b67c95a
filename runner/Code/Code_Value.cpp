#include <cmath>
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Code_NumberParse.h"
#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "Variable/Variable_CRC32.h"

double MathEpsilon = 1e-10;

namespace {
constexpr const char* TAG_CODE_MAIN = "Files/Code/Code_Main";
constexpr const char* TAG_VM_EXEC = "Files/Code/VM_Exec";

void FreeArrayRecord(ValueArray* a) {
    for (int32_t i = 0; i < a->rowCount; ++i) {
        ValueArrayRow& row = a->rows[i];
        for (int32_t j = 0; j < row.count; ++j) Value_Release(&row.elements[j]);
        MemoryManager_Free(row.elements);
    }
    MemoryManager_Free(a->rows);
    MemoryManager_Free(a);
}
}  // namespace

// ---- release ---------------------------------------------------------------

void Value_TakeArrayShare(DynValue* holder, ValueArray* a) {
    ++a->refCount;
    holder->flags &= ARRAY_OWNER_KEPT_FLAGS;
    if (!a->owner) ValueArray_SetOwner(a, holder);
}

void Value_Free(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_STRING:
        if (v->str) ValueString_Release(v->str);
        v->str = nullptr;
        break;
    case VALUE_ARRAY: {
        ValueArray* a = v->arr;
        if (!a) break;
        if (ValueArray_IsOwner(a, v)) a->owner = 0;
        if (--a->refCount <= 0) {
            FreeArrayRecord(a);
            v->arr = nullptr;
        }
        break;
    }
    case VALUE_PTR:
        if ((v->flags & VALUE_FLAG_OWNED) && v->ptr) delete static_cast<ValueOwnedObject*>(v->ptr);
        break;
    default:
        break;
    }
}

void Value_AssignOverReference(DynValue* dst, const DynValue* src) {
    // The source may live inside the array that releasing dst frees: work
    // from a copy whose record is pinned by one extra reference, which then
    // becomes dst's share.
    DynValue s = *src;
    uint32_t kind = Value_Kind(&s);
    if (kind == VALUE_STRING && s.str) ++s.str->refCount;
    if (kind == VALUE_ARRAY && s.arr) ++s.arr->refCount;

    Value_Free(dst);
    dst->kind = s.kind;
    dst->flags = s.flags;
    switch (kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT64:
    case VALUE_STRING:
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_ITERATOR:
        dst->i64 = s.i64;
        break;
    case VALUE_ARRAY:
        dst->arr = s.arr;
        dst->flags &= ARRAY_OWNER_KEPT_FLAGS;
        if (s.arr && !s.arr->owner) ValueArray_SetOwner(s.arr, dst);
        break;
    case VALUE_INT32:
        dst->i32 = s.i32;
        break;
    default:
        break;
    }
}

// ---- strings ---------------------------------------------------------------

ValueString* ValueString_New(const char* text) {
    auto* s = static_cast<ValueString*>(MemoryManager_Alloc(sizeof(ValueString), TAG_VM_EXEC, __LINE__, false));
    if (!s) return nullptr;
    s->length = text ? int32_t(std::strlen(text)) : 0;
    s->text = String_Duplicate(text);
    s->refCount = 1;
    return s;
}

void ValueString_Release(ValueString* s) {
    if (--s->refCount > 0) return;
    MemoryManager_Free(s->text);
    s->text = nullptr;
    s->length = 0;
    MemoryManager_Free(s);
}

ValueString* ValueString_ReleaseNullSafe(ValueString* s) {
    if (s) ValueString_Release(s);
    return nullptr;
}

bool Value_SetString(DynValue* v, const char* text) {
    Value_Release(v);
    v->kind = VALUE_STRING;
    v->str = ValueString_New(text);
    return v->str != nullptr;
}

DynValue* Value_MakeString(DynValue* v, const char* text) {
    v->kind = VALUE_STRING;
    v->str = ValueString_New(text);
    return v->str ? v : nullptr;
}

void Value_SetValueString(DynValue* v, ValueString* record) {
    // A global that has no text yet reads as the empty text.
    if (!record) {
        Value_SetString(v, "");
        return;
    }
    ++record->refCount;
    Value_Release(v);
    v->kind = VALUE_STRING;
    v->str = record;
}

const char* Value_GetStringText(const DynValue* v) {
    if (Value_Kind(v) != VALUE_STRING || !v->str) return nullptr;
    return v->str->text;
}

char* String_Duplicate(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    MemoryManager_PushTag("string copy");
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_VM_EXEC, __LINE__, false));
    MemoryManager_PopTag();
    std::memcpy(copy, text, n);
    return copy;
}

char* String_Concat(const char* a, const char* b) {
    if (!a) return String_Duplicate(b);
    if (!b) return String_Duplicate(a);
    size_t la = std::strlen(a), lb = std::strlen(b);
    auto* out = static_cast<char*>(MemoryManager_Alloc(la + lb + 1, TAG_VM_EXEC, __LINE__, false));
    std::memcpy(out, a, la);
    std::memcpy(out + la, b, lb + 1);
    return out;
}

size_t String_LengthBounded(const char* text, size_t n) {
    const void* nul = std::memchr(text, 0, n);
    return nul ? size_t(static_cast<const char*>(nul) - text) : n;
}

void* Code_Alloc(size_t size) { return MemoryManager_Alloc(size, TAG_CODE_MAIN, __LINE__, false); }
void* Code_Realloc(void* block, size_t size) { return MemoryManager_Realloc(block, size, TAG_CODE_MAIN, __LINE__); }
void Code_Free(void* block) { MemoryManager_Free(block); }
void VM_Free(void* block) { MemoryManager_Free(block); }

// ---- conversions -----------------------------------------------------------

int32_t Real_ToInt32(double d) {
    if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
    return int32_t(d);
}

int64_t Real_ToInt64(double d) {
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return INT64_MIN;
    return int64_t(d);
}

namespace {
// An array converts through its element 0, reached as a write reaches it.
DynValue* FirstElement(DynValue* v) { return Value_ArrayElementForWrite(v, 0); }
}  // namespace

double Value_GetReal(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return v->real;
    case VALUE_STRING:
        return v->str && v->str->text ? Number_ParseReal(v->str->text) : 0.0;
    case VALUE_ARRAY:
        return Value_GetReal(FirstElement(v));
    case VALUE_UNDEFINED:
        return 0.0;
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
        return double(v->i64);
    case VALUE_UNSET:
        VMError("REAL argument is unset");
        return 0.0;
    default:
        VMError("REAL argument incorrect type %d", Value_Kind(v));
        return 0.0;
    }
}

int32_t Value_GetInt32(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return Real_ToInt32(v->real);
    case VALUE_STRING:
        return v->str && v->str->text ? Number_ParseInt32(v->str->text) : 0;
    case VALUE_ARRAY:
        return Value_GetInt32(FirstElement(v));
    case VALUE_UNDEFINED:
        return 0;
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
    case VALUE_PTR:
        return int32_t(v->i64);
    case VALUE_UNSET:
        VMError("I32 argument is unset");
        return 0;
    default:
        VMError("I32 argument incorrect type %d", Value_Kind(v));
        return 0;
    }
}

int64_t Value_GetInt64(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return Real_ToInt64(v->real);
    case VALUE_STRING:
        return v->str && v->str->text ? Number_ParseInt64(v->str->text, 10) : 0;
    case VALUE_ARRAY:
        return Value_GetInt64(FirstElement(v));
    case VALUE_UNDEFINED:
        return 0;
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
        return v->i64;
    case VALUE_PTR:
        return intptr_t(v->ptr);
    case VALUE_UNSET:
        VMError("I64 argument is unset");
        return 0;
    default:
        VMError("I64 argument incorrect type %d", Value_Kind(v));
        return 0;
    }
}

intptr_t Value_GetPtr(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return intptr_t(Real_ToInt64(v->real));
    case VALUE_STRING:
        return v->str && v->str->text ? intptr_t(Number_ParseInt64(v->str->text, 16)) : 0;
    case VALUE_ARRAY:
        return Value_GetPtr(FirstElement(v));
    case VALUE_UNDEFINED:
        return 0;
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
        return intptr_t(v->i64);
    case VALUE_PTR:
        return intptr_t(v->ptr);
    case VALUE_UNSET:
        VMError("PTR argument is unset");
        return 0;
    default:
        VMError("PTR argument incorrect type %d", Value_Kind(v));
        return 0;
    }
}

uint32_t Value_Hash(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_REAL:
        return uint32_t(Real_ToInt32(v->real));
    case VALUE_STRING:
        return v->str && v->str->text ? CRC32_String(v->str->text) : 0;
    case VALUE_ARRAY:
        return v->arr ? uint32_t(uintptr_t(v->arr->rows)) : 0;
    case VALUE_UNDEFINED:
        return 0;
    case VALUE_UNSET:
        VMError("HASH argument is unset");
        return uint32_t(v->i64);
    default:
        return uint32_t(v->i64);
    }
}

// ---- compiled-code helpers -------------------------------------------------

bool Value_IsTrue(DynValue* v) { return Value_GetReal(v) > 0.5; }

bool Value_EqualsReal(DynValue* v, double c) { return std::fabs(Value_GetReal(v) - c) <= MathEpsilon; }

bool Value_LessReal(DynValue* v, double c) { return Value_GetReal(v) - c < -MathEpsilon; }

namespace {
void AddOne(DynValue* v, uint32_t kind) {
    switch (kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        v->real += 1.0;
        break;
    case VALUE_INT32:
        v->i32 = int32_t(uint32_t(v->i32) + 1u);
        break;
    case VALUE_INT64:
        v->i64 = int64_t(uint64_t(v->i64) + 1u);
        break;
    case VALUE_STRING:
        VMError("unable to add a number to string");
        break;
    default:
        break;
    }
}
}  // namespace

void Value_AddOneInPlace(DynValue* v) { AddOne(v, Value_Kind(v)); }

void Value_IncrementInPlace(DynValue* v) { AddOne(v, v->kind); }
