#include <gtest/gtest.h>

#include "Code/Code_Function.h"
#include "runner/Runner/LoadTestFixture.h"
#include "runner/script_objects/JSBuiltinsFixture.h"
#include "script_objects/JS_Object_Names.h"

using jsbuiltins::BuiltinsTest;
using jsbuiltins::ObjectValue;

namespace {

// Loading a container whose header switches the object layer on or off.
class JSStartupLoadTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        m_saved = new jsbuiltins::SavedLayer();
    }
    void TearDown() override {
        LoadTest::TearDown();
        m_saved->Restore();
        delete m_saved;
    }
    bool LoadWithFlags(uint32_t infoFlags) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.infoFlags = infoFlags;
        WriteGame(writer, header);
        return Load(writer.Build());
    }

private:
    jsbuiltins::SavedLayer* m_saved = nullptr;
};

TEST_F(JSStartupLoadTest, TheHeaderFlagBuildsTheGlobalObjects) {
    ASSERT_TRUE(LoadWithFlags(IFF_Header::INFO_SCRIPT_OBJECTS));
    ASSERT_NE(GlobalInstance, nullptr);
    for (const char* name : {"Function", "Object", "Array", "String", "Math", "Boolean", "Error", "TypeError",
                             "Number", "Date", "RegExp", "JSON", "lf", "global", "parseInt"}) {
        EXPECT_NE(JS_Object_FindOwnEntry(GlobalInstance, name), nullptr) << name;
    }
    int32_t id = -1;
    EXPECT_TRUE(Code_Function_Find("@@new@@", &id));
}

TEST_F(JSStartupLoadTest, WithTheFlagClearOnlyTheHooksExist) {
    ASSERT_TRUE(LoadWithFlags(0));
    ASSERT_NE(GlobalInstance, nullptr);
    EXPECT_EQ(JS_Object_FindOwnEntry(GlobalInstance, "Object"), nullptr);
    for (const char* hook : {"@@typeof@@", "@@new@@", "@@instanceof@@", "@@NewArray@@", "@@ForInIterator@@",
                             "@@ForInIteratorDelete@@", "$ERROR"}) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(hook, &id)) << hook;
    }
}

class JSStartupTest : public BuiltinsTest {};

TEST_F(JSStartupTest, PrototypeChainsEndWhereTheOrderLeavesThem) {
    EXPECT_EQ(JS_Object_GetPrototype(JS_FunctionPrototype), JS_ObjectPrototype);
    const DynValue* top = JS_Object_FindOwnEntry(JS_ObjectPrototype, JS_NAME_PROTOTYPE.text);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Value_Kind(top), VALUE_NULL);
    EXPECT_EQ(JS_Object_GetPrototype(GlobalInstance), nullptr);
    EXPECT_EQ(JS_Object_GetPrototype(JS_BuiltinsObject), nullptr);
    EXPECT_STREQ(JS_Object_GetClass(JS_FunctionPrototype), "[[Function]]");
    EXPECT_EQ(JS_ObjectConstructorValue.obj, Global("Object").obj);
    EXPECT_EQ(JS_PeekSlot(Global("Object").obj, JS_SLOT_PROTOTYPE).obj, JS_ObjectPrototype);
    EXPECT_EQ(Get(ObjectValue(JS_ObjectPrototype), "constructor").obj, Global("Object").obj);
}

TEST_F(JSStartupTest, NativeFunctionsReportTheirDeclaredLengths) {
    struct Case {
        const char* owner;  // a global, or "" for a prototype given below
        ZqObjectBase* prototype;
        const char* member;
        double length;
    };
    const Case cases[] = {
        {"Object", nullptr, "create", 2},       {"Object", nullptr, "defineProperty", 3},
        {"Object", nullptr, "keys", 1},         {"", JS_FunctionPrototype, "apply", 1},
        {"", JS_FunctionPrototype, "call", 1},  {"", JS_FunctionPrototype, "bind", 0},
        {"", JS_ArrayPrototype, "slice", 2},    {"", JS_ArrayPrototype, "concat", 1},
        {"JSON", nullptr, "parse", 0},          {"JSON", nullptr, "stringify", 0},
    };
    for (const Case& c : cases) {
        DynValue owner = *c.owner ? Global(c.owner) : ObjectValue(c.prototype);
        DynValue member = Get(owner, c.member);
        ASSERT_EQ(Value_Kind(&member), VALUE_OBJECT) << c.member;
        EXPECT_EQ(Number(Get(member, "length")), c.length) << c.member;
        EXPECT_STREQ(JS_Object_GetClass(member.obj), "Function") << c.member;
        EXPECT_EQ(JS_Object_GetPrototype(member.obj), JS_FunctionPrototype) << c.member;
    }
    EXPECT_EQ(Number(Get(Global("Object"), "length")), 1.0);
    EXPECT_EQ(Number(Get(Global("Array"), "length")), 0.0);
}

}  // namespace
