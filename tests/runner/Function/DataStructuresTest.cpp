#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Data_Structures.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_Data_Structures.h"
#include "support/CapturedConsole.h"
#include "support/BuiltinCall.h"
#include "support/Values.h"

namespace {

const char* const MISSING = "Data structure with index does not exist.";

// Calls the family by name through the built-in table, as compiled code does.
class DsBuiltins : public testing::Test {
protected:
    void SetUp() override {
        int32_t id;
        if (!Code_Function_Find("ds_set_precision", &id)) InitDsFunctions();
        DsGrid_SelectAccessors(true);
        Ds_DestroyAll();
        DsPrecision = 1e-08;
    }
    void TearDown() override {
        Ds_DestroyAll();
        DsPrecision = 1e-08;
        DsGrid_SelectAccessors(true);
        m_calls.ReleaseAll();
    }

    DynValue Call(const char* name, std::vector<DynValue> args) { return m_calls.Call(name, std::move(args)); }

    double Real(const char* name, std::vector<DynValue> args) {
        DynValue r = Call(name, std::move(args));
        EXPECT_EQ(r.kind, uint32_t(VALUE_REAL)) << name;
        return r.real;
    }

    std::string Show(const char* name, std::vector<DynValue> args) {
        DynValue r = Call(name, std::move(args));
        switch (Value_Kind(&r)) {
        case VALUE_REAL: {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "r:%.10g", r.real);
            return r.kind == VALUE_REAL ? buffer : "marked";
        }
        case VALUE_STRING:
            return std::string("s:") + Value_GetStringText(&r);
        default:
            return "k:" + std::to_string(Value_Kind(&r));
        }
    }

    // Makers whose copies the call releases afterwards.
    static DynValue R(double d) { return Value_Real(d); }
    static DynValue S(const char* text) { return MakeString(text); }

    // How many times the missing-id error was reported since the last call.
    int Missing() {
        int n = 0;
        for (size_t at = errors.text.find(MISSING); at != std::string::npos; at = errors.text.find(MISSING, at + 1))
            ++n;
        errors.text.clear();
        return n;
    }

    CapturedConsole errors{g_GameConsole};
    CapturedConsole warnings{g_RunnerConsole};

private:
    BuiltinCallKeeper m_calls;
};

TEST_F(DsBuiltins, RegistersTheFamilyInOrder) {
    int32_t first = -1, last = -1;
    ASSERT_TRUE(Code_Function_Find("ds_set_precision", &first));
    ASSERT_TRUE(Code_Function_Find("ds_grid_sort", &last));
    EXPECT_EQ(last - first, 129);
    struct Entry {
        int offset;
        const char* name;
        int count;
    } entries[] = {
        {0, "ds_set_precision", 1},  {8, "ds_stack_push", -1},       {19, "ds_queue_enqueue", -1},
        {25, "ds_list_create", 0},   {31, "ds_list_add", -1},        {43, "ds_list_set", 3},
        {46, "ds_map_create", 0},    {70, "ds_map_secure_save", 2},  {73, "ds_map_secure_save_buffer", 2},
        {74, "ds_priority_create", 0}, {90, "ds_grid_create", 2},   {108, "ds_grid_set_grid_region", 8},
        {111, "ds_grid_get", 3},     {126, "ds_grid_shuffle", 1},    {129, "ds_grid_sort", 3},
    };
    for (const Entry& e : entries) {
        const char* name;
        BuiltinFunction function;
        int count;
        bool flag;
        Code_Function_GetInfo(first + e.offset, &name, &function, &count, &flag);
        EXPECT_STREQ(name, e.name);
        EXPECT_EQ(count, e.count) << e.name;
        EXPECT_TRUE(flag) << e.name;
    }
}

TEST_F(DsBuiltins, IdsReuseTheLowestFreeNumberPerKind) {
    EXPECT_EQ(Real("ds_list_create", {}), 0);
    EXPECT_EQ(Real("ds_list_create", {}), 1);
    EXPECT_EQ(Real("ds_map_create", {}), 0);
    Call("ds_list_destroy", {R(0)});
    EXPECT_EQ(Real("ds_list_create", {}), 0);
    EXPECT_EQ(Real("ds_list_create", {}), 2);
    for (int i = 3; i < 17; ++i) Call("ds_list_create", {});
    EXPECT_EQ(g_DsListTable.capacity, 32);
    EXPECT_EQ(Missing(), 0);
}

TEST_F(DsBuiltins, MissingIdsReportAndLeaveTheResult) {
    struct Case {
        const char* name;
        std::vector<double> args;
        std::string result;
    } cases[] = {
        {"ds_list_size", {0}, "k:5"},
        {"ds_list_find_value", {3, 0}, "k:5"},
        {"ds_map_add", {0, 1, 1}, "r:0"},
        {"ds_map_replace_list", {0, 1, 1}, "r:0"},
        {"ds_stack_pop", {-1}, "k:5"},
        {"ds_queue_destroy", {0}, "k:5"},
        {"ds_priority_delete_min", {0}, "k:5"},
        {"ds_grid_width", {0}, "r:0"},
        {"ds_list_destroy", {5}, "k:5"},
        {"ds_map_set_pre", {2, 1, 7}, "r:7"},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args;
        for (double d : c.args) args.push_back(R(d));
        EXPECT_EQ(Show(c.name, args), c.result) << c.name;
        EXPECT_EQ(Missing(), 1) << c.name;
    }
}

TEST_F(DsBuiltins, DestroyingAnEmptySlotIsSilentForListsAndMapsOnly) {
    Call("ds_list_create", {});
    Call("ds_list_create", {});
    Call("ds_list_destroy", {R(0)});
    Call("ds_list_destroy", {R(0)});
    Call("ds_map_create", {});
    Call("ds_map_create", {});
    Call("ds_map_destroy", {R(0)});
    Call("ds_map_destroy", {R(0)});
    EXPECT_EQ(Missing(), 0);
    Call("ds_stack_create", {});
    Call("ds_stack_destroy", {R(0)});
    Call("ds_stack_destroy", {R(0)});
    EXPECT_EQ(Missing(), 1);
}

TEST_F(DsBuiltins, ListMarksHideFromScriptsAndOwnTheNested) {
    double list = Real("ds_list_create", {});
    double map = Real("ds_map_create", {});
    Call("ds_list_add", {R(list), R(map), S("x")});
    EXPECT_EQ(Show("ds_list_mark_as_map", {R(list), R(0)}), "r:0");
    EXPECT_EQ(g_DsListTable.Find(0)->GetElement(0)->kind, VALUE_MARK_MAP);
    EXPECT_EQ(Show("ds_list_find_value", {R(list), R(0)}), "r:0");
    EXPECT_EQ(Show("ds_list_find_value", {R(list), R(2)}), "k:5");
    EXPECT_EQ(Show("ds_list_mark_as_list", {R(list), R(9)}), "k:5");
    EXPECT_EQ(Missing(), 0);
    Call("ds_list_destroy", {R(list)});
    EXPECT_EQ(Real("ds_exists", {R(map), R(1)}), 0);
}

TEST_F(DsBuiltins, ListSetFormsAndFindIndex) {
    double list = Real("ds_list_create", {});
    EXPECT_EQ(Show("ds_list_set_pre", {R(list), R(2), S("new")}), "s:new");
    EXPECT_EQ(Show("ds_list_set_post", {R(list), R(2), R(5)}), "s:new");
    EXPECT_EQ(Show("ds_list_set_post", {R(list), R(0), R(1)}), "r:0");
    EXPECT_EQ(Real("ds_list_size", {R(list)}), 3);
    EXPECT_EQ(Real("ds_list_find_index", {R(list), R(5.000000001)}), 2);
    Call("ds_set_precision", {R(-0.5)});
    EXPECT_EQ(DsPrecision, 0.5);
    EXPECT_EQ(Real("ds_list_find_index", {R(list), R(4.6)}), 2);
    Call("ds_list_sort", {R(list), R(0)});
    EXPECT_EQ(Show("ds_list_find_value", {R(list), R(0)}), "r:5");
}

TEST_F(DsBuiltins, ListSetFormsRefusePositionsNoListCanReach) {
    double list = Real("ds_list_create", {});
    for (const char* name : {"ds_list_set", "ds_list_set_post", "ds_list_set_pre"}) {
        for (double position : {2147483647.0, 67108864.0}) {
            EXPECT_EQ(Show(name, {R(list), R(position), R(1)}), "k:5") << name << " " << position;
            EXPECT_NE(errors.text.find("ds_list_set: position is beyond the largest list size"), std::string::npos);
            errors.text.clear();
            EXPECT_EQ(Real("ds_list_size", {R(list)}), 0) << name;
        }
    }
    Call("ds_list_set", {R(list), R(3), R(1)});
    EXPECT_EQ(Real("ds_list_size", {R(list)}), 4);
    EXPECT_EQ(errors.text, "");
}

TEST_F(DsBuiltins, VariadicAddsAndTheirShortForms) {
    double list = Real("ds_list_create", {});
    double stack = Real("ds_stack_create", {});
    double queue = Real("ds_queue_create", {});
    Call("ds_list_add", {R(list), R(1), R(2), R(3)});
    Call("ds_stack_push", {R(stack), R(1), R(2)});
    Call("ds_queue_enqueue", {R(queue), R(1), R(2)});
    EXPECT_EQ(Missing(), 0);
    EXPECT_EQ(Real("ds_list_size", {R(list)}), 3);
    EXPECT_EQ(Real("ds_stack_top", {R(stack)}), 2);
    EXPECT_EQ(Real("ds_queue_tail", {R(queue)}), 2);
    EXPECT_EQ(Real("ds_queue_head", {R(queue)}), 1);

    Call("ds_stack_push", {R(stack)});
    EXPECT_EQ(Missing(), 1);
    Call("ds_list_add", {R(list)});
    EXPECT_EQ(Missing(), 1);
    Call("ds_queue_enqueue", {R(queue)});
    Call("ds_queue_enqueue", {R(55)});
    EXPECT_EQ(Missing(), 0);
    EXPECT_EQ(Real("ds_stack_size", {R(stack)}), 2);
    EXPECT_EQ(Real("ds_stack_pop", {R(stack)}), 2);
    EXPECT_EQ(Real("ds_queue_dequeue", {R(queue)}), 1);
    EXPECT_EQ(Real("ds_queue_size", {R(queue)}), 1);
    EXPECT_EQ(DsQueue_SizeById(int32_t(queue)), 1);
    DynValue r = Value_Undefined();
    DsQueue_DequeueById(int32_t(queue), &r);
    EXPECT_EQ(r.real, 2);
    EXPECT_EQ(Real("ds_queue_empty", {R(queue)}), 1);
    EXPECT_EQ(Show("ds_queue_dequeue", {R(queue)}), "k:5");
    EXPECT_EQ(DsQueue_SizeById(-1), 0);
}

TEST_F(DsBuiltins, MapAddReplaceAndNestedChecks) {
    double map = Real("ds_map_create", {});
    EXPECT_EQ(Real("ds_map_add", {R(map), S("k"), R(1)}), 1);
    EXPECT_EQ(Real("ds_map_add", {R(map), S("k"), R(2)}), 0);
    EXPECT_EQ(Real("ds_map_find_value", {R(map), S("k")}), 1);
    EXPECT_EQ(Real("ds_map_replace", {R(map), S("k"), R(3)}), 1);
    EXPECT_EQ(Real("ds_map_replace", {R(map), S("j"), R(4)}), 0);
    EXPECT_EQ(Real("ds_map_find_value", {R(map), S("k")}), 3);
    EXPECT_EQ(Show("ds_map_set_post", {R(map), S("k"), R(5)}), "r:3");
    EXPECT_EQ(Real("ds_map_exists", {R(map), S("j")}), 1);
    Call("ds_map_delete", {R(map), S("j")});
    EXPECT_EQ(Real("ds_map_exists", {R(map), S("j")}), 0);
    EXPECT_EQ(Show("ds_map_find_value", {R(map), S("j")}), "k:5");

    EXPECT_EQ(Real("ds_map_add_list", {R(map), S("l"), R(3)}), 0);
    EXPECT_NE(errors.text.find("Invalid list index for value"), std::string::npos);
    errors.text.clear();
    EXPECT_EQ(Real("ds_map_add_map", {R(map), S("l"), S("0")}), 0);
    EXPECT_NE(errors.text.find("Invalid map index for value"), std::string::npos);
    errors.text.clear();
    EXPECT_EQ(Real("ds_map_exists", {R(map), S("l")}), 0);

    double list = Real("ds_list_create", {});
    EXPECT_EQ(Real("ds_map_add_list", {R(map), S("l"), R(list)}), 1);
    EXPECT_EQ(Show("ds_map_find_value", {R(map), S("l")}), "r:0");
    DynValue key = MakeString("l");
    EXPECT_EQ(g_DsMapTable.Find(0)->Find(&key)->value.kind, VALUE_MARK_LIST);
    Value_Release(&key);
    double inner = Real("ds_map_create", {});
    EXPECT_EQ(Real("ds_map_replace_map", {R(map), S("l"), R(inner)}), 1);
    EXPECT_EQ(Real("ds_exists", {R(list), R(2)}), 1);  // replaced, not destroyed
    Call("ds_map_destroy", {R(map)});
    EXPECT_EQ(Real("ds_exists", {R(inner), R(1)}), 0);
    EXPECT_EQ(Missing(), 0);
}

TEST_F(DsBuiltins, MapWalksThroughItsKeys) {
    double map = Real("ds_map_create", {R(1)});  // one bucket: insertion order
    for (const char* k : {"c", "a", "b"}) Call("ds_map_add", {R(map), S(k), R(0)});
    std::string keys;
    for (std::string k = Show("ds_map_find_first", {R(map)}); k != "k:5";
         k = Show("ds_map_find_next", {R(map), S(k.substr(2).c_str())}))
        keys += k.substr(2);
    EXPECT_EQ(keys, "cab");
    EXPECT_EQ(Show("ds_map_find_last", {R(map)}), "s:b");
    EXPECT_EQ(Show("ds_map_find_previous", {R(map), S("a")}), "s:c");
    EXPECT_EQ(Show("ds_map_find_previous", {R(map), S("c")}), "k:5");
    double empty = Real("ds_map_create", {});
    EXPECT_EQ(Show("ds_map_find_first", {R(empty)}), "k:5");
}

TEST_F(DsBuiltins, CopiesNeedBothIdsAndSelfCopiesChangeNothing) {
    double a = Real("ds_priority_create", {});
    Call("ds_priority_add", {R(a), S("x"), R(2)});
    Call("ds_priority_add", {R(a), S("y"), R(1)});
    Call("ds_priority_copy", {R(a), R(a)});
    EXPECT_EQ(Real("ds_priority_size", {R(a)}), 2);
    Call("ds_priority_copy", {R(a), R(7)});
    EXPECT_EQ(Missing(), 1);
    double b = Real("ds_priority_create", {});
    Call("ds_priority_copy", {R(b), R(a)});
    EXPECT_EQ(Show("ds_priority_find_max", {R(b)}), "s:x");
    EXPECT_EQ(Show("ds_priority_delete_min", {R(b)}), "s:y");
    EXPECT_EQ(Show("ds_priority_find_priority", {R(b), S("x")}), "r:2");
    Call("ds_priority_change_priority", {R(b), S("x"), R(0)});
    Call("ds_priority_delete_value", {R(b), S("x")});
    EXPECT_EQ(Real("ds_priority_empty", {R(b)}), 1);
    EXPECT_EQ(Show("ds_priority_delete_max", {R(b)}), "r:0");
    EXPECT_EQ(Show("ds_priority_find_min", {R(b)}), "k:5");
}

TEST_F(DsBuiltins, ExistsAnswersPerKindWithoutErrors) {
    Call("ds_grid_create", {R(2), R(2)});
    Call("ds_queue_create", {});
    EXPECT_EQ(Real("ds_exists", {R(0), R(5)}), 1);
    EXPECT_EQ(Real("ds_exists", {R(0), R(4)}), 1);
    EXPECT_EQ(Real("ds_exists", {R(0), R(2)}), 0);
    EXPECT_EQ(Real("ds_exists", {R(0), R(7)}), 0);
    EXPECT_EQ(Real("ds_exists", {R(-1), R(2)}), 0);
    EXPECT_EQ(Missing(), 0);
}

TEST_F(DsBuiltins, GridCellsAreBoundsTested) {
    double grid = Real("ds_grid_create", {R(4), R(3)});
    EXPECT_EQ(Show("ds_grid_get", {R(grid), R(4), R(0)}), "k:5");
    EXPECT_EQ(warnings.text, "Grid 0, index out of bounds reading [4,0] - size is [4,3]\n");
    warnings.text.clear();
    Call("ds_grid_set", {R(grid), R(-1), R(0), R(9)});
    EXPECT_EQ(warnings.text, "Grid 0, index out of bounds writing [-1,0] - size is [4,3]\n");
    EXPECT_EQ(Real("ds_grid_get_sum", {R(grid), R(0), R(0), R(3), R(2)}), 0);
    EXPECT_EQ(Show("ds_grid_set_pre", {R(grid), R(1), R(1), S("a")}), "s:a");
    EXPECT_EQ(Show("ds_grid_set_post", {R(grid), R(1), R(1), R(2)}), "s:a");
    EXPECT_EQ(Real("ds_grid_get", {R(grid), R(1), R(1)}), 2);
    Call("ds_grid_add", {R(grid), R(1), R(1), R(3)});
    Call("ds_grid_multiply", {R(grid), R(1), R(1), R(2)});
    EXPECT_EQ(Real("ds_grid_get", {R(grid), R(1), R(1)}), 10);

    DsGrid_SelectAccessors(false);
    EXPECT_EQ(Real("ds_grid_get", {R(grid), R(1), R(1)}), 10);
    Call("ds_grid_set", {R(grid), R(0), R(0), R(4)});
    EXPECT_EQ(Show("ds_grid_get", {R(grid), R(99), R(99)}), "k:5");
    Call("ds_grid_set", {R(grid), R(4), R(2), R(4)});
    Call("ds_grid_set", {R(7), R(0), R(0), R(4)});
    EXPECT_EQ(Real("ds_grid_get_sum", {R(grid), R(0), R(0), R(3), R(2)}), 14);
    warnings.text.clear();
    EXPECT_EQ(Missing(), 0);
}

TEST_F(DsBuiltins, GridRegionsDisksAndSearches) {
    double grid = Real("ds_grid_create", {R(5), R(5)});
    Call("ds_grid_set_region", {R(grid), R(3), R(3), R(1), R(1), R(1)});
    Call("ds_grid_add_disk", {R(grid), R(2), R(2), R(1), R(1)});
    Call("ds_grid_multiply_region", {R(grid), R(2), R(2), R(2), R(2), R(10)});
    EXPECT_EQ(Real("ds_grid_get_sum", {R(grid), R(0), R(0), R(4), R(4)}), 4 + 8 + 20);
    EXPECT_EQ(Real("ds_grid_get_disk_sum", {R(grid), R(2), R(2), R(0)}), 20);
    EXPECT_EQ(Real("ds_grid_get_max", {R(grid), R(0), R(0), R(4), R(4)}), 20);
    EXPECT_EQ(Real("ds_grid_get_disk_min", {R(grid), R(2), R(2), R(2)}), 0);
    EXPECT_EQ(Real("ds_grid_value_x", {R(grid), R(0), R(0), R(4), R(4), R(2)}), 1);
    EXPECT_EQ(Real("ds_grid_value_y", {R(grid), R(0), R(0), R(4), R(4), R(2)}), 2);
    EXPECT_EQ(Real("ds_grid_value_disk_exists", {R(grid), R(0), R(0), R(1), R(20)}), 0);
    double other = Real("ds_grid_create", {R(2), R(2)});
    Call("ds_grid_set_grid_region", {R(other), R(grid), R(1), R(1), R(2), R(2), R(0), R(0)});
    EXPECT_EQ(Real("ds_grid_get_mean", {R(other), R(0), R(0), R(1), R(1)}), (1 + 2 + 2 + 20) / 4.0);
    Call("ds_grid_set_grid_region", {R(other), R(9), R(1), R(1), R(2), R(2), R(0), R(0)});
    EXPECT_EQ(Missing(), 1);
}

TEST_F(DsBuiltins, GridResizeNeedsAGridAndPositiveSizes) {
    double grid = Real("ds_grid_create", {R(3), R(3)});
    Call("ds_grid_resize", {R(5), R(0), R(2)});
    EXPECT_EQ(Missing(), 1);
    Call("ds_grid_resize", {R(grid), R(2), R(4)});
    EXPECT_EQ(Real("ds_grid_width", {R(grid)}), 2);
    EXPECT_EQ(Real("ds_grid_height", {R(grid)}), 4);

    int room = Run_NewRoom;
    Call("ds_grid_resize", {R(grid), R(2), R(0)});
    EXPECT_NE(errors.text.find("Error: Can not resize a grid with a dimension of <=0"), std::string::npos);
    EXPECT_TRUE(g_FatalErrorShown);
    EXPECT_EQ(Real("ds_grid_height", {R(grid)}), 4);
    g_FatalErrorShown = false;
    Run_NewRoom = room;
    errors.text.clear();

    Call("ds_grid_destroy", {R(grid)});
    EXPECT_EQ(Real("ds_grid_width", {R(grid)}), 0);
    EXPECT_EQ(Missing(), 1);
}

TEST_F(DsBuiltins, GridsPastTheCellCapAreNotMade) {
    const char* tooLarge = "Error: a grid can not have more than 67108864 cells";
    for (double side : {1073741824.0, 2147483647.0}) {
        EXPECT_EQ(Real("ds_grid_create", {R(side), R(side)}), -1) << side;
        EXPECT_NE(errors.text.find(tooLarge), std::string::npos);
        errors.text.clear();
    }
    EXPECT_EQ(Real("ds_grid_create", {R(65536), R(1025)}), -1);
    errors.text.clear();
    Call("ds_grid_set", {R(0), R(5), R(5), R(1)});
    EXPECT_EQ(Missing(), 1);

    double grid = Real("ds_grid_create", {R(2), R(2)});
    Call("ds_grid_set", {R(grid), R(1), R(1), R(7)});
    Call("ds_grid_resize", {R(grid), R(1073741824), R(4)});
    EXPECT_NE(errors.text.find(tooLarge), std::string::npos);
    errors.text.clear();
    EXPECT_EQ(Real("ds_grid_width", {R(grid)}), 2);
    EXPECT_EQ(Real("ds_grid_get", {R(grid), R(1), R(1)}), 7);
    EXPECT_EQ(Missing(), 0);
}

TEST_F(DsBuiltins, GridSortShuffleAndClear) {
    double grid = Real("ds_grid_create", {R(2), R(3)});
    for (int y = 0; y < 3; ++y) Call("ds_grid_set", {R(grid), R(0), R(y), R(3 - y)});
    Call("ds_grid_sort", {R(grid), R(0), R(1)});
    EXPECT_EQ(Real("ds_grid_get", {R(grid), R(0), R(0)}), 1);
    Call("ds_grid_shuffle", {R(grid)});
    EXPECT_EQ(Real("ds_grid_get_sum", {R(grid), R(0), R(0), R(1), R(2)}), 6);
    Call("ds_grid_clear", {R(grid), S("z")});
    EXPECT_EQ(Show("ds_grid_get_max", {R(grid), R(0), R(0), R(1), R(2)}), "s:z");
    double copy = Real("ds_grid_create", {R(1), R(1)});
    Call("ds_grid_copy", {R(copy), R(grid)});
    EXPECT_EQ(Real("ds_grid_height", {R(copy)}), 3);
}

}  // namespace
