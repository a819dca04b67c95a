// Script objects for the conversion and string tests: the object layer is
// switched on for the test, objects the test makes are freed after it, and
// natives record their calls in one log so a test can check the order in
// which conversions call "valueOf" and "toString".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Object.h"

namespace jstest {

inline std::string& CallLog() {
    static std::string log;
    return log;
}

// Natives for "valueOf" and "toString".
inline void ReturnFive(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    CallLog() += "five;";
    Value_SetReal(result, 5.0);
}
inline void ReturnText(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    CallLog() += "text;";
    Value_SetString(result, "text");
}
inline void ReturnThis(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    CallLog() += "this;";
    Value_Release(result);
    result->obj = JS_AsObject(self);
    result->kind = VALUE_OBJECT;
}
// Behaves as a native whose callee threw to a handler further out: the
// exception is routed and pending.
inline void LeavePending(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    CallLog() += "pending;";
    JS_ExceptionPending = 1;
}

inline DynValue ObjectValue(ZqObjectBase* object) {
    DynValue v = Value_Undefined();
    v.obj = object;
    v.kind = VALUE_OBJECT;
    return v;
}

class ObjectLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = g_ObjectLayerEnabled;
        g_ObjectLayerEnabled = true;
        CallLog().clear();
    }

    void TearDown() override {
        Value_Release(&JS_ExceptionValue);
        JS_ExceptionThrown = 0;
        JS_ExceptionPending = 0;
        for (ZqObjectBase* object : m_objects) ZqObjectBase_Free(object);
        g_ObjectLayerEnabled = m_previous;
    }

    // Takes an object the test made, to be freed after the test.
    ZqObjectBase* Keep(ZqObjectBase* object) {
        m_objects.push_back(object);
        return object;
    }
    ZqObjectBase* Keep(const DynValue& value) { return Keep(value.obj); }

    ZqObjectBase* NewObject() {
        DynValue v = Value_Undefined();
        JS_NewObject(&v, nullptr, nullptr, 0, nullptr);
        return Keep(v.obj);
    }

    ZqObjectBase* NewNative(BuiltinFunction routine) {
        ZqObjectBase* function = NewObject();
        function->AddPtrProperty("[[Call_Cpp]]", reinterpret_cast<void*>(routine), 0);
        return function;
    }

    // A plain object with the given natives as "valueOf" and "toString"
    // (null: none).
    ZqObjectBase* NewConvertible(BuiltinFunction valueOf, BuiltinFunction toString) {
        ZqObjectBase* object = NewObject();
        if (valueOf) object->AddObjectProperty("valueOf", NewNative(valueOf), JS_PROP_ALL);
        if (toString) object->AddObjectProperty("toString", NewNative(toString), JS_PROP_ALL);
        return object;
    }

private:
    bool m_previous = false;
    std::vector<ZqObjectBase*> m_objects;
};

}  // namespace jstest
