#include <gtest/gtest.h>

#include <string>

#include "Code/Code_Link.h"
#include "Code/ValueArray.h"
#include "Main/Main_Exit.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/TestWorld.h"
#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

class BuiltinVariableTest : public testing::Test {
protected:
    void SetUp() override { Variable_BuiltIn_Init(); }
    void TearDown() override {
        g_ArgumentCount = 0;
        g_Arguments = nullptr;
        g_GameDebugFlag = 0;
        // Drops what a test registered of its own.
        Variable_BuiltIn_Init();
    }

    static int32_t Id(const char* name) {
        int32_t id = Variable_BuiltIn_Find(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }
    static const BuiltinVariableEntry& Entry(const char* name) { return g_BuiltinVariables[Id(name)]; }
};

TEST_F(BuiltinVariableTest, NamesHaveTheirFixedIds) {
    EXPECT_EQ(g_BuiltinVariableCount, 208);
    const struct {
        const char* name;
        int32_t id;
    } cases[] = {
        {"x", 0},           {"speed", 9},         {"alarm", 15},          {"layer", 83},
        {"argument_relative", 84}, {"argument0", 86}, {"argument15", 101}, {"argument_count", 102},
        {"background_color", 131}, {"application_surface", 201}, {"os_type", 202}, {"browser_height", 207},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Variable_BuiltIn_Find(c.name), c.id) << c.name;
        EXPECT_STREQ(Variable_BuiltIn_Name(c.id), c.name);
    }
    EXPECT_EQ(Variable_BuiltIn_Find("X"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find("argument16"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find(nullptr), -1);
    EXPECT_STREQ(Variable_BuiltIn_Name(-1), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_BuiltIn_Name(208), "<unknown built-in variable>");
}

TEST_F(BuiltinVariableTest, SynonymsShareTheirRoutines) {
    for (auto [a, b] : {std::pair{"background_color", "background_colour"},
                        std::pair{"background_showcolor", "background_showcolour"}}) {
        EXPECT_NE(Id(a), Id(b));
        EXPECT_EQ(Entry(a).getter, Entry(b).getter);
        EXPECT_EQ(Entry(a).setter, Entry(b).setter);
    }
}

TEST_F(BuiltinVariableTest, ReadOnlyVariablesHaveNoSetter) {
    const struct {
        const char* name;
        bool canSet;
    } cases[] = {
        {"x", true},           {"async_load", false}, {"image_number", false}, {"room_width", true},
        {"room_height", true}, {"argument", true},    {"argument_count", false}, {"instance_id", false},
        {"caption_score", true}, {"webgl_enabled", false}, {"os_version", false}, {"application_surface", false},
    };
    for (const auto& c : cases) {
        const BuiltinVariableEntry& e = Entry(c.name);
        EXPECT_EQ(e.canSet, c.canSet ? 1 : 0) << c.name;
        EXPECT_EQ(e.setter != nullptr, c.canSet) << c.name;
        EXPECT_NE(e.getter, nullptr) << c.name;
    }
    int readOnly = 0;
    for (int32_t i = 0; i < g_BuiltinVariableCount; ++i) readOnly += g_BuiltinVariables[i].canSet ? 0 : 1;
    EXPECT_EQ(readOnly, 31 + 40 + 6);
}

TEST_F(BuiltinVariableTest, RegistrationStopsAtTheCapacity) {
    CapturedConsole console(g_RunnerConsole);
    while (g_BuiltinVariableCount < BUILTIN_VARIABLE_CAPACITY) Variable_BuiltIn_Add("filler", nullptr, nullptr);
    EXPECT_TRUE(console.text.empty());
    Variable_BuiltIn_Add("one_too_many", nullptr, nullptr);
    EXPECT_EQ(g_BuiltinVariableCount, BUILTIN_VARIABLE_CAPACITY);
    EXPECT_EQ(Variable_BuiltIn_Find("one_too_many"), -1);
    EXPECT_EQ(console.text, "INTERNAL ERROR: Adding too many variables\n");

    Variable_BuiltIn_Free();
    EXPECT_EQ(g_BuiltinVariableCount, 0);
    EXPECT_EQ(Variable_BuiltIn_Find("x"), -1);
}

// Every variable of the table has its own getter and setter: none is left
// to the stand-in of a family not built yet.
TEST_F(BuiltinVariableTest, NoVariableIsLeftToTheUnbuiltStandIn) {
    std::string unbuilt;
    for (int32_t id = 0; id < g_BuiltinVariableCount; ++id) {
        const BuiltinVariableEntry& entry = g_BuiltinVariables[id];
        if (entry.getter == Variable_NotYetBuilt || entry.setter == Variable_NotYetBuilt)
            unbuilt += std::string(unbuilt.empty() ? "" : ", ") + entry.name;
    }
    EXPECT_EQ(unbuilt, "");
}

// A variable registered to the stand-in, as a family not built yet would be.
int32_t UnbuiltVariable() {
    Variable_BuiltIn_Add("unbuilt_variable", Variable_NotYetBuilt, Variable_NotYetBuilt);
    return Variable_BuiltIn_Find("unbuilt_variable");
}

TEST_F(BuiltinVariableTest, UnbuiltRoutinesRaiseAnErrorNamingTheVariable) {
    ErrorCapture errors;
    const int32_t unbuilt = UnbuiltVariable();
    DynValue out = Value_Real(4);
    EXPECT_FALSE(Variable_BuiltIn_Get(unbuilt, nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_TRUE(errors.Raised());
    EXPECT_FALSE(Variable_BuiltIn_Set(unbuilt, nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_TRUE(errors.Raised());
    // The value given to a setter is left alone.
    EXPECT_EQ(out.real, 4.0);
    EXPECT_EQ(g_CurrentBuiltinVariable, nullptr);

    // A read-only variable refuses the write without an error.
    EXPECT_FALSE(Variable_BuiltIn_Set(Id("image_number"), nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_FALSE(errors.Raised());
    EXPECT_FALSE(Variable_BuiltIn_Get(g_BuiltinVariableCount, nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_FALSE(Variable_BuiltIn_Get(-1, nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_FALSE(errors.Raised());
}

int g_exitCode = 0;

TEST_F(BuiltinVariableTest, UnbuiltMessageNamesTheVariable) {
    CapturedConsole console(g_GameConsole);
    Runner_SetExitHandler([](int code) { g_exitCode = code; });
    DynValue out = Value_Undefined();
    EXPECT_FALSE(Variable_BuiltIn_Get(UnbuiltVariable(), nullptr, ARRAY_INDEX_NONE, &out));
    Runner_SetExitHandler(nullptr);
    EXPECT_EQ(g_exitCode, 1);
    EXPECT_NE(console.text.find("Built-in variable unbuilt_variable is not yet built"), std::string::npos)
        << console.text;
    g_FatalErrorShown = false;
    g_ErrorOccurred = false;
    Run_NewRoom = ROOM_CHANGE_NONE;
}

// ---- script arguments ------------------------------------------------------

class ArgumentTest : public BuiltinVariableTest {
protected:
    void SetUp() override {
        BuiltinVariableTest::SetUp();
        m_args[0] = Value_Real(10);
        m_args[1] = MakeString("two");
        m_args[2] = Value_Undefined();
        DynValue e = Value_Real(30);
        Variable_WriteSlot(&m_args[2], &e, 2);
        g_Arguments = m_args;
        g_ArgumentCount = 3;
    }
    void TearDown() override {
        for (DynValue& v : m_args) Value_Release(&v);
        BuiltinVariableTest::TearDown();
    }

    DynValue Get(const char* name, int32_t index = ARRAY_INDEX_NONE) {
        DynValue out = Value_Real(-1);
        EXPECT_TRUE(Variable_BuiltIn_Get(Id(name), nullptr, index, &out)) << name;
        return out;
    }

    DynValue m_args[4] = {};
};

TEST_F(ArgumentTest, NamedArgumentsReadWhatTheScriptWasGiven) {
    DynValue v = Get("argument_count");
    EXPECT_EQ(v.real, 3.0);
    EXPECT_EQ(Get("argument0").real, 10.0);
    v = Get("argument1");
    EXPECT_STREQ(Value_GetStringText(&v), "two");
    EXPECT_EQ(m_args[1].str->refCount, 2);
    Value_Release(&v);
    // An element of an array argument.
    EXPECT_EQ(Get("argument2", 2).real, 30.0);
    // Arguments the script was not given read undefined.
    EXPECT_EQ(Value_Kind(&(v = Get("argument5"))), VALUE_UNDEFINED);
    EXPECT_EQ(Value_Kind(&(v = Get("argument3"))), VALUE_UNDEFINED);
}

TEST_F(ArgumentTest, ArgumentArrayReadsTheIndexedArgument) {
    DynValue v = Get("argument", 1);
    EXPECT_STREQ(Value_GetStringText(&v), "two");
    EXPECT_EQ(m_args[1].str->refCount, 2);
    Value_Release(&v);
}

TEST_F(ArgumentTest, ArgumentArrayOutsideTheArgumentsIsFatal) {
    for (int32_t index : {5, 3, -1, ARRAY_INDEX_NONE}) {
        CapturedConsole console(g_GameConsole);
        DynValue v = Get("argument", index);
        EXPECT_EQ(Value_Kind(&v), VALUE_UNDEFINED) << index;
        EXPECT_NE(console.text.find("FATAL ERROR in"), std::string::npos) << index;
        EXPECT_NE(console.text.find("illegal access of argument, argument is not provided to script"),
                  std::string::npos)
            << index;
        EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_QUIT);
        g_FatalErrorShown = false;
        g_ErrorOccurred = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
    }
}

TEST_F(ArgumentTest, SettersWriteOnlyTheGivenArguments) {
    DynValue nine = Value_Real(9);
    EXPECT_TRUE(Variable_BuiltIn_Set(Id("argument0"), nullptr, ARRAY_INDEX_NONE, &nine));
    EXPECT_EQ(m_args[0].real, 9.0);
    // argument2 with an index writes an element of the array argument.
    EXPECT_TRUE(Variable_BuiltIn_Set(Id("argument2"), nullptr, 1, &nine));
    EXPECT_EQ(Value_ArrayElement(&m_args[2], 1)->real, 9.0);
    // argument[i] overwrites argument i whole; an index outside 0..15 means 0.
    DynValue seven = Value_Real(7);
    EXPECT_TRUE(Variable_BuiltIn_Set(Id("argument"), nullptr, 1, &seven));
    EXPECT_EQ(Value_Kind(&m_args[1]), VALUE_REAL);
    EXPECT_EQ(m_args[1].real, 7.0);
    EXPECT_TRUE(Variable_BuiltIn_Set(Id("argument"), nullptr, 16, &nine));
    EXPECT_EQ(m_args[0].real, 9.0);
    // Past the arguments nothing is written.
    EXPECT_FALSE(Variable_BuiltIn_Set(Id("argument3"), nullptr, ARRAY_INDEX_NONE, &seven));
    EXPECT_FALSE(Variable_BuiltIn_Set(Id("argument"), nullptr, 5, &seven));
    EXPECT_EQ(Value_Kind(&m_args[3]), VALUE_REAL);
    EXPECT_EQ(m_args[3].real, 0.0);
}

// ---- values that read like constants ---------------------------------------

TEST_F(BuiltinVariableTest, ConstantValues) {
    DynValue out = MakeString("replaced");
    ASSERT_TRUE(Variable_BuiltIn_Get(Id("pointer_invalid"), nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_PTR);
    EXPECT_EQ(uint32_t(out.i64), 0xFFFFFFFFu);
    ASSERT_TRUE(Variable_BuiltIn_Get(Id("pointer_null"), nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_PTR);
    EXPECT_EQ(out.ptr, nullptr);
    ASSERT_TRUE(Variable_BuiltIn_Get(Id("undefined"), nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_UNDEFINED);
    ASSERT_TRUE(Variable_BuiltIn_Get(Id("null"), nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_NULL);

    for (auto [flag, expected] : {std::pair{0u, 1.0}, std::pair{1u, 0.0}, std::pair{0xFEu, 1.0}}) {
        g_GameDebugFlag = flag;
        ASSERT_TRUE(Variable_BuiltIn_Get(Id("debug_mode"), nullptr, ARRAY_INDEX_NONE, &out));
        EXPECT_EQ(out.real, expected) << flag;
    }
}

TEST_F(BuiltinVariableTest, InstanceIdCountsTheActiveList) {
    auto read = [](int32_t index) {
        DynValue out = Value_Undefined();
        EXPECT_TRUE(Variable_BuiltIn_Get(Variable_BuiltIn_Find("instance_id"), nullptr, index, &out));
        return out.real;
    };
    EXPECT_EQ(read(0), -4.0);  // no room
    TestWorld world;
    EXPECT_EQ(read(0), -4.0);
    int32_t object = world.AddObject();
    std::vector<int32_t> ids = TestWorld::Ids({world.Add(object), world.Add(object), world.Add(object)});
    ASSERT_EQ(TestWorld::Ids(world.room->active), ids);
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(read(n), ids[n]) << n;
    EXPECT_EQ(read(3), -4.0);
    EXPECT_EQ(read(-1), -4.0);
    EXPECT_EQ(read(ARRAY_INDEX_NONE), -4.0);
}

TEST(BuiltinVariableNames, ScriptVisibleNames) {
    for (const char* name : {"argument7", "view_camera", "lumenforge_version", "transition_color", "room"})
        EXPECT_TRUE(IsBuiltinVariableName(name)) << name;
    for (const char* name : {"x", "speed", "Room", "argument16", "", "phy_speed"})
        EXPECT_FALSE(IsBuiltinVariableName(name)) << name;
    EXPECT_FALSE(IsBuiltinVariableName(nullptr));
}

}  // namespace
