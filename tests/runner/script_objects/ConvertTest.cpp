#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"
#include "JSConversionFixture.h"
#include "support/Values.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_String.h"

namespace {

using namespace jstest;

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

DynValue Kind(uint32_t kind) {
    DynValue v = Value_Undefined();
    v.kind = kind;
    return v;
}

std::string TextOf(const DynValue& v) { return v.str && v.str->text ? v.str->text : ""; }

// ToString into a fresh value; the text, or "<status n>" when it failed.
std::string ToText(DynValue* value) {
    DynValue out = Value_Undefined();
    const int status = F_JS_ToString(&out, value);
    if (status != JS_STATUS_OK) return "<status " + std::to_string(status) + ">";
    EXPECT_EQ(out.kind, uint32_t(VALUE_STRING));
    std::string text = TextOf(out);
    Value_Release(&out);
    return text;
}

TEST(JSConvert, ToBooleanByKind) {
    int anchor = 0;
    DynValue object = Kind(VALUE_OBJECT);
    object.ptr = &anchor;
    DynValue empty = MakeString("");
    DynValue zeroText = MakeString("0");

    struct Case {
        const char* name;
        DynValue value;
        bool expected;
    };
    const Case cases[] = {
        {"+0", Value_Real(0.0), false},        {"-0", Value_Real(-0.0), false},     {"NaN", Value_Real(NaN), false},
        {"0.5", Value_Real(0.5), true},        {"int32 0", MakeInt32(0), false},    {"int64 -1", MakeInt64(-1), true},
        {"empty", empty, false},               {"\"0\"", zeroText, true},           {"object", object, true},
        {"bool 0", MakeBool(0.0), false},      {"bool 0.3", MakeBool(0.3), true},   {"undefined", Value_Undefined(), false},
        {"null", Kind(VALUE_NULL), false},
    };
    for (const Case& c : cases) {
        DynValue v = c.value;
        EXPECT_EQ(JS_ToBoolean(&v), c.expected) << c.name;
    }
    Value_Release(&empty);
    Value_Release(&zeroText);

    ErrorCapture capture;
    DynValue vec = Kind(VALUE_VEC4);
    EXPECT_FALSE(JS_ToBoolean(&vec));
    EXPECT_TRUE(capture.Raised());
}

TEST(JSConvert, ToStringOfPrimitives) {
    DynValue text = MakeString("shared");
    DynValue unset = Kind(VALUE_UNSET);
    DynValue array = Kind(VALUE_ARRAY);
    array.arr = nullptr;

    struct Case {
        DynValue value;
        const char* expected;
    };
    const Case cases[] = {
        {Value_Real(0.1), "0.1"},         {Value_Real(-0.0), "0"},          {Value_Real(NaN), "NaN"},
        {Value_Real(INF), "Infinity"},    {Value_Real(-INF), "-Infinity"},  {Value_Real(1e21), "1e+21"},
        {Value_Real(-250), "-250"},       {MakeInt32(-7), "-7"},            {MakeInt64(int64_t(1) << 60), "1152921504606846976"},
        {MakeBool(1.0), "true"},          {MakeBool(0.0), "false"},         {Value_Undefined(), "undefined"},
        {Kind(VALUE_NULL), "null"},       {unset, "[[unknown]]"},           {array, "[[unknown]]"},
        {text, "shared"},
    };
    for (const Case& c : cases) {
        DynValue v = c.value;
        EXPECT_EQ(ToText(&v), c.expected) << c.expected;
    }

    // A string is shared, not copied.
    DynValue out = Value_Undefined();
    ASSERT_EQ(F_JS_ToString(&out, &text), JS_STATUS_OK);
    EXPECT_EQ(out.str, text.str);
    EXPECT_EQ(text.str->refCount, 2);
    Value_Release(&out);
    Value_Release(&text);
}

TEST(JSConvert, StrictEquality) {
    int a = 0, b = 0;
    DynValue objectA = Kind(VALUE_OBJECT);
    objectA.ptr = &a;
    DynValue objectB = Kind(VALUE_OBJECT);
    objectB.ptr = &b;
    DynValue abc = MakeString("abc");
    DynValue abc2 = MakeString("abc");
    DynValue abd = MakeString("abd");

    struct Case {
        const char* name;
        DynValue x, y;
        bool expected;
    };
    const Case cases[] = {
        {"NaN", Value_Real(NaN), Value_Real(NaN), false},
        {"+0 -0", Value_Real(0.0), Value_Real(-0.0), true},
        {"real int32", Value_Real(1.0), MakeInt32(1), false},
        {"int32 int64", MakeInt32(1), MakeInt64(1), false},
        {"int64", MakeInt64(int64_t(1) << 62), MakeInt64(int64_t(1) << 62), true},
        {"bool", MakeBool(1.0), MakeBool(1.0), true},
        {"bool real", MakeBool(1.0), Value_Real(1.0), false},
        {"texts", abc, abc2, true},
        {"other texts", abc, abd, false},
        {"undefined", Value_Undefined(), Value_Undefined(), true},
        {"null", Kind(VALUE_NULL), Kind(VALUE_NULL), true},
        {"null undefined", Kind(VALUE_NULL), Value_Undefined(), false},
        {"same object", objectA, objectA, true},
        {"other object", objectA, objectB, false},
        {"unset", Kind(VALUE_UNSET), Kind(VALUE_UNSET), false},
    };
    for (const Case& c : cases) {
        DynValue x = c.x, y = c.y;
        EXPECT_EQ(JS_StrictEquals(&x, &y), c.expected) << c.name;
    }
    Value_Release(&abc);
    Value_Release(&abc2);
    Value_Release(&abd);
}

TEST(JSConvert, NumberBitTests) {
    EXPECT_TRUE(JS_IsNonFinite(INF));
    EXPECT_TRUE(JS_IsNonFinite(-INF));
    EXPECT_TRUE(JS_IsNonFinite(NaN));
    EXPECT_FALSE(JS_IsNonFinite(std::numeric_limits<double>::max()));
    EXPECT_TRUE(JS_SignBitClear(0.0));
    EXPECT_FALSE(JS_SignBitClear(-0.0));
    EXPECT_FALSE(JS_SignBitClear(-NaN));
}

class JSConvertObjects : public ObjectLayerTest {};

TEST_F(JSConvertObjects, DefaultValueOrderFollowsTheHintAndTheDateClass) {
    struct Case {
        const char* name;
        uint32_t hint;
        bool date;
        const char* firstCall;
        const char* expected;
    };
    const Case cases[] = {
        {"number hint", JS_HINT_NUMBER, false, "five;", "5"},
        {"int32 hint", VALUE_INT32, false, "five;", "5"},
        {"int64 hint", VALUE_INT64, false, "five;", "5"},
        {"string hint", JS_HINT_STRING, false, "text;", "text"},
        {"no hint", JS_HINT_NONE, false, "five;", "5"},
        {"no hint, Date", JS_HINT_NONE, true, "text;", "text"},
        {"number hint, Date", JS_HINT_NUMBER, true, "five;", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog().clear();
        ZqObjectBase* object = NewConvertible(ReturnFive, ReturnText);
        if (c.date) object->AddStringProperty("[[Class]]", "Date", 0);
        DynValue out = Value_Undefined();
        ASSERT_EQ(JS_Object_DefaultValue(object, &out, c.hint), JS_STATUS_OK);
        EXPECT_EQ(CallLog(), c.firstCall);
        DynValue text = Value_Undefined();
        F_JS_ToString(&text, &out);
        EXPECT_EQ(TextOf(text), c.expected);
        Value_Release(&text);
        Value_Release(&out);
    }
}

TEST_F(JSConvertObjects, ToStringOfObjects) {
    // toString gives an object, so valueOf's 5 is taken.
    DynValue fallsBack = ObjectValue(NewConvertible(ReturnFive, ReturnThis));
    EXPECT_EQ(ToText(&fallsBack), "5");
    EXPECT_EQ(CallLog(), "this;five;");

    // Neither gives a primitive: refused, and the out value holds nothing.
    CallLog().clear();
    DynValue neither = ObjectValue(NewConvertible(ReturnThis, ReturnThis));
    DynValue out = Value_Undefined();
    EXPECT_EQ(F_JS_ToString(&out, &neither), JS_STATUS_REFUSED);
    EXPECT_EQ(out.kind, uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(CallLog(), "this;this;");

    // A method that is no function is passed over.
    ZqObjectBase* plain = NewConvertible(ReturnFive, nullptr);
    plain->AddRealProperty("toString", 3.0, JS_PROP_ALL);
    DynValue plainValue = ObjectValue(plain);
    EXPECT_EQ(ToText(&plainValue), "5");

    // A pending exception ends the conversion at once.
    CallLog().clear();
    DynValue pending = ObjectValue(NewConvertible(ReturnFive, LeavePending));
    EXPECT_EQ(ToText(&pending), "<status 2>");
    EXPECT_EQ(CallLog(), "pending;");
}

TEST_F(JSConvertObjects, ToPrimitiveAssignsPrimitivesAndRejectsOtherKinds) {
    DynValue text = MakeString("abc");
    DynValue out = MakeString("old");
    ValueString* old = out.str;
    old->refCount++;  // keep the record alive to see it released
    EXPECT_EQ(F_JS_ToPrimitive(&out, &text, JS_HINT_NUMBER), JS_STATUS_OK);
    EXPECT_EQ(out.str, text.str);
    EXPECT_EQ(old->refCount, 1);
    ValueString_Release(old);
    Value_Release(&out);
    Value_Release(&text);

    ErrorCapture capture;
    DynValue unset = Kind(VALUE_UNSET);
    DynValue result = Value_Undefined();
    EXPECT_EQ(F_JS_ToPrimitive(&result, &unset, JS_HINT_NUMBER), JS_STATUS_REFUSED);
    EXPECT_TRUE(capture.Raised());
}

TEST_F(JSConvertObjects, TypeOf) {
    ZqObjectBase* accessorOnly = NewObject();
    accessorOnly->AddPtrProperty("[[Call_Cpp_Builtin]]", reinterpret_cast<void*>(&ReturnFive), 0);
    DynValue text = MakeString("x");

    struct Case {
        DynValue value;
        const char* expected;
    };
    const Case cases[] = {
        {Value_Real(1.0), "number"},
        {MakeInt32(1), "number"},
        {MakeInt64(1), "number"},
        {text, "string"},
        {Value_Undefined(), "undefined"},
        {Kind(VALUE_UNSET), "undefined"},
        {ObjectValue(NewNative(ReturnFive)), "function"},
        {ObjectValue(accessorOnly), "object"},
        {ObjectValue(NewObject()), "object"},
        {Kind(VALUE_NULL), "object"},
        {MakeBool(0.0), "boolean"},
        {Kind(VALUE_VEC3), "[[unknown]]"},
    };
    for (const Case& c : cases) {
        DynValue argument = c.value;
        DynValue result = Value_Undefined();
        JS_TypeOf(&result, nullptr, nullptr, 1, &argument);
        EXPECT_EQ(TextOf(result), c.expected) << c.expected;
        Value_Release(&result);
    }
    Value_Release(&text);
}

TEST_F(JSConvertObjects, ToObjectWrapsPrimitives) {
    struct Case {
        DynValue value;
        const char* className;
    };
    DynValue text = MakeString("ab");
    const Case cases[] = {
        {Value_Real(2.5), "Number"},
        {MakeInt32(7), "Number"},
        {MakeInt64(8), "Number"},
        {text, "String"},
        {MakeBool(1.0), "Boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        DynValue value = c.value;
        DynValue out = Value_Undefined();
        ASSERT_EQ(F_JS_ToObject(&out, &value), JS_STATUS_OK);
        ASSERT_EQ(out.kind, uint32_t(VALUE_OBJECT));
        Keep(out);
        EXPECT_STREQ(JS_Object_GetClass(out.obj), c.className);
        DynValue* primitive = JS_Object_FindOwnEntry(out.obj, "[[PrimitiveValue]]");
        ASSERT_NE(primitive, nullptr);
        double equal = 0.0;
        EXPECT_EQ(JS_Equals(&equal, primitive, &value), JS_STATUS_OK);
        EXPECT_EQ(equal, 1.0);
    }

    // Converting in place: the value is its own out value.
    DynValue inPlace = Value_Real(4.0);
    ASSERT_EQ(F_JS_ToObject(&inPlace, &inPlace), JS_STATUS_OK);
    Keep(inPlace);
    DynValue number = Value_Undefined();
    JS_Object_Get(inPlace.obj, &number, "[[PrimitiveValue]]");
    EXPECT_EQ(number.real, 4.0);

    // An object stays itself.
    DynValue object = ObjectValue(NewObject());
    DynValue out = MakeString("old");
    EXPECT_EQ(F_JS_ToObject(&out, &object), JS_STATUS_OK);
    EXPECT_EQ(out.obj, object.obj);

    DynValue undefined = Value_Undefined();
    DynValue null = Kind(VALUE_NULL);
    EXPECT_EQ(F_JS_ToObject(&out, &undefined), JS_STATUS_REFUSED);
    EXPECT_EQ(F_JS_ToObject(&out, &null), JS_STATUS_REFUSED);

    ErrorCapture capture;
    DynValue array = Kind(VALUE_ARRAY);
    array.arr = nullptr;
    EXPECT_EQ(F_JS_ToObject(&out, &array), JS_STATUS_REFUSED);
    EXPECT_TRUE(capture.Raised());
    Value_Release(&text);
}

TEST_F(JSConvertObjects, ToObjectArgComparesTheWholeKindWord) {
    DynValue out = Value_Undefined();
    DynValue real = Value_Real(1.0);
    ASSERT_EQ(JS_ToObjectArg(&out, nullptr, nullptr, 1, &real), JS_STATUS_OK);
    Keep(out);
    EXPECT_STREQ(JS_Object_GetClass(out.obj), "Number");

    EXPECT_EQ(JS_ToObjectArg(&out, nullptr, nullptr, 0, nullptr), JS_STATUS_REFUSED);

    ErrorCapture capture;
    DynValue marked = Value_Real(3.0);
    marked.kind |= VALUE_MARK_LIST;
    DynValue i64 = MakeInt64(1);
    for (DynValue* odd : {&marked, &i64}) {
        DynValue untouched = Value_Real(9.0);
        EXPECT_EQ(JS_ToObjectArg(&untouched, nullptr, nullptr, 1, odd), JS_STATUS_OK);
        EXPECT_TRUE(capture.Raised());
        EXPECT_EQ(untouched.real, 9.0);
    }
}

TEST_F(JSConvertObjects, RequireObjectAcceptsOnlyObjects) {
    CapturedConsole console(g_GameConsole);
    DynValue out = Value_Undefined();
    DynValue object = ObjectValue(NewObject());
    EXPECT_EQ(JS_RequireObject(&out, &object), JS_STATUS_OK);
    EXPECT_EQ(out.obj, object.obj);

    DynValue number = Value_Real(1.0);
    DynValue text = MakeString("s");
    DynValue null = Kind(VALUE_NULL);
    EXPECT_EQ(JS_RequireObject(&out, &number), JS_STATUS_REFUSED);
    EXPECT_EQ(JS_RequireObject(&out, &text), JS_STATUS_REFUSED);
    EXPECT_EQ(JS_RequireObject(&out, &null), JS_STATUS_REFUSED);
    EXPECT_EQ(console.text,
              "should be converting this to a Boolean or Number but they don't exist yet\n"
              "should be converting this to a String but they don't exist yet\n");
    Value_Release(&text);
}

TEST_F(JSConvertObjects, ObjectPrototypeToStringNamesTheClass) {
    ZqObjectBase* array = NewObject();
    array->AddStringProperty("[[Class]]", "Array", 0);
    DynValue result = Value_Undefined();
    JS_Object_prototype_toString(&result, JS_AsInstance(array), JS_AsInstance(array), 0, nullptr);
    EXPECT_EQ(TextOf(result), "[object Array]");
    Value_Release(&result);
}

}  // namespace
