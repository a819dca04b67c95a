#include <gtest/gtest.h>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "Main/Main_State.h"
#include "support/BuiltinCall.h"
#include "Code/Value.h"

namespace {

BuiltinFunction Bound(const char* name) {
    int32_t id = -1;
    EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
    const char* found = nullptr;
    BuiltinFunction function = nullptr;
    int argumentCount = 0;
    bool flag = false;
    Code_Function_GetInfo(id, &found, &function, &argumentCount, &flag);
    return function;
}

// Both families with a checked and an unchecked form follow the switch, and
// the threshold is the usual truth test of 0.5.
TEST(ReleaseMode, RebindsCheckedAndUncheckedBuiltins) {
    int32_t id;
    if (!Code_Function_Find("ds_grid_set", &id)) InitDsFunctions();
    if (!Code_Function_Find("vertex_position", &id)) InitVertexBufferFunctions();
    if (!Code_Function_Find("qvl_release_mode", &id)) InitPelluxFunctions();
    BuiltinCallKeeper calls;

    calls.Call("qvl_release_mode", {Value_Real(0.0)});
    EXPECT_FALSE(g_ReleaseMode);
    BuiltinFunction checkedGrid = Bound("ds_grid_set"), checkedVertex = Bound("vertex_position");

    calls.Call("qvl_release_mode", {Value_Real(0.5)});
    EXPECT_TRUE(g_ReleaseMode);
    EXPECT_NE(Bound("ds_grid_set"), checkedGrid);
    EXPECT_NE(Bound("vertex_position"), checkedVertex);

    calls.Call("qvl_release_mode", {Value_Real(0.49)});
    EXPECT_FALSE(g_ReleaseMode);
    EXPECT_EQ(Bound("ds_grid_set"), checkedGrid);
    EXPECT_EQ(Bound("vertex_position"), checkedVertex);
}

}  // namespace
