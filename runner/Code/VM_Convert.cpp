// "conv" and "set" in their typed forms.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_NumberParse.h"
#include "Code/VM_Operand.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Number.h"

namespace {

constexpr uint32_t TYPE_UNDEFINED = 9;

// The source of a conversion, after a value has been mapped.
struct Source {
    uint32_t type;  // 0, 1, 2, 3, 4, 6, or 5 for a refused value
    double d;
    int64_t i;
    ValueString* s;
    DynValue value;
};

ValueString* StringOf(const char* text) { return ValueString_New(text); }

ValueString* Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
ValueString* Format(const char* format, ...) {
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return StringOf(buffer);
}

ValueString* ValueText(DynValue* value) {
    int32_t capacity = 64;
    char* start = static_cast<char*>(MemoryManager_Alloc(size_t(capacity), "Files/Code/VM_Exec", __LINE__, true));
    char* cursor = start;
    Value_AppendText(&cursor, &start, &capacity, value);
    ValueString* text = StringOf(start);
    MemoryManager_Free(start);
    return text;
}

void WriteValue(uint8_t* at, double d, uint32_t kind) {
    auto* v = reinterpret_cast<DynValue*>(at);
    v->real = d;
    v->flags = 0;
    v->kind = kind;
}

}  // namespace

VM_HANDLER(DoConvIntToValue) {
    (void)word;
    (void)operand;
    if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return sp;
    int32_t n = VM_Read<int32_t>(sp);
    sp -= 16 - VM_SMALL_ITEM;
    WriteValue(sp, double(n), VALUE_REAL);
    return sp;
}

VM_HANDLER(DoConv) {
    (void)operand;
    if (VM_Mode(word) & 3) return VM_ScriptConv(word, sp, context);
    uint32_t from = VM_T1(word), to = VM_T2(word);
    int32_t fromSize = VM_TypeSize(from);
    if (!VM_CanPop(context, sp, fromSize)) return sp;
    Source src{from, 0, 0, nullptr, Value_Undefined()};
    switch (from) {
    case VM_TYPE_DOUBLE:
        src.d = VM_Read<double>(sp);
        break;
    case VM_TYPE_FLOAT:
        src.d = VM_Read<float>(sp);
        break;
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        src.i = VM_Read<int32_t>(sp);
        break;
    case VM_TYPE_INT64:
        src.i = VM_Read<int64_t>(sp);
        break;
    case VM_TYPE_STRING:
        src.s = VM_Read<ValueString*>(sp);
        break;
    case VM_TYPE_VALUE: {
        std::memcpy(&src.value, sp, 16);
        switch (Value_Kind(&src.value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            src.type = VM_TYPE_DOUBLE;
            src.d = src.value.real;
            break;
        case VALUE_STRING:
            src.type = VM_TYPE_STRING;
            src.s = src.value.str;
            break;
        case VALUE_INT32:
            src.type = VM_TYPE_INT32;
            src.i = src.value.i32;
            break;
        case VALUE_INT64:
            src.type = VM_TYPE_INT64;
            src.i = src.value.i64;
            break;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            src.type = VM_TYPE_BOOL;
            src.i = src.value.i32;
            break;
        case VALUE_UNSET:
            JS_ThrowReferenceError("DoConv :1: Could not find variable");
            return sp;
        case VALUE_ARRAY:
            VM_Error(context, "DoConv :1: illegal array use");
            break;
        case VALUE_PTR:
            VM_Error(context, "DoConv :1: illegal pointer use");
            break;
        default:
            VM_Error(context, "DoConv :1: Malformed variable");
            break;
        }
        break;
    }
    default:
        return sp;
    }
    int32_t toSize = to == VM_TYPE_VALUE ? 16 : VM_TypeSize(to);
    if (toSize == 0 || (src.type == VM_TYPE_VALUE && to == VM_TYPE_VALUE)) {
        VM_Error(context, "DoConv :: Execution Error");
        return sp;
    }
    uint8_t* at = sp + fromSize - toSize;
    const char* text = src.s && src.s->text ? src.s->text : "";
    bool stringMoves = src.type == VM_TYPE_STRING && (to == VM_TYPE_STRING || to == VM_TYPE_VALUE);
    bool valueSource = src.type == VM_TYPE_VALUE;
    DynValue* arg = &src.value;
    switch (to) {
    case VM_TYPE_DOUBLE: {
        double d = valueSource ? Arg_GetReal(arg, 0)
                   : src.type == VM_TYPE_STRING ? Number_ParseReal(text)
                   : (src.type == VM_TYPE_DOUBLE || src.type == VM_TYPE_FLOAT) ? src.d
                   : src.type == VM_TYPE_BOOL ? (src.i != 0 ? 1.0 : 0.0)
                                              : double(src.i);
        VM_Write<double>(at, d);
        break;
    }
    case VM_TYPE_FLOAT: {
        float f = valueSource ? Arg_GetFloat(arg, 0)
                  : src.type == VM_TYPE_STRING ? float(Number_ParseReal(text))
                  : (src.type == VM_TYPE_DOUBLE || src.type == VM_TYPE_FLOAT) ? float(src.d)
                  : src.type == VM_TYPE_BOOL ? (src.i != 0 ? 1.0f : 0.0f)
                                             : float(src.i);
        VM_Write<float>(at, f);
        break;
    }
    case VM_TYPE_INT32: {
        int32_t n = valueSource ? Arg_GetInt32(arg, 0)
                    : src.type == VM_TYPE_STRING ? Number_ParseInt32(text)
                    : (src.type == VM_TYPE_DOUBLE || src.type == VM_TYPE_FLOAT) ? int32_t(Real_ToInt64(src.d))
                    : src.type == VM_TYPE_BOOL ? (src.i != 0 ? 1 : 0)
                                               : int32_t(src.i);
        VM_Write<int32_t>(at, n);
        break;
    }
    case VM_TYPE_INT64: {
        int64_t n = valueSource ? Arg_GetInt64(arg, 0)
                    : src.type == VM_TYPE_STRING ? int64_t(Number_ParseInt32(text))
                    : (src.type == VM_TYPE_DOUBLE || src.type == VM_TYPE_FLOAT) ? Real_ToInt64(src.d)
                    : src.type == VM_TYPE_BOOL ? (src.i != 0 ? 1 : 0)
                                               : src.i;
        VM_Write<int64_t>(at, n);
        break;
    }
    case VM_TYPE_BOOL: {
        bool b = valueSource ? Arg_GetBool(arg, 0)
                 : src.type == VM_TYPE_STRING ? std::strcmp(text, "true") == 0
                 : (src.type == VM_TYPE_DOUBLE || src.type == VM_TYPE_FLOAT) ? src.d > 0.5
                 : src.type == VM_TYPE_BOOL ? src.i != 0
                                            : src.i > 0;
        VM_Write<int32_t>(at, b ? 1 : 0);
        break;
    }
    case VM_TYPE_STRING: {
        ValueString* s = valueSource                    ? ValueText(arg)
                         : src.type == VM_TYPE_STRING   ? src.s
                         : (src.type == VM_TYPE_DOUBLE || src.type == VM_TYPE_FLOAT) ? Format("%g", src.d)
                         : src.type == VM_TYPE_INT32    ? Format("%d", int32_t(src.i))
                         : src.type == VM_TYPE_INT64    ? Format("%lld", static_cast<long long>(src.i))
                                                        : StringOf(src.i != 0 ? "true" : "false");
        VM_Write<ValueString*>(at, s);
        break;
    }
    case VM_TYPE_VALUE: {
        auto* v = reinterpret_cast<DynValue*>(at);
        switch (src.type) {
        case VM_TYPE_DOUBLE:
        case VM_TYPE_FLOAT:
            WriteValue(at, src.d, VALUE_REAL);
            break;
        case VM_TYPE_INT32:
            WriteValue(at, double(src.i), VALUE_REAL);
            break;
        case VM_TYPE_INT64:
            v->i64 = src.i;
            v->flags = 0;
            v->kind = VALUE_INT64;
            break;
        case VM_TYPE_BOOL:
            WriteValue(at, src.i != 0 ? 1.0 : 0.0, VALUE_BOOL);
            break;
        default:
            v->str = src.s;
            v->flags = 0;
            v->kind = VALUE_STRING;
            break;
        }
        break;
    }
    default:
        break;
    }
    if (src.s && !stringMoves && from == VM_TYPE_STRING) ValueString_Release(src.s);
    if (from == VM_TYPE_VALUE && !stringMoves) Value_Release(&src.value);
    return at;
}

// ---- set ----

namespace {

struct Compared {
    uint32_t type;  // 0 real, 2 int32, 3 int64, 4 bool, 6 string, TYPE_UNDEFINED
    double d;
    int64_t i;
    ValueString* s;
    bool malformed;
};

Compared ReadCompared(uint32_t type, const uint8_t* at) {
    Compared c{type, 0, 0, nullptr, false};
    switch (type) {
    case VM_TYPE_DOUBLE:
        c.d = VM_Read<double>(at);
        break;
    case VM_TYPE_FLOAT:
        c.type = VM_TYPE_DOUBLE;
        c.d = VM_Read<float>(at);
        break;
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        c.i = VM_Read<int32_t>(at);
        break;
    case VM_TYPE_INT64:
        c.i = VM_Read<int64_t>(at);
        break;
    case VM_TYPE_STRING:
        c.s = VM_Read<ValueString*>(at);
        break;
    case VM_TYPE_VALUE: {
        DynValue v;
        std::memcpy(&v, at, 16);
        switch (Value_Kind(&v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            c.type = VM_TYPE_DOUBLE;
            c.d = v.real;
            break;
        case VALUE_STRING:
            c.type = VM_TYPE_STRING;
            c.s = v.str;
            break;
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_OBJECT:
        case VALUE_INT32:
            c.type = VM_TYPE_INT32;
            c.i = v.i32;
            break;
        case VALUE_INT64:
            c.type = VM_TYPE_INT64;
            c.i = v.i64;
            break;
        case VALUE_UNDEFINED:
            c.type = TYPE_UNDEFINED;
            c.i = v.i32;
            break;
        default:
            c.malformed = true;
            break;
        }
        break;
    }
    default:
        break;
    }
    return c;
}

bool ByDifference(int kind, double d) {
    double e = MathEpsilon;
    switch (kind) {
    case 1:
        return d < -e;
    case 2:
        return d <= e;
    case 3:
        return d >= -e && d <= e;
    case 4:
        return d < -e || d > e;
    case 5:
        return d >= -e;
    case 6:
        return d > e;
    default:
        return false;
    }
}

bool ByOrder(int kind, int k) {
    switch (kind) {
    case 1:
        return k < 0;
    case 2:
        return k <= 0;
    case 3:
        return k == 0;
    case 4:
        return k != 0;
    case 5:
        return k >= 0;
    case 6:
        return k > 0;
    default:
        return false;
    }
}

int CompareTexts(const ValueString* a, const ValueString* b) {
    const char* x = a ? a->text : nullptr;
    const char* y = b ? b->text : nullptr;
    if (!x || !y) {
        const char* other = x ? x : y;
        return (!other || !*other) ? 0 : 1;
    }
    int k = std::strcmp(x, y);
    return k < 0 ? -1 : k > 0 ? 1 : 0;
}

bool Integral(uint32_t t) { return t == VM_TYPE_INT32 || t == VM_TYPE_BOOL || t == VM_TYPE_INT64; }

bool CompareTyped(int kind, const Compared& l, const Compared& r) {
    if (l.type == VM_TYPE_STRING && r.type == VM_TYPE_STRING) return ByOrder(kind, CompareTexts(l.s, r.s));
    if (l.type == TYPE_UNDEFINED && r.type == TYPE_UNDEFINED)
        return ByDifference(kind, double(int32_t(uint32_t(l.i) - uint32_t(r.i))));
    if ((l.type == VM_TYPE_BOOL && r.type == VM_TYPE_STRING) || (l.type == VM_TYPE_STRING && r.type == VM_TYPE_BOOL)) {
        int64_t a = l.type == VM_TYPE_STRING ? (l.s ? 1 : 0) : l.i;
        int64_t b = r.type == VM_TYPE_STRING ? (r.s ? 1 : 0) : r.i;
        return ByDifference(kind, double(int32_t(uint32_t(a) - uint32_t(b))));
    }
    if (Integral(l.type) && Integral(r.type)) {
        if (l.type == VM_TYPE_INT64 || r.type == VM_TYPE_INT64)
            return ByOrder(kind, l.i < r.i ? -1 : l.i > r.i ? 1 : 0);
        return ByDifference(kind, double(int32_t(uint32_t(l.i) - uint32_t(r.i))));
    }
    bool lNum = l.type == VM_TYPE_DOUBLE || Integral(l.type);
    bool rNum = r.type == VM_TYPE_DOUBLE || Integral(r.type);
    if (lNum && rNum) {
        double a = l.type == VM_TYPE_DOUBLE ? l.d : double(l.i);
        double b = r.type == VM_TYPE_DOUBLE ? r.d : double(r.i);
        double d = a - b;
        if (l.type == VM_TYPE_BOOL || r.type == VM_TYPE_BOOL) d = std::trunc(d);
        if (std::isnan(d)) return false;
        return ByDifference(kind, d);
    }
    return kind == 4;
}

}  // namespace

VM_HANDLER(DoSet) {
    (void)operand;
    int kind = int(VM_Mode(word) & 0xF);
    if (kind >= 7) return VM_ScriptSet(word, sp, context);
    uint32_t rt = VM_T1(word), lt = VM_T2(word);
    int32_t rs = VM_TypeSize(rt), ls = VM_TypeSize(lt);
    if (!VM_CanPop(context, sp, rs + ls)) return sp;
    Compared r = ReadCompared(rt, sp);
    Compared l = ReadCompared(lt, sp + rs);
    bool result = false;
    if (kind >= 7) {
        VM_Error(context, "DoSet :: Execution Error");
    } else if (r.malformed) {
        VM_Error(context, "DoSet :1: Malformed variable");
    } else if (l.malformed) {
        VM_Error(context, "DoSet :2: Malformed variable");
    } else {
        result = CompareTyped(kind, l, r);
    }
    VMOperand ro, lo;
    VM_ReadOperand(rt, sp, &ro);
    VM_ReadOperand(lt, sp + rs, &lo);
    VM_ReleaseOperand(sp, ro);
    VM_ReleaseOperand(sp + rs, lo);
    uint8_t* at = sp + rs + ls - VM_SMALL_ITEM;
    VM_Write<int32_t>(at, result ? 1 : 0);
    return at;
}
