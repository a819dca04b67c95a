#include <gtest/gtest.h>

#include <cstring>

#include "Base/Common_Random.h"
#include "Code/ValueArray.h"
#include "Code/Code_Function.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Object.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

// The object layer on, with stand-in prototypes for the classes made here.
class ConstructTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_layer = g_ObjectLayerEnabled;
        g_ObjectLayerEnabled = true;
        m_boolean = JS_BooleanPrototype;
        m_type = JS_TypeErrorPrototype;
        JS_BooleanPrototype = NewPlain();
        JS_TypeErrorPrototype = NewPlain();
    }

    void TearDown() override {
        JS_BooleanPrototype = m_boolean;
        JS_TypeErrorPrototype = m_type;
        g_ObjectLayerEnabled = m_layer;
    }

    static ZqObjectBase* NewPlain() {
        DynValue v = Value_Undefined();
        JS_NewObject(&v, nullptr, nullptr, 0, nullptr);
        return v.obj;
    }

    static const DynValue* Own(ZqObjectBase* object, const char* name) {
        const DynValue* entry = JS_Object_FindOwnEntry(object, name);
        EXPECT_NE(entry, nullptr) << name;
        return entry;
    }

    static std::string OwnText(ZqObjectBase* object, const char* name) {
        const DynValue* entry = Own(object, name);
        return entry && Value_Kind(entry) == VALUE_STRING ? Value_GetStringText(entry) : "<not a string>";
    }

    // Slot 0 holds an object of its own whose "constructor" leads back.
    static void ExpectOwnPrototypeSlot(ZqObjectBase* object) {
        DynValue* slot = object->GetSlotRefDirect(JS_SLOT_PROTOTYPE);
        ASSERT_EQ(Value_Kind(slot), VALUE_OBJECT);
        EXPECT_EQ(slot->flags, 6u);
        const DynValue* constructor = Own(slot->obj, "constructor");
        ASSERT_NE(constructor, nullptr);
        EXPECT_EQ(constructor->obj, object);
        EXPECT_EQ(constructor->flags, 6u);
    }

private:
    bool m_layer = false;
    ZqObjectBase* m_boolean = nullptr;
    ZqObjectBase* m_type = nullptr;
};

TEST_F(ConstructTest, Boolean) {
    struct {
        const char* name;
        int argc;
        DynValue argument;
        bool expected;
    } cases[] = {
        {"no argument", 0, Value_Undefined(), false}, {"0", 1, Value_Real(0.0), false},
        {"2", 1, Value_Real(2.0), true},              {"\"0\"", 1, MakeString("0"), true},
        {"\"\"", 1, MakeString(""), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        DynValue object = Value_Undefined();
        JS_BooleanConstruct(&object, nullptr, nullptr, c.argc, &c.argument);
        ASSERT_EQ(Value_Kind(&object), VALUE_OBJECT);
        EXPECT_EQ(OwnText(object.obj, "[[Class]]"), "Boolean");
        EXPECT_EQ(JS_Object_GetPrototype(object.obj), JS_BooleanPrototype);
        EXPECT_EQ(Own(object.obj, "[[PrimitiveValue]]")->real, c.expected ? 1.0 : 0.0);
        EXPECT_TRUE(object.obj->IsExtensible());
        ExpectOwnPrototypeSlot(object.obj);

        DynValue called = Value_Undefined();
        JS_BooleanCall(&called, nullptr, nullptr, c.argc, &c.argument);
        EXPECT_EQ(Value_Kind(&called), VALUE_BOOL);
        EXPECT_EQ(called.real, c.expected ? 1.0 : 0.0);
        Value_Release(&c.argument);
    }
}

TEST_F(ConstructTest, ErrorObjects) {
    struct {
        BuiltinFunction construct;
        const char* name;
        ZqObjectBase** prototype;
    } const kinds[] = {
        {JS_ErrorConstruct, "Error", &JS_ErrorPrototype},
        {JS_EvalErrorConstruct, "EvalError", &JS_EvalErrorPrototype},
        {JS_RangeErrorConstruct, "RangeError", &JS_RangeErrorPrototype},
        {JS_ReferenceErrorConstruct, "ReferenceError", &JS_ReferenceErrorPrototype},
        {JS_SyntaxErrorConstruct, "SyntaxError", &JS_SyntaxErrorPrototype},
        {JS_TypeErrorConstruct, "TypeError", &JS_TypeErrorPrototype},
        {JS_URIErrorConstruct, "URIError", &JS_URIErrorPrototype},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        DynValue message = MakeString("x");
        DynValue error = Value_Undefined();
        kind.construct(&error, nullptr, nullptr, 1, &message);
        Value_Release(&message);
        ASSERT_EQ(Value_Kind(&error), VALUE_OBJECT);
        EXPECT_EQ(OwnText(error.obj, "[[Class]]"), "Error");
        EXPECT_EQ(OwnText(error.obj, "name"), kind.name);
        EXPECT_EQ(OwnText(error.obj, "message"), "x");
        EXPECT_EQ(JS_Object_GetPrototype(error.obj), *kind.prototype);
        ExpectOwnPrototypeSlot(error.obj);

        JS_NewError(kind.name, *kind.prototype, &error, nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(OwnText(error.obj, "message"), "");
    }
}

TEST_F(ConstructTest, ErrorMessageThatIsNoString) {
    DynValue error = Value_Undefined();
    DynValue object = Value_Undefined();
    JS_NewObject(&object, nullptr, nullptr, 0, nullptr);
    JS_TypeErrorConstruct(&error, nullptr, nullptr, 1, &object);
    EXPECT_EQ(OwnText(error.obj, "message"), "");

    ErrorCapture capture;
    DynValue number = Value_Real(4.0);
    JS_TypeErrorConstruct(&error, nullptr, nullptr, 1, &number);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(OwnText(error.obj, "name"), "TypeError");
}

TEST_F(ConstructTest, ObjectLiteral) {
    DynValue args[] = {MakeString("a"), Value_Real(1.0), MakeString("b"), MakeString("text"),
                       MakeString("a"), Value_Real(2.0), MakeString("dangling")};
    DynValue object = Value_Undefined();
    JS_Hook_NewObject(&object, nullptr, nullptr, 7, args);
    ASSERT_EQ(Value_Kind(&object), VALUE_OBJECT);

    DynValue a, b, dangling;
    JS_Object_Get(object.obj, &a, "a");
    JS_Object_Get(object.obj, &b, "b");
    JS_Object_GetProperty(object.obj, &dangling, "dangling");
    EXPECT_EQ(a.real, 2.0);
    EXPECT_EQ(a.flags, 7u);
    EXPECT_STREQ(Value_GetStringText(&b), "text");
    EXPECT_EQ(args[3].str->refCount, 2);  // shared with the property
    EXPECT_EQ(Value_Kind(&dangling), VALUE_UNSET);
    EXPECT_EQ(OwnText(object.obj, "[[Class]]"), "Object");
    for (DynValue& v : args) Value_Release(&v);
}

TEST_F(ConstructTest, PropertyPair) {
    ZqObjectBase* getter = NewPlain();
    ZqObjectBase* setter = NewPlain();
    DynValue args[2];
    args[0].obj = setter;
    args[0].flags = 0;
    args[0].kind = VALUE_OBJECT;
    args[1].obj = getter;
    args[1].flags = 0;
    args[1].kind = VALUE_OBJECT;

    DynValue pair = Value_Undefined();
    JS_Hook_NewProperty(&pair, nullptr, nullptr, 2, args);
    ASSERT_EQ(Value_Kind(&pair), VALUE_OBJECT);
    EXPECT_EQ(pair.obj->sort, OBJECT_SORT_ACCESSOR);
    EXPECT_TRUE(JS_IsAccessorDescriptor(&pair));
    EXPECT_EQ(Value_Kind(pair.obj->GetSlotRefDirect(0)), VALUE_ACCESSOR);
    EXPECT_EQ(pair.obj->GetSlotRefDirect(0)->obj, getter);
    EXPECT_EQ(pair.obj->GetSlotRefDirect(1)->obj, setter);

    // A getter only: the setter's slot stays unset.
    args[0] = Value_Undefined();
    JS_Hook_NewProperty(&pair, nullptr, nullptr, 2, args);
    EXPECT_EQ(pair.obj->GetSlotRefDirect(0)->obj, getter);
    EXPECT_EQ(Value_Kind(pair.obj->GetSlotRefDirect(1)), VALUE_UNSET);
}

TEST_F(ConstructTest, ArrayLiteral) {
    DynValue args[] = {Value_Real(5.0), MakeString("s"), Value_Real(7.0)};
    DynValue array = Value_Undefined();
    JS_Hook_NewQVLArray(&array, nullptr, nullptr, 3, args);
    ASSERT_EQ(Value_Kind(&array), VALUE_ARRAY);
    ASSERT_EQ(array.arr->rowCount, 1);
    ASSERT_EQ(array.arr->rows[0].count, 3);
    EXPECT_EQ(array.arr->rows[0].elements[0].real, 5.0);
    EXPECT_STREQ(Value_GetStringText(&array.arr->rows[0].elements[1]), "s");
    EXPECT_EQ(args[1].str->refCount, 2);
    EXPECT_EQ(array.arr->rows[0].elements[2].real, 7.0);
    Value_Release(&array);
    EXPECT_EQ(args[1].str->refCount, 1);
    for (DynValue& v : args) Value_Release(&v);

    JS_Hook_NewQVLArray(&array, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Value_Kind(&array), VALUE_ARRAY);
    Value_Release(&array);
}

TEST_F(ConstructTest, MathRandomReachesOne) {
    // A seed whose first draw is the generator's largest value.
    uint32_t seed = 0;
    for (;; ++seed) {
        StdRand_Seed(seed);
        if (StdRand_Next() == int32_t(STDRAND_MAX)) break;
    }
    DynValue r = Value_Undefined();
    StdRand_Seed(seed);
    JS_Math_random(&r, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(r.real, 1.0);
    for (int i = 0; i < 1000; ++i) {
        JS_Math_random(&r, nullptr, nullptr, 0, nullptr);
        ASSERT_GE(r.real, 0.0);
        ASSERT_LE(r.real, 1.0);
    }
    StdRand_Seed(STDRAND_GAME_SEED);
}

const char* const SPRITE_NAMES[] = {"sBack", "<gone>", "sShared", "sPlayer"};

TEST_F(ConstructTest, ResourceObject) {
    JSResourceKind saved[JS_RESOURCE_KIND_COUNT];
    std::memcpy(saved, JS_ResourceKinds, sizeof saved);
    for (JSResourceKind& kind : JS_ResourceKinds) kind = {};
    JS_ResourceKinds[JS_RESOURCE_SPRITES] = {
        [] { return int32_t(4); },
        [](int32_t i) { return i != 1; },
        [](int32_t i) { return SPRITE_NAMES[i]; },
    };
    // A later kind reusing a name wins.
    JS_ResourceKinds[JS_RESOURCE_ROOMS] = {
        [] { return int32_t(8); },
        [](int32_t i) { return i == 7; },
        [](int32_t) { return "sShared"; },
    };
    ZqObjectBase* global = GlobalInstance;
    GlobalInstance = NewPlain();

    JS_AddResourceObject();

    const DynValue* resource = Own(GlobalInstance, "resource");
    ASSERT_EQ(Value_Kind(resource), VALUE_OBJECT);
    EXPECT_EQ(resource->flags, 1u);
    ZqObjectBase* object = resource->obj;
    struct {
        const char* name;
        double index;
    } const expected[] = {{"sBack", 0}, {"sPlayer", 3}, {"sShared", 7}};
    for (const auto& e : expected) {
        const DynValue* entry = Own(object, e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Value_Kind(entry), VALUE_REAL);
        EXPECT_EQ(entry->real, e.index) << e.name;
        EXPECT_EQ(entry->flags, 1u);
    }
    EXPECT_EQ(JS_Object_FindOwnEntry(object, "<gone>"), nullptr);

    GlobalInstance = global;
    std::memcpy(JS_ResourceKinds, saved, sizeof saved);
}

}  // namespace
