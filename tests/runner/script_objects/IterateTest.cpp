#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Code/Value.h"
#include "JSConversionFixture.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Iterate.h"
#include "script_objects/JS_Object.h"
#include "support/ErrorCapture.h"
#include "Variable/Variable_CRC32.h"

namespace {

using jstest::ObjectValue;
using Names = std::vector<std::string>;

class JSIterate : public jstest::ObjectLayerTest {
protected:
    void SetUp() override {
        ObjectLayerTest::SetUp();
        m_slotCount = g_InstanceSlotCount;
        g_InstanceSlotCount = 4;
    }
    void TearDown() override {
        g_InstanceSlotCount = m_slotCount;
        ObjectLayerTest::TearDown();
    }

    void Define(ZqObjectBase* object, const char* name, double value, uint32_t flags = JS_PROP_ALL) {
        DynValue v = Value_Real(value);
        v.flags = flags;
        JS_Object_DefineOwnProperty(object, name, &v, false);
    }

    // The names a walk yields.
    Names Walk(ZqObjectBase* object, uint32_t mask, bool prototypes, bool internal = false) {
        CPropertyIterator iterator;
        iterator.Init(object, mask);
        iterator.walkPrototypes = prototypes;
        iterator.includeInternal = internal;
        Names names;
        DynValue name = Value_Undefined();
        while (iterator.Next(&name)) names.push_back(Value_GetStringText(&name));
        EXPECT_EQ(Value_Kind(&name), VALUE_UNDEFINED);
        return names;
    }

private:
    int32_t m_slotCount = 0;
};

// The list order of names added in this order: by bucket, and the most
// recently added first within a bucket.
Names ListOrder(Names added) {
    std::reverse(added.begin(), added.end());
    std::stable_sort(added.begin(), added.end(), [](const std::string& a, const std::string& b) {
        return (CRC32_String(a.c_str()) & 63) < (CRC32_String(b.c_str()) & 63);
    });
    return added;
}

TEST_F(JSIterate, ForInOrderWithPrototypeShadowing) {
    ZqObjectBase* prototype = NewObject();
    for (const char* name : {"shadowed", "same", "inherited", "also"}) Define(prototype, name, 1.0);
    Define(prototype, "hiddenAbove", 1.0, JS_PROP_WRITABLE);
    ZqObjectBase* object = NewObject();
    object->AddObjectProperty("[[Prototype]]", prototype, 0);
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) Define(object, name, 0.0);
    Define(object, "shadowed", 2.0);
    Define(object, "same", 1.0);
    Define(object, "hidden", 0.0, JS_PROP_WRITABLE | JS_PROP_CONFIGURABLE);

    Names expected = ListOrder({"a", "b", "c", "d", "e", "f", "g", "h", "shadowed", "same"});
    // A prototype property the object has with another value is shadowed;
    // one with the same number comes again.
    for (const std::string& name : ListOrder({"same", "inherited", "also"})) expected.push_back(name);
    EXPECT_EQ(Walk(object, JS_PROP_ENUMERABLE, true), expected);
}

TEST_F(JSIterate, MasksAndInternalNames) {
    ZqObjectBase* object = NewObject();
    Define(object, "shown", 1.0, JS_PROP_ENUMERABLE);
    Define(object, "hidden", 1.0, JS_PROP_WRITABLE);

    EXPECT_EQ(Walk(object, JS_PROP_ENUMERABLE, false), Names{"shown"});
    EXPECT_EQ(Walk(object, 0, false), ListOrder({"shown", "hidden"}));
    Names all = Walk(object, 0, false, true);
    EXPECT_NE(std::find(all.begin(), all.end(), "[[Class]]"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "[[Prototype]]"), all.end());
}

TEST_F(JSIterate, ElementsComeFirst) {
    DynValue args[3] = {Value_Real(1), Value_Real(2), Value_Real(3)};
    DynValue value;
    JS_CreateArgumentsObject(&value, nullptr, 3, args, true);
    ZqObjectBase* arguments = Keep(value);
    Keep(arguments->GetSlotRefDirect(JS_SLOT_ELEMENTS)->obj);
    Define(arguments, "named", 0.0);

    EXPECT_EQ(Walk(arguments, JS_PROP_ENUMERABLE, false), (Names{"0", "1", "2", "named"}));
}

TEST_F(JSIterate, WalkSurvivesRemovalOfAnyProperty) {
    Names added;
    char name[16];
    for (int i = 0; i < 200; ++i) {
        std::snprintf(name, sizeof name, "p%d", i);
        added.push_back(name);
    }
    const Names order = ListOrder(added);

    struct Case {
        const char* what;
        int removeAhead;  // which property to remove after each yield: 0 the one yielded, 1 the next
    };
    for (Case c : {Case{"current", 0}, Case{"next", 1}}) {
        ZqObjectBase* object = NewObject();
        for (const std::string& n : added) Define(object, n.c_str(), 1.0);
        CPropertyIterator iterator;
        iterator.Init(object, JS_PROP_ENUMERABLE);
        DynValue yielded = Value_Undefined();
        Names seen;
        size_t position = 0;
        while (iterator.Next(&yielded)) {
            seen.push_back(Value_GetStringText(&yielded));
            position = size_t(std::find(order.begin(), order.end(), seen.back()) - order.begin());
            size_t target = position + size_t(c.removeAhead);
            if (target < order.size()) {
                DynValue result;
                JS_Object_Delete(object, &result, order[target].c_str(), false);
                // Removed nodes go back to the shared pool; a new property
                // may take the removed node at once.
                Define(NewObject(), "reused", 1.0);
            }
        }
        Names expected;
        for (size_t i = 0; i < order.size(); i += size_t(1 + c.removeAhead)) expected.push_back(order[i]);
        EXPECT_EQ(seen, expected) << c.what;
    }
}

TEST_F(JSIterate, ForInHooks) {
    ZqObjectBase* object = NewObject();
    Define(object, "only", 1.0);
    DynValue iterator = Value_Undefined();
    auto* walk = new CPropertyIterator();
    walk->Init(object, JS_PROP_ENUMERABLE);
    walk->walkPrototypes = true;
    iterator.ptr = walk;
    iterator.kind = VALUE_ITERATOR;

    DynValue result = Value_Undefined();
    JS_ForInIteratorGetNext(&result, nullptr, nullptr, 1, &iterator);
    EXPECT_STREQ(Value_GetStringText(&result), "only");
    JS_ForInIteratorGetNext(&result, nullptr, nullptr, 1, &iterator);
    EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED);
    JS_ForInIteratorGetNext(&result, nullptr, nullptr, 1, &iterator);
    EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED);
    JS_ForInIteratorDelete(&result, nullptr, nullptr, 1, &iterator);
    EXPECT_EQ(Value_Kind(&iterator), VALUE_UNDEFINED);

    ErrorCapture capture;
    DynValue undefined = Value_Undefined();
    JS_ForInIteratorDelete(&result, nullptr, nullptr, 1, &undefined);
    EXPECT_FALSE(capture.Raised());
    DynValue number = Value_Real(1);
    JS_ForInIteratorGetNext(&result, nullptr, nullptr, 1, &number);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED);
    JS_ForInIteratorDelete(&result, nullptr, nullptr, 1, &number);
    EXPECT_TRUE(capture.Raised());
}

}  // namespace
