// Extension packages: the records' classes, the EXTN reader over
// writer-built containers (and damaged ones), the preparation that defines
// library and script functions, calls by extension id, the initialisation
// and finalisation functions, and the external_* built-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "ContainerRecords_Extensions.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/VM_Exec.h"
#include "Extension/Extension_Class.h"
#include "Extension/Extension_DLL.h"
#include "Extension/Extension_Find.h"
#include "Extension/Extension_Main.h"
#include "runner/Code/VMAssembler.h"
#include "runner/Object/EventGame.h"
#include "support/BuildPaths.h"
#include "support/Values.h"

namespace {

const std::string kLibraryPath = kTestExtensionLibrary;
std::string LibraryFolder() { return kLibraryPath.substr(0, kLibraryPath.rfind('/')); }
std::string LibraryFile() { return kLibraryPath.substr(kLibraryPath.rfind('/') + 1); }

using container::ExtensionFileDesc;
using container::ExtensionFunctionDesc;
using container::ExtensionPackageDesc;

constexpr int32_t TEXT = IFF_Extension::TYPE_TEXT;
constexpr int32_t REAL = IFF_Extension::TYPE_REAL;

ExtensionFunctionDesc Function(const char* name, int32_t id, const char* external, std::vector<int32_t> args,
                               int32_t returns = REAL) {
    ExtensionFunctionDesc f;
    f.name = name;
    f.id = id;
    f.externalName = external;
    f.argTypes = std::move(args);
    f.returnType = returns;
    return f;
}

// ---- the classes ------------------------------------------------------------------------------

TEST(ExtensionClasses, FunctionsKeepSixteenArgumentTypesAndAnswerRealBeyond) {
    CExtensionFunction function;
    EXPECT_EQ(function.GetArgCount(), -1);
    EXPECT_EQ(function.GetReturnType(), 2);
    for (int i = 0; i < 20; ++i) function.SetArgType(i, TEXT);
    EXPECT_EQ(function.GetArgType(15), TEXT);
    EXPECT_EQ(function.GetArgType(16), 2);
    EXPECT_EQ(function.GetArgType(-1), 2);
    function.SetName("a");
    function.SetName(nullptr);
    EXPECT_EQ(function.GetName(), nullptr);
}

TEST(ExtensionClasses, PackagesFindTheFirstFunctionInFileOrderAndBoundTheirFiles) {
    CExtensionPackage package;
    EXPECT_EQ(std::string(package.GetName()).rfind("temp", 0), 0u) << "a fresh package has a temporary name";
    package.SetFileCount(2);
    for (int f = 0; f < 2; ++f) {
        package.GetFile(f)->SetFunctionCount(1);
        package.GetFile(f)->GetFunction(0)->SetName("same");
        package.GetFile(f)->GetFunction(0)->SetId(10 + f);
    }
    ASSERT_NE(package.FindFunction("same"), nullptr);
    EXPECT_EQ(package.FindFunction("same")->GetId(), 10);
    EXPECT_EQ(package.FindFunction("Same"), nullptr) << "names compare with letter case";
    EXPECT_EQ(package.GetFile(-1), nullptr);
    EXPECT_EQ(package.GetFile(2), nullptr);

    CExtensionFile* file = package.GetFile(1);
    file->SetFunctionCount(3);
    EXPECT_EQ(file->GetFunction(0)->GetId(), 11) << "growing keeps the functions there";
    EXPECT_EQ(file->GetFunction(2)->GetArgCount(), -1);
    file->SetFunctionCount(-4);
    EXPECT_EQ(file->GetFunctionCount(), 0);
    EXPECT_EQ(file->GetFunction(0), nullptr);
    file->SetConstantCount(1);
    EXPECT_EQ(file->GetConstant(0)->GetName(), nullptr);
    EXPECT_EQ(file->GetConstant(1), nullptr);
}

// ---- the reader and damaged records ------------------------------------------------------------

class ExtensionLoad : public LoadTest {
protected:
    void TearDown() override {
        Extension_Free();
        LoadTest::TearDown();
    }

    // One package with one file holding one function of three arguments.
    static std::vector<uint8_t> Game(std::vector<size_t>* records = nullptr) {
        container::ContainerWriter writer;
        WriteGame(writer);
        ExtensionFileDesc file;
        file.fileName = "lib.so";
        file.functions = {Function("fn", 3, "fn_entry", {REAL, TEXT, REAL})};
        ExtensionPackageDesc package;
        package.name = "pkg";
        package.files = {file};
        std::vector<size_t> positions = container::WriteExtensions(writer, {package});
        if (records) *records = positions;
        return writer.Build();
    }
};

TEST_F(ExtensionLoad, RecordsBecomePackagesFilesAndFunctions) {
    ASSERT_TRUE(Load(Game())) << Log();
    ASSERT_EQ(Extension_PackageCount(), 1);
    const CExtensionPackage* package = Extension_GetPackage(0);
    EXPECT_STREQ(package->GetName(), "pkg");
    ASSERT_EQ(package->GetFileCount(), 1);
    const CExtensionFile* file = package->GetFile(0);
    EXPECT_STREQ(file->GetFileName(), "lib.so");
    EXPECT_EQ(file->GetKind(), IFF_Extension::KIND_LIBRARY);
    EXPECT_EQ(file->GetConstantCount(), 0);
    const CExtensionFunction* function = file->GetFunction(0);
    EXPECT_STREQ(function->GetExternalName(), "fn_entry");
    EXPECT_EQ(function->GetId(), 3);
    EXPECT_EQ(function->GetArgCount(), 3);
    EXPECT_EQ(function->GetArgType(1), TEXT);
    EXPECT_EQ(Extension_FindFunction("fn"), 3);
    EXPECT_EQ(Extension_FindFunction("nothing"), -1);

    ASSERT_TRUE(Load(MinimalGame())) << Log();
    EXPECT_EQ(Extension_PackageCount(), 0) << "a game without packages keeps none of the last one's";
    EXPECT_EQ(Extension_FindFunction("fn"), -1);
}

TEST_F(ExtensionLoad, LyingOffsetsAndCountsFailTheLoadAndLeaveNoPackages) {
    std::vector<size_t> records;
    const std::vector<uint8_t> good = Game(&records);
    const size_t chunk = ChunkData(good, IFF_TAG_EXTN);
    const size_t package = chunk + records[0];
    const uint32_t fileRecord = Word(good, package + IFF_Extension::PACKAGE_FILES);
    const uint32_t functionRecord = Word(good, fileRecord + IFF_Extension::FILE_FUNCTIONS);
    const uint32_t end = uint32_t(good.size());
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"package offset past the end", chunk + IFF_Extension::PACKAGES, 0xFFFFFF00u},
        {"package cut off at the end", chunk + IFF_Extension::PACKAGES, end - 4},
        {"package count past the chunk", chunk + IFF_Extension::PACKAGE_COUNT, 0x10000000u},
        {"package name past the end", package + IFF_Extension::PACKAGE_NAME, end + 100},
        {"file count past the end", package + IFF_Extension::PACKAGE_FILE_COUNT, 0x40000000u},
        {"file offset past the end", package + IFF_Extension::PACKAGE_FILES, end},
        {"file name past the end", fileRecord + IFF_Extension::FILE_NAME, 0xFFFFFFF0u},
        {"function count past the end", fileRecord + IFF_Extension::FILE_FUNCTION_COUNT, 0x20000000u},
        {"function offset past the end", fileRecord + IFF_Extension::FILE_FUNCTIONS, end + 8},
        {"argument count past the end", functionRecord + IFF_Extension::FUNCTION_ARG_COUNT, 0x30000000u},
        {"external name past the end", functionRecord + IFF_Extension::FUNCTION_EXTERNAL_NAME, end - 1},
        {"negative id", functionRecord + IFF_Extension::FUNCTION_ID, 0xFFFFFFFFu},
        {"id beyond the tables", functionRecord + IFF_Extension::FUNCTION_ID, uint32_t(EXTENSION_FUNCTION_ID_LIMIT)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        SetWord(bytes, c.at, c.value);
        const size_t logged = Log().size();
        EXPECT_FALSE(Load(bytes)) << c.what;
        EXPECT_NE(Log().find("Bad EXTN chunk", logged), std::string::npos) << c.what << "\n" << Log();
        EXPECT_EQ(Extension_PackageCount(), 0) << c.what;
        EXPECT_EQ(Extension_FindFunction("fn"), -1) << c.what;
    }
}

TEST_F(ExtensionLoad, AnEmptyChunkPreparesOneTableEntryAndRunsNothing) {
    container::ContainerWriter writer;
    WriteGame(writer);
    container::WriteExtensions(writer, {});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    EXPECT_EQ(Extension_PackageCount(), 0);
    EXPECT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_LargestId(), 0);
    EXPECT_EQ(Extension_GetFunction(0), nullptr);
    DynValue result = Value_Undefined();
    EXPECT_FALSE(Extension_CallFunction(0, 0, nullptr, &result)) << "no function has id 0";
    EXPECT_FALSE(Extension_CallFunction(1, 0, nullptr, &result));
    EXPECT_TRUE(Extension_RunInitFunctions());
    EXPECT_TRUE(Extension_RunFinalFunctions());
}

// ---- preparation, calls and the file functions in a booted game ------------------------------

class ExtensionGame : public EventGame {
public:
    static inline std::vector<std::string> runs;

    static DynValue* Twice(CInstance* self, CInstance*, DynValue* result, int argc, DynValue** args) {
        runs.push_back("twice self=" + std::to_string(self ? self->id : -99));
        Value_SetReal(result, argc > 0 ? args[0]->real * 2 : -1.0);
        return result;
    }
    static DynValue* Init(CInstance*, CInstance*, DynValue* result, int, DynValue**) {
        runs.push_back("init");
        return result;
    }

protected:
    void TearDown() override {
        Extension_Free();
        DLL_Free(LibraryFile().c_str());
        DLL_SetGameFolder(nullptr);
        runs.clear();
        EventGame::TearDown();
    }

    // Package 0 is the engine maker's, slot 1 is empty, package 2 holds the
    // test library and a Windows library, package 3 a script file.
    void BootPackages(const char* finalFunction = "ext_twice") {
        const int32_t twice = m_link.AddScript("qvl_Script_scr_twice", Twice);
        const int32_t init = m_link.AddScript("qvl_Script_scr_init", Init);

        ExtensionFileDesc maker;
        maker.fileName = LibraryFile();
        maker.functions = {Function("maker_fn", 9, "ext_none", {})};
        ExtensionPackageDesc reserved;
        reserved.name = "PelluxGames";
        reserved.files = {maker};

        ExtensionFileDesc library;
        library.fileName = LibraryFile();
        library.functions = {Function("ext_plus", 0, "ext_add", {REAL, REAL}),
                             Function("ext_hello", 1, "ext_greet", {TEXT, REAL}, TEXT)};
        ExtensionFileDesc windows;
        windows.fileName = "helper.dll";
        windows.functions = {Function("win_fn", 2, "win_fn", {})};
        ExtensionPackageDesc native;
        native.name = "native";
        native.files = {library, windows};

        ExtensionFileDesc scripts;
        scripts.fileName = "scripts.gml";
        scripts.kind = IFF_Extension::KIND_SCRIPT;
        scripts.initFunction = "scr_init";
        scripts.finalFunction = finalFunction;
        scripts.functions = {Function("ext_twice", 4, "scr_twice", {REAL}), Function("ext_lost", 3, "scr_lost", {})};
        ExtensionPackageDesc scripted;
        scripted.name = "scripted";
        scripted.files = {scripts};

        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteExtensions(writer, {reserved, std::nullopt, native, scripted});
        container::WriteObjects(writer, {Object("obj", {})}, header.bytecodeVersion);
        container::WriteScripts(writer, {container::ScriptDesc{"scr_twice", twice},
                                         container::ScriptDesc{"scr_init", init}});
        m_harness.Boot(writer.Build(), m_link);
        ASSERT_TRUE(m_harness.Running()) << m_harness.RunnerConsole();
        ASSERT_TRUE(Script_Prepare());
        m_room = new CRoom();
        Run_CurrentRoom = m_room;
        DLL_SetGameFolder(LibraryFolder().c_str());
        ASSERT_TRUE(Extension_Prepare());
    }

    static DynValue CallId(int32_t codeId, std::vector<DynValue> args, bool* called = nullptr,
                           CInstance* self = nullptr) {
        DynValue result = Value_Undefined();
        const bool ok = Extension_CallById(codeId, int(args.size()), args.data(), &result, self, self);
        if (called) *called = ok;
        for (DynValue& a : args) Value_Release(&a);
        return result;
    }
};

TEST_F(ExtensionGame, PreparationDropsTheMakersPackageAndDefinesEveryFunction) {
    BootPackages();
    EXPECT_EQ(Extension_GetPackage(0), nullptr) << "the maker's package is taken out";
    EXPECT_EQ(Extension_FindFunction("maker_fn"), -1);
    EXPECT_EQ(Extension_LargestId(), 4) << "the maker's id 9 sizes nothing";

    struct Row {
        int32_t id;
        const char* name;
        int32_t kind;
    };
    for (const Row& row : {Row{0, "ext_plus", EXTENSION_CALL_LIBRARY}, Row{1, "ext_hello", EXTENSION_CALL_LIBRARY},
                           Row{2, "win_fn", EXTENSION_CALL_LIBRARY}, Row{3, "ext_lost", EXTENSION_CALL_SCRIPT},
                           Row{4, "ext_twice", EXTENSION_CALL_SCRIPT}}) {
        ASSERT_NE(Extension_GetFunction(row.id), nullptr) << row.name;
        EXPECT_STREQ(Extension_GetFunction(row.id)->GetName(), row.name);
        EXPECT_EQ(Extension_GetCallKind(row.id), row.kind) << row.name;
        EXPECT_EQ(Extension_FindFunction(row.name), row.id);
        EXPECT_NE(Extension_GetFunction(row.id)->GetPackage(), nullptr) << row.name;
    }
    int32_t codeId = -1;
    EXPECT_TRUE(Code_Function_Find("ext_plus", &codeId));
    EXPECT_EQ(codeId, FUNCTION_ID_EXTENSION_BASE + 0);

    EXPECT_GE(Extension_GetExternalIndex(0), 0);
    EXPECT_GE(Extension_GetExternalIndex(1), 0);
    EXPECT_EQ(Extension_GetExternalIndex(2), -1) << "a Windows library cannot be defined";
    EXPECT_NE(m_harness.RunnerConsole().find("LoadLibraryA failed with error code"), std::string::npos)
        << m_harness.RunnerConsole();
}

TEST_F(ExtensionGame, CallsByIdReachLibrariesAndGameScripts) {
    BootPackages();
    runs.clear();
    bool called = false;
    DynValue sum = CallId(FUNCTION_ID_EXTENSION_BASE + 0, {Value_Real(1.5), Value_Real(2.25)}, &called);
    EXPECT_TRUE(called);
    EXPECT_EQ(sum.real, 3.75);

    DynValue text = CallId(FUNCTION_ID_EXTENSION_BASE + 1, {MakeString("bob"), Value_Real(2)});
    ASSERT_EQ(Value_Kind(&text), VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(&text), "bob:2");
    Value_Release(&text);

    DynValue windows = CallId(FUNCTION_ID_EXTENSION_BASE + 2, {}, &called);
    EXPECT_EQ(windows.real, 0.0) << "an undefined library function does nothing";

    CInstance* caller = Add(0);
    DynValue twice = CallId(FUNCTION_ID_EXTENSION_BASE + 4, {Value_Real(21)}, &called, caller);
    EXPECT_TRUE(called);
    EXPECT_EQ(twice.real, 42.0);
    DynValue blank = CallId(FUNCTION_ID_EXTENSION_BASE + 4, {Value_Real(1)});
    EXPECT_EQ(blank.real, 2.0);
    EXPECT_EQ(runs, (std::vector<std::string>{"twice self=" + std::to_string(caller->id), "twice self=0"}))
        << "the calling instance is self; a blank instance stands in without one";

    CallId(FUNCTION_ID_EXTENSION_BASE + 3, {}, &called);
    EXPECT_FALSE(called) << "a script function without its script";
    EXPECT_NE(std::string(Error_LastText()).find("there is no script scr_lost"), std::string::npos);

    for (int32_t id : {-1, 5, 1000}) {
        CallId(FUNCTION_ID_EXTENSION_BASE + id, {}, &called);
        EXPECT_FALSE(called) << id;
    }
}

// Extension function 0 has the id 500000 itself, at the edge of the script ids.
TEST_F(ExtensionGame, CompiledCodeAndByteCodeReachExtensionFunctionZero) {
    BootPackages();
    DynValue a = Value_Real(1.5), b = Value_Real(2.25);
    DynValue* args[2] = {&a, &b};
    DynValue sum = Value_Undefined();
    Builtin_CallByRef(nullptr, nullptr, &sum, 2, CompiledFunctionRef{"ext_plus", FUNCTION_ID_EXTENSION_BASE}, args);
    EXPECT_EQ(sum.real, 3.75);

    vmasm::Assembler code;
    code.PushD(1.5), code.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), code.PushD(2.25), code.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    code.Call(FUNCTION_ID_EXTENSION_BASE, 2), code.Ret(VM_TYPE_VALUE);
    std::unique_ptr<VMBuffer> buffer(code.Build());
    DynValue result = Value_Undefined();
    VM_ExecBuffer(buffer.get(), "test", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(Value_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 3.75);
}

TEST_F(ExtensionGame, FileFunctionsRunScriptsOrPackageFunctionsAndAMissingOneIsFatal) {
    BootPackages();
    EXPECT_EQ(runs, (std::vector<std::string>{"init"})) << "the game start runs the initialisation functions";
    runs.clear();
    EXPECT_TRUE(Extension_RunInitFunctions());
    EXPECT_TRUE(Extension_RunFinalFunctions());
    EXPECT_EQ(runs, (std::vector<std::string>{"init", "twice self=0"}));
    EXPECT_FALSE(TakeBackFatalError());
}

TEST_F(ExtensionGame, AMissingFinalisationFunctionIsAFatalError) {
    BootPackages("nowhere");
    EXPECT_FALSE(Extension_RunFinalFunctions());
    EXPECT_TRUE(TakeBackFatalError());
    EXPECT_NE(std::string(Error_LastText()).find("Could not locate finalization function nowhere"),
              std::string::npos);
}

// ---- the external_* built-ins -------------------------------------------------------------------

TEST_F(ExtensionGame, ExternalBuiltinsDefineCallAndFreeLibraryFunctions) {
    BootPackages();
    auto text = [&]() { return MakeString(LibraryFile().c_str()); };
    const double add = Call("external_define2", nullptr, nullptr,
                            {text(), MakeString("ext_add"), Value_Real(0), Value_Real(0), Value_Real(0)});
    ASSERT_GE(add, 0.0);
    EXPECT_EQ(Call("external_call2", nullptr, nullptr, {Value_Real(add), Value_Real(2), Value_Real(3)}), 5.0);
    EXPECT_EQ(Call("external_call", nullptr, nullptr, {Value_Real(add), Value_Real(4), Value_Real(5)}), 9.0);

    std::vector<DynValue> many = {Value_Real(add)};
    for (int i = 0; i < 20; ++i) many.push_back(Value_Real(i));
    EXPECT_EQ(Call("external_call", nullptr, nullptr, many), 0.0) << "too many arguments call nothing";
    EXPECT_EQ(Call("external_call", nullptr, nullptr, {Value_Real(-1)}), -1.0);

    const double weighted = Call("external_define", nullptr, nullptr,
                                 [&] {
                                     std::vector<DynValue> a = {text(), MakeString("ext_weighted16"), Value_Real(0),
                                                                Value_Real(0), Value_Real(16)};
                                     for (int i = 0; i < 16; ++i) a.push_back(Value_Real(0));
                                     return a;
                                 }());
    ASSERT_GE(weighted, 0.0);

    struct Bad {
        std::vector<DynValue> args;
        const char* message;
    };
    std::vector<Bad> bad;
    bad.push_back({{text(), MakeString("ext_add"), Value_Real(0), Value_Real(0), Value_Real(2), Value_Real(0)},
                   "Wrong number of arguments to external_define()"});
    {
        std::vector<DynValue> a = {text(), MakeString("f"), Value_Real(0), Value_Real(0), Value_Real(17)};
        for (int i = 0; i < 17; ++i) a.push_back(Value_Real(0));
        bad.push_back({a, "DLL functions can have at most 16 arguments"});
    }
    bad.push_back({{text(), MakeString("f"), Value_Real(0), Value_Real(0), Value_Real(5), Value_Real(0), Value_Real(1),
                    Value_Real(0), Value_Real(0), Value_Real(0)},
                   "DLL functions with more than 4 arguments cannot have string arguments"});
    bad.push_back({{text(), MakeString("no_such_entry"), Value_Real(0), Value_Real(0), Value_Real(0)},
                   "Error defining an external function."});
    bad.push_back({{MakeString("helper.dll"), MakeString("win_fn"), Value_Real(0), Value_Real(0), Value_Real(0)},
                   "Error defining an external function."});
    for (Bad& b : bad) {
        EXPECT_EQ(Call("external_define", nullptr, nullptr, b.args), -1.0) << b.message;
        EXPECT_NE(std::string(Error_LastText()).find(b.message), std::string::npos) << b.message;
    }
    EXPECT_GE(Call("external_define0", nullptr, nullptr, {text(), MakeString("ext_none"), Value_Real(0)}), 0.0);
    EXPECT_EQ(Call("external_define5", nullptr, nullptr, {text(), MakeString("nothing_here"), Value_Real(0)}), -1.0);

    Call("external_free", nullptr, nullptr, {text()});
    EXPECT_EQ(Call("external_call2", nullptr, nullptr, {Value_Real(add), Value_Real(2), Value_Real(3)}), 0.0)
        << "a freed library's functions do nothing";
}

}  // namespace
