// The example events played in the game harness: movement, instances made
// in a with-loop, with-loops left by break and return, and the report of the
// runtime error the third step raises on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Object/Instance.h"
#include "game/examples/ExampleEvents.h"
#include "game/support/SourceTree.h"

namespace {

using gametest::GameHarness;

// The line of the examples' source holding `text`; 0 when none does.
int SourceLine(const char* text) {
    std::ifstream in(gametest::SourceTree() / "tests" / "game" / "examples" / "ExampleEvents.cpp");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.find(text) != std::string::npos) return number;
    }
    return 0;
}

class ExampleEvents : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot(example::ExampleGame(h)));
        ASSERT_EQ(h.Step(1), 1);
        ASSERT_EQ(h.InstancesOf("oExample").size(), 1u);
        id = h.InstancesOf("oExample")[0]->id;
    }
    double Slot(rt::IVar v) const { return GameHarness::Real(h.Slot(id, v.slot)); }

    GameHarness h;
    int32_t id = 0;
};

TEST_F(ExampleEvents, MovesAndMakesOneSpawnPerMarkerItBeganWith) {
    std::vector<double> spawnX;
    for (CInstance* spawn : h.InstancesOf("oExampleSpawn")) spawnX.push_back(spawn->x);
    std::sort(spawnX.begin(), spawnX.end());
    EXPECT_EQ(spawnX, (std::vector<double>{10, 20}));
    EXPECT_EQ(Slot(example::iv::made), 2.0);
    EXPECT_EQ(h.InstancesOf("oExampleMarker").size(), 4u) << "spawns are markers too";

    h.Step(1);
    EXPECT_EQ(GameHarness::Real(h.Builtin(id, "x")), 104.0);
    EXPECT_EQ(Slot(example::iv::steps), 2.0);
    EXPECT_TRUE(h.Running());
}

TEST_F(ExampleEvents, WithLoopsGiveSelfAndOtherBackOnBreakAndReturn) {
    EXPECT_EQ(Slot(example::iv::restoredAfterBreak), 1.0);
    EXPECT_EQ(Slot(example::iv::restoredAfterReturn), 1.0);
    // The loop visits the newest instance first, and the script's return
    // from inside its loop hands that instance's id back.
    int32_t newest = 0;
    for (CInstance* spawn : h.InstancesOf("oExampleSpawn")) newest = std::max(newest, spawn->id);
    EXPECT_EQ(Slot(example::iv::firstSpawn), double(newest));
    EXPECT_EQ(Slot(example::iv::spawnSeen), 1.0);
}

TEST_F(ExampleEvents, ErrorReportListsTheScriptAndTheEventWithTheirLines) {
    h.Step(1);
    ASSERT_TRUE(h.Running());
    h.Step(1);
    EXPECT_TRUE(h.Exited());
    EXPECT_EQ(h.ExitCode(), 1);

    const std::string report = h.GameConsole();
    const int callLine = SourceLine("MARK(c); scr::scr_exampleFail(c");
    ASSERT_GT(callLine, 0);
    const std::string script = "called from - qvl_Script_scr_exampleFail (line " +
                               std::to_string(example::FAIL_GAME_LINE) + ")\n";
    const std::string event = "called from - qvl_Object_oExample_Step_0 (line " + std::to_string(callLine) + ")\n";
    const size_t scriptAt = report.find(script);
    const size_t eventAt = report.find(event);
    ASSERT_NE(scriptAt, std::string::npos) << report;
    ASSERT_NE(eventAt, std::string::npos) << report;
    EXPECT_LT(scriptAt, eventAt) << "innermost first";
    EXPECT_EQ(report.find("called from", eventAt + event.size()), std::string::npos) << "no frame left over";
    EXPECT_NE(report.find("for object oExample"), std::string::npos) << report;
    EXPECT_NE(report.find("unable to add a number to string"), std::string::npos) << report;
}

}  // namespace
