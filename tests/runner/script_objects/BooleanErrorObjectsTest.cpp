#include <gtest/gtest.h>

#include <string>

#include "JSBuiltinObjectsFixture.h"
#include "script_objects/JS_BooleanObject.h"
#include "script_objects/JS_ErrorObjects.h"
#include "script_objects/JS_NumberObject.h"

namespace {

using jstest::BuiltinObjectsTest;
using jstest::TextOf;

class BooleanAndErrorObjects : public BuiltinObjectsTest {};

TEST_F(BooleanAndErrorObjects, BooleanMembersReadThePrimitiveValue) {
    ZqObjectBase* no = Construct(JS_BooleanConstruct, {MakeBool(0)});
    ZqObjectBase* yes = Construct(JS_BooleanConstruct, {Value_Real(3)});
    EXPECT_EQ(TextOf(Call(JS_Boolean_toString, no)), "false");
    EXPECT_EQ(TextOf(CallMember(yes, "toString")), "true");
    DynValue value = Call(JS_Boolean_valueOf, yes);
    EXPECT_EQ(value.kind, uint32_t(VALUE_BOOL));
    EXPECT_EQ(value.real, 1.0);
    EXPECT_EQ(Call(JS_Boolean_valueOf, no).real, 0.0);

    // An object of class Boolean without a primitive value.
    ZqObjectBase* hollow = NewObject();
    hollow->AddStringProperty("[[Class]]", "Boolean", 0);
    EXPECT_EQ(TextOf(Call(JS_Boolean_toString, hollow)), "unknown-bool");
    DynValue kept = Value_Real(42);
    JS_Boolean_valueOf(&kept, JS_AsInstance(hollow), JS_AsInstance(hollow), 0, nullptr);
    EXPECT_EQ(kept.real, 42);

    ZqObjectBase* number = Construct(JS_Number_Construct, {Value_Real(1)});
    Call(JS_Boolean_toString, number);
    EXPECT_EQ(Thrown(), "TypeError: Boolean.toString : object is not a Boolean");
    Call(JS_Boolean_valueOf, nullptr);
    EXPECT_EQ(Thrown(), "TypeError: Boolean.valueOf : object is not a Boolean");

    // Boolean.prototype is itself false, and the constructor leads to it.
    EXPECT_EQ(TextOf(Call(JS_Boolean_toString, JS_BooleanPrototype)), "false");
    ZqObjectBase* constructor = Global("Boolean");
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(JS_PeekSlot(constructor, JS_SLOT_PROTOTYPE).obj, JS_BooleanPrototype);
    DynValue back = Value_Undefined();
    JS_Object_Get(JS_BooleanPrototype, &back, "constructor");
    EXPECT_EQ(back.obj, constructor);
}

TEST_F(BooleanAndErrorObjects, ErrorTextJoinsNameAndMessage) {
    struct Case {
        const char* name;  // null: the class's own
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "x", "Error: x"},
        {nullptr, "", "Error"},
        {"", "only the message", "only the message"},
        {"", "", ""},
        {"Custom", "went wrong", "Custom: went wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ZqObjectBase* error = Construct(JS_ErrorConstruct, {Str(c.message)});
        if (c.name) error->AddStringProperty("name", c.name, JS_PROP_ALL);
        EXPECT_EQ(TextOf(CallMember(error, "toString")), c.expected);
    }
    ZqObjectBase* range = Construct(JS_RangeErrorConstruct, {Str("too far")});
    EXPECT_EQ(TextOf(CallMember(range, "toString")), "RangeError: too far");
    Call(JS_Error_toString, NewObject());
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
}

TEST_F(BooleanAndErrorObjects, SevenErrorClassesShareErrorPrototype) {
    struct Case {
        const char* name;
        ZqObjectBase* const* prototype;
    };
    const Case cases[] = {
        {"Error", &JS_ErrorPrototype},
        {"EvalError", &JS_EvalErrorPrototype},
        {"RangeError", &JS_RangeErrorPrototype},
        {"ReferenceError", &JS_ReferenceErrorPrototype},
        {"SyntaxError", &JS_SyntaxErrorPrototype},
        {"TypeError", &JS_TypeErrorPrototype},
        {"URIError", &JS_URIErrorPrototype},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZqObjectBase* prototype = *c.prototype;
        ASSERT_NE(prototype, nullptr);
        EXPECT_STREQ(JS_Object_GetClass(prototype), "Error");
        EXPECT_EQ(JS_Object_GetPrototype(prototype),
                  c.prototype == &JS_ErrorPrototype ? JS_ObjectPrototype : JS_ErrorPrototype);
        EXPECT_EQ(TextOf(CallMember(prototype, "toString")), c.name);

        ZqObjectBase* constructor = Global(c.name);
        ASSERT_NE(constructor, nullptr);
        EXPECT_EQ(JS_PeekSlot(constructor, JS_SLOT_PROTOTYPE).obj, prototype);
        EXPECT_NE(JS_Object_FindOwnEntry(constructor, "[[Construct]]"), nullptr);
        // Called without new, the constructor still makes an error.
        DynValue made = Value_Undefined();
        DynValue message = Str("m");
        JS_Call(nullptr, &made, constructor, 1, &message);
        ASSERT_EQ(Value_Kind(&made), uint32_t(VALUE_OBJECT));
        Keep(made);
        EXPECT_EQ(TextOf(CallMember(made.obj, "toString")), std::string(c.name) + ": m");
    }
    // The throwers now make errors with these prototypes.
    {
        ErrorCapture capture;
        JS_ThrowTypeError("late");
    }
    ASSERT_EQ(Value_Kind(&JS_ExceptionValue), uint32_t(VALUE_OBJECT));
    EXPECT_EQ(JS_Object_GetPrototype(JS_ExceptionValue.obj), JS_TypeErrorPrototype);
    Keep(JS_ExceptionValue.obj);
}

}  // namespace
