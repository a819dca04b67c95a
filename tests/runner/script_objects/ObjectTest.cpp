#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Code/Value.h"
#include "JSConversionFixture.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Descriptor.h"
#include "script_objects/JS_Object_Names.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"
#include "Variable/Variable_CRC32.h"

namespace {

using jstest::ObjectValue;

int g_getterCalls = 0;
int g_setterCalls = 0;
DynValue g_setterValue;
ZqObjectBase* g_receiver = nullptr;

void CountingGetter(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ++g_getterCalls;
    g_receiver = JS_AsObject(self);
    Value_SetReal(result, 42.0);
}

void CountingSetter(DynValue*, CInstance* self, CInstance*, int argc, DynValue* args) {
    ++g_setterCalls;
    g_receiver = JS_AsObject(self);
    if (argc > 0) g_setterValue = args[0];
}

void ReturnHello(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetString(result, "hello"); }

DynValue Real(double d, uint32_t flags) {
    DynValue v = Value_Real(d);
    v.flags = flags;
    return v;
}

class JSObject : public jstest::ObjectLayerTest {
protected:
    void SetUp() override {
        ObjectLayerTest::SetUp();
        m_slotCount = g_InstanceSlotCount;
        g_InstanceSlotCount = 4;
        g_getterCalls = 0;
        g_setterCalls = 0;
        g_receiver = nullptr;
        g_setterValue = Value_Undefined();
    }
    void TearDown() override {
        g_InstanceSlotCount = m_slotCount;
        ObjectLayerTest::TearDown();
    }

    // An accessor pair of [[Call_Cpp]] natives (null: that side is missing).
    DynValue AccessorPair(BuiltinFunction getter, BuiltinFunction setter, uint32_t flags) {
        ZqObjectBase* pair = Keep(ZqObjectBase_Allocate(2, VALUE_UNSET, false));
        pair->sort = OBJECT_SORT_ACCESSOR;
        BuiltinFunction sides[2] = {getter, setter};
        for (int n = 0; n < 2; ++n) {
            if (!sides[n]) continue;
            DynValue* slot = pair->GetSlotRefDirect(n);
            slot->obj = NewNative(sides[n]);
            slot->kind = VALUE_ACCESSOR;
        }
        DynValue descriptor = ObjectValue(pair);
        descriptor.flags = flags;
        return descriptor;
    }

    int Define(ZqObjectBase* object, const char* name, DynValue descriptor, bool throwFlag = false) {
        return JS_Object_DefineOwnProperty(object, name, &descriptor, throwFlag);
    }

    DynValue Get(ZqObjectBase* object, const char* name) {
        DynValue out;
        JS_Object_Get(object, &out, name);
        return out;
    }

    DynValue Own(ZqObjectBase* object, const char* name) {
        DynValue out;
        JS_Object_GetOwnPropertyRaw(object, &out, name);
        return out;
    }

    bool Delete(ZqObjectBase* object, const char* name, bool strict = false) {
        DynValue out;
        JS_Object_Delete(object, &out, name, strict);
        EXPECT_EQ(Value_Kind(&out), VALUE_BOOL);
        return out.real != 0.0;
    }

    // The message of the error thrown last.
    std::string ThrownMessage() {
        if (Value_Kind(&JS_ExceptionValue) != VALUE_OBJECT) return "<nothing thrown>";
        DynValue message;
        JS_Object_Get(JS_ExceptionValue.obj, &message, "message");
        const char* text = Value_Kind(&message) == VALUE_STRING ? Value_GetStringText(&message) : nullptr;
        return text ? text : "<no message>";
    }

    // An "Array" object whose element store holds the reals 0, 10, 20, ...
    ZqObjectBase* NewArray(int32_t length) {
        ZqObjectBase* array = NewObject();
        array->AddStringProperty("[[Class]]", "Array", 0);
        ZqObjectBase* store = Keep(ZqObjectBase_Allocate(length, VALUE_UNDEFINED, true));
        for (int32_t i = 0; i < length; ++i) *store->GetSlotRefDirect(i) = Real(i * 10.0, JS_PROP_ALL);
        *array->GetSlotRefDirect(JS_SLOT_ELEMENTS) = ObjectValue(store);
        return array;
    }

private:
    int32_t m_slotCount = 0;
};

TEST(JSObjectNames, CompileTimeHashesMatchTheListHash) {
    for (const JS_PropertyName& name : {JS_NAME_PROTOTYPE, JS_NAME_CLASS, JS_NAME_GET_OWN_PROPERTY, JS_NAME_CALL_CPP})
        EXPECT_EQ(name.hash, CRC32_String(name.text)) << name.text;
}

TEST_F(JSObject, NewObjectCarriesItsInternalProperties) {
    ZqObjectBase* prototype = NewObject();
    JS_ObjectPrototype = prototype;
    ZqObjectBase* object = NewObject();
    JS_ObjectPrototype = nullptr;

    EXPECT_EQ(JS_Object_GetPrototype(object), prototype);
    EXPECT_STREQ(JS_Object_GetClass(object), "Object");
    EXPECT_TRUE(object->IsExtensible());
    DynValue hook = *JS_Object_FindOwnEntry(object, "[[GetOwnProperty]]");
    EXPECT_EQ(Value_Kind(&hook), VALUE_PTR);
    EXPECT_EQ(hook.flags, 0u);
}

TEST_F(JSObject, AccessorPropertyCallsItsGetterOnceWithTheObjectAsThis) {
    ZqObjectBase* object = NewObject();
    ASSERT_EQ(Define(object, "x", AccessorPair(CountingGetter, CountingSetter, JS_PROP_ENUMERABLE)), JS_DEFINE_DONE);

    DynValue value = Get(object, "x");
    EXPECT_EQ(g_getterCalls, 1);
    EXPECT_EQ(g_receiver, object);
    EXPECT_EQ(Value_Kind(&value), VALUE_REAL);
    EXPECT_EQ(value.real, 42.0);

    // Through a prototype the receiver is still the object read from.
    ZqObjectBase* child = NewObject();
    child->AddObjectProperty("[[Prototype]]", object, 0);
    g_getterCalls = 0;
    value = Get(child, "x");
    EXPECT_EQ(g_getterCalls, 1);
    EXPECT_EQ(value.real, 42.0);
}

TEST_F(JSObject, PutReachesTheSetterWithoutCallingTheGetter) {
    ZqObjectBase* object = NewObject();
    Define(object, "x", AccessorPair(CountingGetter, CountingSetter, JS_PROP_ENUMERABLE));
    ZqObjectBase* child = NewObject();
    child->AddObjectProperty("[[Prototype]]", object, 0);

    for (ZqObjectBase* target : {object, child}) {
        g_setterCalls = 0;
        DynValue seven = Value_Real(7.0);
        JS_Object_Put(target, &seven, "x", true);
        EXPECT_EQ(g_setterCalls, 1);
        EXPECT_EQ(g_setterValue.real, 7.0);
        EXPECT_EQ(g_receiver, target);
    }
    EXPECT_EQ(g_getterCalls, 0);
    // The child got no data property of its own.
    EXPECT_EQ(JS_Object_FindOwnEntry(child, "x"), nullptr);
}

TEST_F(JSObject, GetterOnlyAccessorIgnoresWrites) {
    ZqObjectBase* object = NewObject();
    Define(object, "x", AccessorPair(CountingGetter, nullptr, JS_PROP_ENUMERABLE));
    EXPECT_FALSE(JS_Object_CanPut(object, "x"));
    DynValue seven = Value_Real(7.0);
    JS_Object_Put(object, &seven, "x", false);
    EXPECT_EQ(g_getterCalls, 0);
    EXPECT_EQ(Get(object, "x").real, 42.0);
    EXPECT_TRUE(JS_IsAccessorDescriptor(JS_Object_FindOwnEntry(object, "x")));
}

TEST_F(JSObject, PutMakesAndUpdatesDataProperties) {
    ZqObjectBase* object = NewObject();
    DynValue one = Value_Real(1.0);
    JS_Object_Put(object, &one, "a", false);
    DynValue own = Own(object, "a");
    EXPECT_EQ(own.real, 1.0);
    EXPECT_EQ(own.flags, JS_PROP_ALL);

    // An existing property keeps its attributes.
    Define(object, "b", Real(1.0, JS_PROP_WRITABLE));
    DynValue two = Value_Real(2.0);
    JS_Object_Put(object, &two, "b", false);
    own = Own(object, "b");
    EXPECT_EQ(own.real, 2.0);
    EXPECT_EQ(own.flags, JS_PROP_WRITABLE);

    // Storing undefined over a data property is a write, not an error.
    ErrorCapture capture;
    DynValue undefined = Value_Undefined();
    JS_Object_Put(object, &undefined, "b", true);
    EXPECT_FALSE(capture.Raised());
    EXPECT_EQ(Value_Kind(JS_Object_FindOwnEntry(object, "b")), VALUE_UNDEFINED);

    // Strings are shared with the property by count.
    DynValue text = MakeString("text");
    JS_Object_Put(object, &text, "s", false);
    EXPECT_EQ(text.str->refCount, 2);
    Value_Release(&text);
    EXPECT_STREQ(Value_GetStringText(JS_Object_FindOwnEntry(object, "s")), "text");
}

TEST_F(JSObject, RefusedPutsThrowOnlyUnderTheThrowFlag) {
    ZqObjectBase* prototype = NewObject();
    Define(prototype, "fixed", Real(1.0, JS_PROP_ENUMERABLE));
    ZqObjectBase* object = NewObject();
    object->AddObjectProperty("[[Prototype]]", prototype, 0);
    Define(object, "own", Real(1.0, JS_PROP_CONFIGURABLE));

    ErrorCapture capture;
    for (const char* name : {"fixed", "own"}) {
        EXPECT_FALSE(JS_Object_CanPut(object, name)) << name;
        DynValue nine = Value_Real(9.0);
        JS_Object_Put(object, &nine, name, false);
        EXPECT_FALSE(capture.Raised());
        JS_Object_Put(object, &nine, name, true);
        EXPECT_TRUE(capture.Raised()) << name;
        EXPECT_EQ(ThrownMessage(), "NoMessage");
        EXPECT_EQ(Get(object, name).real, 1.0);
    }
}

TEST_F(JSObject, NonExtensibleObjectsKeepTheirPropertiesWritable) {
    ZqObjectBase* object = NewObject();
    Define(object, "a", Real(1.0, JS_PROP_ALL));
    object->AddBoolProperty("[[Extensible]]", false, 0);
    EXPECT_FALSE(object->IsExtensible());

    DynValue two = Value_Real(2.0);
    JS_Object_Put(object, &two, "a", false);
    EXPECT_EQ(Get(object, "a").real, 2.0);
    JS_Object_Put(object, &two, "b", false);
    EXPECT_EQ(Value_Kind(&(two = Get(object, "b"))), VALUE_UNSET);
    object->AddRealProperty("c", 3.0, 0);
    EXPECT_EQ(JS_Object_FindOwnEntry(object, "c"), nullptr);
}

TEST_F(JSObject, ObjectWithoutExtensibleAcceptsAddsButRefusesDefinitions) {
    ZqObjectBase* object = Keep(ZqObjectBase_Allocate(0, VALUE_UNSET, false));
    EXPECT_TRUE(object->IsExtensible());
    object->AddRealProperty("added", 1.0, JS_PROP_ALL);
    EXPECT_EQ(JS_Object_FindOwnEntry(object, "added")->real, 1.0);
    DynValue one = Real(1.0, JS_PROP_ALL);
    EXPECT_EQ(JS_DefaultDefineOwnProperty(object, "defined", &one, false), JS_DEFINE_REFUSED);

    // An own property holding undefined counts as absent: defining over it
    // needs the object to be extensible.
    DynValue undefined = Value_Undefined();
    object->AddValueProperty("hole", &undefined, JS_PROP_ALL);
    EXPECT_EQ(JS_DefaultDefineOwnProperty(object, "hole", &one, true), JS_DEFINE_REFUSED_THROW);
}

TEST_F(JSObject, RedefinitionRules) {
    struct Case {
        const char* what;
        uint32_t currentFlags;
        double currentValue;
        uint32_t newFlags;
        double newValue;
        int expected;
        double storedValue;
    };
    const uint32_t C = JS_PROP_CONFIGURABLE, E = JS_PROP_ENUMERABLE, W = JS_PROP_WRITABLE;
    const Case cases[] = {
        {"identical", 0, 1, 0, 1, JS_DEFINE_DONE, 1},
        {"fixed made configurable", 0, 1, C, 1, JS_DEFINE_REFUSED, 1},
        {"fixed made enumerable", W, 1, W | E, 1, JS_DEFINE_REFUSED, 1},
        {"fixed read-only, other value", 0, 1, 0, 2, JS_DEFINE_REFUSED, 1},
        {"fixed read-only made writable", 0, 1, W, 1, JS_DEFINE_REFUSED, 1},
        {"fixed writable, other value", W, 1, W, 2, JS_DEFINE_DONE, 2},
        {"fixed writable made read-only", W, 1, 0, 1, JS_DEFINE_DONE, 1},
        {"configurable read-only, other value", C, 1, C, 2, JS_DEFINE_DONE, 2},
        {"configurable made fixed", C | E, 1, 0, 3, JS_DEFINE_DONE, 3},
    };
    for (const Case& c : cases) {
        ZqObjectBase* object = NewObject();
        ASSERT_EQ(Define(object, "p", Real(c.currentValue, c.currentFlags)), JS_DEFINE_DONE);
        EXPECT_EQ(Define(object, "p", Real(c.newValue, c.newFlags)), c.expected) << c.what;
        EXPECT_EQ(Own(object, "p").real, c.storedValue) << c.what;
        if (c.expected == JS_DEFINE_REFUSED) {
            EXPECT_EQ(Define(object, "p", Real(c.newValue, c.newFlags), true), JS_DEFINE_REFUSED_THROW) << c.what;
        }
    }
}

TEST_F(JSObject, SwitchingBetweenDataAndAccessorIsARuntimeError) {
    ErrorCapture capture;
    ZqObjectBase* object = NewObject();
    Define(object, "fixed", Real(1.0, 0));
    EXPECT_EQ(Define(object, "fixed", AccessorPair(CountingGetter, nullptr, 0)), JS_DEFINE_REFUSED);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Own(object, "fixed").real, 1.0);

    Define(object, "loose", Real(1.0, JS_PROP_CONFIGURABLE));
    EXPECT_EQ(Define(object, "loose", AccessorPair(CountingGetter, nullptr, JS_PROP_CONFIGURABLE)), JS_DEFINE_DONE);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Get(object, "loose").real, 42.0);
}

TEST_F(JSObject, DeleteRefusesNonConfigurableProperties) {
    ZqObjectBase* object = NewObject();
    Define(object, "fixed", Real(1.0, JS_PROP_ENUMERABLE | JS_PROP_WRITABLE));
    Define(object, "loose", Real(2.0, JS_PROP_CONFIGURABLE));

    ErrorCapture capture;
    EXPECT_FALSE(Delete(object, "fixed"));
    EXPECT_FALSE(capture.Raised());
    EXPECT_FALSE(Delete(object, "fixed", true));
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(ThrownMessage(), "Trying to delete a non-configurable variable in a strict mode script.");
    EXPECT_EQ(Get(object, "fixed").real, 1.0);
    EXPECT_FALSE(Delete(object, "[[Class]]"));

    EXPECT_TRUE(Delete(object, "loose", true));
    EXPECT_EQ(JS_Object_FindOwnEntry(object, "loose"), nullptr);
    EXPECT_TRUE(Delete(object, "missing"));
    EXPECT_FALSE(capture.Raised());
}

TEST_F(JSObject, DeleteOfArrayElements) {
    ZqObjectBase* array = NewArray(2);
    EXPECT_FALSE(Delete(array, "3"));
    EXPECT_TRUE(Delete(array, "1"));
    ZqObjectBase* store = array->GetSlotRefDirect(JS_SLOT_ELEMENTS)->obj;
    EXPECT_EQ(store->slot_count, 2);
    EXPECT_EQ(Value_Kind(store->GetSlotRefDirect(1)), VALUE_UNDEFINED);
    EXPECT_EQ(store->GetSlotRefDirect(0)->real, 0.0);
}

TEST_F(JSObject, GetOwnPropertyByValue) {
    ZqObjectBase* array = NewArray(3);
    DynValue arrayValue = ObjectValue(array);
    struct Case {
        DynValue key;
        uint32_t kind;
        double value;
    };
    const Case cases[] = {
        {Value_Real(2.9), VALUE_REAL, 20.0},
        {MakeInt32(1), VALUE_REAL, 10.0},
        {Value_Real(-1.0), VALUE_UNDEFINED, 0.0},
        {Value_Real(3.0), VALUE_UNDEFINED, 0.0},
    };
    for (Case c : cases) {
        DynValue out = Value_Undefined();
        EXPECT_TRUE(JS_GetOwnPropertyByValue(&arrayValue, &c.key, &out));
        EXPECT_EQ(Value_Kind(&out), c.kind);
        if (c.kind == VALUE_REAL) {
            EXPECT_EQ(out.real, c.value);
        }
        Value_Release(&out);
    }

    ZqObjectBase* object = NewObject();
    DynValue text = MakeString("shared");
    Define(object, "name", text);
    DynValue objectValue = ObjectValue(object);
    DynValue key = MakeString("name");
    DynValue out = Value_Undefined();
    EXPECT_TRUE(JS_GetOwnPropertyByValue(&objectValue, &key, &out));
    EXPECT_EQ(out.str, text.str);
    EXPECT_EQ(text.str->refCount, 3);
    Value_Release(&out);
    Value_Release(&key);
    key = MakeString("other");
    EXPECT_FALSE(JS_GetOwnPropertyByValue(&objectValue, &key, &out));
    Value_Release(&key);
    Value_Release(&text);
    DynValue notObject = Value_Real(1.0);
    EXPECT_FALSE(JS_GetOwnPropertyByValue(&notObject, &key, &out));
}

TEST_F(JSObject, SameValue) {
    DynValue a = MakeString("abc"), b = MakeString("abc"), c = MakeString("abd");
    DynValue nan = Value_Real(std::nan("")), zero = Value_Real(0.0), negativeZero = Value_Real(-0.0);
    DynValue t = MakeBool(1.0);
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;
    EXPECT_TRUE(JS_SameValue(&a, &b));
    EXPECT_FALSE(JS_SameValue(&a, &c));
    EXPECT_FALSE(JS_SameValue(&nan, &nan));
    EXPECT_TRUE(JS_SameValue(&zero, &negativeZero));
    EXPECT_FALSE(JS_SameValue(&t, &t));
    EXPECT_TRUE(JS_SameValue(&null, &null));
    DynValue one = MakeInt32(1), realOne = Value_Real(1.0);
    EXPECT_FALSE(JS_SameValue(&one, &realOne));
    Value_Release(&a);
    Value_Release(&b);
    Value_Release(&c);
}

TEST_F(JSObject, ToPropertyDescriptor) {
    ZqObjectBase* function = NewNative(CountingGetter);
    DynValue functionValue = ObjectValue(function);
    DynValue five = Value_Real(5.0);
    DynValue no = MakeBool(0.0), yes = MakeBool(1.0);
    struct Field {
        const char* name;
        const DynValue* value;
    };
    struct Case {
        const char* what;
        Field fields[3];
        int status;
    };
    const Case cases[] = {
        {"value and get", {{"value", &five}, {"get", &functionValue}, {}}, 1},
        {"writable and get", {{"writable", &no}, {"get", &functionValue}, {}}, 1},
        {"get not callable", {{"get", &five}, {}, {}}, 1},
        {"set not callable", {{"get", &functionValue}, {"set", &five}, {}}, 1},
        {"data", {{"value", &five}, {"writable", &yes}, {"enumerable", &no}}, 0},
        {"accessor", {{"get", &functionValue}, {"enumerable", &yes}, {}}, 0},
    };
    for (const Case& c : cases) {
        ZqObjectBase* object = NewObject();
        for (const Field& field : c.fields)
            if (field.name) Define(object, field.name, *field.value);
        DynValue objectValue = ObjectValue(object);
        DynValue descriptor;
        EXPECT_EQ(JS_ToPropertyDescriptor(&descriptor, &objectValue), c.status) << c.what;
        if (c.status != 0) continue;
        if (std::strcmp(c.what, "data") == 0) {
            EXPECT_TRUE(JS_IsDataDescriptor(&descriptor));
            EXPECT_EQ(descriptor.real, 5.0);
            EXPECT_EQ(descriptor.flags, JS_PROP_WRITABLE);
        } else {
            ASSERT_TRUE(JS_IsAccessorDescriptor(&descriptor));
            Keep(descriptor.obj);
            EXPECT_EQ(descriptor.flags, JS_PROP_ENUMERABLE);
            EXPECT_EQ(descriptor.obj->GetSlotRefDirect(0)->obj, function);
            EXPECT_EQ(Value_Kind(descriptor.obj->GetSlotRefDirect(1)), VALUE_UNSET);
        }
    }
    EXPECT_EQ(JS_ToPropertyDescriptor(&five, &five), 1);
}

TEST_F(JSObject, FromPropertyDescriptor) {
    DynValue data = Real(5.0, JS_PROP_WRITABLE | JS_PROP_CONFIGURABLE);
    DynValue out;
    JS_FromPropertyDescriptor(&out, &data);
    ZqObjectBase* object = Keep(out);
    EXPECT_EQ(Get(object, "value").real, 5.0);
    const struct {
        const char* name;
        double expected;
    } fields[] = {{"writable", 1}, {"enumerable", 0}, {"configurable", 1}};
    for (const auto& field : fields) {
        DynValue value = Get(object, field.name);
        EXPECT_EQ(Value_Kind(&value), VALUE_BOOL) << field.name;
        EXPECT_EQ(value.real, field.expected) << field.name;
    }

    DynValue accessor = AccessorPair(CountingGetter, nullptr, JS_PROP_ENUMERABLE);
    JS_FromPropertyDescriptor(&out, &accessor);
    object = Keep(out);
    DynValue getter = Get(object, "get");
    EXPECT_EQ(Value_Kind(&getter), VALUE_OBJECT);
    EXPECT_EQ(getter.obj, accessor.obj->GetSlotRefDirect(0)->obj);
    EXPECT_EQ(Value_Kind(&(getter = Get(object, "set"))), VALUE_UNDEFINED);
    EXPECT_EQ(Value_Kind(&(getter = Get(object, "writable"))), VALUE_UNSET);
    EXPECT_EQ(g_getterCalls, 0);

    DynValue undefined = Value_Undefined();
    JS_FromPropertyDescriptor(&out, &undefined);
    EXPECT_EQ(Value_Kind(&out), VALUE_UNDEFINED);
}

TEST_F(JSObject, ObjectPrototypeNatives) {
    ZqObjectBase* prototype = NewObject();
    ZqObjectBase* object = NewObject();
    object->AddObjectProperty("[[Prototype]]", prototype, 0);
    Define(object, "shown", Real(1.0, JS_PROP_ENUMERABLE));
    Define(object, "hidden", Real(1.0, 0));
    Define(object, "accessor", AccessorPair(CountingGetter, nullptr, JS_PROP_ENUMERABLE));
    Define(prototype, "inherited", Real(1.0, JS_PROP_ENUMERABLE));
    CInstance* self = JS_AsInstance(object);

    const struct {
        const char* name;
        bool own;
        bool enumerable;
    } cases[] = {{"shown", true, true},
                 {"hidden", true, false},
                 {"accessor", true, true},
                 {"inherited", false, false},
                 {"missing", false, false}};
    for (const auto& c : cases) {
        DynValue name = MakeString(c.name);
        DynValue result = Value_Undefined();
        JS_Object_prototype_hasOwnProperty(&result, self, self, 1, &name);
        EXPECT_EQ(Value_Kind(&result), VALUE_BOOL);
        EXPECT_EQ(result.real, c.own ? 1.0 : 0.0) << c.name;
        JS_Object_prototype_propertyIsEnumerable(&result, self, self, 1, &name);
        EXPECT_EQ(Value_Kind(&result), VALUE_REAL);
        EXPECT_EQ(result.real, c.enumerable ? 1.0 : 0.0) << c.name;
        Value_Release(&name);
    }
    EXPECT_EQ(g_getterCalls, 0);

    DynValue result = Value_Undefined();
    DynValue objectValue = ObjectValue(object), prototypeValue = ObjectValue(prototype), number = Value_Real(1);
    JS_Object_prototype_isPrototypeOf(&result, JS_AsInstance(prototype), nullptr, 1, &objectValue);
    EXPECT_EQ(Value_Kind(&result), VALUE_BOOL);
    EXPECT_EQ(result.real, 1.0);
    JS_Object_prototype_isPrototypeOf(&result, self, nullptr, 1, &objectValue);
    EXPECT_EQ(result.real, 0.0);
    JS_Object_prototype_isPrototypeOf(&result, self, nullptr, 1, &prototypeValue);
    EXPECT_EQ(result.real, 0.0);
    JS_Object_prototype_isPrototypeOf(&result, self, nullptr, 1, &number);
    EXPECT_EQ(Value_Kind(&result), VALUE_REAL);

    JS_Object_prototype_valueOf(&result, self, self, 0, nullptr);
    EXPECT_EQ(Value_Kind(&result), VALUE_OBJECT);
    EXPECT_EQ(result.obj, object);
}

TEST_F(JSObject, ManyPropertiesStayReachable) {
    ZqObjectBase* object = NewObject();
    char name[32];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(name, sizeof name, "p%d", i);
        DynValue value = Value_Real(i);
        JS_Object_Put(object, &value, name, false);
    }
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(name, sizeof name, "p%d", i);
        ASSERT_EQ(Get(object, name).real, double(i)) << name;
    }
}

TEST_F(JSObject, DescriptorListClearsByMode) {
    for (int32_t mode : {DescriptorList::MODE_RELEASE_DELETE, DescriptorList::MODE_FREE, DescriptorList::MODE_RELEASE_FREE}) {
        DescriptorList list;
        DynValue name = MakeString("n");
        DynValue value = MakeString("v");
        list.Append(&name, &value);
        list.Append(&name, &value);
        EXPECT_EQ(list.count, 2);
        EXPECT_EQ(name.str->refCount, 3);
        list.Clear(mode);
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.head, nullptr);
        EXPECT_EQ(list.tail, nullptr);
        EXPECT_EQ(name.str->refCount, mode == DescriptorList::MODE_FREE ? 3 : 1) << mode;
        if (mode == DescriptorList::MODE_FREE) {
            name.str->refCount = 1;
            value.str->refCount = 1;
        }
        Value_Release(&name);
        Value_Release(&value);
    }
}

// ---- text form ------------------------------------------------------------------------

TEST_F(JSObject, TextFormCallsToStringOncePerPrint) {
    ZqObjectBase* object = NewObject();
    object->AddObjectProperty("toString", NewNative(ReturnHello), JS_PROP_ALL);
    DynValue value = ObjectValue(object);
    const uint32_t stamp = object->gc_stamp;
    for (int print = 0; print < 2; ++print) {
        char* text = Value_ToNewText(&value);
        EXPECT_STREQ(text, "hello");
        Code_Free(text);
    }
    // A print never passes for a collector's visit.
    EXPECT_EQ(object->gc_stamp, stamp);
}

TEST_F(JSObject, TextFormOfObjectsWithoutCallableToString) {
    ZqObjectBase* plain = NewObject();
    ZqObjectBase* notCallable = NewObject();
    notCallable->AddRealProperty("toString", 5.0, JS_PROP_ALL);
    ErrorCapture capture;
    for (ZqObjectBase* object : {plain, notCallable}) {
        DynValue value = ObjectValue(object);
        char* text = Value_ToNewText(&value);
        EXPECT_STREQ(text, "");
        Code_Free(text);
    }
    EXPECT_FALSE(capture.Raised());
}

void PrintSelfTwice(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    // Printing the receiver from inside its own toString reaches it again in
    // the same top-level print and appends nothing.
    DynValue me = jstest::ObjectValue(JS_AsObject(self));
    char* inner = Value_ToNewText(&me);
    std::string text = std::string("[") + inner + "]";
    Code_Free(inner);
    Value_SetString(result, text.c_str());
}

TEST_F(JSObject, TextFormStopsAtAnObjectReachedAgain) {
    ZqObjectBase* object = NewObject();
    object->AddObjectProperty("toString", NewNative(PrintSelfTwice), JS_PROP_ALL);
    DynValue value = ObjectValue(object);
    char* text = Value_ToNewText(&value);
    EXPECT_STREQ(text, "[]");
    Code_Free(text);
}

}  // namespace
