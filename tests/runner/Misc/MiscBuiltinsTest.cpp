// Alarms, variables by name and the game speed, called by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code/Code_Variable.h"
#include "Run/Run_Timing.h"
#include "runner/Object/EventGame.h"

namespace {

class MiscBuiltins : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        Boot({Object("obj", {})});
        m_speed = g_GameSpeedTiming.fps;
    }
    void TearDown() override {
        g_GameSpeedTiming.SetFPS(m_speed);
        EventGame::TearDown();
    }
    static double Reals(const char* name, const std::vector<double>& reals, CInstance* self = nullptr) {
        std::vector<DynValue> args;
        for (double r : reals) args.push_back(Value_Real(r));
        return Call(name, self, nullptr, args);
    }
    static DynValue Text(const char* text) {
        DynValue v = Value_Undefined();
        Value_MakeString(&v, text);
        return v;
    }
    double m_speed = 0;
};

TEST_F(MiscBuiltins, GameSpeedAsFramesOrMicroseconds) {
    struct Case {
        const char* what;
        double value, type;
        double fps;  // what game_get_speed (0) reads afterwards
    } cases[] = {
        {"frames per second", 30, 0, 30},
        {"microseconds per frame", 60, 1, 1000000.0 / 60},
        {"zero whatever the type", 0, 5, 0},
        {"another type changes nothing", 60, 2, 0},
        {"backwards changes nothing", -1, 0, 0},
        {"then forwards again", 40, 0, 40},
        {"backwards keeps the speed", -5, 1, 40},
    };
    for (const Case& c : cases) {
        Reals("game_set_speed", {c.value, c.type});
        EXPECT_NEAR(Reals("game_get_speed", {0, 0}), c.fps, 1e-6) << c.what;
    }
    EXPECT_NE(std::string(Error_LastText()).find("game_set_speed() - game time can't run backwards"),
              std::string::npos);
    Error_SetLast(nullptr);
    EXPECT_NEAR(Reals("game_get_speed", {1, 0}), 25000.0, 1e-6);
}

TEST_F(MiscBuiltins, AlarmsOfTheCallingInstance) {
    CInstance* self = Add(0);
    Reals("alarm_set", {3, 45}, self);
    Reals("alarm_set", {12, 7}, self);  // ignored
    Reals("alarm_set", {-1, 7}, self);  // ignored
    EXPECT_DOUBLE_EQ(Reals("alarm_get", {3}, self), 45);
    EXPECT_DOUBLE_EQ(Reals("alarm_get", {12}, self), -1);
    EXPECT_DOUBLE_EQ(Reals("alarm_get", {-1}, self), -1);
    EXPECT_EQ(self->GetAlarm(3), 45);
    EXPECT_DOUBLE_EQ(Reals("alarm_get", {0}, nullptr), -1);
}

TEST_F(MiscBuiltins, LocalVariablesByName) {
    CInstance* self = Add(0);
    Code_Variable_AddName("misc_score");
    EXPECT_DOUBLE_EQ(Call("variable_local_exists", nullptr, nullptr, {Text("misc_score")}), 0);
    Call("variable_local_set", self, nullptr, {Text("misc_score"), Value_Real(12)});
    EXPECT_DOUBLE_EQ(Call("variable_local_get", self, nullptr, {Text("misc_score")}), 12);
    EXPECT_DOUBLE_EQ(Call("variable_local_exists", self, nullptr, {Text("misc_score")}), 1);
    Call("variable_local_array_set", self, nullptr, {Text("misc_row"), Value_Real(2), Value_Real(8)});
    EXPECT_DOUBLE_EQ(Call("variable_local_array_get", self, nullptr, {Text("misc_row"), Value_Real(2)}), 8);
    Call("variable_local_array2_set", self, nullptr, {Text("misc_grid"), Value_Real(1), Value_Real(3), Value_Real(9)});
    EXPECT_DOUBLE_EQ(
        Call("variable_local_array2_get", self, nullptr, {Text("misc_grid"), Value_Real(1), Value_Real(3)}), 9);
}

TEST_F(MiscBuiltins, IndicesAtTheLimitReportAndTouchNothing) {
    CInstance* self = Add(0);
    Call("variable_local_array_set", self, nullptr, {Text("misc_limit"), Value_Real(0), Value_Real(5)});
    struct Case {
        const char* name;
        std::vector<double> indices;
    } cases[] = {
        {"variable_local_array_get", {32000}},
        {"variable_local_array2_get", {32000, 0}},
        {"variable_local_array2_get", {0, 32000}},
        {"variable_global_array_get", {40000}},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args{Text("misc_limit")};
        for (double i : c.indices) args.push_back(Value_Real(i));
        // The result keeps what it held.
        DynValue result = CallValue(c.name, self, nullptr, args);
        EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED) << c.name;
        EXPECT_NE(std::string(Error_LastText()).find("Array index >= 32000"), std::string::npos) << c.name;
        Error_SetLast(nullptr);
        Value_Release(&result);
    }
    Call("variable_local_array_set", self, nullptr, {Text("misc_limit"), Value_Real(32000), Value_Real(6)});
    EXPECT_DOUBLE_EQ(Call("variable_local_array_get", self, nullptr, {Text("misc_limit"), Value_Real(0)}), 5);
}

}  // namespace
