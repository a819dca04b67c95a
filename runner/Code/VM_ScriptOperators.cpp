// The operators, "conv" and "set" with script-object semantics: the operands
// become values and go through the object layer's conversions; failures are
// thrown into the object layer and nothing is pushed.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Code/VM_Handlers.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

namespace {

constexpr uint64_t NAN_PATTERN = 0x7FFFFFFFFFFFFFFFull;

struct Texts {
    const char* missingLeft;
    const char* missingRight;
    const char* numberLeft;
    const char* numberRight;
};

// By opcode 0x08–0x14; add has two sets, shr one per form.
const Texts& TextsOf(uint32_t opcode, uint32_t mode, bool unsignedShift) {
    static const Texts MUL{"could not find lhs variable on multiply", "could not find lhs variable on multiply",
                           "Could not convert left-hand-side of '*' operator to a number",
                           "Could not convert right-hand-side of '*' operator to a number"};
    static const Texts DIV{"could not find lhs variable on div", "could not find lhs variable on div",
                           "Could not convert left-hand-side of '*' operator to a number",
                           "Could not convert right-hand-side of '*' operator to a number"};
    static const Texts MOD{"could not find lhs variable on mod", "could not find lhs variable on mod",
                           "Could not convert left-hand-side of '%' operator to a number",
                           "Could not convert right-hand-side of '%' operator to a number"};
    static const Texts ADD1{"could not find variable before '+' operator", "could not find variable after '+' operator",
                            "Could not convert left-hand-side of add operator to a number",
                            "Could not convert right-hand-side of add operator to a number"};
    static const Texts ADD2{"could not find variable before '+'", "could not find variable after '+'",
                            "Could not convert left-hand-side of add operator to a number # 2",
                            "Could not convert right-hand-side of add operator to a number # 2"};
    static const Texts SUB{"could not find variable before '-'", "could not find variable after '-'",
                           "Could not convert left-hand-side of subtraction operator to a number",
                           "Could not convert right-hand-side of subtraction operator to a number"};
    static const Texts AND{"could not find variable before '&'", "could not find variable after '&'",
                           "DoAdd - could not convert lhs expr to a number", "DoAdd - could not convert rhs expr to a number"};
    static const Texts OR{"could not find variable before '|'", "could not find variable after '|'",
                          "DoOr - could not convert lhs expr to a number", "DoOr - could not convert rhs expr to a number"};
    static const Texts XOR{"could not find variable before '^'", "could not find variable after '^'",
                           "DoXor - could not convert lhs expr to a number", "DoXor - could not convert rhs expr to a number"};
    static const Texts SHL{"could not find variable before '<<'", "could not find variable after '<<'",
                           "DoOr - could not convert lhs expr to a number", "DoOr - could not convert rhs expr to a number"};
    static const Texts SHR_UNSIGNED{"could not find variable before '>>'", "could not find variable after '>>'",
                                    "DoOr - could not convert lhs expr to a number #1",
                                    "DoOr - could not convert rhs expr to a number #1"};
    static const Texts SHR_SIGNED{"could not find variable before '>>'", "could not find variable after '>>'",
                                  "DoOr - could not convert lhs expr to a number #2",
                                  "DoOr - could not convert rhs expr to a number #2"};
    switch (opcode) {
    case 0x08: return MUL;
    case 0x09: return DIV;
    case 0x0B: return MOD;
    case 0x0C: return mode == 2 ? ADD2 : ADD1;
    case 0x0D: return SUB;
    case 0x0E: return AND;
    case 0x0F: return OR;
    case 0x10: return XOR;
    case 0x13: return SHL;
    default: return unsignedShift ? SHR_UNSIGNED : SHR_SIGNED;
    }
}

// The popped operands of one instruction, released when it ends.
struct Popped {
    DynValue left = Value_Undefined();
    DynValue right = Value_Undefined();
    DynValue temps[4] = {Value_Undefined(), Value_Undefined(), Value_Undefined(), Value_Undefined()};
    ~Popped() {
        Value_Release(&left);
        Value_Release(&right);
        for (DynValue& t : temps) Value_Release(&t);
    }
};

bool Unset(const DynValue& v) { return Value_Kind(&v) == VALUE_UNSET; }

// A conversion's status: 0 goes on; 1 throws the text; any other leaves
// the pending exception. False when the instruction must end.
bool Converted(int status, const char* text) {
    if (status == 0) return true;
    if (status == 1) JS_ThrowTypeError(text);
    return false;
}

uint8_t* PushReal(uint8_t* sp, double d) {
    sp -= 16;
    auto* v = reinterpret_cast<DynValue*>(sp);
    if (std::isnan(d)) std::memcpy(&v->real, &NAN_PATTERN, 8);
    else v->real = d;
    v->flags = 0;
    v->kind = VALUE_REAL;
    return sp;
}

uint8_t* PushBool(uint8_t* sp, bool b) {
    sp -= VM_SMALL_ITEM;
    VM_Write<int32_t>(sp, b ? 1 : 0);
    return sp;
}

const char* TextOf(const DynValue& v) {
    return Value_Kind(&v) == VALUE_STRING && v.str && v.str->text ? v.str->text : "";
}

uint8_t* PushJoined(uint8_t* sp, const DynValue& a, const DynValue& b) {
    const char* x = TextOf(a);
    const char* y = TextOf(b);
    size_t n = std::strlen(x), m = std::strlen(y);
    char* text = static_cast<char*>(Code_Alloc(n + m + 1));
    std::memcpy(text, x, n);
    std::memcpy(text + n, y, m);
    text[n + m] = '\0';
    sp -= 16;
    auto* v = reinterpret_cast<DynValue*>(sp);
    v->str = nullptr;
    v->flags = 0;
    v->kind = VALUE_UNDEFINED;
    Value_SetString(v, text);
    Code_Free(text);
    return sp;
}

// Pops the right operand, then the left (the operand-to-value rule).
bool PopBoth(uint32_t word, uint8_t*& sp, VMExecContext* context, Popped* p) {
    uint32_t rt = VM_T1(word), lt = VM_T2(word);
    if (!VM_CanPop(context, sp, VM_TypeSize(rt) + VM_TypeSize(lt))) return false;
    sp = Value_PopTyped(&p->right, rt, sp);
    sp = Value_PopTyped(&p->left, lt, sp);
    return true;
}

}  // namespace

bool VM_ScriptMode(uint32_t opcode, uint32_t word) {
    uint32_t mode = VM_Mode(word) & 0xF;
    switch (opcode) {
    case 0x08: case 0x09: case 0x0B: case 0x0D: return mode == 1;
    case 0x0C: case 0x11: case 0x12: return mode == 1 || mode == 2;
    case 0x0E: case 0x0F: case 0x10: case 0x13: case 0x14: return mode != 0;
    default: return false;
    }
}

uint8_t* VM_ScriptBinary(uint32_t opcode, uint32_t word, uint8_t* sp, VMExecContext* context) {
    const uint32_t mode = VM_Mode(word) & 0xF;
    const bool unsignedShift = (word & 0x8000) != 0;
    const Texts& t = TextsOf(opcode, mode, unsignedShift);
    Popped p;
    if (!PopBoth(word, sp, context, &p)) return sp;
    if (Unset(p.left) || Unset(p.right)) {
        JS_ThrowReferenceError(Unset(p.left) ? t.missingLeft : t.missingRight);
        return sp;
    }
    DynValue* l = &p.left;
    DynValue* r = &p.right;
    if (opcode == 0x0C && mode == 1) {
        if (!Converted(F_JS_ToPrimitive(&p.temps[0], l, JS_HINT_NUMBER),
                       "Could not convert left-hand-side of add operator to a primitive") ||
            !Converted(F_JS_ToPrimitive(&p.temps[1], r, JS_HINT_NUMBER),
                       "Could not convert right-hand-side of add operator to a primitive"))
            return sp;
        l = &p.temps[0];
        r = &p.temps[1];
        if (Value_Kind(l) == VALUE_STRING || Value_Kind(r) == VALUE_STRING) {
            if (!Converted(F_JS_ToString(&p.temps[2], l), t.numberLeft) ||
                !Converted(F_JS_ToString(&p.temps[3], r), t.numberRight))
                return sp;
            return PushJoined(sp, p.temps[2], p.temps[3]);
        }
    }
    const bool integer = opcode >= 0x0E && opcode != 0x11 && opcode != 0x12;
    DynValue a = Value_Real(0.0), b = Value_Real(0.0);
    if (integer) {
        bool leftUnsigned = opcode == 0x14 && unsignedShift;
        bool rightUnsigned = opcode == 0x14;
        if (!Converted(leftUnsigned ? JS_ToUint32(&a, l) : JS_ToInt32(&a, l), t.numberLeft) ||
            !Converted(rightUnsigned ? JS_ToUint32(&b, r) : JS_ToInt32(&b, r), t.numberRight))
            return sp;
        uint32_t x = uint32_t(int64_t(a.real));
        uint32_t y = uint32_t(int64_t(b.real));
        switch (opcode) {
        case 0x0E: return PushReal(sp, double(int32_t(x & y)));
        case 0x0F: return PushReal(sp, double(int32_t(x | y)));
        case 0x10: return PushReal(sp, double(int32_t(x ^ y)));
        case 0x13: return PushReal(sp, double(int32_t(x << (y & 31))));
        default:
            if (unsignedShift) return PushReal(sp, double(x >> (y & 31)));
            return PushReal(sp, double(int32_t(x) >> (y & 31)));
        }
    }
    if (!Converted(F_JS_ToNumber(&a, l), t.numberLeft) || !Converted(F_JS_ToNumber(&b, r), t.numberRight)) return sp;
    const double x = a.real, y = b.real;
    switch (opcode) {
    case 0x08: return PushReal(sp, x * y);
    case 0x09: return PushReal(sp, x / y);
    case 0x0B:
        if (std::isnan(x) || std::isnan(y) || std::isinf(x) || y == 0) return PushReal(sp, NAN);
        if (std::isinf(y) || x == 0) return PushReal(sp, x);
        return PushReal(sp, std::fmod(x, y));
    case 0x0D: return PushReal(sp, x - y);
    default: return PushReal(sp, x + y);
    }
}

uint8_t* VM_ScriptUnary(uint32_t opcode, uint32_t word, uint8_t* sp, VMExecContext* context) {
    const uint32_t mode = VM_Mode(word) & 0xF;
    uint32_t type = VM_T1(word);
    if (!VM_CanPop(context, sp, VM_TypeSize(type))) return sp;
    Popped p;
    sp = Value_PopTyped(&p.left, type, sp);
    if (opcode == 0x11) {
        if (Unset(p.left)) {
            JS_ThrowReferenceError(mode == 1 ? "could not find lhs variable in unary-" : "could not find lhs variable in unary - #2");
            return sp;
        }
        DynValue n = Value_Real(0.0);
        if (!Converted(F_JS_ToNumber(&n, &p.left), "Unary - could not convert expr to a number")) return sp;
        return PushReal(sp, mode == 1 ? -n.real : n.real);
    }
    if (mode == 1) {
        if (Unset(p.left)) {
            JS_ThrowReferenceError("could not find lhs variable in logical not");
            return sp;
        }
        return PushBool(sp, !JS_ToBoolean(&p.left));
    }
    if (Unset(p.left)) {
        JS_ThrowReferenceError("could not find lhs variable in binary not");
        return sp;
    }
    DynValue n = Value_Real(0.0);
    if (!Converted(JS_ToInt32(&n, &p.left), "Unary ~ could not convert expr to a number")) return sp;
    return PushReal(sp, double(~int32_t(int64_t(n.real))));
}

uint8_t* VM_ScriptConv(uint32_t word, uint8_t* sp, VMExecContext* context) {
    const uint32_t mode = VM_Mode(word);
    uint32_t type = VM_T1(word);
    if (!VM_CanPop(context, sp, VM_TypeSize(type))) return sp;
    Popped p;
    sp = Value_PopTyped(&p.left, type, sp);
    if (Unset(p.left)) {
        JS_ThrowReferenceError("could not find lhs variable on conv");
        return sp;
    }
    if (mode & 1) return PushBool(sp, JS_ToBoolean(&p.left));
    DynValue n = Value_Real(0.0);
    if (!Converted(F_JS_ToNumber(&n, &p.left), "DoConv - could not convert expr to a number")) return sp;
    return PushReal(sp, n.real);
}

uint8_t* VM_ScriptSet(uint32_t word, uint8_t* sp, VMExecContext* context) {
    const uint32_t kind = VM_Mode(word) & 0xF;
    Popped p;
    if (!PopBoth(word, sp, context, &p)) return sp;
    DynValue* l = &p.left;
    DynValue* r = &p.right;
    if (kind <= 10) {
        if (Unset(*l) || Unset(*r)) {
            JS_ThrowReferenceError("could not find lhs variable on assignment");
            return sp;
        }
        DynValue result = Value_Undefined();
        bool leftFirst = kind == 7 || kind == 10;
        if (JS_RelationalCompare(&result, leftFirst ? l : r, leftFirst ? r : l, leftFirst ? 1 : 0) != 0) return sp;
        if (Value_Kind(&result) == VALUE_UNDEFINED) return PushBool(sp, false);
        bool truth = result.real != 0;
        return PushBool(sp, (kind == 7 || kind == 8) ? truth : !truth);
    }
    if (kind == 11) {
        if (Unset(*l) || Unset(*r)) {
            JS_ThrowReferenceError(Unset(*l) ? "could not find variable before 'in'" : "could not find variable after 'in'");
            return sp;
        }
        if (Value_Kind(r) != VALUE_OBJECT || !r->obj) {
            JS_ThrowTypeError("right-hand side of in operator must be an object");
            return sp;
        }
        if (!Converted(F_JS_ToString(&p.temps[0], l), "could not convert left-hand side of in operator to a string"))
            return sp;
        JS_Object_GetProperty(r->obj, &p.temps[1], TextOf(p.temps[0]));
        return PushBool(sp, Value_Kind(&p.temps[1]) != VALUE_UNSET);
    }
    if (kind == 12 || kind == 13) {
        if (Unset(*l) || Unset(*r)) {
            JS_ThrowReferenceError(Unset(*l) ? "could not find variable before comparison"
                                             : "could not find variable after comparison");
            return sp;
        }
        double equal = 0;
        if (JS_Equals(&equal, l, r) != 0) return sp;
        return PushBool(sp, (equal != 0) == (kind == 12));
    }
    if (Unset(*l) || Unset(*r)) {
        JS_ThrowReferenceError(Unset(*l) ? "could not find variable before '==='/'!=='"
                                         : "could not find variable after '==='/'!=='");
        return sp;
    }
    bool same = JS_StrictEquals(l, r);
    return PushBool(sp, same == (kind == 14));
}
