#include <gtest/gtest.h>

#include "Code/Value.h"
#include "JSConversionFixture.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Script/Script_Class.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

using jstest::ObjectValue;

// What the last native or script call saw.
struct CallRecord {
    int calls;
    ZqObjectBase* self;
    ZqObjectBase* other;
    int argc;
    DynValue firstArgument;
    ZqObjectBase* locals;
    ZqObjectBase* arguments;
    int32_t arrayIndex;
};
CallRecord g_call;

void RecordNative(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    ++g_call.calls;
    g_call.self = JS_AsObject(self);
    g_call.other = JS_AsObject(other);
    g_call.argc = argc;
    if (argc > 0) g_call.firstArgument = args[0];
    Value_SetReal(result, 11.0);
}

// The stand-in for the byte-code interpreter: it records its call, and its
// result is an object of its own (which a constructor must not return).
ZqObjectBase* g_runnerResult = nullptr;
void FakeRunner(CCode*, ZqObjectBase* self, DynValue* result, ZqObjectBase* locals, int argc, DynValue* args,
                ZqObjectBase* arguments) {
    ++g_call.calls;
    g_call.self = self;
    g_call.argc = argc;
    if (argc > 0) g_call.firstArgument = args[0];
    g_call.locals = locals;
    g_call.arguments = arguments;
    Value_Release(result);
    result->obj = g_runnerResult;
    result->kind = VALUE_OBJECT;
}

bool RecordGetter(CInstance* self, int32_t arrayIndex, DynValue* out) {
    ++g_call.calls;
    g_call.self = JS_AsObject(self);
    g_call.arrayIndex = arrayIndex;
    Value_SetReal(out, 3.0);
    return true;
}

bool RecordSetter(CInstance* self, int32_t arrayIndex, DynValue* value) {
    ++g_call.calls;
    g_call.self = JS_AsObject(self);
    g_call.arrayIndex = arrayIndex;
    g_call.firstArgument = *value;
    return true;
}

void Throwing(DynValue*, CInstance*, CInstance*, int, DynValue*) { JS_ExceptionPending = 1; }

class JSFunction : public jstest::ObjectLayerTest {
protected:
    void SetUp() override {
        ObjectLayerTest::SetUp();
        m_slotCount = g_InstanceSlotCount;
        g_InstanceSlotCount = 4;
        g_call = CallRecord{};
        g_runnerResult = nullptr;
        JS_SetScriptRunner(FakeRunner, 3);
    }
    void TearDown() override {
        JS_SetScriptRunner(nullptr, 0);
        if (g_call.locals) ZqObjectBase_Free(g_call.locals);
        if (g_call.arguments) ZqObjectBase_Free(g_call.arguments);
        g_InstanceSlotCount = m_slotCount;
        ObjectLayerTest::TearDown();
    }

    // A script function over a script record; its "length" is `length`.
    ZqObjectBase* NewScriptFunction(int32_t length) {
        ZqObjectBase* function = NewObject();
        function->AddPtrProperty("[[Call_Script]]", &m_script, 0);
        function->AddIntProperty("length", length, 0);
        return function;
    }

    DynValue Get(ZqObjectBase* object, const char* name) {
        DynValue out;
        JS_Object_Get(object, &out, name);
        return out;
    }

    CScript m_script{"script"};

private:
    int32_t m_slotCount = 0;
};

TEST_F(JSFunction, NativeCallGetsTheThisObjectAsSelfAndOther) {
    ZqObjectBase* function = NewNative(RecordNative);
    ZqObjectBase* receiver = NewObject();
    DynValue argument = Value_Real(5.0);
    DynValue result = Value_Undefined();
    EXPECT_EQ(JS_Call(receiver, &result, function, 1, &argument), 0);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.self, receiver);
    EXPECT_EQ(g_call.other, receiver);
    EXPECT_EQ(g_call.argc, 1);
    EXPECT_EQ(g_call.firstArgument.real, 5.0);
    EXPECT_EQ(result.real, 11.0);
}

TEST_F(JSFunction, CallsOfWhatIsNotCallable) {
    ZqObjectBase* plain = NewObject();
    DynValue result = Value_Real(7.0);
    EXPECT_EQ(JS_Call(plain, &result, plain, 0, nullptr), 0);
    EXPECT_EQ(result.real, 7.0);

    DynValue number = Value_Real(1.0);
    EXPECT_EQ(JS_CallValue(plain, &result, &number, 0, nullptr), 1);
    EXPECT_EQ(result.real, 7.0);
}

TEST_F(JSFunction, PendingExceptionAfterACallGivesStatus2) {
    ZqObjectBase* function = NewNative(Throwing);
    DynValue result = Value_Undefined();
    DynValue callee = ObjectValue(function);
    EXPECT_EQ(JS_CallValue(function, &result, &callee, 0, nullptr), 2);
}

TEST_F(JSFunction, IsCallable) {
    ZqObjectBase* native = NewNative(RecordNative);
    ZqObjectBase* script = NewScriptFunction(0);
    ZqObjectBase* builtinOnly = Keep(JS_NewBuiltinFunction(RecordGetter, 0));
    EXPECT_TRUE(JS_Object_IsCallable(native));
    EXPECT_TRUE(JS_Object_IsCallable(script));
    EXPECT_FALSE(JS_Object_IsCallable(builtinOnly));
    EXPECT_FALSE(JS_Object_IsCallable(NewObject()));

    DynValue text = MakeString("f");
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;
    DynValue unset = Value_Undefined();
    unset.kind = VALUE_UNSET;
    ErrorCapture capture;
    for (DynValue value : {Value_Real(1), text, Value_Undefined(), null, unset, MakeInt32(1), MakeInt64(1), MakeBool(1)}) {
        EXPECT_FALSE(JS_IsCallable(&value)) << Value_Kind(&value);
        EXPECT_FALSE(capture.Raised());
    }
    DynValue nativeValue = ObjectValue(native);
    EXPECT_TRUE(JS_IsCallable(&nativeValue));

    DynValue pointer = Value_Undefined();
    pointer.kind = VALUE_PTR;
    EXPECT_FALSE(JS_IsCallable(&pointer));
    EXPECT_TRUE(capture.Raised());
    Value_Release(&text);
}

TEST_F(JSFunction, ScriptCallRunsInAFreshEnvironmentWithArguments) {
    ZqObjectBase* scope = NewObject();
    ZqObjectBase* function = NewScriptFunction(3);
    function->AddObjectProperty("[[Scope]]", scope, 0);
    ZqObjectBase* receiver = NewObject();
    DynValue argument = MakeString("first");
    DynValue result = Value_Undefined();

    EXPECT_EQ(JS_Call(receiver, &result, function, 1, &argument), 0);
    ASSERT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.self, receiver);
    EXPECT_EQ(g_call.argc, 1);
    ASSERT_NE(g_call.locals, nullptr);
    EXPECT_EQ(g_call.locals->NextScope, scope);
    EXPECT_EQ(g_call.locals->slot_count, 3);

    // The Arguments object: "length" counts the arguments given; the
    // elements up to the callee's "length" exist and read undefined.
    ZqObjectBase* arguments = g_call.arguments;
    ASSERT_NE(arguments, nullptr);
    EXPECT_STREQ(JS_Object_GetClass(arguments), "Arguments");
    DynValue length = Get(arguments, "length");
    EXPECT_EQ(length.real, 1.0);
    EXPECT_EQ(length.flags, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);
    for (const char* name : {"0", ""}) EXPECT_STREQ(Value_GetStringText(&(length = Get(arguments, name))), "first");
    for (const char* name : {"1", "2"}) EXPECT_EQ(Value_Kind(&(length = Get(arguments, name))), VALUE_UNDEFINED);
    DynValue callee = Get(arguments, "callee");
    EXPECT_EQ(callee.obj, function);
    EXPECT_EQ(callee.flags, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);
    EXPECT_EQ(argument.str->refCount, 2);
    Value_Release(&argument);
}

TEST_F(JSFunction, ScriptCallWithoutRunnerRunsNothing) {
    JS_SetScriptRunner(nullptr, 0);
    ZqObjectBase* function = NewScriptFunction(0);
    DynValue result = Value_Real(4.0);
    EXPECT_EQ(JS_Call(function, &result, function, 0, nullptr), 0);
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(result.real, 4.0);
}

TEST_F(JSFunction, ArgumentsObjectWritesAndStrictMode) {
    DynValue args[2] = {Value_Real(1.0), Value_Real(2.0)};
    DynValue value;
    JS_CreateArgumentsObject(&value, nullptr, 2, args, true);
    ZqObjectBase* arguments = Keep(value);
    EXPECT_EQ(Value_Kind(&(value = Get(arguments, "callee"))), VALUE_UNSET);
    Keep(arguments->GetSlotRefDirect(JS_SLOT_ELEMENTS)->obj);

    DynValue nine = Value_Real(9.0);
    JS_Object_Put(arguments, &nine, "1", false);
    EXPECT_EQ(Get(arguments, "1").real, 9.0);
    EXPECT_EQ(Get(arguments, "length").real, 2.0);
    JS_Object_Put(arguments, &nine, "length", false);
    EXPECT_EQ(Get(arguments, "length").real, 9.0);
    EXPECT_EQ(Get(arguments, "0").real, 1.0);
}

TEST_F(JSFunction, ConstructGivesTheNewObjectThePrototypeSlot) {
    ZqObjectBase* prototype = NewObject();
    ZqObjectBase* function = NewScriptFunction(0);
    *function->GetSlotRefDirect(JS_SLOT_PROTOTYPE) = ObjectValue(prototype);
    g_runnerResult = NewObject();

    DynValue result = Value_Undefined();
    JS_ScriptConstruct(&result, JS_AsInstance(function), nullptr, 0, nullptr);
    ZqObjectBase* made = Keep(result);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.self, made);
    EXPECT_NE(made, g_runnerResult);
    EXPECT_EQ(JS_Object_GetPrototype(made), prototype);
    DynValue link = ObjectValue(made);
    EXPECT_EQ(JS_FunctionHasInstance(function, &link), 1);

    // Without a prototype object the new object's chain ends at once.
    ZqObjectBase* bare = NewScriptFunction(0);
    JS_ScriptConstruct(&result, JS_AsInstance(bare), nullptr, 0, nullptr);
    made = Keep(result);
    EXPECT_EQ(Value_Kind(JS_Object_FindOwnEntry(made, "[[Prototype]]")), VALUE_NULL);
    EXPECT_EQ(JS_Object_GetPrototype(made), nullptr);
}

TEST_F(JSFunction, HasInstance) {
    ZqObjectBase* prototype = NewObject();
    ZqObjectBase* function = NewNative(RecordNative);
    ZqObjectBase* grandChild = NewObject();
    ZqObjectBase* child = NewObject();
    child->AddObjectProperty("[[Prototype]]", prototype, 0);
    grandChild->AddObjectProperty("[[Prototype]]", child, 0);
    DynValue number = Value_Real(1), childValue = ObjectValue(child), grandChildValue = ObjectValue(grandChild),
             prototypeValue = ObjectValue(prototype);

    EXPECT_EQ(JS_FunctionHasInstance(function, &childValue), 2);
    *function->GetSlotRefDirect(JS_SLOT_PROTOTYPE) = prototypeValue;
    EXPECT_EQ(JS_FunctionHasInstance(function, &number), 0);
    EXPECT_EQ(JS_FunctionHasInstance(function, &childValue), 1);
    EXPECT_EQ(JS_FunctionHasInstance(function, &grandChildValue), 1);
    EXPECT_EQ(JS_FunctionHasInstance(function, &prototypeValue), 0);
}

TEST_F(JSFunction, BuiltinAccessorPairCallsWithArrayIndexZero) {
    ZqObjectBase* pair = Keep(JS_NewAccessorPair(RecordGetter, RecordSetter));
    EXPECT_EQ(pair->sort, OBJECT_SORT_ACCESSOR);
    for (int n = 0; n < 2; ++n) {
        DynValue* side = pair->GetSlotRefDirect(n);
        ASSERT_EQ(Value_Kind(side), VALUE_ACCESSOR);
        Keep(side->obj);
        EXPECT_STREQ(JS_Object_GetClass(side->obj), "Function");
    }
    ZqObjectBase* object = NewObject();
    DynValue descriptor = ObjectValue(pair);
    descriptor.flags = JS_PROP_ENUMERABLE;
    JS_Object_DefineOwnProperty(object, "x", &descriptor, false);

    DynValue value = Get(object, "x");
    EXPECT_EQ(value.real, 3.0);
    EXPECT_EQ(g_call.self, object);
    EXPECT_EQ(g_call.arrayIndex, 0);

    g_call.arrayIndex = -1;
    DynValue eight = Value_Real(8.0);
    JS_Object_Put(object, &eight, "x", true);
    EXPECT_EQ(g_call.calls, 2);
    EXPECT_EQ(g_call.arrayIndex, 0);
    EXPECT_EQ(g_call.firstArgument.real, 8.0);

    ZqObjectBase* readOnly = Keep(JS_NewAccessorPair(RecordGetter, nullptr));
    Keep(readOnly->GetSlotRefDirect(0)->obj);
    EXPECT_EQ(Value_Kind(readOnly->GetSlotRefDirect(1)), VALUE_UNSET);
}

TEST_F(JSFunction, TrivialNatives) {
    DynValue result = MakeString("kept");
    JS_NativeNothing(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_STREQ(Value_GetStringText(&result), "kept");
    JS_NativeUndefined(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED);
}

}  // namespace
