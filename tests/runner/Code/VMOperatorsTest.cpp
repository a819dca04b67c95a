// The interpreter's operators, comparisons and conversions: results by the
// pair of data types, the size of the item they leave, and their error texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Code/VM_Handlers.h"
#include "Code/ValueArray.h"
#include "runner/Code/VMFixture.h"
#include "script_objects/JS_Init.h"

using namespace vmasm;

namespace {

// An operand and how it gets onto the stack.
struct Item {
    enum Kind { D, I, L, B, S, VD, VI, VL, VS, VA, VU, VP, VN } kind;
    double d = 0;
    int64_t i = 0;
    const char* s = nullptr;
};
Item D(double d) { return {Item::D, d}; }
Item I(int32_t i) { return {Item::I, 0, i}; }
Item L(int64_t i) { return {Item::L, 0, i}; }
Item B(bool b) { return {Item::B, 0, b ? 1 : 0}; }
Item S(const char* s) { return {Item::S, 0, 0, s}; }
Item VD(double d) { return {Item::VD, d}; }
Item VI(int32_t i) { return {Item::VI, 0, i}; }
Item VL(int64_t i) { return {Item::VL, 0, i}; }
Item VS(const char* s) { return {Item::VS, 0, 0, s}; }
Item VA() { return {Item::VA}; }
Item VU() { return {Item::VU}; }
Item VP() { return {Item::VP}; }
Item VN() { return {Item::VN}; }  // an unset value

uint32_t TypeOf(const Item& item) {
    switch (item.kind) {
    case Item::D: return VM_TYPE_DOUBLE;
    case Item::I: return VM_TYPE_INT32;
    case Item::L: return VM_TYPE_INT64;
    case Item::B: return VM_TYPE_BOOL;
    case Item::S: return VM_TYPE_STRING;
    default: return VM_TYPE_VALUE;
    }
}

// What an operation leaves: an item of a type, or an error text.
struct Expect {
    uint32_t type;
    double d = 0;
    int64_t i = 0;
    const char* s = nullptr;
    uint32_t kind = 0;  // of a value result
    const char* error = nullptr;
};
Expect Real(double d) { return {VM_TYPE_DOUBLE, d}; }
Expect Int(int32_t i) { return {VM_TYPE_INT32, 0, i}; }
Expect Long(int64_t i) { return {VM_TYPE_INT64, 0, i}; }
Expect Bool(bool b) { return {VM_TYPE_BOOL, 0, b ? 1 : 0}; }
Expect Str(const char* s) { return {VM_TYPE_STRING, 0, 0, s}; }
Expect Value(uint32_t kind, double d, const char* s = nullptr) { return {VM_TYPE_VALUE, d, 0, s, kind}; }
Expect Error(const char* text) { return {0, 0, 0, nullptr, 0, text}; }

constexpr int32_t SENTINEL = 0x5EE5;

std::vector<std::string> g_texts;
const char* Text(uint32_t index) { return index < g_texts.size() ? g_texts[index].c_str() : nullptr; }

void MakeInt32(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Value_SetInt32(r, int32_t(a[0].real)); }
void MakeArray(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    *r = Value_Undefined();
    Value_SetReal(Value_ArrayElementForWrite(r, 0), 1.0);
}
void MakeUndefined(DynValue* r, CInstance*, CInstance*, int, DynValue*) { *r = Value_Undefined(); }
void MakePointer(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    r->i64 = 0x1234;
    r->flags = 0;
    r->kind = VALUE_PTR;
}

class VMOperatorsTest : public VMFixture {
protected:
    VMOperatorsTest() {
        m_savedText = g_VMStringText;
        g_VMStringText = Text;
        g_texts.clear();
        m_int32 = Builtin("vm_ops_int32", MakeInt32);
        m_array = Builtin("vm_ops_array", MakeArray);
        m_undefined = Builtin("vm_ops_undefined", MakeUndefined);
        m_pointer = Builtin("vm_ops_pointer", MakePointer);
    }
    ~VMOperatorsTest() override { g_VMStringText = m_savedText; }

    void Emit(Assembler& a, const Item& item) {
        auto string = [&](const char* s) {
            g_texts.push_back(s);
            a.PushS(uint32_t(g_texts.size() - 1));
        };
        switch (item.kind) {
        case Item::D: a.PushD(item.d); break;
        case Item::I: a.PushInt(int32_t(item.i)); break;
        case Item::L: a.PushL(item.i); break;
        case Item::B: a.PushB(item.i != 0); break;
        case Item::S: string(item.s); break;
        case Item::VD: a.PushD(item.d), a.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE); break;
        case Item::VI: a.PushD(double(item.i)), a.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), a.Call(m_int32, 1); break;
        case Item::VL: a.PushL(item.i), a.Conv(VM_TYPE_INT64, VM_TYPE_VALUE); break;
        case Item::VS: string(item.s), a.Conv(VM_TYPE_STRING, VM_TYPE_VALUE); break;
        case Item::VA: a.Call(m_array, 0); break;
        case Item::VU: a.Call(m_undefined, 0); break;
        case Item::VP: a.Call(m_pointer, 0); break;
        case Item::VN: a.Op(0x80, VM_TYPE_VALUE, 0, uint16_t(int16_t(-14))); break;
        }
    }

    // Runs the operands and the word over a sentinel; checks what is left.
    void Check(const char* what, const std::vector<Item>& items, uint32_t word, const Expect& expect) {
        Assembler a;
        a.PushInt(SENTINEL);
        for (const Item& item : items) Emit(a, item);
        a.Raw(word);
        ErrorCapture capture;
        VM_ClearLastError();
        DynValue result = Value_Undefined();
        std::unique_ptr<VMBuffer> buffer(a.Build());
        VM_ExecBuffer(buffer.get(), "ops", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
        if (expect.error) {
            EXPECT_TRUE(capture.Raised()) << what;
            EXPECT_STREQ(VM_LastErrorText(), expect.error) << what;
            return;
        }
        ASSERT_FALSE(capture.Raised()) << what << ": " << VM_LastErrorText();
        const auto* bytes = reinterpret_cast<const uint8_t*>(&result);
        int32_t size = VM_TypeSize(expect.type);
        if (size < 16) EXPECT_EQ(VM_Read<int32_t>(bytes + size), SENTINEL) << what << ": the item's size";
        switch (expect.type) {
        case VM_TYPE_DOUBLE: {
            double d = VM_Read<double>(bytes);
            if (std::isnan(expect.d)) EXPECT_TRUE(std::isnan(d)) << what;
            else EXPECT_DOUBLE_EQ(d, expect.d) << what;
            break;
        }
        case VM_TYPE_INT32:
        case VM_TYPE_BOOL: EXPECT_EQ(VM_Read<int32_t>(bytes), expect.i) << what; break;
        case VM_TYPE_INT64: EXPECT_EQ(VM_Read<int64_t>(bytes), expect.i) << what; break;
        case VM_TYPE_STRING: {
            ValueString* s = VM_Read<ValueString*>(bytes);
            ASSERT_NE(s, nullptr) << what;
            EXPECT_STREQ(s->text ? s->text : "", expect.s) << what;
            EXPECT_EQ(s->length, int32_t(std::strlen(expect.s))) << what;
            ValueString_Release(s);
            break;
        }
        default:
            EXPECT_EQ(Value_Kind(&result), expect.kind) << what;
            if (expect.kind == VALUE_STRING) {
                EXPECT_STREQ(result.str->text, expect.s) << what;
            } else {
                EXPECT_DOUBLE_EQ(expect.kind == VALUE_INT64 ? double(result.i64) : result.real, expect.d) << what;
            }
            Value_Release(&result);
            break;
        }
    }

    const char* (*m_savedText)(uint32_t) = nullptr;
    int32_t m_int32 = -1, m_array = -1, m_undefined = -1, m_pointer = -1;
};

constexpr uint32_t ADD = 0x0C, SUB = 0x0D, MUL = 0x08, DIV = 0x09, REM = 0x0A, MOD = 0x0B, AND = 0x0E, OR = 0x0F,
                   XOR = 0x10, SHL = 0x13, SHR = 0x14;

struct BinaryCase {
    const char* what;
    uint32_t op;
    Item left, right;
    Expect expect;
    uint32_t extra = 0;  // more bits of the word
};

}  // namespace

TEST_F(VMOperatorsTest, BinaryOperatorsFollowThePairOfTypes) {
    const double inf = std::numeric_limits<double>::infinity();
    const BinaryCase cases[] = {
        {"int32 sum wraps", ADD, I(2147483647), I(1), Int(-2147483647 - 1)},
        {"int32 value and a real give a real value", ADD, VI(1), D(0.5), Value(VALUE_REAL, 1.5)},
        {"int64 with a real value", ADD, L(1), VD(2), Value(VALUE_REAL, 3)},
        {"int32 with an int64 value", ADD, I(2), VL(40), Value(VALUE_INT64, 42)},
        {"strings join", ADD, S("ab"), S("cd"), Str("abcd")},
        {"string values join", ADD, VS("ab"), VS("c"), Value(VALUE_STRING, 0, "abc")},
        {"int32 quotient", DIV, I(7), I(2), Int(3)},
        {"real quotient", DIV, D(7), D(2), Real(3.5)},
        {"int32 by a real divides as reals", DIV, I(7), D(2), Real(3.5)},
        {"integer divisor 0", DIV, I(7), I(0), Error("DoDiv :: Divide by zero")},
        {"real divisor 0", DIV, D(1), D(0), Real(inf)},
        {"rem truncates reals", REM, D(7.9), D(2.2), Real(3)},
        {"rem by a real below 1", REM, I(7), D(0.5), Error("DoRem :: Divide by zero")},
        {"mod of reals", MOD, D(7.5), D(2), Real(1.5)},
        {"mod keeps the dividend's sign", MOD, I(-7), I(2), Int(-1)},
        {"mod by a tiny real", MOD, I(1), D(1e-11), Error("DoMod :: Divide by zero")},
        {"mod by int64 0", MOD, L(5), L(0), Error("DoMod :: Divide by zero")},
        {"mul repeats a string", MUL, I(3), S("ab"), Str("ababab")},
        {"mul by a negative count", MUL, I(-1), S("ab"), Str("")},
        {"mul of a real count", MUL, D(2.9), S("xy"), Str("xyxy")},
        {"mul with the string on the left", MUL, S("ab"), I(3), Error("DoMul :: Execution Error")},
        {"int32 product wraps", MUL, I(65536), I(65536), Int(0)},
        {"int64 shift by 64", SHL, L(1), I(64), Long(0)},
        {"int32 shift by 33", SHL, I(1), I(33), Int(2)},
        {"unsigned right shift clears the sign", SHR, I(-8), I(1), Int(0x7FFFFFFC), 0x8000},
        {"arithmetic right shift", SHR, I(-8), I(1), Int(-4)},
        {"two bools and", AND, B(true), B(true), Bool(true)},
        {"two bools or", OR, B(false), B(true), Bool(true)},
        {"two bools xor", XOR, B(true), B(true), Bool(false)},
        {"a real and a bool", AND, D(7.9), B(true), Real(1)},
        {"reals and as integers", AND, D(12.5), D(10), Real(8)},
        {"sub of a string", SUB, S("a"), D(1), Error("DoSub :: Execution Engine - Cannot operate on string type")},
        {"div of a string value", DIV, D(1), VS("a"), Error("DoDiv :1: Execution Engine - Cannot operate on string type")},
        {"xor of a string value", XOR, D(1), VS("a"), Error("DoXor :1: Execution Engine - Cannot operate on string type")},
        {"or with a string on the left", OR, S("a"), D(1), Error("DoOr :2: Execution Engine - Cannot operate on string type")},
        {"an array on the left", ADD, VA(), D(1), Error("DoAdd :2: illegal array use")},
        {"undefined on the right", ADD, D(1), VU(), Error("DoAdd :1: undefined value")},
        {"a pointer on the left of mul", MUL, VP(), D(1), Error("illegal pointer use")},
        {"an array on the left of mul", MUL, VA(), D(1), Error("Variable is malformed")},
        {"a pointer on the right of shl", SHL, D(1), VP(), Error("DoShl :: illegal pointer use")},
        {"a bool with an int32", ADD, B(true), I(1), Error("DoAdd :: Execution Error")},
    };
    for (const BinaryCase& c : cases) {
        uint32_t word = Word(c.op, TypeOf(c.right), TypeOf(c.left)) | c.extra;
        Check(c.what, {c.left, c.right}, word, c.expect);
    }
}

TEST_F(VMOperatorsTest, ComparisonsUseTheEpsilonAndLeaveABool) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    enum { LT = 1, LE, EQ, NE, GE, GT };
    struct Case {
        const char* what;
        uint32_t kind;
        Item left, right;
        bool result;
    } cases[] = {
        {"0.1 + 0.2 == 0.3 within epsilon", EQ, D(0.1 + 0.2), D(0.3), true},
        {"a real != a string", NE, D(1), S("1"), true},
        {"a real == a string", EQ, D(1), S("1"), false},
        {"two undefined values", EQ, VU(), VU(), true},
        {"int32 difference wraps: <", LT, I(-2147483647 - 1), I(1), false},
        {"int32 difference wraps: >", GT, I(-2147483647 - 1), I(1), true},
        {"NaN is not equal", EQ, D(nan), D(1), false},
        {"NaN is not unequal either", NE, D(nan), D(1), false},
        {"NaN is not less", LT, D(nan), D(1), false},
        {"strings by bytes", LT, S("a"), S("b"), true},
        {"string values by bytes", GE, VS("b"), S("a"), true},
        {"int64 values", LE, VL(5), L(5), true},
        {"an int32 value with a real", EQ, VI(3), D(3), true},
    };
    for (const Case& c : cases) {
        uint32_t word = Word(0x15, TypeOf(c.right), TypeOf(c.left), c.kind << 8);
        Check(c.what, {c.left, c.right}, word, Bool(c.result));
    }
}

TEST_F(VMOperatorsTest, ConversionsByPairAndUnaryOperatorsInPlace) {
    struct Case {
        const char* what;
        Item item;
        uint32_t word;  // the op byte and types; t1 is the item's type
        Expect expect;
    } cases[] = {
        {"\"true\" to bool", S("true"), Word(0x07, 0, VM_TYPE_BOOL), Bool(true)},
        {"\"True\" to bool", S("True"), Word(0x07, 0, VM_TYPE_BOOL), Bool(false)},
        {"2.5 to string", D(2.5), Word(0x07, 0, VM_TYPE_STRING), Str("2.5")},
        {"int32 to a value", I(7), Word(0x07, 0, VM_TYPE_VALUE), Value(VALUE_REAL, 7)},
        {"int32 to a value, mode set", I(7), Word(0x07, 0, VM_TYPE_VALUE, 0x0400), Value(VALUE_REAL, 7)},
        {"int64 to a value", L(1LL << 40), Word(0x07, 0, VM_TYPE_VALUE), Value(VALUE_INT64, double(1LL << 40))},
        {"real to int32 truncates", D(-2.7), Word(0x07, 0, VM_TYPE_INT32), Int(-2)},
        {"real to bool over 0.5", D(0.6), Word(0x07, 0, VM_TYPE_BOOL), Bool(true)},
        {"string to real", S("12.5"), Word(0x07, 0, VM_TYPE_DOUBLE), Real(12.5)},
        {"bool to string", B(true), Word(0x07, 0, VM_TYPE_STRING), Str("true")},
        {"real value to int64", VD(-3.9), Word(0x07, 0, VM_TYPE_INT64), Long(-3)},
        {"an array to int32", VA(), Word(0x07, 0, VM_TYPE_INT32), Error("DoConv :1: illegal array use")},
        {"a real value to a value", VD(1), Word(0x07, 0, VM_TYPE_VALUE), Value(VALUE_REAL, 1)},
        {"neg of an int32", I(5), Word(0x11), Int(-5)},
        {"neg of a real value keeps the kind", VD(2.5), Word(0x11), Value(VALUE_REAL, -2.5)},
        {"neg of a string", S("a"), Word(0x11), Error("DoNeg :: Execution Engine - Cannot operate on string type")},
        {"neg of an array", VA(), Word(0x11), Error("DoNeg :1: illegal array use")},
        {"not of a bool", B(false), Word(0x12), Bool(true)},
        {"not of a real", D(5.7), Word(0x12), Real(-6)},
        {"not of a string value", VS("a"), Word(0x12), Error("DoNot :: Execution Engine - Cannot operate on string type")},
        {"not of a pointer", VP(), Word(0x12), Error("DoNot :: Malformed variable")},
    };
    for (const Case& c : cases) Check(c.what, {c.item}, c.word | (TypeOf(c.item) << 16), c.expect);
}

TEST_F(VMOperatorsTest, ScriptObjectModesConvertThroughTheObjectLayer) {
    const BinaryCase cases[] = {
        {"1 + \"2\" joins", ADD, VD(1), VS("2"), Value(VALUE_STRING, 0, "12"), 0x0100},
        {"1 + true adds", ADD, D(1), B(true), Value(VALUE_REAL, 2), 0x0100},
        {"numeric add of a string", ADD, I(1), VS("2"), Value(VALUE_REAL, 3), 0x0200},
        {"\"6\" * 7", MUL, VS("6"), I(7), Value(VALUE_REAL, 42), 0x0100},
        {"mod by 0 is NaN", MOD, D(5), D(0), Value(VALUE_REAL, std::numeric_limits<double>::quiet_NaN()), 0x0100},
        {"mod by infinity keeps the dividend", MOD, D(5), D(std::numeric_limits<double>::infinity()), Value(VALUE_REAL, 5),
         0x0100},
        {"bitwise and in 32 bits", AND, D(4294967295.0), D(3), Value(VALUE_REAL, 3), 0x0100},
        {"signed shift right", SHR, D(-16), D(2), Value(VALUE_REAL, -4), 0x0100},
        {"unsigned shift right", SHR, D(-16), D(28), Value(VALUE_REAL, 15), 0x8100},
        {"shift left wraps to 32 bits", SHL, D(1), D(31), Value(VALUE_REAL, -2147483648.0), 0x0100},
    };
    for (const BinaryCase& c : cases) {
        uint32_t word = Word(c.op, TypeOf(c.right), TypeOf(c.left)) | c.extra;
        if (std::isnan(c.expect.d)) {
            Assembler a;
            Emit(a, c.left), Emit(a, c.right), a.Raw(word);
            DynValue r = Value_Undefined();
            std::unique_ptr<VMBuffer> buffer(a.Build());
            VM_ExecBuffer(buffer.get(), "ops", nullptr, nullptr, &r, nullptr, 0, nullptr, nullptr);
            EXPECT_EQ(r.i64, 0x7FFFFFFFFFFFFFFFLL) << c.what;
            continue;
        }
        Check(c.what, {c.left, c.right}, word, c.expect);
    }
    struct Case {
        const char* what;
        std::vector<Item> items;
        uint32_t word;
        Expect expect;
    } others[] = {
        {"strict equality of 1 and \"1\"", {VD(1), VS("1")}, Word(0x15, VM_TYPE_VALUE, VM_TYPE_VALUE, 14 << 8), Bool(false)},
        {"abstract equality of 1 and \"1\"", {VD(1), VS("1")}, Word(0x15, VM_TYPE_VALUE, VM_TYPE_VALUE, 12 << 8), Bool(true)},
        {"relational \"10\" < 9 compares numbers", {VS("10"), I(9)}, Word(0x15, VM_TYPE_INT32, VM_TYPE_VALUE, 7 << 8),
         Bool(false)},
        {"relational >", {VS("10"), I(9)}, Word(0x15, VM_TYPE_INT32, VM_TYPE_VALUE, 8 << 8), Bool(true)},
        {"conv of \"\" to boolean", {VS("")}, Word(0x07, VM_TYPE_VALUE, VM_TYPE_BOOL, 0x0100), Bool(false)},
        {"conv of \" 12 \" to number", {VS(" 12 ")}, Word(0x07, VM_TYPE_VALUE, VM_TYPE_VALUE, 0x0200),
         Value(VALUE_REAL, 12)},
        {"logical not of 0", {D(0)}, Word(0x12, VM_TYPE_DOUBLE, 0, 0x0100), Bool(true)},
        {"bitwise not of 5", {D(5)}, Word(0x12, VM_TYPE_DOUBLE, 0, 0x0200), Value(VALUE_REAL, -6)},
        {"unary minus of \"3\"", {VS("3")}, Word(0x11, VM_TYPE_VALUE, 0, 0x0100), Value(VALUE_REAL, -3)},
    };
    for (const Case& c : others) Check(c.what, c.items, c.word, c.expect);
}

TEST_F(VMOperatorsTest, ScriptObjectErrorsAreThrownIntoTheObjectLayer) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        uint32_t word;
        const char* text;
    } cases[] = {
        {"in with a number on the right", {VS("x"), D(1)}, Word(0x15, VM_TYPE_DOUBLE, VM_TYPE_VALUE, 11 << 8),
         "TypeError: right-hand side of in operator must be an object"},
        {"add of an unset value", {VN(), VD(1)}, Word(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE, 0x0100),
         "ReferenceError: could not find variable before '\\+' operator"},
        {"popz of an unset value", {VN()}, Word(0x9E, VM_TYPE_VALUE), "ReferenceError: DoPopNull : Could not find variable"},
        {"a failed primitive conversion", {VD(1), VN()}, Word(0x0D, VM_TYPE_VALUE, VM_TYPE_VALUE, 0x0100),
         "ReferenceError: could not find variable after '-'"},
    };
    for (const Case& c : cases) {
        Assembler a;
        for (const Item& item : c.items) Emit(a, item);
        a.Raw(c.word);
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                JS_Init();  // the error constructors give the thrown error its text
                Run(a);
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), c.text)
            << c.what;
    }
}
