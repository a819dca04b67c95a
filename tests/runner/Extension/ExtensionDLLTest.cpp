#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Extension/Extension_DLL.h"
#include "Platform/MemoryManager.h"
#include "support/BuildPaths.h"
#include "support/Values.h"

namespace {

const std::string kLibraryPath = kTestExtensionLibrary;

std::string Folder() { return kLibraryPath.substr(0, kLibraryPath.rfind('/')); }
std::string FileName() { return kLibraryPath.substr(kLibraryPath.rfind('/') + 1); }

constexpr int N = 0;  // a number argument or result
constexpr int T = 1;  // a text

// Loads the test library from its build folder as the game folder and
// releases it afterwards, so that every test starts with it unloaded.
class ExtensionDLL : public testing::Test {
protected:
    void SetUp() override {
        DLL_SetGameFolder(Folder().c_str());
        g_ExternalCallsDisabled = false;
    }
    void TearDown() override {
        DLL_Free(FileName().c_str());
        g_ExternalCallsDisabled = false;
        DLL_SetGameFolder(nullptr);
    }

    int Define(const char* name, std::vector<int> types, int result = N) {
        return DLL_Define(FileName().c_str(), name, 0, static_cast<int>(types.size()), types.data(), result);
    }

    static DynValue Call(int id, std::vector<DynValue> args) {
        DynValue result = Value_Undefined();
        DLL_Call(id, static_cast<int>(args.size()), args.data(), &result);
        for (DynValue& v : args) Value_Release(&v);
        return result;
    }

    // The library's own count of calls made into it.
    static int CallCount() {
        void* handle = dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(handle, nullptr);
        auto count = reinterpret_cast<int (*)()>(dlsym(handle, "ext_call_count"));
        int n = count();
        dlclose(handle);
        return n;
    }

    static bool Loaded() {
        void* handle = dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    }
};

void ExpectReal(const DynValue& v, double expected) {
    EXPECT_EQ(v.kind, VALUE_REAL);
    EXPECT_EQ(v.real, expected);
}

TEST_F(ExtensionDLL, NumberCallsPassEveryArgumentInOrder) {
    int add = Define("ext_add", {N, N});
    int none = Define("ext_none", {});
    int weighted = Define("ext_weighted16", std::vector<int>(16, N));
    ASSERT_GE(add, 0);
    ASSERT_GE(none, 0);
    ASSERT_GE(weighted, 0);

    ExpectReal(Call(add, {Value_Real(1.5), Value_Real(2.25)}), 3.75);
    ExpectReal(Call(none, {}), 42.0);

    std::vector<DynValue> args;
    double expected = 0;
    for (int i = 1; i <= 16; ++i) {
        args.push_back(Value_Real(i * 0.5));
        expected += i * 0.5 * i;
    }
    ExpectReal(Call(weighted, args), expected);
}

TEST_F(ExtensionDLL, IntegerValuesArePassedAsTheirNumbers) {
    int add = Define("ext_add", {N, N});
    ASSERT_GE(add, 0);
    ExpectReal(Call(add, {MakeInt32(7), MakeInt64(-3)}), 4.0);
}

TEST_F(ExtensionDLL, MixedArgumentsKeepTheirPositions) {
    int ntnt = Define("ext_mix_ntnt", {N, T, N, T});
    int ttnn = Define("ext_mix_ttnn", {T, T, N, N});
    ASSERT_GE(ntnt, 0);
    ASSERT_GE(ttnn, 0);
    ExpectReal(Call(ntnt, {Value_Real(1), MakeString("abc"), Value_Real(5), MakeString("wxyz")}), 1354.0);
    ExpectReal(Call(ttnn, {MakeString("abcde"), MakeString(""), Value_Real(2), Value_Real(7)}), 5027.0);
}

TEST_F(ExtensionDLL, TextResultsAreCopiedAndNullGivesAStringWithoutText) {
    int greet = Define("ext_greet", {T, N}, T);
    int none = Define("ext_null_text", {}, T);
    ASSERT_GE(greet, 0);
    ASSERT_GE(none, 0);

    DynValue text = Call(greet, {MakeString("héllo"), Value_Real(2.5)});
    ASSERT_EQ(text.kind, VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(&text), "héllo:2.5");
    Value_Release(&text);

    // A number where a text is expected passes no text.
    DynValue fallback = Call(greet, {Value_Real(3), Value_Real(1)});
    EXPECT_STREQ(Value_GetStringText(&fallback), "(null):1");
    Value_Release(&fallback);

    DynValue empty = Call(none, {});
    EXPECT_EQ(empty.kind, VALUE_STRING);
    EXPECT_EQ(empty.str, nullptr);
}

TEST_F(ExtensionDLL, DefinitionsOutsideTheLimitsFail) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Define("ext_weighted16", std::vector<int>(17, N)), -1);
    EXPECT_EQ(Define("ext_weighted16", {N, T, N, N, T, N}), -1);
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(out.find("ERROR :: DLL_Define :: function ext_weighted16 has too many parameters (limit 16) - has 17\n"),
              std::string::npos);
    const std::string mixed =
        "ERROR :: DLL_Define :: function ext_weighted16 has more than 4 parameters and they are not all numbers\n";
    size_t first = out.find(mixed);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(out.find(mixed, first + 1), std::string::npos) << "one line per text argument";
    EXPECT_FALSE(Loaded()) << "a refused definition loads nothing";
}

TEST_F(ExtensionDLL, FailedDefinitionsLeaveNoLibraryOrRecordBehind) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Define("no_such_function", {N}), -1);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(DLL_Define("libmissing.so", "ext_add", 0, 2, std::vector<int>{N, N}.data(), N), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("LoadLibraryA failed with error code "), std::string::npos);

    // The table did not grow: the next definition takes the next index.
    int a = Define("ext_add", {N, N});
    int b = Define("ext_none", {});
    EXPECT_EQ(b, a + 1);
}

TEST_F(ExtensionDLL, LibrariesLoadOnlyFromInsideTheGameFolder) {
    std::string absolute = kLibraryPath;
    std::string backslashed = ".\\" + FileName();
    testing::internal::CaptureStdout();
    EXPECT_GE(DLL_Define(backslashed.c_str(), "ext_none", 0, 0, nullptr, N), 0);
    EXPECT_GE(DLL_Define(absolute.c_str(), "ext_none", 0, 0, nullptr, N), 0);
    DLL_SetGameFolder((Folder() + "/sub").c_str());
    EXPECT_EQ(DLL_Define(absolute.c_str(), "ext_none", 0, 0, nullptr, N), -1);
    EXPECT_EQ(DLL_Define(("../" + FileName()).c_str(), "ext_none", 0, 0, nullptr, N), -1);
    DLL_SetGameFolder(nullptr);
    EXPECT_EQ(DLL_Define(FileName().c_str(), "ext_none", 0, 0, nullptr, N), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("is not inside the game folder"), std::string::npos);
    DLL_SetGameFolder(Folder().c_str());
}

TEST_F(ExtensionDLL, OneLoadPerLibraryAndTheCurrentDirectoryIsKept) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    int add = Define("ext_add", {N, N});
    int none = Define("ext_none", {});
    ASSERT_GE(add, 0);
    ASSERT_GE(none, 0);
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before) << "the library's constructor moved the current directory";

    // Both records share one reference: a single release unloads it.
    DLL_Free(FileName().c_str());
    EXPECT_FALSE(Loaded());
}

TEST_F(ExtensionDLL, ReleasedLibrariesCallNothingUntilDefinedAgain) {
    int add = Define("ext_add", {N, N});
    ASSERT_GE(add, 0);
    DLL_Free(FileName().c_str());
    ExpectReal(Call(add, {Value_Real(1), Value_Real(2)}), 0.0);

    int again = Define("ext_add", {N, N});
    ASSERT_NE(again, add);
    ExpectReal(Call(again, {Value_Real(1), Value_Real(2)}), 3.0);
    ExpectReal(Call(add, {Value_Real(1), Value_Real(2)}), 0.0);
}

TEST_F(ExtensionDLL, CallsThatCannotHappenGiveRealZeroWithoutCalling) {
    int add = Define("ext_add", {N, N});
    ASSERT_GE(add, 0);
    int calls = CallCount();

    DynValue stale = MakeString("previous result");
    DynValue args[2] = {Value_Real(1), Value_Real(2)};
    DLL_Call(add, 1, args, &stale);
    ExpectReal(stale, 0.0);
    ExpectReal(Call(-1, {}), 0.0);
    ExpectReal(Call(1 << 20, {}), 0.0);

    g_ExternalCallsDisabled = true;
    ExpectReal(Call(add, {Value_Real(1), Value_Real(2)}), 0.0);
    g_ExternalCallsDisabled = false;

    EXPECT_EQ(CallCount(), calls);
    ExpectReal(Call(add, {Value_Real(1), Value_Real(2)}), 3.0);
    EXPECT_EQ(CallCount(), calls + 1);
}

TEST(EnvironmentVariable, CopiesTheValueOrGivesNull) {
    setenv("KT4V_EXT_TEST_VARIABLE", "välue", 1);
    char* value = GetEnvironmentVariableUTF8("KT4V_EXT_TEST_VARIABLE");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "välue");
    MemoryManager_Free(value);
    unsetenv("KT4V_EXT_TEST_VARIABLE");
    EXPECT_EQ(GetEnvironmentVariableUTF8("KT4V_EXT_TEST_VARIABLE"), nullptr);
}

}  // namespace
