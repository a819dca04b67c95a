// Time-line moments by time, the time-line built-ins, and a time line that
// deletes itself while one of its moments runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"
#include "runner/Object/EventGame.h"
#include "support/Values.h"

namespace {

std::vector<int32_t> Times(const CTimeLine& line) {
    std::vector<int32_t> times;
    for (int32_t i = 0; i < line.GetCount(); ++i) times.push_back(line.GetMomentTime(i));
    return times;
}

TEST(TimeLineMoments, LookupsByPositionFindTheMomentsAroundIt) {
    CTimeLine line;
    for (int32_t t : {20, 0, 10}) line.InsertMoment(t, 1);
    struct Case {
        double position;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {
        {10, 1, 1}, {10.5, 2, 1}, {21, 3, 2}, {-1, 0, -1}, {0, 0, 0}, {20, 2, 2}, {9.99, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.FirstMomentAtOrAfter(c.position), c.first) << c.position;
        EXPECT_EQ(line.LastMomentAtOrBefore(c.position), c.last) << c.position;
    }
    CTimeLine empty;
    EXPECT_EQ(empty.FirstMomentAtOrAfter(5), 0);
    EXPECT_EQ(empty.LastMomentAtOrBefore(5), -1);
    EXPECT_EQ(empty.FindMoment(0), -1);
}

TEST(TimeLineMoments, ScriptMomentsGoInTimeOrderOncePerTimeAndLeaveByTime) {
    CTimeLine line;
    line.InsertMoment(20, 4);
    line.InsertMoment(10, 5);
    line.InsertMoment(30, 6);
    line.InsertMoment(10, 7);
    EXPECT_EQ(Times(line), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(CTimeLine::ScriptOfEntry(line.GetMomentEvent(0)), 5);
    EXPECT_TRUE(CTimeLine::IsScriptEntry(line.GetMomentEvent(2)));
    EXPECT_EQ(line.GetMomentEvent(3), 0u);
    EXPECT_EQ(line.GetMomentTime(-1), 0);

    line.DeleteMoment(15);
    EXPECT_EQ(line.GetCount(), 3);
    line.DeleteMoment(20);
    EXPECT_EQ(Times(line), (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(CTimeLine::ScriptOfEntry(line.GetMomentEvent(1)), 6);
    line.Clear();
    EXPECT_EQ(line.GetCount(), 0);
}

class TimeLineBuiltins : public EventGame {
protected:
    static void DeleteOwnTimeLine(CInstance* self, CInstance* other) {
        seen.push_back(std::string("moment ") + std::to_string(g_EventNumber));
        Call("timeline_delete", self, other, {MakeInt32(g_EventObject)});
        seen.push_back(std::string("still named ") + g_EventTimeLineName);
    }
};

TEST_F(TimeLineBuiltins, TimeLinesAreAddedNamedSizedClearedAndDeleted) {
    const int32_t moment = Code("moment", Log);
    Boot({}, {container::TimeLineDesc{"a", {{4, {moment}}}}, container::TimeLineDesc{"b", {}}});
    EXPECT_EQ(Call("timeline_add", nullptr, nullptr), 2.0);
    EXPECT_EQ(Call("timeline_add", nullptr, nullptr), 3.0);
    EXPECT_EQ(CallText("timeline_get_name", {MakeInt32(3)}), "__newtimeline3");
    EXPECT_EQ(CallText("timeline_name", {MakeInt32(0)}), "a");
    EXPECT_EQ(Call("timeline_max_moment", nullptr, nullptr, {MakeInt32(0)}), 4.0);
    EXPECT_EQ(Call("timeline_max_moment", nullptr, nullptr, {MakeInt32(1)}), 0.0);
    EXPECT_EQ(Call("timeline_max_moment", nullptr, nullptr, {MakeInt32(9)}), -1.0);
    EXPECT_EQ(Call("timeline_size", nullptr, nullptr, {MakeInt32(9)}), -1.0);

    Call("timeline_moment_clear", nullptr, nullptr, {MakeInt32(0), MakeInt32(5)});
    EXPECT_EQ(Call("timeline_size", nullptr, nullptr, {MakeInt32(0)}), 1.0);
    Call("timeline_moment_clear", nullptr, nullptr, {MakeInt32(0), MakeInt32(4)});
    EXPECT_EQ(Call("timeline_size", nullptr, nullptr, {MakeInt32(0)}), 0.0);

    Call("timeline_moment_add_script", nullptr, nullptr, {MakeInt32(1), MakeInt32(3), MakeInt32(0)});
    Call("timeline_clear", nullptr, nullptr, {MakeInt32(1)});
    EXPECT_EQ(Call("timeline_size", nullptr, nullptr, {MakeInt32(1)}), 0.0);

    EXPECT_EQ(Call("timeline_delete", nullptr, nullptr, {MakeInt32(1)}), 1.0);
    EXPECT_EQ(Call("timeline_exists", nullptr, nullptr, {MakeInt32(1)}), 0.0);
    EXPECT_EQ(CallText("timeline_get_name", {MakeInt32(1)}), "<undefined>");
    EXPECT_EQ(TimeLine_Count(), 4);
    EXPECT_EQ(Call("timeline_delete", nullptr, nullptr, {MakeInt32(1)}), 0.0);
    EXPECT_NE(m_harness.GameConsole().find("Trying to delete non-existing timeline."), std::string::npos);
    EXPECT_FALSE(g_FatalErrorShown);
}

TEST_F(TimeLineBuiltins, ATimeLineDeletedByItsOwnMomentStopsRunning) {
    const int32_t doom = Code("doom", DeleteOwnTimeLine);
    Boot({Object("walker", {})}, {container::TimeLineDesc{"doomed", {{0, {doom}}, {0 + 1, {doom}}}}});
    CInstance* walker = Add(0);
    walker->timeline_index = 0;
    walker->timeline_running = 1;
    walker->timeline_speed = 5;
    m_harness.Step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"moment 0", "still named doomed"}));
    EXPECT_FALSE(TimeLine_Exists(0));
}

}  // namespace
