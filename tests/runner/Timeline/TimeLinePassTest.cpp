// Time lines run by the game step through the harness: forwards, backwards,
// at speed 0 and looping, with each moment logging the step and its time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Value.h"
#include "ContainerRecords.h"
#include "Run/Run_State.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"
#include "runner/Object/EventGame.h"
#include "support/Values.h"

namespace {

using Lines = std::vector<std::string>;

class TimeLinePass : public EventGame {
protected:
    static void Moment(CInstance*, CInstance*) {
        seen.push_back(std::string(g_EventTimeLineName) + " f" + std::to_string(Run_FrameCount) + " t" +
                       std::to_string(g_EventNumber));
    }
    static DynValue* ScriptMoment(CInstance* self, CInstance* other, DynValue* result, int, DynValue**) {
        seen.push_back("script at " + std::to_string(g_EventNumber) + " type " + std::to_string(g_EventType));
        return result;
    }

    // A game whose time line "tl" has moments at 0, 10 and 20, and one
    // instance of an object without events.
    CInstance* BootWithTimeLine(const std::vector<std::optional<container::ScriptDesc>>& scripts = {}) {
        const int32_t moment = Code("moment", Moment);
        container::TimeLineDesc timeLine{"tl", {{0, {moment}}, {10, {moment}}, {20, {moment}}}};
        Boot({Object("walker", {})}, {timeLine}, scripts);
        return Add(0);
    }
};

TEST_F(TimeLinePass, MomentsRunForwardsBackwardsAtRestAndLooping) {
    struct Case {
        const char* what;
        float position;
        float speed;
        bool loop;
        int frames;
        Lines expected;
    };
    const Case cases[] = {
        {"speed 1", 0, 1, false, 25, {"tl f0 t0", "tl f10 t10", "tl f20 t20"}},
        {"speed 4", 0, 4, false, 8, {"tl f0 t0", "tl f2 t10", "tl f5 t20"}},
        {"speed 10 from 5", 5, 10, false, 4, {"tl f0 t10", "tl f1 t20"}},
        {"backwards from 25", 25, -10, false, 5, {"tl f0 t20", "tl f1 t10", "tl f2 t0"}},
        {"looping forwards", 0, 10, true, 5, {"tl f0 t0", "tl f1 t10", "tl f2 t20", "tl f3 t0", "tl f4 t10"}},
        {"looping backwards", 20, -10, true, 5, {"tl f0 t20", "tl f1 t10", "tl f2 t0", "tl f3 t20", "tl f4 t10"}},
        {"past the end", 21, 1, false, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* walker = BootWithTimeLine();
        walker->timeline_index = 0;
        walker->timeline_running = 1;
        walker->timeline_position = c.position;
        walker->timeline_speed = c.speed;
        walker->timeline_loop = c.loop;
        EXPECT_EQ(m_harness.Step(c.frames), c.frames);
        EXPECT_EQ(seen, c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(TimeLinePass, AtSpeedZeroTheMomentsBetweenThePreviousPositionAndThePositionRun) {
    CInstance* walker = BootWithTimeLine();
    walker->timeline_index = 0;
    walker->timeline_running = 1;
    walker->timeline_speed = 0;
    walker->timeline_position = 15;
    m_harness.Step(3);
    EXPECT_EQ(seen, (Lines{"tl f0 t0", "tl f0 t10"}));
    EXPECT_EQ(walker->timeline_position, 15.0f);
    EXPECT_EQ(walker->timeline_prevposition, 15.0f);
}

TEST_F(TimeLinePass, StoppedTimeLinesAndMissingOnesRunNothing) {
    CInstance* walker = BootWithTimeLine();
    CInstance* lost = Add(0);
    walker->timeline_index = 0;
    lost->timeline_index = 7;
    lost->timeline_running = 1;
    m_harness.Step(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(walker->timeline_position, 0.0f);
    EXPECT_EQ(lost->timeline_position, 0.0f);
}

TEST_F(TimeLinePass, ScriptMomentsAddedAtRunTimeRunInTimeOrder) {
    const int32_t script = 0;
    const int32_t code = m_link.AddScript("moment_script", ScriptMoment);
    CInstance* walker = BootWithTimeLine({container::ScriptDesc{"moment_script", code}});
    ASSERT_EQ(Call("timeline_add", walker, walker), 1.0);
    Call("timeline_moment_add_script", walker, walker, {MakeInt32(1), MakeInt32(2), MakeInt32(script)});
    Call("timeline_moment_add_script", walker, walker, {MakeInt32(1), MakeInt32(1), MakeInt32(script)});
    EXPECT_EQ(Call("timeline_size", walker, walker, {MakeInt32(1)}), 2.0);
    walker->timeline_index = 1;
    walker->timeline_running = 1;
    m_harness.Step(3);
    EXPECT_EQ(seen, (Lines{"script at 1 type 100000", "script at 2 type 100000"}));
}

}  // namespace
