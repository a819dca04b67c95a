// The object layer started as a game with the layer switched on starts it:
// a global object and every built-in object. Natives are called directly,
// and what they throw is read back as "Name: message".
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "JSConversionFixture.h"
#include "runner/Object/ObjectTableSnapshot.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_DateObject.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Global.h"
#include "script_objects/JS_Init.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"
#include "script_objects/JS_RegExpObject.h"
#include "script_objects/JS_String.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace jstest {

inline std::string TextOf(const DynValue& v) {
    const char* text = Value_GetStringText(&v);
    return text ? text : "";
}

class BuiltinObjectsTest : public ObjectLayerTest {
protected:
    void SetUp() override {
        ObjectLayerTest::SetUp();
        m_saved = {GlobalInstance,         JS_ObjectPrototype,     JS_FunctionPrototype,  JS_ArrayPrototype,
                   JS_StringPrototype,     JS_BooleanPrototype,    JS_NumberPrototype,    JS_DatePrototype,
                   JS_RegExpPrototype,     JS_ErrorPrototype,      JS_EvalErrorPrototype, JS_RangeErrorPrototype,
                   JS_ReferenceErrorPrototype, JS_SyntaxErrorPrototype, JS_TypeErrorPrototype,
                   JS_URIErrorPrototype,   JS_BuiltinsObject,      JS_GlobalScope};
        m_savedConstructor = JS_ObjectConstructorValue;
        GlobalInstance = ZqObjectBase_Allocate(g_InstanceSlotCount, VALUE_UNSET, false);
        JS_Init();
    }

    void TearDown() override {
        for (DynValue& value : m_results) Value_Release(&value);
        ObjectLayerTest::TearDown();
        RestoreStatics();
        m_table.FreeObjectsMadeSince();
    }

    // The global object's property of that name.
    ZqObjectBase* Global(const char* name) {
        DynValue value = Value_Undefined();
        JS_Object_Get(GlobalInstance, &value, name);
        return Value_Kind(&value) == VALUE_OBJECT ? value.obj : nullptr;
    }

    // Calls a native with the object as this; the result is released after
    // the test. What the call threw is in Thrown() until the next call.
    DynValue Call(BuiltinFunction native, ZqObjectBase* self, std::initializer_list<DynValue> args = {}) {
        std::vector<DynValue> list(args);
        DynValue result = Value_Undefined();
        m_thrown.clear();
        {
            ErrorCapture capture;
            native(&result, JS_AsInstance(self), JS_AsInstance(self), int(list.size()), list.data());
        }
        TakeThrown();
        m_results.push_back(result);
        return result;
    }

    // Calls a member read from the object (through its prototypes).
    DynValue CallMember(ZqObjectBase* self, const char* name, std::initializer_list<DynValue> args = {}) {
        DynValue function = Value_Undefined();
        JS_Object_Get(self, &function, name);
        EXPECT_EQ(Value_Kind(&function), uint32_t(VALUE_OBJECT)) << name;
        std::vector<DynValue> list(args);
        DynValue result = Value_Undefined();
        m_thrown.clear();
        if (Value_Kind(&function) == VALUE_OBJECT) {
            ErrorCapture capture;
            JS_Call(self, &result, function.obj, int(list.size()), list.data());
        }
        TakeThrown();
        m_results.push_back(result);
        return result;
    }

    // A string argument, released after the test.
    DynValue Str(const char* text) {
        m_results.push_back(MakeString(text));
        return m_results.back();
    }

    // Objects made by a constructor routine with the arguments.
    ZqObjectBase* Construct(BuiltinFunction construct, std::initializer_list<DynValue> args = {}) {
        std::vector<DynValue> list(args);
        DynValue result = Value_Undefined();
        construct(&result, nullptr, nullptr, int(list.size()), list.data());
        return Keep(result);
    }

    // An object whose valueOf and toString are not callable: it has no
    // primitive value.
    DynValue Unconvertible() {
        ZqObjectBase* object = NewObject();
        object->AddNullProperty("toString", JS_PROP_ALL);
        object->AddNullProperty("valueOf", JS_PROP_ALL);
        return ObjectValue(object);
    }

    // "Name: message" of the error the last call threw; "" when none.
    const std::string& Thrown() const { return m_thrown; }

private:
    void TakeThrown() {
        if (!JS_ExceptionThrown) return;
        if (Value_Kind(&JS_ExceptionValue) == VALUE_OBJECT) {
            DynValue name = Value_Undefined();
            DynValue message = Value_Undefined();
            JS_Object_Get(JS_ExceptionValue.obj, &name, "name");
            JS_Object_Get(JS_ExceptionValue.obj, &message, "message");
            m_thrown = TextOf(name) + ": " + TextOf(message);
            Keep(JS_ExceptionValue.obj);
            JS_ExceptionValue = Value_Undefined();
        } else {
            m_thrown = "(not an object)";
            Value_Release(&JS_ExceptionValue);
        }
        JS_ExceptionThrown = 0;
        JS_ExceptionPending = 0;
    }

    void RestoreStatics() {
        ZqObjectBase** targets[] = {&GlobalInstance,         &JS_ObjectPrototype,     &JS_FunctionPrototype,
                                    &JS_ArrayPrototype,      &JS_StringPrototype,     &JS_BooleanPrototype,
                                    &JS_NumberPrototype,     &JS_DatePrototype,       &JS_RegExpPrototype,
                                    &JS_ErrorPrototype,      &JS_EvalErrorPrototype,  &JS_RangeErrorPrototype,
                                    &JS_ReferenceErrorPrototype, &JS_SyntaxErrorPrototype, &JS_TypeErrorPrototype,
                                    &JS_URIErrorPrototype,   &JS_BuiltinsObject,      &JS_GlobalScope};
        for (size_t i = 0; i < std::size(targets); ++i) *targets[i] = m_saved[i];
        JS_ObjectConstructorValue = m_savedConstructor;
    }

    std::vector<ZqObjectBase*> m_saved;
    ObjectTableSnapshot m_table;  // as the test found it
    DynValue m_savedConstructor = Value_Undefined();
    std::vector<DynValue> m_results;
    std::string m_thrown;
};

}  // namespace jstest
