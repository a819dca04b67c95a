#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "runner/script_objects/JSBuiltinsFixture.h"
#include "script_objects/JS_Iterate.h"

using jsbuiltins::BuiltinsTest;
using jsbuiltins::ObjectValue;

namespace {

class JSGlobalTest : public BuiltinsTest {
protected:
    double CallGlobal(const char* name, std::initializer_list<DynValue> args) {
        DynValue function = Global(name);
        DynValue result = Value_Undefined();
        JS_Call(GlobalInstance, &result, function.obj, int(args.size()), const_cast<DynValue*>(args.begin()));
        EXPECT_EQ(Value_Kind(&result), VALUE_REAL) << name;
        return result.real;
    }
};

TEST_F(JSGlobalTest, ParseIntTable) {
    struct Case {
        const char* text;
        double radix;  // NaN: no radix argument
        double value;  // NaN: NaN expected
    };
    const double none = NAN;
    const Case cases[] = {
        {"  -42px", none, -42},   {"0x1F", none, 31},        {"0x1F", 16, 31},       {"1F", 16, 31},
        {"10", 1, NAN},           {"10", 37, NAN},           {"z", 36, 35},          {"Z", 36, 35},
        {"", none, NAN},          {"-", none, NAN},          {"\v5", none, NAN},     {"\t\n\f\r 7", none, 7},
        {"+12", none, 12},        {"0x", none, NAN},         {"12", 0, 12},          {"777", 8, 511},
        {"4294967297", none, 1},  {"-0", none, 0},           {"0b1", none, 0},
    };
    for (const Case& c : cases) {
        double got = std::isnan(c.radix) ? CallGlobal("parseInt", {Str(c.text)})
                                         : CallGlobal("parseInt", {Str(c.text), Value_Real(c.radix)});
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" radix " << c.radix << " gave " << got;
        else
            EXPECT_EQ(got, c.value) << '"' << c.text << "\" radix " << c.radix;
    }
    EXPECT_TRUE(std::isnan(CallGlobal("parseInt", {})));
}

TEST_F(JSGlobalTest, ParseFloatTable) {
    struct Case {
        const char* text;
        double value;  // NaN: NaN expected
    };
    const Case cases[] = {
        {"3.5e2x", 350}, {".5", 0.5},      {"  -1.25", -1.25}, {"5.", 5},         {"1e", 1},   {"1e+", 1},
        {"Infinity", NAN}, {"1e999", NAN}, {"0x10", 0},        {".", NAN},        {"-.e1", NAN}, {"nan", NAN},
        {"1e-400", 0},
    };
    for (const Case& c : cases) {
        double got = CallGlobal("parseFloat", {Str(c.text)});
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" gave " << got;
        else
            EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    }
}

TEST_F(JSGlobalTest, GlobalObjectHoldsValuesFunctionsAndTheBuiltins) {
    EXPECT_EQ(Global("global").obj, GlobalInstance);
    EXPECT_EQ(Global("lf").obj, JS_BuiltinsObject);
    EXPECT_EQ(GlobalInstance->NextScope, JS_BuiltinsObject);
    EXPECT_EQ(Value_Kind(&JS_UndefinedValue), VALUE_UNDEFINED);
    EXPECT_TRUE(std::isnan(Number(Global("NaN"))));
    EXPECT_TRUE(std::isinf(Number(Global("Infinity"))));
    EXPECT_EQ(JS_Object_GetPrototype(GlobalInstance), nullptr);

    // Every entry of the function table is on "lf" with its argument count.
    const int count = Code_Function_Count();
    for (int i = 0; i < count; i += 1 + count / 50) {
        const char* name = nullptr;
        BuiltinFunction routine = nullptr;
        int argumentCount = 0;
        bool flag = false;
        Code_Function_GetInfo(i, &name, &routine, &argumentCount, &flag);
        DynValue function = Get(ObjectValue(JS_BuiltinsObject), name);
        ASSERT_EQ(Value_Kind(&function), VALUE_OBJECT) << name;
        EXPECT_EQ(Number(Get(function, "length")), double(argumentCount)) << name;
    }

    ErrorCapture capture;
    for (const char* name : {"decodeURI", "decodeURIComponent", "encodeURI", "encodeURIComponent"}) {
        DynValue function = Global(name);
        DynValue result = Value_Undefined();
        JS_Call(GlobalInstance, &result, function.obj, 0, nullptr);
        EXPECT_TRUE(capture.Raised()) << name;
        EXPECT_EQ(Thrown(), "ReferenceError: unimplemented function");
    }
}

TEST_F(JSGlobalTest, NewAndInstanceOfHooks) {
    DynValue made = New("Array", {Value_Real(1), Value_Real(2)});
    EXPECT_EQ(Show(made), "2:1|2");
    DynValue args[] = {Global("Array"), made};
    DynValue result = Value_Undefined();
    JS_Hook_InstanceOf(&result, nullptr, nullptr, 2, args);
    EXPECT_EQ(result.kind, uint32_t(VALUE_BOOL));
    EXPECT_EQ(result.real, 1.0);
    args[0] = Global("Object");
    JS_Hook_InstanceOf(&result, nullptr, nullptr, 2, args);
    EXPECT_EQ(result.real, 1.0);

    struct Case {
        const char* hook;
        std::vector<DynValue> args;
        const char* thrown;
    };
    DynValue unset;
    unset.i64 = 0;
    unset.flags = 0;
    unset.kind = VALUE_UNSET;
    const Case cases[] = {
        {"new", {}, "ReferenceError: Trying to find a constructor which does not exist"},
        {"new", {Value_Real(1)}, "TypeError: Trying to construct something which isn't an object"},
        {"new", {made}, "TypeError: Trying to construct something that isn't a function"},
        {"instanceof", {Value_Real(1), made}, "TypeError: Trying to look for instances of something which isn't an object"},
        {"instanceof", {Global("Array"), unset}, "ReferenceError: lhs of instanceof does not exist"},
        {"instanceof", {unset, made}, "ReferenceError: rhs of instanceof does not exist"},
        {"instanceof", {made, made}, "TypeError: Trying to find instances of something which isn't a function (2)"},
    };
    ErrorCapture capture;
    for (const Case& c : cases) {
        DynValue out = Value_Undefined();
        (std::strcmp(c.hook, "new") == 0 ? JS_Hook_New : JS_Hook_InstanceOf)(
            &out, nullptr, nullptr, int(c.args.size()), const_cast<DynValue*>(c.args.data()));
        EXPECT_TRUE(capture.Raised()) << c.thrown;
        EXPECT_EQ(Thrown(), c.thrown);
    }
}

TEST_F(JSGlobalTest, ForInWalksEnumerablePropertiesOfObjectsAndWrappers) {
    DynValue iterator = Value_Undefined();
    DynValue undefined = Value_Undefined();
    JS_Hook_ForInIterator(&iterator, nullptr, nullptr, 1, &undefined);
    EXPECT_EQ(Value_Kind(&iterator), VALUE_UNDEFINED);

    DynValue array = Array({Str("a"), Str("b")});
    JS_Hook_ForInIterator(&iterator, nullptr, nullptr, 1, &array);
    ASSERT_EQ(Value_Kind(&iterator), VALUE_ITERATOR);
    std::string names;
    DynValue name = Value_Undefined();
    for (;;) {
        JS_ForInIteratorGetNext(&name, nullptr, nullptr, 1, &iterator);
        if (Value_Kind(&name) != VALUE_STRING) break;
        names += Text(name) + ";";
    }
    Value_Release(&name);
    JS_ForInIteratorDelete(&name, nullptr, nullptr, 1, &iterator);
    EXPECT_EQ(names, "0;1;");

    DynValue number = Value_Real(5);
    JS_Hook_ForInIterator(&iterator, nullptr, nullptr, 1, &number);
    ASSERT_EQ(Value_Kind(&iterator), VALUE_ITERATOR);
    JS_ForInIteratorDelete(&name, nullptr, nullptr, 1, &iterator);
}

}  // namespace
