// The dynamic value of the script language and the rules for copying and
// releasing it. Everything the compiled game computes lives in these records.
#pragma once

#include <cstddef>
#include <cstdint>

class ZqObjectBase;
struct ValueArray;
struct ValueString;

enum ValueKind : uint32_t {
    VALUE_REAL = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
    VALUE_PTR = 3,
    VALUE_VEC3 = 4,
    VALUE_UNDEFINED = 5,
    VALUE_OBJECT = 6,
    VALUE_INT32 = 7,
    VALUE_VEC4 = 8,
    VALUE_MATRIX = 9,
    VALUE_INT64 = 10,
    VALUE_ACCESSOR = 11,
    VALUE_NULL = 12,
    VALUE_BOOL = 13,
    VALUE_ITERATOR = 14,
    VALUE_UNSET = 0xFFFFFF,
};

// The kind word's low 24 bits are the kind; the high 8 bits are marks that
// travel with the value (the data-structure built-ins tag list and map ids).
constexpr uint32_t VALUE_KIND_MASK = 0xFFFFFF;
constexpr uint32_t VALUE_MARK_LIST = 0x40000000;
constexpr uint32_t VALUE_MARK_MAP = 0x80000000;

// On a VALUE_PTR: the value owns the pointee and destroys it when released.
constexpr uint32_t VALUE_FLAG_OWNED = 8;

// "No array index" for slot reads and writes.
constexpr int32_t ARRAY_INDEX_NONE = INT32_MIN;

struct DynValue {
    union {
        double real;
        int64_t i64;
        int32_t i32;
        void* ptr;
        ValueString* str;
        ValueArray* arr;
        ZqObjectBase* obj;
    };
    uint32_t flags;
    uint32_t kind;
};
static_assert(sizeof(DynValue) == 16, "DynValue is a 16-byte record");

// Pointees of owned VALUE_PTR values are destroyed through this base.
class ValueOwnedObject {
public:
    virtual ~ValueOwnedObject() = default;
};

struct ValueString {
    char* text;         // NUL-terminated UTF-8, owned; null for a null text
    int32_t refCount;   // 1 when made
    int32_t length;     // bytes, without the NUL
};

// The maths epsilon: the tolerance of every comparison of reals in compiled
// code and of Value_Compare. Only math_set_epsilon changes it.
extern double MathEpsilon;
inline double& Math_Epsilon = MathEpsilon;

// ---- kinds -----------------------------------------------------------------

inline uint32_t Value_Kind(const DynValue* v) { return v->kind & VALUE_KIND_MASK; }

// String, array, pointer and vec3 values hold something to release.
inline bool Value_NeedsRelease(const DynValue* v) { return ((v->kind - 1) & VALUE_KIND_MASK) < 4; }

inline void Value_SetUndefined(DynValue* v) {
    v->i64 = 0;
    v->flags = 0;
    v->kind = VALUE_UNDEFINED;
}

// ---- copy and release ------------------------------------------------------

// Releases what the value holds; kind and flags are left to the caller.
void Value_Free(DynValue* v);

// Release, then undefined: the state of every released value.
inline void Value_Release(DynValue* v) {
    if (Value_NeedsRelease(v)) Value_Free(v);
    Value_SetUndefined(v);
}

// A holder takes one share of an array record; an array without an owner
// gets the holder as its owner. A copy never takes the source's owner tag.
void Value_TakeArrayShare(DynValue* holder, ValueArray* a);

// Copies kind word, flags and the payload by kind into a value that holds
// nothing to release. Strings and arrays are shared by count; kinds without
// a payload leave the destination's payload bits as they were.
inline void Value_CopyConstruct(DynValue* dst, const DynValue* src) {
    dst->kind = src->kind;
    dst->flags = src->flags;
    switch (src->kind & VALUE_KIND_MASK) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT64:
        dst->i64 = src->i64;
        break;
    case VALUE_STRING:
        dst->str = src->str;
        if (src->str) ++src->str->refCount;
        break;
    case VALUE_ARRAY:
        dst->arr = src->arr;
        if (src->arr) Value_TakeArrayShare(dst, src->arr);
        break;
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_ITERATOR:
        dst->ptr = src->ptr;
        break;
    case VALUE_INT32:
        dst->i32 = src->i32;
        break;
    default:
        break;
    }
}
inline void Value_MakeCopy(DynValue* dst, const DynValue* src) { Value_CopyConstruct(dst, src); }
inline void Value_CopyForArgument(DynValue* dst, const DynValue* src) { Value_CopyConstruct(dst, src); }

// The assignment over a value that holds a reference; keeps a source that
// lives only inside the destination's own array valid.
void Value_AssignOverReference(DynValue* dst, const DynValue* src);

// Copies src over dst, releasing dst's old payload first.
inline DynValue* Value_Assign(DynValue* dst, const DynValue* src) {
    if (dst == src) return dst;
    if (Value_NeedsRelease(dst))
        Value_AssignOverReference(dst, src);
    else
        Value_CopyConstruct(dst, src);
    return dst;
}
inline DynValue* Value_Copy(DynValue* dst, const DynValue* src) { return Value_Assign(dst, src); }

// ---- makers ----------------------------------------------------------------

inline void Value_SetReal(DynValue* v, double d) {
    if (Value_NeedsRelease(v)) Value_Free(v);
    v->real = d;
    v->flags = 0;
    v->kind = VALUE_REAL;
}
inline void Value_SetBool(DynValue* v, bool b) {
    if (Value_NeedsRelease(v)) Value_Free(v);
    v->real = b ? 1.0 : 0.0;
    v->flags = 0;
    v->kind = VALUE_BOOL;
}
inline void Value_SetInt32(DynValue* v, int32_t i) {
    if (Value_NeedsRelease(v)) Value_Free(v);
    v->i64 = 0;
    v->i32 = i;
    v->flags = 0;
    v->kind = VALUE_INT32;
}
inline void Value_SetInt64(DynValue* v, int64_t i) {
    if (Value_NeedsRelease(v)) Value_Free(v);
    v->i64 = i;
    v->flags = 0;
    v->kind = VALUE_INT64;
}
inline DynValue Value_Real(double d) {
    DynValue v;
    v.real = d;
    v.flags = 0;
    v.kind = VALUE_REAL;
    return v;
}
inline DynValue Value_Undefined() {
    DynValue v;
    Value_SetUndefined(&v);
    return v;
}

// Releases the value and makes it a string holding a copy of the text (a
// record exists even for a null text). False when no record could be made.
bool Value_SetString(DynValue* v, const char* text);
// As Value_SetString for a fresh value: nothing is released, flags untouched.
DynValue* Value_MakeString(DynValue* v, const char* text);
// Shares a record that the runner keeps (a null record makes the empty text).
void Value_SetValueString(DynValue* v, ValueString* record);
const char* Value_GetStringText(const DynValue* v);

// ---- conversions -----------------------------------------------------------

double Value_GetReal(DynValue* v);
int32_t Value_GetInt32(DynValue* v);
int64_t Value_GetInt64(DynValue* v);
intptr_t Value_GetPtr(DynValue* v);
uint32_t Value_Hash(DynValue* v);

// Truncation toward zero as the game's conversions do it: NaN, infinities
// and out-of-range values give the smallest integer of the width.
int32_t Real_ToInt32(double d);
int64_t Real_ToInt64(double d);

// ---- compiled-code helpers -------------------------------------------------

// The truth test of conditions: strictly above 0.5 (0.5 and NaN are false).
bool Value_IsTrue(DynValue* v);
// v == c and v < c against a number, within the maths epsilon.
bool Value_EqualsReal(DynValue* v, double c);
bool Value_LessReal(DynValue* v, double c);
// v += 1 on a variable in place (masked kind).
void Value_AddOneInPlace(DynValue* v);
// The counting-loop step: the kind word taken whole, so marked values do not move.
void Value_IncrementInPlace(DynValue* v);

// ---- strings and raw memory ------------------------------------------------

ValueString* ValueString_New(const char* text);
void ValueString_Release(ValueString* s);
ValueString* ValueString_ReleaseNullSafe(ValueString* s);

char* String_Duplicate(const char* text);
char* String_Concat(const char* a, const char* b);
size_t String_LengthBounded(const char* text, size_t n);

void* Code_Alloc(size_t size);
void* Code_Realloc(void* block, size_t size);
void Code_Free(void* block);
void VM_Free(void* block);

// ---- text form -------------------------------------------------------------

// The growable text of the value printers; zero-filled is empty and valid.
struct TextBuffer {
    char* data;
    int32_t capacity;
    int32_t length;

    void AppendValue(DynValue* v);
    void Free();
    // Room for n more bytes and the NUL, growing by half; the end of the text.
    char* Reserve(int32_t n);
    void Append(const char* text);
};

// Appends to a growable text given as write cursor, block start and capacity.
void Text_AppendString(char** cursor, char** start, int32_t* capacity, const char* text);
void Value_AppendText(char** cursor, char** start, int32_t* capacity, DynValue* v);
// The text form in a new Code_Alloc block; the caller frees it.
char* Value_ToNewText(DynValue* v);
