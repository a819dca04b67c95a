// The view built-ins read and write the current room's views through the
// view variables: ports are rounded, and indexes outside 0..7 reach view 0.
#include <gtest/gtest.h>

#include "runner/Run/StepGame.h"

namespace {

class ViewBuiltins : public StepGame {
protected:
    void SetUp() override {
        StepGame::SetUp();
        BootRooms({Object("thing", {})}, {Room("rm_views", {Placed(0, 100020)})});
        m_harness.Step(1);
        ASSERT_NE(Run_CurrentRoom, nullptr);
        self = Instance_FindById(100020);
        ASSERT_NE(self, nullptr);
    }
    double Get(const char* name, double view) { return Call(name, self, nullptr, {Value_Real(view)}); }
    void Set(const char* name, double view, double value) {
        Call(name, self, nullptr, {Value_Real(view), Value_Real(value)});
    }
    CInstance* self = nullptr;
};

TEST_F(ViewBuiltins, SettersReachTheRoomViewsAndGettersReadThemBack) {
    struct Case {
        const char* set;
        const char* get;
        double view, value, expected;
        int32_t RoomView::*field;
    } cases[] = {
        {"view_set_xport", "view_get_xport", 2, 10.6, 11, &RoomView::xport},
        {"view_set_yport", "view_get_yport", 3, 20.2, 20, &RoomView::yport},
        {"view_set_wport", "view_get_wport", 7, 320, 320, &RoomView::wport},
        {"view_set_hport", "view_get_hport", 1, 239.5, 240, &RoomView::hport},
    };
    for (const Case& c : cases) {
        Set(c.set, c.view, c.value);
        EXPECT_DOUBLE_EQ(Get(c.get, c.view), c.expected) << c.set;
        EXPECT_EQ(Run_CurrentRoom->views[int(c.view)].*c.field, int32_t(c.expected)) << c.set;
    }
}

TEST_F(ViewBuiltins, VisibilityAndIndexesOutsideTheViews) {
    Set("view_set_visible", 4, 1);
    EXPECT_TRUE(Run_CurrentRoom->views[4].visible);
    Set("view_set_visible", 4, 0);
    EXPECT_FALSE(Run_CurrentRoom->views[4].visible);
    // An index past the last view lands on view 0.
    Set("view_set_xport", 9, 33);
    EXPECT_EQ(Run_CurrentRoom->views[0].xport, 33);
    EXPECT_DOUBLE_EQ(Get("view_get_xport", -1), 33);
}

}  // namespace
