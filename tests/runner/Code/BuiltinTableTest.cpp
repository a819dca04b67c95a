#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

void Nothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}
void Other(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

// Each test starts and ends with an empty table.
class BuiltinTable : public testing::Test {
protected:
    void SetUp() override { Code_Function_Free(); }
    void TearDown() override {
        Code_Function_Free();
        g_GameIsCompiled = true;
        g_CurrentBuiltin = nullptr;
    }
};

TEST_F(BuiltinTable, FindResolvesByExactNameFirstEntryFirst) {
    Code_Function_Add("alpha", Nothing, 1, false);
    Code_Function_Add("beta", Nothing, -1, true);
    Code_Function_Add("alpha", Other, 2, false);

    struct Case {
        const char* name;
        bool found;
        int32_t id;
    };
    const Case cases[] = {
        {"alpha", true, 0}, {"beta", true, 1},          {"Alpha", false, -1}, {"alph", false, -1},
        {"", false, -1},    {nullptr, false, -1},       {"script_execute", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        int32_t id = 12345;
        EXPECT_EQ(Code_Function_Find(c.name, &id), c.found);
        EXPECT_EQ(id, c.id);
    }
}

TEST_F(BuiltinTable, ScriptExecuteIsOnlyAnOrdinaryBuiltinInCompiledGames) {
    Code_Function_Add("other", Nothing, 0, false);
    Code_Function_Add("script_execute", Nothing, -1, false);
    int32_t id = 0;
    EXPECT_TRUE(Code_Function_Find("script_execute", &id));
    EXPECT_EQ(id, 1);
    g_GameIsCompiled = false;
    EXPECT_TRUE(Code_Function_Find("script_execute", &id));
    EXPECT_EQ(id, FUNCTION_ID_SCRIPT_EXECUTE);
}

TEST_F(BuiltinTable, GetInfoHandsBackTheRegistration) {
    std::string longName(80, 'n');
    Code_Function_Add("gamma", Other, 3, true);
    Code_Function_Add(longName.c_str(), Nothing, -1, false);
    EXPECT_EQ(Code_Function_Count(), 2);

    const char* name = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    bool flag = false;
    Code_Function_GetInfo(0, &name, &function, &argc, &flag);
    EXPECT_STREQ(name, "gamma");
    EXPECT_EQ(function, &Other);
    EXPECT_EQ(argc, 3);
    EXPECT_TRUE(flag);

    Code_Function_GetInfo(1, &name, &function, &argc, &flag);
    EXPECT_EQ(std::string(name), longName.substr(0, BUILTIN_NAME_SIZE - 1));

    for (int index : {-1, 2}) {
        const char* untouchedName = "keep";
        BuiltinFunction untouchedFunction = Other;
        int untouchedArgc = 99;
        bool untouchedFlag = true;
        Code_Function_GetInfo(index, &untouchedName, &untouchedFunction, &untouchedArgc, &untouchedFlag);
        EXPECT_STREQ(untouchedName, "keep");
        EXPECT_EQ(untouchedFunction, &Other);
        EXPECT_EQ(untouchedArgc, 99);
        EXPECT_TRUE(untouchedFlag);
    }
}

TEST_F(BuiltinTable, GrowsByFiveHundredEntriesKeepingThemAll) {
    char name[16];
    for (int i = 0; i < 500; ++i) {
        std::snprintf(name, sizeof name, "f%d", i);
        Code_Function_Add(name, i % 2 ? Nothing : Other, i, i % 3 == 0);
    }
    int32_t before = MemoryManager_BytesInUse();
    Code_Function_Add("f500", Nothing, 500, false);
    EXPECT_EQ(MemoryManager_BytesInUse() - before, int32_t(500 * sizeof(BuiltinFunctionEntry)))
        << "the table now holds 1,000 entries";
    ASSERT_EQ(Code_Function_Count(), 501);

    for (int i = 0; i <= 500; ++i) {
        std::snprintf(name, sizeof name, "f%d", i);
        int32_t id = -1;
        ASSERT_TRUE(Code_Function_Find(name, &id));
        EXPECT_EQ(id, i);
        const char* entryName;
        BuiltinFunction function;
        int argc;
        bool flag;
        Code_Function_GetInfo(i, &entryName, &function, &argc, &flag);
        EXPECT_EQ(argc, i);
        if (i < 500) {
            EXPECT_EQ(function, i % 2 ? &Nothing : &Other);
            EXPECT_EQ(flag, i % 3 == 0);
        }
    }
}

TEST_F(BuiltinTable, ReplaceChangesTheFirstEntryOfThatName) {
    Code_Function_Add("delta", Nothing, 0, false);
    Code_Function_Add("delta", Nothing, 0, false);
    Code_Function_Replace("delta", Other);
    Code_Function_Replace("absent", Other);

    const char* name;
    BuiltinFunction function;
    int argc;
    bool flag;
    Code_Function_GetInfo(0, &name, &function, &argc, &flag);
    EXPECT_EQ(function, &Other);
    Code_Function_GetInfo(1, &name, &function, &argc, &flag);
    EXPECT_EQ(function, &Nothing);
}

// ---- calls -----------------------------------------------------------------

struct CallRecord {
    int calls = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    std::vector<double> reals;
    std::vector<int32_t> stringShares;
    uint32_t resultKindOnEntry = 0;
    std::string current;
};
CallRecord g_record;

void Recorder(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    ++g_record.calls;
    g_record.self = self;
    g_record.other = other;
    g_record.resultKindOnEntry = result->kind;
    g_record.current = g_CurrentBuiltin ? g_CurrentBuiltin->name : "(none)";
    for (int i = 0; i < argc; ++i) {
        if (Value_Kind(&args[i]) == VALUE_STRING)
            g_record.stringShares.push_back(args[i].str->refCount);
        else
            g_record.reals.push_back(args[i].real);
    }
    Value_SetReal(result, argc);
}

// Writes into its array argument, which must then get a copy of its own.
void ArrayWriter(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(Value_ArrayElementForWrite(&args[0], 0), 9.0);
    Value_SetReal(result, Value_ArrayElement(&args[0], 0)->real);
}

class BuiltinCall : public BuiltinTable {
protected:
    void SetUp() override {
        BuiltinTable::SetUp();
        g_record = CallRecord{};
        Code_Function_Add("unused", Nothing, 0, false);
        Code_Function_Add("recorder", Recorder, -1, false);
        Code_Function_Add("array_writer", ArrayWriter, 1, false);
    }
    static constexpr int32_t RECORDER = 1;
    static constexpr int32_t ARRAY_WRITER = 2;
};

TEST_F(BuiltinCall, PassesArgumentsSelfAndOtherAndRestoresTheCurrentBuiltin) {
    // More arguments than the fixed local copy holds.
    constexpr int ARGC = 20;
    std::vector<DynValue> values(ARGC);
    std::vector<DynValue*> pointers(ARGC);
    for (int i = 0; i < ARGC; ++i) {
        values[i] = Value_Real(i * 1.5);
        pointers[i] = &values[i];
    }
    DynValue text = Value_Undefined();
    Value_SetString(&text, "shared");
    values[3] = text;  // borrowed by the array, released through `text`
    ValueString* record = text.str;

    BuiltinFunctionEntry outer{};
    g_CurrentBuiltin = &outer;
    auto* self = reinterpret_cast<CInstance*>(uintptr_t(0x1000));
    auto* other = reinterpret_cast<CInstance*>(uintptr_t(0x2000));

    DynValue result = Value_Undefined();
    Value_SetString(&result, "old result");
    EXPECT_EQ(Builtin_CallById(self, other, &result, ARGC, RECORDER, pointers.data()), &result);

    EXPECT_EQ(g_record.calls, 1);
    EXPECT_EQ(g_record.self, self);
    EXPECT_EQ(g_record.other, other);
    EXPECT_EQ(g_record.resultKindOnEntry, uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(g_record.current, "recorder");
    EXPECT_EQ(g_CurrentBuiltin, &outer);
    ASSERT_EQ(g_record.reals.size(), size_t(ARGC - 1));
    for (int i = 0, r = 0; i < ARGC; ++i) {
        if (i == 3) continue;
        EXPECT_EQ(g_record.reals[r++], i * 1.5);
    }
    ASSERT_EQ(g_record.stringShares.size(), 1u);
    EXPECT_EQ(g_record.stringShares[0], 2) << "the copy holds a share during the call";
    EXPECT_EQ(record->refCount, 1) << "and gives it back after";
    EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(result.real, ARGC);
    Value_Release(&text);
}

TEST_F(BuiltinCall, CallByRefUsesTheResolvedId) {
    CompiledFunctionRef ref{"recorder", RECORDER};
    DynValue result = Value_Undefined();
    Builtin_CallByRef(nullptr, nullptr, &result, 0, ref, nullptr);
    EXPECT_EQ(g_record.calls, 1);
    EXPECT_EQ(result.real, 0.0);
    EXPECT_EQ(g_CurrentBuiltin, nullptr);
}

TEST_F(BuiltinCall, WritingAnArrayArgumentLeavesTheCallersArray) {
    DynValue array = Value_Undefined();
    DynValue one = Value_Real(1.0);
    Variable_WriteSlot(&array, &one, 0);
    ValueArray* record = array.arr;
    DynValue* pointers[] = {&array};

    DynValue result = Value_Undefined();
    Builtin_CallById(nullptr, nullptr, &result, 1, ARRAY_WRITER, pointers);
    EXPECT_EQ(result.real, 9.0);
    EXPECT_EQ(array.arr, record);
    EXPECT_EQ(record->refCount, 1);
    EXPECT_EQ(Value_ArrayElement(&array, 0)->real, 1.0);
    Value_Release(&array);
}

TEST_F(BuiltinCall, AnOwnedPointerArgumentStaysTheCallers) {
    struct Counted : ValueOwnedObject {
        explicit Counted(int* deaths) : m_deaths(deaths) {}
        ~Counted() override { ++*m_deaths; }
        int* m_deaths;
    };
    int deaths = 0;
    DynValue owned = Value_Undefined();
    owned.kind = VALUE_PTR;
    owned.flags = VALUE_FLAG_OWNED;
    owned.ptr = static_cast<ValueOwnedObject*>(new Counted(&deaths));
    DynValue* pointers[] = {&owned};

    DynValue result = Value_Undefined();
    Builtin_CallById(nullptr, nullptr, &result, 1, RECORDER, pointers);
    EXPECT_EQ(deaths, 0);
    Value_Release(&owned);
    EXPECT_EQ(deaths, 1);
}

TEST_F(BuiltinCall, IdsOutsideTheTableRaiseAnErrorAndCallNothing) {
    ErrorCapture capture;
    for (int32_t id : {-1, 3, 100, FUNCTION_ID_SCRIPT_BASE, INT32_MIN}) {
        SCOPED_TRACE(id);
        DynValue result = Value_Undefined();
        Value_SetString(&result, "old result");
        EXPECT_EQ(Builtin_CallById(nullptr, nullptr, &result, 0, id, nullptr), &result);
        EXPECT_TRUE(capture.Raised());
        EXPECT_EQ(result.kind, uint32_t(VALUE_UNDEFINED));
    }
    CompiledFunctionRef unresolved{"missing_builtin", -1};
    DynValue result = Value_Real(4.0);
    Builtin_CallByRef(nullptr, nullptr, &result, 0, unresolved, nullptr);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(result.kind, uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(g_record.calls, 0);
}

using BuiltinCallDeathTest = BuiltinCall;

TEST_F(BuiltinCallDeathTest, ErrorsNameTheCall) {
    DynValue result = Value_Undefined();
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Builtin_CallById(nullptr, nullptr, &result, 0, 7, nullptr);
        },
        testing::ExitedWithCode(1), "unable to call built-in function with id 7\n");
    CompiledFunctionRef unresolved{"missing_builtin", -1};
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Builtin_CallByRef(nullptr, nullptr, &result, 0, unresolved, nullptr);
        },
        testing::ExitedWithCode(1), "call to unresolved built-in function \"missing_builtin\"\n");
}

// ---- argument getters ------------------------------------------------------

enum class Getter { Real, Float, Int32, UInt32, Int64, Bool, PtrOrNumber };

const char* GetterName(Getter g) {
    static const char* const names[] = {"Real", "Float", "Int32", "UInt32", "Int64", "Bool", "PtrOrNumber"};
    return names[int(g)];
}

// Every getter's result fits a long double exactly.
long double Read(Getter g, DynValue* args, int index) {
    switch (g) {
    case Getter::Real:
        return Arg_GetReal(args, index);
    case Getter::Float:
        return Arg_GetFloat(args, index);
    case Getter::Int32:
        return Arg_GetInt32(args, index);
    case Getter::UInt32:
        return Arg_GetUInt32(args, index);
    case Getter::Int64:
        return Arg_GetInt64(args, index);
    case Getter::Bool:
        return Arg_GetBool(args, index);
    case Getter::PtrOrNumber:
        return Arg_GetPtrOrNumber(args, index);
    }
    return 0;
}

DynValue Real(double d) { return Value_Real(d); }
DynValue Kind(ValueKind kind, uintptr_t payload = 0) {
    DynValue v = Value_Undefined();
    v.kind = kind;
    v.i64 = int64_t(payload);
    return v;
}
struct GetterCase {
    Getter getter;
    const char* label;
    DynValue value;
    const char* text;  // when set, the argument is a string of this text
    long double expected;
    bool error;
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
constexpr const char* NO_TEXT = nullptr;

const GetterCase GETTER_CASES[] = {
    {Getter::Real, "real", Real(2.5), NO_TEXT, 2.5L, false},
    {Getter::Real, "bool", MakeBool(1.0), NO_TEXT, 1.0L, false},
    {Getter::Real, "int32", MakeInt32(-3), NO_TEXT, -3.0L, false},
    {Getter::Real, "int64 rounds", MakeInt64((int64_t(1) << 53) + 1), NO_TEXT, 9007199254740992.0L, false},
    {Getter::Real, "string", {}, " 12 ", 12.0L, false},
    {Getter::Real, "hex string", {}, "0x1A", 26.0L, false},
    {Getter::Real, "pointer", Kind(VALUE_PTR, 0x10), NO_TEXT, 0.0L, true},
    {Getter::Real, "undefined", Kind(VALUE_UNDEFINED), NO_TEXT, 0.0L, true},
    {Getter::Real, "object", Kind(VALUE_OBJECT, 0x10), NO_TEXT, 0.0L, true},
    {Getter::Real, "null", Kind(VALUE_NULL), NO_TEXT, 0.0L, true},

    {Getter::Float, "real", Real(0.1), NO_TEXT, 0.1f, false},
    {Getter::Float, "NaN", Real(NaN), NO_TEXT, 0.0L, false},
    {Getter::Float, "infinity", Real(-INF), NO_TEXT, 0.0L, false},
    {Getter::Float, "int32 rounds", MakeInt32(16777217), NO_TEXT, 16777216.0L, false},
    {Getter::Float, "string", {}, "1", 0.0L, true},

    {Getter::Int32, "real truncates", Real(-2.7), NO_TEXT, -2.0L, false},
    {Getter::Int32, "NaN", Real(NaN), NO_TEXT, 0.0L, false},
    {Getter::Int32, "infinity", Real(INF), NO_TEXT, 0.0L, false},
    {Getter::Int32, "2^31 wraps", Real(2147483648.0), NO_TEXT, -2147483648.0L, false},
    {Getter::Int32, "2^32 + 1 wraps", Real(4294967297.0), NO_TEXT, 1.0L, false},
    {Getter::Int32, "beyond 64 bits", Real(1e300), NO_TEXT, 0.0L, false},
    {Getter::Int32, "int64 low bits", MakeInt64((int64_t(1) << 32) + 5), NO_TEXT, 5.0L, false},
    {Getter::Int32, "string", {}, "12", 12.0L, false},
    {Getter::Int32, "unreadable string", {}, "12abc", 0.0L, false},
    {Getter::Int32, "pointer", Kind(VALUE_PTR, 0x10), NO_TEXT, 0.0L, true},

    {Getter::UInt32, "-1.0", Real(-1.0), NO_TEXT, 4294967295.0L, false},
    {Getter::UInt32, "NaN", Real(NaN), NO_TEXT, 0.0L, false},
    {Getter::UInt32, "2^32 + 0.5", Real(4294967296.5), NO_TEXT, 0.0L, false},
    {Getter::UInt32, "int32", MakeInt32(-1), NO_TEXT, 4294967295.0L, false},
    {Getter::UInt32, "string", {}, "0x10", 16.0L, false},
    {Getter::UInt32, "array", Kind(VALUE_ARRAY), NO_TEXT, 0.0L, true},

    {Getter::Int64, "real", Real(-1e18), NO_TEXT, -1e18L, false},
    {Getter::Int64, "infinity", Real(INF), NO_TEXT, 0.0L, false},
    {Getter::Int64, "NaN", Real(NaN), NO_TEXT, 0.0L, false},
    {Getter::Int64, "int32", MakeInt32(-5), NO_TEXT, -5.0L, false},
    {Getter::Int64, "int64", MakeInt64(INT64_MIN), NO_TEXT, -9223372036854775808.0L, false},
    {Getter::Int64, "string", {}, " 7 ", 7.0L, false},
    {Getter::Int64, "undefined", Kind(VALUE_UNDEFINED), NO_TEXT, 0.0L, true},

    {Getter::Bool, "0.5", Real(0.5), NO_TEXT, 0.0L, false},
    {Getter::Bool, "0.51", Real(0.51), NO_TEXT, 1.0L, false},
    {Getter::Bool, "real NaN", Real(NaN), NO_TEXT, 0.0L, false},
    {Getter::Bool, "bool NaN", MakeBool(NaN), NO_TEXT, 1.0L, false},
    {Getter::Bool, "bool 0.25", MakeBool(0.25), NO_TEXT, 1.0L, false},
    {Getter::Bool, "bool 0", MakeBool(0.0), NO_TEXT, 0.0L, false},
    {Getter::Bool, "int32 1", MakeInt32(1), NO_TEXT, 1.0L, false},
    {Getter::Bool, "int64 -1", MakeInt64(-1), NO_TEXT, 0.0L, false},
    {Getter::Bool, "int64 2", MakeInt64(2), NO_TEXT, 1.0L, false},
    {Getter::Bool, "string", {}, "1", 0.0L, true},

    {Getter::PtrOrNumber, "real truncates", Real(-3.9), NO_TEXT, -3.0L, false},
    {Getter::PtrOrNumber, "int32", MakeInt32(-1), NO_TEXT, -1.0L, false},
    {Getter::PtrOrNumber, "int64", MakeInt64(int64_t(1) << 40), NO_TEXT, 1099511627776.0L, false},
    {Getter::PtrOrNumber, "pointer", Kind(VALUE_PTR, 0xABCDEF012345), NO_TEXT, 0xABCDEF012345L, false},
    {Getter::PtrOrNumber, "bool", MakeBool(1.0), NO_TEXT, -1.0L, true},
    {Getter::PtrOrNumber, "string", {}, "5", -1.0L, true},
};

TEST(ArgumentGetters, ConvertByKindOrReportAndFallBack) {
    ErrorCapture capture;
    for (const GetterCase& c : GETTER_CASES) {
        SCOPED_TRACE(testing::Message() << GetterName(c.getter) << " of " << c.label);
        // The argument sits at index 1 so the getter must honour the index.
        DynValue args[2] = {Kind(VALUE_PTR, 0x10), c.value};
        if (c.text) {
            args[1] = Value_Undefined();
            Value_SetString(&args[1], c.text);
        }
        long double value = Read(c.getter, args, 1);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(capture.Raised(), c.error);
        if (c.text) {
            EXPECT_EQ(args[1].str->refCount, 1) << "a conversion keeps no share";
            Value_Release(&args[1]);
        }
    }
}

TEST(ArgumentGetters, StringGivesTheTextOrNull) {
    ErrorCapture capture;
    DynValue args[4] = {Value_Undefined(), Kind(VALUE_OBJECT, 0x10), Kind(VALUE_STRING), Real(1.0)};
    Value_SetString(&args[0], "hello");
    EXPECT_STREQ(Arg_GetString(args, 0), "hello");
    EXPECT_EQ(Arg_GetString(args, 1), nullptr);
    EXPECT_EQ(Arg_GetString(args, 2), nullptr);
    EXPECT_FALSE(capture.Raised());
    EXPECT_EQ(Arg_GetString(args, 3), nullptr);
    EXPECT_TRUE(capture.Raised());
    Value_Release(&args[0]);
}

TEST(ArgumentGettersDeathTest, MessagesNameTheBuiltinTheArgumentAndTheKind) {
    BuiltinFunctionEntry entry{};
    std::strcpy(entry.name, "my_builtin");
    DynValue args[3] = {Real(1.0), Kind(VALUE_PTR, 0x10), Real(2.0)};

    struct Case {
        long double (*read)(DynValue*);
        const char* message;
    };
    const Case cases[] = {
        {[](DynValue* a) -> long double { return Arg_GetReal(a, 1); },
         "my_builtin argument 2 incorrect type \\(3\\) expecting a Number \\(PXKR\\)\n"},
        {[](DynValue* a) -> long double { return Arg_GetInt64(a, 1); },
         "my_builtin argument 2 incorrect type expecting a Number\n"},
        {[](DynValue* a) -> long double { return Arg_GetString(a, 2) != nullptr; },
         "my_builtin argument 3 incorrect type \\(0\\) expecting a String \\(PXKS\\)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                g_CurrentBuiltin = &entry;
                c.read(args);
            },
            testing::ExitedWithCode(1), c.message);
    }
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            g_CurrentBuiltin = nullptr;
            Arg_GetBool(args, 1);
        },
        testing::ExitedWithCode(1), "\n\n\n argument 2 incorrect type \\(3\\) expecting a Number \\(PXKB\\)\n");
}

}  // namespace
