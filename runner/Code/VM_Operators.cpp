// The interpreter's arithmetic, bitwise and shift operators in their typed
// form: the pair of data types in the word decides the arithmetic.
#include <cmath>
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/VM_Operand.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Number.h"

namespace {

enum Operator { OP_MUL, OP_DIV, OP_REM, OP_MOD, OP_ADD, OP_SUB, OP_AND, OP_OR, OP_XOR, OP_SHL, OP_SHR };

// Texts of one operator. A string policy is null when the operator takes
// that string, empty when the pair is simply not accepted, and otherwise the
// prefix of its "Cannot operate on string type" text.
struct OperatorTexts {
    const char* name;
    const char* rightPrefix;
    const char* leftPrefix;
    const char* rightRawString;
    const char* rightValueString;
    const char* leftRawString;
    const char* leftValueString;
    const char* executionError;
};

const OperatorTexts TEXTS[] = {
    {"DoMul", "", "", nullptr, nullptr, "", "", "DoMul :: Execution Error"},
    {"DoDiv", ":1:", ":2:", "::", ":1:", "::", "::", "DoDiv :: Execution Error"},
    {"DoRem", ":1:", ":2:", "::", ":1:", "::", "::", "DoRem :: Execution Error"},
    {"DoMod", ":1:", ":2:", "::", ":1:", "::", "::", "DoMod :: Execution Error"},
    {"DoAdd", ":1:", ":2:", nullptr, nullptr, nullptr, nullptr, "DoAdd :: Execution Error"},
    {"DoSub", ":1:", ":2:", "::", "::", "::", "::", "DoSub:: Execution Error"},
    {"DoAnd", ":1:", ":2:", "::", ":1:", "::", ":2:", "DoAnd :: Execution Error"},
    {"DoOr", ":1:", ":2:", "::", ":1:", ":2:", ":2:", "DoOr :: Execution Error"},
    {"DoXor", ":1:", ":2:", ":1:", ":1:", ":2:", ":2:", "DoXor :: Execution Error"},
    {"DoShl", "::", ":2:", "::", "::", ":2:", ":2:", "DoShl :: Execution Error"},
    {"DoShr", ":1:", ":2:", ":1:", ":1:", ":2:", ":2:", "DoShr :: Execution Error"},
};

const char* REASONS[] = {"", "illegal array use", "illegal pointer use", "undefined value", "Malformed variable"};

void ReportRefusal(VMExecContext* context, Operator op, bool right, VMRefusal refusal) {
    const OperatorTexts& t = TEXTS[op];
    if (op == OP_MUL) {
        const char* text = REASONS[refusal];
        if (refusal == VM_REFUSED_MALFORMED || (!right && refusal == VM_REFUSED_ARRAY)) text = "Variable is malformed";
        VM_Error(context, "%s", text);
        return;
    }
    VM_Error(context, "%s %s %s", t.name, right ? t.rightPrefix : t.leftPrefix, REASONS[refusal]);
}

// Reports a string the operator does not take; false when it takes it.
bool RefuseString(VMExecContext* context, Operator op, bool right, const VMOperand& operand) {
    const OperatorTexts& t = TEXTS[op];
    const char* policy = right ? (operand.isValue() ? t.rightValueString : t.rightRawString)
                               : (operand.isValue() ? t.leftValueString : t.leftRawString);
    if (!policy) return false;
    if (!*policy) VM_Error(context, "%s", t.executionError);
    else VM_Error(context, "%s %s Execution Engine - Cannot operate on string type", t.name, policy);
    return true;
}

// The result type of a pair whose error was already reported.
constexpr uint32_t RESULT_REPORTED = 0xFFFFFFFFu;

struct Result {
    uint32_t type;
    double d;
    int64_t i;
    ValueString* s;
};

ValueString* NewSizedString(int64_t length) {
    auto* record = static_cast<ValueString*>(MemoryManager_Alloc(sizeof(ValueString), "Files/Code/Code_Value", __LINE__, false));
    record->text = static_cast<char*>(MemoryManager_Alloc(size_t(length) + 1, "Files/Code/Code_Value", __LINE__, false));
    record->text[length] = '\0';
    record->refCount = 1;
    record->length = int32_t(length);
    return record;
}

const char* TextOf(const ValueString* s) { return s && s->text ? s->text : ""; }
int64_t LengthOf(const ValueString* s) { return s && s->text ? s->length : 0; }

int64_t Shift64(int64_t left, int64_t count, bool rightShift) {
    uint32_t c = uint32_t(count) & 0xFF;
    if (!rightShift) return c >= 64 ? 0 : int64_t(uint64_t(left) << c);
    return c >= 64 ? (left < 0 ? -1 : 0) : left >> c;
}

// Computes a numeric pair; false when the operator does not take it.
bool Compute(Operator op, const VMOperand& l, const VMOperand& r, uint32_t word, VMExecContext* context, Result* out) {
    const uint32_t lt = l.type, rt = r.type;
    const bool lb = lt == VM_TYPE_BOOL, rb = rt == VM_TYPE_BOOL;
    const bool real = l.isReal() || r.isReal();
    const bool wide = lt == VM_TYPE_INT64 || rt == VM_TYPE_INT64;
    const bool unsignedShift = (word & 0x8000) != 0;
    if (lb || rb) {
        if (lb && rb && (op == OP_AND || op == OP_OR || op == OP_XOR)) {
            int64_t a = l.i, b = r.i;
            bool v = op == OP_AND ? (a == 1 && b == 1) : op == OP_OR ? (a == 1 || b == 1) : ((a != 0) != (b != 0));
            *out = {VM_TYPE_BOOL, 0, v ? 1 : 0, nullptr};
            return true;
        }
        if ((op == OP_AND || op == OP_OR) && (lb != rb) && (l.isReal() || r.isReal())) {
            const VMOperand& numeric = lb ? r : l;
            const VMOperand& flag = lb ? l : r;
            int64_t a = Real_ToInt64(numeric.d);
            int64_t b = op == OP_AND ? flag.i : (flag.i == 1 ? 1 : 0);
            *out = {VM_TYPE_DOUBLE, double(op == OP_AND ? (a & b) : (a | b)), 0, nullptr};
            return true;
        }
        return false;
    }
    const double ld = VM_OperandReal(l), rd = VM_OperandReal(r);
    const int64_t li = VM_OperandInt64(l), ri = VM_OperandInt64(r);
    const int32_t li32 = int32_t(li), ri32 = int32_t(ri);
    auto integer = [&](int64_t v64, int32_t v32) {
        if (wide) *out = {VM_TYPE_INT64, 0, v64, nullptr};
        else *out = {VM_TYPE_INT32, 0, v32, nullptr};
    };
    auto divideByZero = [&](const char* name) {
        VM_Error(context, "%s :: Divide by zero", name);
        out->type = RESULT_REPORTED;
        return false;
    };
    switch (op) {
    case OP_ADD:
        if (real) *out = {VM_TYPE_DOUBLE, ld + rd, 0, nullptr};
        else integer(int64_t(uint64_t(li) + uint64_t(ri)), int32_t(uint32_t(li32) + uint32_t(ri32)));
        return true;
    case OP_SUB:
        if (real) *out = {VM_TYPE_DOUBLE, ld - rd, 0, nullptr};
        else integer(int64_t(uint64_t(li) - uint64_t(ri)), int32_t(uint32_t(li32) - uint32_t(ri32)));
        return true;
    case OP_MUL:
        if (real) *out = {VM_TYPE_DOUBLE, ld * rd, 0, nullptr};
        else integer(int64_t(uint64_t(li) * uint64_t(ri)), int32_t(uint32_t(li32) * uint32_t(ri32)));
        return true;
    case OP_DIV:
        if (real) {
            *out = {VM_TYPE_DOUBLE, ld / rd, 0, nullptr};
            return true;
        }
        if ((wide ? ri : ri32) == 0) return divideByZero("DoDiv");
        // The one quotient with no representation wraps to the dividend.
        if (wide) integer(ri == -1 ? int64_t(0 - uint64_t(li)) : li / ri, 0);
        else integer(0, ri32 == -1 ? int32_t(0 - uint32_t(li32)) : li32 / ri32);
        return true;
    case OP_REM: {
        if (lt == VM_TYPE_INT32 && r.isReal()) {
            int32_t divisor = int32_t(Real_ToInt64(rd));
            if (divisor == 0) return divideByZero("DoRem");
            int64_t q = divisor == -1 ? -int64_t(li32) : li32 / divisor;
            *out = {VM_TYPE_DOUBLE, double(int32_t(q)), 0, nullptr};
            return true;
        }
        int64_t a = l.isReal() ? Real_ToInt64(ld) : li;
        int64_t b = r.isReal() ? Real_ToInt64(rd) : ri;
        if (real) {
            if (b == 0) return divideByZero("DoRem");
            *out = {VM_TYPE_DOUBLE, double(b == -1 ? int64_t(0 - uint64_t(a)) : a / b), 0, nullptr};
            return true;
        }
        if ((wide ? ri : ri32) == 0) return divideByZero("DoRem");
        if (wide) integer(ri == -1 ? int64_t(0 - uint64_t(li)) : li / ri, 0);
        else integer(0, ri32 == -1 ? int32_t(0 - uint32_t(li32)) : li32 / ri32);
        return true;
    }
    case OP_MOD:
        if (real) {
            if (std::fabs(rd) < 1e-10) return divideByZero("DoMod");
            *out = {VM_TYPE_DOUBLE, std::fmod(ld, rd), 0, nullptr};
            return true;
        }
        if ((wide ? ri : ri32) == 0) return divideByZero("DoMod");
        if (wide) integer(ri == -1 ? 0 : li % ri, 0);
        else integer(0, ri32 == -1 ? 0 : li32 % ri32);
        return true;
    case OP_AND:
    case OP_OR:
    case OP_XOR: {
        auto combine = [op](int64_t a, int64_t b) { return op == OP_AND ? (a & b) : op == OP_OR ? (a | b) : (a ^ b); };
        if (real) {
            int64_t a = l.isReal() ? Real_ToInt64(ld) : li, b = r.isReal() ? Real_ToInt64(rd) : ri;
            *out = {VM_TYPE_DOUBLE, double(combine(a, b)), 0, nullptr};
        } else {
            integer(combine(li, ri), int32_t(combine(li32, ri32)));
        }
        return true;
    }
    case OP_SHL:
    case OP_SHR: {
        const bool rightShift = op == OP_SHR;
        if ((lt == VM_TYPE_INT32 && rt == VM_TYPE_INT32) || (lt == VM_TYPE_INT32 && r.isReal())) {
            uint32_t count = uint32_t(r.isReal() ? Real_ToInt64(rd) : ri32) & 31;
            int32_t v = rightShift ? (li32 >> count) : int32_t(uint32_t(li32) << count);
            if (rightShift && unsignedShift) v &= 0x7FFFFFFF;
            if (rt == VM_TYPE_INT32) *out = {VM_TYPE_INT32, 0, v, nullptr};
            else *out = {VM_TYPE_DOUBLE, rightShift ? double(uint32_t(v)) : double(v), 0, nullptr};
            return true;
        }
        int64_t a = l.isReal() ? Real_ToInt64(ld) : li;
        int64_t count = r.isReal() ? Real_ToInt64(rd) : int64_t(uint32_t(ri));
        int64_t v = Shift64(a, count, rightShift);
        if (rightShift && unsignedShift) v &= INT64_MAX;
        if (real) *out = {VM_TYPE_DOUBLE, double(v), 0, nullptr};
        else *out = {VM_TYPE_INT64, 0, v, nullptr};
        return true;
    }
    }
    return false;
}

// A string pair: "add" joins two strings, "mul" repeats one.
bool ComputeStrings(Operator op, const VMOperand& l, const VMOperand& r, Result* out) {
    if (op == OP_ADD && l.isString() && r.isString()) {
        int64_t a = LengthOf(l.s), b = LengthOf(r.s);
        ValueString* joined = NewSizedString(a + b);
        std::memcpy(joined->text, TextOf(l.s), size_t(a));
        std::memcpy(joined->text + a, TextOf(r.s), size_t(b));
        *out = {VM_TYPE_STRING, 0, 0, joined};
        return true;
    }
    if (op == OP_MUL && r.isString() && (l.type == VM_TYPE_DOUBLE || l.type == VM_TYPE_INT32 || l.type == VM_TYPE_FLOAT)) {
        int64_t n = l.isReal() ? int32_t(Real_ToInt64(l.d)) : int32_t(l.i);
        if (n < 0) n = 0;
        int64_t piece = LengthOf(r.s);
        if (piece > 0 && n > INT32_MAX / piece) n = INT32_MAX / piece;
        ValueString* repeated = NewSizedString(n * piece);
        for (int64_t k = 0; k < n; ++k) std::memcpy(repeated->text + k * piece, TextOf(r.s), size_t(piece));
        *out = {VM_TYPE_STRING, 0, 0, repeated};
        return true;
    }
    return false;
}

uint32_t ValueKindOf(uint32_t type) {
    switch (type) {
    case VM_TYPE_INT32:
        return VALUE_INT32;
    case VM_TYPE_INT64:
        return VALUE_INT64;
    case VM_TYPE_STRING:
        return VALUE_STRING;
    case VM_TYPE_BOOL:
        return VALUE_BOOL;
    default:
        return VALUE_REAL;
    }
}

uint8_t* Binary(Operator op, uint32_t word, uint8_t* sp, VMExecContext* context) {
    VMOperand r, l;
    VM_ReadOperand(VM_T1(word), sp, &r);
    if (!VM_CanPop(context, sp, r.size)) return sp;
    uint8_t* leftAt = sp + r.size;
    VM_ReadOperand(VM_T2(word), leftAt, &l);
    if (!VM_CanPop(context, sp, r.size + l.size)) return sp;
    uint8_t* end = leftAt + l.size;
    auto drop = [&]() {
        VM_ReleaseOperand(sp, r);
        VM_ReleaseOperand(leftAt, l);
        return end;
    };
    if (r.refusal != VM_ACCEPTED) {
        ReportRefusal(context, op, true, r.refusal);
        return drop();
    }
    if (r.isString() && RefuseString(context, op, true, r)) return drop();
    if (l.refusal != VM_ACCEPTED) {
        ReportRefusal(context, op, false, l.refusal);
        return drop();
    }
    if (l.isString() && RefuseString(context, op, false, l)) return drop();

    Result result{};
    bool accepted = (l.isString() || r.isString()) ? ComputeStrings(op, l, r, &result)
                                                   : Compute(op, l, r, word, context, &result);
    if (!accepted) {
        if (result.type != RESULT_REPORTED) VM_Error(context, "%s", TEXTS[op].executionError);
        return drop();
    }
    if (l.isString() || r.isString()) {
        if (l.isString()) VM_ReleaseOperand(leftAt, l);
        VM_ReleaseOperand(sp, r);
    }
    if (l.isValue() || r.isValue()) {
        uint8_t* at = end - 16;
        auto* value = reinterpret_cast<DynValue*>(at);
        uint32_t kind = ValueKindOf(result.type);
        const VMOperand& valueOperand = l.isValue() ? l : r;
        if (result.type == VM_TYPE_DOUBLE && valueOperand.kind == VALUE_BOOL &&
            (op == OP_REM || op == OP_SHL || op == OP_SHR))
            kind = VALUE_BOOL;
        switch (result.type) {
        case VM_TYPE_DOUBLE:
            value->real = result.d;
            break;
        case VM_TYPE_STRING:
            value->str = result.s;
            break;
        case VM_TYPE_INT32:
            value->i64 = 0;
            value->i32 = int32_t(result.i);
            break;
        default:
            value->i64 = result.i;
            break;
        }
        value->flags = 0;
        value->kind = kind;
        return at;
    }
    switch (result.type) {
    case VM_TYPE_DOUBLE:
        VM_Write<double>(end - 8, result.d);
        return end - 8;
    case VM_TYPE_INT64:
        VM_Write<int64_t>(end - 8, result.i);
        return end - 8;
    case VM_TYPE_STRING:
        VM_Write<ValueString*>(end - sizeof(ValueString*), result.s);
        return end - sizeof(ValueString*);
    default:
        VM_Write<int32_t>(end - VM_SMALL_ITEM, int32_t(result.i));
        return end - VM_SMALL_ITEM;
    }
}

}  // namespace

// ---- operands ----

void VM_ReadOperand(uint32_t type, const uint8_t* at, VMOperand* out) {
    *out = {type, type, VM_TypeSize(type), 0, 0, nullptr, 0, VM_ACCEPTED};
    switch (type) {
    case VM_TYPE_DOUBLE:
        out->d = VM_Read<double>(at);
        return;
    case VM_TYPE_FLOAT:
        out->d = VM_Read<float>(at);
        return;
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        out->i = VM_Read<int32_t>(at);
        return;
    case VM_TYPE_INT64:
        out->i = VM_Read<int64_t>(at);
        return;
    case VM_TYPE_STRING:
        out->s = VM_Read<ValueString*>(at);
        return;
    case VM_TYPE_VALUE:
        break;
    default:
        out->size = 0;
        return;
    }
    DynValue v;
    std::memcpy(&v, at, 16);
    out->kind = Value_Kind(&v);
    switch (out->kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        out->type = VM_TYPE_DOUBLE;
        out->d = v.real;
        return;
    case VALUE_INT32:
        out->type = VM_TYPE_INT32;
        out->i = v.i32;
        return;
    case VALUE_INT64:
        out->type = VM_TYPE_INT64;
        out->i = v.i64;
        return;
    case VALUE_STRING:
        out->type = VM_TYPE_STRING;
        out->s = v.str;
        return;
    case VALUE_ARRAY:
        out->refusal = VM_REFUSED_ARRAY;
        return;
    case VALUE_PTR:
        out->refusal = VM_REFUSED_POINTER;
        return;
    case VALUE_UNDEFINED:
        out->refusal = VM_REFUSED_UNDEFINED;
        return;
    default:
        out->refusal = VM_REFUSED_MALFORMED;
        return;
    }
}

void VM_ReleaseOperand(uint8_t* at, const VMOperand& operand) {
    if (operand.itemType == VM_TYPE_VALUE) {
        Value_Release(reinterpret_cast<DynValue*>(at));
    } else if (operand.itemType == VM_TYPE_STRING && operand.s) {
        ValueString_Release(operand.s);
        VM_Write<ValueString*>(at, nullptr);
    }
}

int64_t VM_OperandInt64(const VMOperand& operand) {
    return operand.isReal() ? Real_ToInt64(operand.d) : operand.i;
}

double VM_OperandReal(const VMOperand& operand) { return operand.isReal() ? operand.d : double(operand.i); }

namespace {

// A binary operator: its script-object form when an operand is a script
// object, else the value form.
inline uint8_t* ScriptOrValue(uint32_t opcode, Operator op, uint32_t word, uint8_t* sp, VMExecContext* context) {
    if (VM_ScriptMode(opcode, word)) return VM_ScriptBinary(opcode, word, sp, context);
    return Binary(op, word, sp, context);
}

}  // namespace

VM_HANDLER(DoMul) { return (void)operand, ScriptOrValue(0x08, OP_MUL, word, sp, context); }
VM_HANDLER(DoDiv) { return (void)operand, ScriptOrValue(0x09, OP_DIV, word, sp, context); }
VM_HANDLER(DoRem) { return (void)operand, Binary(OP_REM, word, sp, context); }
VM_HANDLER(DoMod) { return (void)operand, ScriptOrValue(0x0B, OP_MOD, word, sp, context); }
VM_HANDLER(DoAdd) { return (void)operand, ScriptOrValue(0x0C, OP_ADD, word, sp, context); }
VM_HANDLER(DoSub) { return (void)operand, ScriptOrValue(0x0D, OP_SUB, word, sp, context); }
VM_HANDLER(DoAnd) { return (void)operand, ScriptOrValue(0x0E, OP_AND, word, sp, context); }
VM_HANDLER(DoOr) { return (void)operand, ScriptOrValue(0x0F, OP_OR, word, sp, context); }
VM_HANDLER(DoXor) { return (void)operand, ScriptOrValue(0x10, OP_XOR, word, sp, context); }
VM_HANDLER(DoShl) { return (void)operand, ScriptOrValue(0x13, OP_SHL, word, sp, context); }
VM_HANDLER(DoShr) { return (void)operand, ScriptOrValue(0x14, OP_SHR, word, sp, context); }

// ---- unary operators, in place ----

namespace {

// A refused operand stays in place for the code that goes on after the
// error; when the error stopped the run, nothing will take it off the stack,
// so what it holds is released here.
void ReleaseIfStopped(VMExecContext* context, uint8_t* sp, uint32_t type) {
    if (!context->stopped) return;
    if (type == VM_TYPE_VALUE) {
        Value_Release(reinterpret_cast<DynValue*>(sp));
    } else if (type == VM_TYPE_STRING) {
        if (ValueString* s = VM_Read<ValueString*>(sp)) ValueString_Release(s);
        VM_Write<ValueString*>(sp, nullptr);
    }
}

// Reports the operand's error and leaves the stack as it is.
uint8_t* Refuse(VMExecContext* context, uint8_t* sp, uint32_t type, const char* message) {
    VM_Error(context, "%s", message);
    ReleaseIfStopped(context, sp, type);
    return sp;
}

}  // namespace

VM_HANDLER(DoNeg) {
    (void)operand;
    if (VM_ScriptMode(0x11, word)) return VM_ScriptUnary(0x11, word, sp, context);
    uint32_t type = VM_T1(word);
    if (!VM_CanPop(context, sp, VM_TypeSize(type))) return sp;
    switch (type) {
    case VM_TYPE_DOUBLE:
        VM_Write<double>(sp, -VM_Read<double>(sp));
        return sp;
    case VM_TYPE_FLOAT:
        VM_Write<float>(sp, -VM_Read<float>(sp));
        return sp;
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        VM_Write<int32_t>(sp, int32_t(0u - VM_Read<uint32_t>(sp)));
        return sp;
    case VM_TYPE_INT64:
        VM_Write<int64_t>(sp, int64_t(0u - VM_Read<uint64_t>(sp)));
        return sp;
    case VM_TYPE_STRING:
        return Refuse(context, sp, type, "DoNeg :: Execution Engine - Cannot operate on string type");
    case VM_TYPE_VALUE:
        break;
    default:
        return sp;
    }
    auto* v = reinterpret_cast<DynValue*>(sp);
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        v->real = -v->real;
        return sp;
    case VALUE_INT32:
        v->i32 = int32_t(0u - uint32_t(v->i32));
        return sp;
    case VALUE_INT64:
        v->i64 = int64_t(0u - uint64_t(v->i64));
        return sp;
    case VALUE_STRING:
        return Refuse(context, sp, type, "DoNeg :1: Execution Engine - Cannot operate on string type");
    case VALUE_ARRAY:
        return Refuse(context, sp, type, "DoNeg :1: illegal array use");
    case VALUE_PTR:
        return Refuse(context, sp, type, "DoNeg :1: illegal pointer use");
    case VALUE_UNDEFINED:
        return Refuse(context, sp, type, "DoNeg :1: undefined value");
    default:
        return Refuse(context, sp, type, "DoNeg :1: Malformed variable");
    }
}

VM_HANDLER(DoNot) {
    (void)operand;
    if (VM_ScriptMode(0x12, word)) return VM_ScriptUnary(0x12, word, sp, context);
    uint32_t type = VM_T1(word);
    if (!VM_CanPop(context, sp, VM_TypeSize(type))) return sp;
    switch (type) {
    case VM_TYPE_DOUBLE:
        VM_Write<double>(sp, double(~Real_ToInt64(VM_Read<double>(sp))));
        return sp;
    case VM_TYPE_FLOAT:
        VM_Write<float>(sp, float(~int32_t(Real_ToInt64(VM_Read<float>(sp)))));
        return sp;
    case VM_TYPE_INT32:
        VM_Write<int32_t>(sp, ~VM_Read<int32_t>(sp));
        return sp;
    case VM_TYPE_INT64:
        VM_Write<int64_t>(sp, ~VM_Read<int64_t>(sp));
        return sp;
    case VM_TYPE_BOOL:
        VM_Write<int32_t>(sp, VM_Read<int32_t>(sp) == 0 ? 1 : 0);
        return sp;
    case VM_TYPE_STRING:
        return Refuse(context, sp, type, "DoNot :: Execution Engine - Cannot operate on string type");
    case VM_TYPE_VALUE:
        break;
    default:
        return sp;
    }
    auto* v = reinterpret_cast<DynValue*>(sp);
    switch (Value_Kind(v)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        v->real = double(~Real_ToInt64(v->real));
        return sp;
    case VALUE_INT32:
        v->i32 = ~v->i32;
        return sp;
    case VALUE_INT64:
        v->i64 = ~v->i64;
        return sp;
    case VALUE_STRING:
        return Refuse(context, sp, type, "DoNot :: Execution Engine - Cannot operate on string type");
    case VALUE_ARRAY:
        return Refuse(context, sp, type, "DoNot :: illegal array use");
    default:
        return Refuse(context, sp, type, "DoNot :: Malformed variable");
    }
}

// "popz", and "break", which shares its handler.
VM_HANDLER(DoPopNull) {
    (void)operand;
    if ((word >> 24) == 0xFF) {
        int32_t imm = int32_t(word & 0xFFFF);
        if (imm == 0) return VM_Break(sp, context);
        if (imm == 0xFFFF) {
            if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return sp;
            int32_t index = VM_Read<int32_t>(sp);
            if (index < 0) VM_Error(context, "Array index must be +'ve");
            else if (index >= 32000) VM_Error(context, "Array index must be < %d", 32000);
        }
        return sp;
    }
    uint32_t type = VM_T1(word);
    int32_t size = VM_TypeSize(type);
    if (!VM_CanPop(context, sp, size)) return sp;
    if (type == VM_TYPE_STRING) {
        ValueString* s = VM_Read<ValueString*>(sp);
        if (s) ValueString_Release(s);
    } else if (type == VM_TYPE_VALUE) {
        auto* value = reinterpret_cast<DynValue*>(sp);
        if (Value_Kind(value) == VALUE_UNSET) JS_ThrowReferenceError("DoPopNull : Could not find variable");
        Value_Release(value);
    }
    return sp + size;
}
