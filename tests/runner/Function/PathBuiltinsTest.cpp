#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "Path/Path_Main.h"
#include "Runner/Runner_Error.h"
#include "support/BuiltinCall.h"
#include "support/Values.h"

namespace {

class PathBuiltins : public testing::Test {
protected:
    void SetUp() override {
        int32_t id;
        if (!Code_Function_Find("path_add", &id)) InitResourceFunctions({});
        Path_Init();
    }
    void TearDown() override {
        m_calls.ReleaseAll();
        Path_Init();
    }

    double Real(const char* name, std::vector<double> args) {
        std::vector<DynValue> values;
        for (double a : args) values.push_back(Value_Real(a));
        DynValue r = m_calls.Call(name, values);
        return Value_Kind(&r) == VALUE_REAL ? r.real : std::nan("");
    }
    std::string Text(const char* name, double index) {
        DynValue r = m_calls.Call(name, {Value_Real(index)});
        return Value_Kind(&r) == VALUE_STRING ? Value_GetStringText(&r) : "<no text>";
    }
    static bool LastError(const char* message) {
        return std::string(Error_LastText()).find(message) != std::string::npos;
    }

private:
    BuiltinCallKeeper m_calls;
};

TEST_F(PathBuiltins, BuildAPathAndReadItBack) {
    const double p = Real("path_add", {});
    EXPECT_EQ(p, 0);
    EXPECT_EQ(Text("path_get_name", p), "__newpath0");
    Real("path_add_point", {p, 0, 0, 100});
    Real("path_add_point", {p, 100, 0, 50});
    Real("path_set_closed", {p, 0});
    Real("path_insert_point", {p, 1, 50, 0, 100});
    Real("path_change_point", {p, 2, 100, 10, 50});
    const float length = 50.0f + std::sqrt(2600.0f);
    struct Case {
        const char* name;
        std::vector<double> args;
        double result;
    } cases[] = {
        {"path_exists", {p}, 1},
        {"path_get_number", {p}, 3},
        {"path_get_closed", {p}, 0},
        {"path_get_kind", {p}, 0},
        {"path_get_precision", {p}, 4},
        {"path_get_point_x", {p, 1}, 50},
        {"path_get_point_y", {p, 2}, 10},
        {"path_get_point_speed", {p, 2}, 50},
        {"path_get_point_speed", {p, 7}, 1},
        {"path_get_x", {p, 0.25}, length / 4},
        {"path_get_speed", {p, 1}, 50},
        {"path_get_time", {p, 0.5}, 0.5 * double(50.0f + std::sqrt(2600.0f) / 0.75f)},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Real(c.name, c.args), c.result) << c.name;
    EXPECT_FLOAT_EQ(Real("path_get_length", {p}), length);

    Real("path_set_kind", {p, 9});
    Real("path_set_precision", {p, 30});
    EXPECT_EQ(Real("path_get_kind", {p}), 0);
    EXPECT_EQ(Real("path_get_precision", {p}), 8);
    Real("path_delete_point", {p, 0});
    Real("path_shift", {p, 5, 5});
    EXPECT_EQ(Real("path_get_point_x", {p, 0}), 55);
    Real("path_clear_points", {p});
    EXPECT_EQ(Real("path_get_number", {p}), 0);
}

TEST_F(PathBuiltins, MissingPathsGiveTheDefaultResultsAndErrors) {
    for (const char* name : {"path_get_length", "path_get_kind", "path_get_precision", "path_get_number"})
        EXPECT_EQ(Real(name, {5}), -1) << name;
    for (const char* name : {"path_get_x", "path_get_point_y", "path_get_time"}) EXPECT_EQ(Real(name, {5, 0}), -1);
    EXPECT_EQ(Real("path_get_closed", {5}), 0);
    EXPECT_EQ(Real("path_exists", {-1}), 0);
    EXPECT_EQ(Text("path_name", 5), "<undefined>");
    for (const char* name : {"path_add_point", "path_reverse", "path_rotate", "path_set_kind"})
        EXPECT_TRUE(std::isnan(Real(name, {5, 1, 1, 1}))) << name << " sets no result and does nothing";

    EXPECT_EQ(Real("path_duplicate", {5}), 0);
    EXPECT_TRUE(LastError("Trying to duplicate non-existing path."));
    EXPECT_EQ(Real("path_delete", {5}), 0);
    EXPECT_TRUE(LastError("Trying to delete non-existing path."));

    const double p = Real("path_add", {});
    Real("path_add_point", {p, 1, 2, 100});
    Real("path_append", {p, 5});
    EXPECT_TRUE(LastError("Appending a non-existing path."));
    Real("path_append", {5, p});
    EXPECT_TRUE(LastError("Appending to non-existing path."));
    EXPECT_EQ(Real("path_get_number", {p}), 1);
    Real("path_assign", {p, p});
    EXPECT_TRUE(LastError("Error assigning a path."));
    Real("path_assign", {p, 5});
    EXPECT_TRUE(LastError("Error assigning a path."));
}

TEST_F(PathBuiltins, DuplicateAssignAppendAndDeleteWorkOnTheTable) {
    const double a = Real("path_add", {});
    Real("path_set_kind", {a, 1});
    Real("path_add_point", {a, 0, 0, 100});
    Real("path_add_point", {a, 10, 0, 100});
    const double b = Real("path_duplicate", {a});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Real("path_get_kind", {b}), 1);
    Real("path_append", {b, a});
    EXPECT_EQ(Real("path_get_number", {b}), 4);
    EXPECT_EQ(Real("path_get_number", {a}), 2);

    EXPECT_EQ(Real("path_delete", {a}), 1);
    EXPECT_EQ(Real("path_exists", {a}), 0);
    Real("path_assign", {a, b});
    EXPECT_EQ(Real("path_exists", {a}), 1) << "an empty slot gets a new path";
    EXPECT_EQ(Real("path_get_number", {a}), 4);
    EXPECT_EQ(Real("path_add", {}), 2) << "slots are never reused";
}

}  // namespace
