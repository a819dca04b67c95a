// Motion and the Other events of the room and view edges: an instance
// without a sprite is a point that moves by its speed every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/Run/StepGame.h"

namespace {

class OtherEvents : public StepGame {
protected:
    static void Note(CInstance*, CInstance*) { seen.push_back(std::to_string(g_EventNumber)); }
};

TEST_F(OtherEvents, OutsideRoomOnceEachTimeBoundariesEveryStep) {
    struct Case {
        float hspeed;  // set before the step
        float x;       // after the step
        Lines events;
    };
    const Case cases[] = {
        {5, 100, {}},                      // on the view's edge
        {5, 105, {"40", "50"}},            // outside the view, inside the room
        {5, 110, {"40", "50"}},
        {90, 200, {"40", "50"}},           // on the room's edge
        {90, 290, {"0", "1", "40", "50"}},  // leaves the room
        {90, 380, {"1", "40", "50"}},       // still outside: no second Outside Room
        {-300, 80, {}},                     // back inside everything
        {200, 280, {"0", "1", "40", "50"}}, // and out again
    };
    const int32_t note = Code("note", Note);
    container::RoomDesc room = Room("rm_a", {Placed(0, 10, -1, 95, 50)});
    room.width = 200;
    BootRooms({Object("walker", {Event(EVENT_OTHER, 0, note), Event(EVENT_OTHER, 1, note), Event(EVENT_OTHER, 40, note),
                                 Event(EVENT_OTHER, 50, note)})},
              {room});
    RoomView& view = Run_CurrentRoom->views[0];
    view.visible = 1;
    view.xview = 0.0f;
    view.yview = 0.0f;
    view.wview = 100.0f;
    view.hview = 100.0f;
    Run_CurrentRoom->views_enabled = 1;
    CInstance* walker = Instance_FindById(10);
    ASSERT_NE(walker, nullptr);
    Take();
    for (const Case& c : cases) {
        walker->SetHSpeed(c.hspeed);
        m_harness.Step(1);
        EXPECT_EQ(walker->x, c.x);
        EXPECT_EQ(walker->xprevious, c.x - c.hspeed);
        EXPECT_EQ(Take(), c.events) << "at x " << c.x;
    }
}

}  // namespace
