// A library's "RegisterCallbacks" function is called when it is defined,
// with the routines that let the library build maps and queue them for the
// game's asynchronous events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Extension/Extension_DLL.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"
#include "support/BuildPaths.h"
#include "support/Values.h"

namespace {

const std::string kLibraryPath = kTestCallbackLibrary;

constexpr int N = 0;  // a number argument or result
constexpr int T = 1;  // a text

class ExtensionCallbacks : public testing::Test {
protected:
    void SetUp() override {
        DLL_SetGameFolder(kLibraryPath.substr(0, kLibraryPath.rfind('/')).c_str());
        Ds_DestroyAll();
    }
    void TearDown() override {
        DLL_Free(FileName().c_str());
        DLL_SetGameFolder(nullptr);
        Ds_DestroyAll();
    }

    static std::string FileName() { return kLibraryPath.substr(kLibraryPath.rfind('/') + 1); }

    static int Define(const char* name, std::vector<int> types) {
        return DLL_Define(FileName().c_str(), name, 0, int(types.size()), types.data(), N);
    }

    static double Call(int id, std::vector<DynValue> args) {
        DynValue result = Value_Undefined();
        DLL_Call(id, int(args.size()), args.data(), &result);
        for (DynValue& v : args) Value_Release(&v);
        return result.real;
    }

    static const DynValue* Entry(int32_t map, const char* key) {
        DynValue k = MakeString(key);
        CDS_MapElement* e = DsMap_Find(map)->Find(&k);
        Value_Release(&k);
        return e ? &e->value : nullptr;
    }
};

TEST_F(ExtensionCallbacks, DefiningTheRegistrationHandsTheLibraryItsCallbacks) {
    const int registrations = Define("cb_registrations", {});
    ASSERT_GE(registrations, 0);
    EXPECT_EQ(Call(registrations, {}), 0.0) << "a plain definition calls nothing";
    ASSERT_GE(Define("RegisterCallbacks", {}), 0);
    EXPECT_EQ(Call(registrations, {}), 1.0);

    const int make = Define("cb_make_map", {N});
    const int replace = Define("cb_replace", {N, T});
    const int queue = Define("cb_queue", {N, N});
    ASSERT_TRUE(make >= 0 && replace >= 0 && queue >= 0);

    const int32_t map = int32_t(Call(make, {Value_Real(3)}));
    ASSERT_NE(DsMap_Find(map), nullptr);
    EXPECT_EQ(DsMap_Find(map)->Size(), 2);
    EXPECT_EQ(Entry(map, "status")->real, 3.0);
    EXPECT_STREQ(Value_GetStringText(Entry(map, "result")), "ok");

    EXPECT_EQ(Call(replace, {Value_Real(map), MakeString("noted")}), 0.0) << "status existed, note did not";
    EXPECT_EQ(Entry(map, "status")->real, 99.0);
    EXPECT_STREQ(Value_GetStringText(Entry(map, "note")), "noted");
    EXPECT_EQ(Call(replace, {Value_Real(map), MakeString("again")}), 1.0);

    HTTP_REQ_CONTEXT* const before = g_pHttpHead;
    ASSERT_EQ(before, nullptr);
    EXPECT_EQ(Call(queue, {Value_Real(map), Value_Real(70)}), 1.0);
    HTTP_REQ_CONTEXT* request = g_pHttpHead;
    ASSERT_NE(request, nullptr);
    int32_t delivered = -1;
    EXPECT_EQ(request->m_process(request, request->m_userData, &delivered), 70);
    EXPECT_EQ(delivered, map);
    request->m_cleanup(request);
    g_pHttpHead = nullptr;
    delete request;
}

}  // namespace
