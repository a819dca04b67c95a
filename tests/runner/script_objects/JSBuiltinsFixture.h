// The object layer built for a test: a fresh global object, every built-in
// object made by JS_Init, and helpers that do what compiled script code
// does (read a global, call a member, make an array literal). The layer's
// statics are put back after the test, so tests that expect the layer off
// see it off.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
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
#include "script_objects/JS_RegExpObject.h"
#include "script_objects/JS_String.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace jsbuiltins {

struct SavedLayer {
    bool enabled = g_ObjectLayerEnabled;
    int32_t instanceSlots = g_InstanceSlotCount;
    ZqObjectBase* global = GlobalInstance;
    ZqObjectBase* scope = JS_GlobalScope;
    ZqObjectBase* builtins = JS_BuiltinsObject;
    DynValue objectConstructor = JS_ObjectConstructorValue;
    ZqObjectBase* const* pointers[16] = {};
    ZqObjectBase* values[16] = {};

    SavedLayer() {
        ZqObjectBase** all[] = {&JS_FunctionPrototype,   &JS_ObjectPrototype,         &JS_ArrayPrototype,
                                &JS_StringPrototype,     &JS_BooleanPrototype,        &JS_ErrorPrototype,
                                &JS_EvalErrorPrototype,  &JS_RangeErrorPrototype,     &JS_ReferenceErrorPrototype,
                                &JS_SyntaxErrorPrototype, &JS_TypeErrorPrototype,     &JS_URIErrorPrototype,
                                &JS_NumberPrototype,     &JS_DatePrototype,           &JS_RegExpPrototype};
        int i = 0;
        for (ZqObjectBase** p : all) {
            pointers[i] = p;
            values[i++] = *p;
        }
    }
    void Restore() {
        for (int i = 0; i < 16 && pointers[i]; ++i) *const_cast<ZqObjectBase**>(pointers[i]) = values[i];
        g_ObjectLayerEnabled = enabled;
        g_InstanceSlotCount = instanceSlots;
        GlobalInstance = global;
        JS_GlobalScope = scope;
        JS_BuiltinsObject = builtins;
        JS_ObjectConstructorValue = objectConstructor;
    }
};

inline DynValue ObjectValue(ZqObjectBase* object) {
    DynValue v = Value_Undefined();
    v.obj = object;
    v.kind = VALUE_OBJECT;
    return v;
}

class BuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ObjectLayerEnabled = true;
        // Arrays keep their element store in value slot 1.
        if (g_InstanceSlotCount < 2) g_InstanceSlotCount = 2;
        GlobalInstance = ZqObjectBase_Allocate(g_InstanceSlotCount, VALUE_UNSET, false);
        JS_Init();
    }

    void TearDown() override {
        Value_Release(&JS_ExceptionValue);
        JS_ExceptionThrown = 0;
        JS_ExceptionPending = 0;
        for (DynValue& s : m_strings) Value_Release(&s);
        m_saved.Restore();
        m_table.FreeObjectsMadeSince();
    }

    static DynValue Global(const char* name) {
        DynValue v;
        JS_Object_Get(GlobalInstance, &v, name);
        return v;
    }

    static DynValue Get(const DynValue& object, const char* name) {
        DynValue v;
        JS_Object_Get(object.obj, &v, name);
        return v;
    }

    // obj.name(args...): the member called with obj as this.
    static DynValue Call(const DynValue& object, const char* name, std::initializer_list<DynValue> args = {}) {
        DynValue member = Get(object, name);
        EXPECT_TRUE(JS_IsCallable(&member)) << name;
        DynValue result = Value_Undefined();
        if (Value_Kind(&member) == VALUE_OBJECT)
            JS_Call(object.obj, &result, member.obj, int(args.size()), const_cast<DynValue*>(args.begin()));
        return result;
    }

    // A constructor through the "@@new@@" hook.
    static DynValue New(const char* constructor, std::initializer_list<DynValue> args = {}) {
        DynValue list[8];
        list[0] = Global(constructor);
        int n = 1;
        for (const DynValue& a : args) list[n++] = a;
        DynValue result = Value_Undefined();
        JS_Hook_New(&result, nullptr, nullptr, n, list);
        return result;
    }

    // An array literal.
    static DynValue Array(std::initializer_list<DynValue> values) {
        DynValue result = Value_Undefined();
        JS_Hook_NewArray(&result, nullptr, nullptr, int(values.size()), const_cast<DynValue*>(values.begin()));
        return result;
    }

    // A string the fixture releases after the test.
    DynValue Str(const char* text) {
        m_strings.push_back(MakeString(text));
        return m_strings.back();
    }

    // The text of a result, which is released.
    static std::string Take(DynValue v) {
        std::string text = Text(v);
        Value_Release(&v);
        return text;
    }

    static std::string Text(const DynValue& v) {
        if (Value_Kind(&v) != VALUE_STRING) return "<kind " + std::to_string(Value_Kind(&v)) + ">";
        const char* t = Value_GetStringText(&v);
        return t ? t : "";
    }

    static double Number(const DynValue& v) {
        EXPECT_TRUE(Value_Kind(&v) == VALUE_REAL || Value_Kind(&v) == VALUE_BOOL) << Value_Kind(&v);
        return v.real;
    }

    // The length and the elements joined, to compare arrays at a glance.
    std::string Show(const DynValue& array) {
        DynValue joined = Call(array, "join", {Str("|")});
        std::string shown = std::to_string(int(Number(Get(array, "length")))) + ":" + Text(joined);
        Value_Release(&joined);
        return shown;
    }

    // "Name: message" of the value thrown last.
    static std::string Thrown() {
        if (Value_Kind(&JS_ExceptionValue) != VALUE_OBJECT) return "<nothing thrown>";
        DynValue name, message;
        JS_Object_Get(JS_ExceptionValue.obj, &name, "name");
        JS_Object_Get(JS_ExceptionValue.obj, &message, "message");
        return Text(name) + ": " + Text(message);
    }

private:
    SavedLayer m_saved;
    ObjectTableSnapshot m_table;  // as the test found it
    std::vector<DynValue> m_strings;
};

}  // namespace jsbuiltins
