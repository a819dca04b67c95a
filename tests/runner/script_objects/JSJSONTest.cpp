#include <gtest/gtest.h>

#include <json-c/json.h>

#include "runner/script_objects/JSBuiltinsFixture.h"
#include "script_objects/JS_JSON.h"

using jsbuiltins::BuiltinsTest;
using jsbuiltins::ObjectValue;

namespace {

int g_getterCalls = 0;
void Getter(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ++g_getterCalls;
    Value_SetString(result, "got");
}

class JSJSONTest : public BuiltinsTest {
protected:
    std::string Stringify(DynValue value) {
        DynValue stringify = Get(Global("JSON"), "stringify");
        DynValue result = Value_Undefined();
        JS_Call(nullptr, &result, stringify.obj, 1, &value);
        return Take(result);
    }
};

TEST_F(JSJSONTest, StringifyWritesOwnEnumerableProperties) {
    DynValue object = Value_Undefined();
    JS_NewObject(&object, nullptr, nullptr, 0, nullptr);
    object.obj->AddRealProperty("a", 1, 7);
    object.obj->AddRealProperty("b", 2, 6);
    object.obj->AddStringProperty("s", "x\"y", 7);
    json_object* parsed = json_tokener_parse(Stringify(object).c_str());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(json_object_object_length(parsed), 2);
    json_object* a = nullptr;
    ASSERT_TRUE(json_object_object_get_ex(parsed, "a", &a));
    EXPECT_EQ(json_object_get_double(a), 1.0);
    EXPECT_FALSE(json_object_object_get_ex(parsed, "b", nullptr));
    json_object_put(parsed);

    DynValue withGetter = Value_Undefined();
    JS_NewObject(&withGetter, nullptr, nullptr, 0, nullptr);
    withGetter.obj->AddObjectProperty("g", JS_NewNativeAccessorPair(Getter, nullptr), 7);
    g_getterCalls = 0;
    EXPECT_EQ(Stringify(withGetter), "{ \"g\": \"got\" }");
    EXPECT_EQ(g_getterCalls, 1);

    EXPECT_EQ(Stringify(Value_Real(2.5)), "2.5");
}

TEST_F(JSJSONTest, ObjectsFromJSONNestAndFlattenArrays) {
    json_object* node = json_tokener_parse(R"({"n": 3, "t": true, "s": "text", "list": [1, 2], "none": null,
                                               "inner": {"k": "v"}})");
    ASSERT_NE(node, nullptr);
    DynValue made = Value_Undefined();
    JS_ObjectFromJSON(node, &made);
    json_object_put(node);
    EXPECT_EQ(Number(Get(made, "n")), 3.0);
    EXPECT_EQ(Number(Get(made, "t")), 1.0);
    EXPECT_EQ(Text(Get(made, "s")), "text");
    EXPECT_EQ(Number(Get(made, "list")), 0.0);
    EXPECT_EQ(Number(Get(made, "none")), 0.0);
    DynValue inner = Get(made, "inner");
    ASSERT_EQ(Value_Kind(&inner), VALUE_OBJECT);
    EXPECT_EQ(Text(Get(inner, "k")), "v");
    EXPECT_EQ(JS_Object_FindOwnEntry(inner.obj, "k")->flags, 7u);
    EXPECT_EQ(JS_Object_GetPrototype(inner.obj), JS_ObjectPrototype);
}

}  // namespace
