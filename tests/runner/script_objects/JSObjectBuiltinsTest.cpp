#include <gtest/gtest.h>

#include <unistd.h>

#include "runner/script_objects/JSBuiltinsFixture.h"
#include "script_objects/JS_Object_Names.h"

using jsbuiltins::BuiltinsTest;
using jsbuiltins::ObjectValue;

namespace {

class JSObjectBuiltinsTest : public BuiltinsTest {
protected:
    // Object.<name>(args...).
    DynValue Static(const char* name, std::initializer_list<DynValue> args) {
        DynValue function = Get(Global("Object"), name);
        DynValue result = Value_Undefined();
        JS_Call(nullptr, &result, function.obj, int(args.size()), const_cast<DynValue*>(args.begin()));
        return result;
    }
    DynValue NewPlain() {
        DynValue v = Value_Undefined();
        JS_NewObject(&v, nullptr, nullptr, 0, nullptr);
        return v;
    }
    // A descriptor object {value: v, enumerable: e, writable: w, configurable: c}.
    DynValue Descriptor(DynValue value, bool enumerable, bool writable, bool configurable) {
        DynValue d = NewPlain();
        d.obj->AddValueProperty("value", &value, 7);
        d.obj->AddBoolProperty("enumerable", enumerable, 7);
        d.obj->AddBoolProperty("writable", writable, 7);
        d.obj->AddBoolProperty("configurable", configurable, 7);
        return d;
    }
    static bool Bool(const DynValue& v) {
        EXPECT_EQ(Value_Kind(&v), VALUE_BOOL);
        return v.real != 0.0;
    }
};

// What a native saw as this, and its arguments.
ZqObjectBase* g_seenThis = nullptr;
int g_seenCount = -1;
double g_seenFirst = 0;
void Record(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    g_seenThis = JS_AsObject(self);
    g_seenCount = argc;
    g_seenFirst = argc > 0 ? args[0].real : 0;
    Value_SetReal(result, 99);
}

TEST_F(JSObjectBuiltinsTest, ApplyAndCallChooseThisAndArguments) {
    DynValue f = ObjectValue(JS_NewNativeFunction(Record, 0, false));
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;

    EXPECT_EQ(Number(Call(f, "apply", {Value_Undefined(), null})), 99.0);
    EXPECT_EQ(g_seenThis, GlobalInstance);
    EXPECT_EQ(g_seenCount, 0);

    DynValue list = Array({Value_Real(4), Value_Real(5)});
    Call(f, "apply", {Value_Real(7), list});
    ASSERT_NE(g_seenThis, nullptr);
    EXPECT_STREQ(JS_Object_GetClass(g_seenThis), "Number");
    EXPECT_EQ(g_seenCount, 2);
    EXPECT_EQ(g_seenFirst, 4.0);

    DynValue self = NewPlain();
    Call(f, "call", {self, Value_Real(8), Value_Real(9)});
    EXPECT_EQ(g_seenThis, self.obj);
    EXPECT_EQ(g_seenCount, 2);
    EXPECT_EQ(g_seenFirst, 8.0);
    Call(f, "call");
    EXPECT_EQ(g_seenThis, GlobalInstance);
    EXPECT_EQ(g_seenCount, 0);

    ErrorCapture capture;
    Call(f, "apply", {self, Value_Real(3)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "TypeError: Second argument to Function.prototype.apply is not an object");

    DynValue apply = Get(f, "apply");
    DynValue result = Value_Undefined();
    JS_Call(self.obj, &result, apply.obj, 0, nullptr);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "TypeError: Using Function.prototype.apply on a non-callable object");

    // An array-like whose length a script set to four billion must not size
    // the argument list.
    DynValue arrayLike = NewPlain();
    arrayLike.obj->AddRealProperty("length", 4e9, 7);
    g_seenCount = -1;
    Call(f, "apply", {self, arrayLike});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "RangeError: Unable to resize array");
    EXPECT_EQ(g_seenCount, -1);
}

TEST_F(JSObjectBuiltinsTest, ObjectCalledOrConstructed) {
    DynValue object = NewPlain();
    struct Case {
        bool construct;
        std::vector<DynValue> args;
        const char* className;  // of the result
        bool same;              // the argument object itself
    };
    const Case cases[] = {
        {false, {Value_Undefined()}, "Object", false}, {false, {}, "Object", false},
        {true, {}, "Object", false},                   {true, {object}, "Object", true},
        {false, {object}, "Object", true},             {true, {Str("s")}, "String", false},
        {false, {Value_Real(2)}, "Number", false},
    };
    for (const Case& c : cases) {
        DynValue result = Value_Undefined();
        (c.construct ? JS_ObjectConstruct : JS_ObjectCall)(&result, nullptr, nullptr, int(c.args.size()),
                                                          const_cast<DynValue*>(c.args.data()));
        ASSERT_EQ(Value_Kind(&result), VALUE_OBJECT) << "case " << (&c - cases);
        EXPECT_STREQ(JS_Object_GetClass(result.obj), c.className) << "case " << (&c - cases);
        EXPECT_EQ(result.obj == object.obj, c.same) << "case " << (&c - cases);
    }
}

TEST_F(JSObjectBuiltinsTest, KeysAndNamesListOwnProperties) {
    DynValue object = NewPlain();
    object.obj->AddRealProperty("shown", 1, 7);
    object.obj->AddRealProperty("hidden", 2, 6);
    EXPECT_EQ(Show(Static("keys", {object})), "1:shown");
    DynValue names = Static("getOwnPropertyNames", {object});
    EXPECT_EQ(Number(Get(names, "length")), 2.0);
    DynValue joined = Call(names, "join", {Str(",")});
    std::string text = Take(joined);
    EXPECT_NE(text.find("shown"), std::string::npos);
    EXPECT_NE(text.find("hidden"), std::string::npos);
    EXPECT_EQ(text.find("[["), std::string::npos);

    ErrorCapture capture;
    Static("keys", {Value_Real(1)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
}

TEST_F(JSObjectBuiltinsTest, CreateAndPrototypes) {
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;
    DynValue bare = Static("create", {null});
    EXPECT_EQ(JS_Object_GetPrototype(bare.obj), nullptr);
    EXPECT_EQ(Static("getPrototypeOf", {bare}).kind, uint32_t(VALUE_NULL));

    DynValue prototype = NewPlain();
    DynValue properties = NewPlain();
    DynValue descriptor = Descriptor(Value_Real(5), true, true, false);
    properties.obj->AddValueProperty("five", &descriptor, 7);
    DynValue made = Static("create", {prototype, properties});
    EXPECT_EQ(Static("getPrototypeOf", {made}).obj, prototype.obj);
    EXPECT_EQ(Number(Get(made, "five")), 5.0);
    EXPECT_EQ(JS_Object_FindOwnEntry(prototype.obj, "five"), nullptr);

    DynValue found = Static("getOwnPropertyDescriptor", {made, Str("five")});
    EXPECT_EQ(Number(Get(found, "value")), 5.0);
    EXPECT_FALSE(Bool(Get(found, "configurable")));
    EXPECT_EQ(Static("getPrototypeOf", {ObjectValue(JS_ObjectPrototype)}).kind, uint32_t(VALUE_NULL));
    EXPECT_EQ(Static("getPrototypeOf", {ObjectValue(JS_FunctionPrototype)}).obj, JS_ObjectPrototype);
}

TEST_F(JSObjectBuiltinsTest, FreezeSealAndExtensibility) {
    DynValue object = NewPlain();
    object.obj->AddRealProperty("a", 1, 7);
    object.obj->AddRealProperty("hiddenButConfigurable", 1, JS_PROP_CONFIGURABLE);
    EXPECT_FALSE(Bool(Static("isSealed", {object})));
    Static("preventExtensions", {object});
    EXPECT_FALSE(Bool(Static("isExtensible", {object})));

    DynValue sealed = NewPlain();
    sealed.obj->AddRealProperty("a", 1, 7);
    sealed.obj->AddRealProperty("hidden", 1, JS_PROP_CONFIGURABLE);
    Static("seal", {sealed});
    EXPECT_TRUE(Bool(Static("isSealed", {sealed})));
    EXPECT_FALSE(Bool(Static("isFrozen", {sealed})));

    DynValue frozen = NewPlain();
    frozen.obj->AddRealProperty("a", 1, 7);
    EXPECT_EQ(Static("freeze", {frozen}).obj, frozen.obj);
    EXPECT_TRUE(Bool(Static("isFrozen", {frozen})));
    EXPECT_FALSE(Bool(Static("isExtensible", {frozen})));
    DynValue two = Value_Real(2);
    JS_Object_Put(frozen.obj, &two, "a", false);
    EXPECT_EQ(Number(Get(frozen, "a")), 1.0);

    DynValue missing = Value_Undefined();
    Value_SetNewObject(&missing);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Static("isExtensible", {missing});
        },
        testing::ExitedWithCode(1),
                "Object is missing \\[\\[Extensible\\]\\] this should not happen");
}

TEST_F(JSObjectBuiltinsTest, DefinePropertiesStopsAtTheFirstRejection) {
    DynValue target = NewPlain();
    DynValue locked = Descriptor(Value_Real(1), true, false, false);
    Static("defineProperty", {target, Str("b"), locked});
    EXPECT_EQ(Number(Get(target, "b")), 1.0);

    DynValue properties = NewPlain();
    DynValue toB = Descriptor(Value_Real(2), true, true, true);
    properties.obj->AddValueProperty("b", &toB, 7);
    DynValue toA = Descriptor(Value_Real(3), true, true, true);
    properties.obj->AddValueProperty("a", &toA, 7);
    ErrorCapture capture;
    Static("defineProperties", {target, properties});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    EXPECT_EQ(Number(Get(target, "b")), 1.0);

    // A descriptor that is no object rejects the whole list before anything
    // is defined.
    DynValue fresh = NewPlain();
    DynValue bad = NewPlain();
    bad.obj->AddValueProperty("x", &toA, 7);
    bad.obj->AddRealProperty("y", 1, 7);
    Static("defineProperties", {fresh, bad});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(JS_Object_FindOwnEntry(fresh.obj, "x"), nullptr);
}

TEST_F(JSObjectBuiltinsTest, ToLocaleStringCallsToString) {
    DynValue object = NewPlain();
    EXPECT_EQ(Take(Call(object, "toLocaleString")), "[object Object]");
}

}  // namespace
