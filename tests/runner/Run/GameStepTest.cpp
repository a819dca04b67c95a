// The game step through the harness: the order of its passes, instances made
// and destroyed during a pass, object changes, room changes that end the step
// early, and the keyboard, mouse and asynchronous passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IO/IO_Main.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Run/Run_Command.h"
#include "Run/Run_State.h"
#include "Run/Run_Step.h"
#include "runner/Run/StepGame.h"

namespace {

constexpr int32_t KEY_A = 65;

class GameStep : public StepGame {
protected:
    // "<object>:<type>/<number> #<id>", the log line of one event.
    static void Note(CInstance* self, CInstance*) {
        seen.push_back(std::string(Object_GetNameOrIndex(g_EventObject)) + ":" + std::to_string(g_EventType) + "/" +
                       std::to_string(g_EventNumber) + " #" + std::to_string(self ? self->id : -1));
    }
    // Makes an instance of object 1 (the "made" object).
    static void Spawn(CInstance* self, CInstance* other) {
        Note(self, other);
        Command_Create(1, 0.0f, 0.0f);
    }
    static void DestroySelf(CInstance* self, CInstance* other) {
        Note(self, other);
        Command_Destroy(self);
    }
    static void BecomeOther(CInstance* self, CInstance* other) {
        Note(self, other);
        Command_ChangeInstance(self, 1, false);
    }
    static void GoToRoomOne(CInstance* self, CInstance* other) {
        Note(self, other);
        Command_GotoRoom(1);
    }

    static std::string Line(const char* object, int32_t type, int32_t number, int32_t id) {
        return std::string(object) + ":" + std::to_string(type) + "/" + std::to_string(number) + " #" +
               std::to_string(id);
    }

    int32_t note = -1;

    void SetUp() override {
        StepGame::SetUp();
        IO_Clear();
        note = Code("note", Note);
    }
    void TearDown() override {
        while (g_pHttpHead) {
            HTTP_REQ_CONTEXT* next = g_pHttpHead->m_pNext;
            delete g_pHttpHead;
            g_pHttpHead = next;
        }
        IO_Clear();
        StepGame::TearDown();
    }
};

TEST_F(GameStep, PassesRunInTheirFixedOrder) {
    std::vector<container::ObjectEventDesc> events = {
        Event(EVENT_CREATE, 0, note),
        Event(EVENT_ALARM, 0, note),
        Event(EVENT_STEP, 1, note),
        Event(EVENT_STEP, 0, note),
        Event(EVENT_STEP, 2, note),
        Event(EVENT_KEYBOARD, KEY_A, note),
        Event(EVENT_KEY_PRESS, KEY_A, note),
        Event(EVENT_MOUSE, 53, note),
        Event(EVENT_OTHER, 0, note),
        Event(EVENT_OTHER, 7, note),
        Event(EVENT_OTHER, 62, note),
    };
    for (int32_t draw : {0, 64, 72, 73, 74, 75, 76, 77}) events.push_back(Event(EVENT_DRAW, uint32_t(draw), note));
    BootRooms({Object("watch", events)}, {Room("rm_a", {Placed(0, 10, -1, 10, 10)})});
    EXPECT_EQ(Take(), (Lines{Line("watch", 0, 0, 10)}));
    // The first step takes over the input state as it starts.
    m_harness.Step(1);
    Take();

    CInstance* watch = Instance_FindById(10);
    ASSERT_NE(watch, nullptr);
    watch->SetAlarm(0, 1);
    watch->SetHSpeed(-60.0f);
    IO_OnKeyDown(KEY_A, false);
    IO_OnMouseDown(1, 5, 5);
    CreateAsyncEventWithDsMap(-1, 62);
    m_harness.Step(1);

    const int32_t id = 10;
    EXPECT_EQ(Take(), (Lines{
                          Line("watch", 7, 7, id),    // animation end: no sprite, so every step
                          Line("watch", 3, 1, id),    // begin step
                          Line("watch", 2, 0, id),    // alarm set to 1 before the step
                          Line("watch", 5, KEY_A, id),
                          Line("watch", 9, KEY_A, id),
                          Line("watch", 6, 53, id),   // global left pressed
                          Line("watch", 3, 0, id),    // step
                          Line("watch", 7, 0, id),    // outside room once motion has moved it out
                          Line("watch", 7, 62, id),   // asynchronous
                          Line("watch", 3, 2, id),    // end step
                          Line("watch", 8, 76, id),
                          Line("watch", 8, 72, id),
                          Line("watch", 8, 0, id),
                          Line("watch", 8, 73, id),
                          Line("watch", 8, 77, id),
                          Line("watch", 8, 74, id),
                          Line("watch", 8, 64, id),
                          Line("watch", 8, 75, id),
                      }));
    EXPECT_EQ(Run_FrameCount, 2);

    // The key is still held: Keyboard again, no second Key Press; the
    // instance stays outside, so no second Outside Room.
    m_harness.Step(1);
    const Lines second = Take();
    EXPECT_EQ(std::count(second.begin(), second.end(), Line("watch", 5, KEY_A, id)), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), Line("watch", 9, KEY_A, id)), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), Line("watch", 7, 0, id)), 0);
}

TEST_F(GameStep, AnInstanceMadeInStepGetsEndStepButNoStepUntilTheNextStep) {
    BootRooms({Object("maker", {Event(EVENT_STEP, 0, Code("spawn", Spawn))}),
               Object("made", {Event(EVENT_CREATE, 0, note), Event(EVENT_STEP, 0, note), Event(EVENT_STEP, 2, note)})},
              {Room("rm_a", {Placed(0, 10)})});
    Take();
    m_harness.Step(1);
    EXPECT_EQ(Take(), (Lines{Line("maker", 3, 0, 10), Line("made", 0, 0, 100001), Line("made", 3, 2, 100001)}));
    m_harness.Step(1);
    EXPECT_EQ(Take(), (Lines{Line("maker", 3, 0, 10), Line("made", 0, 0, 100002), Line("made", 3, 0, 100001),
                             Line("made", 3, 2, 100001), Line("made", 3, 2, 100002)}));
}

TEST_F(GameStep, AnInstanceDestroyedInAPassIsGoneAfterIt) {
    BootRooms({Object("doomed", {Event(EVENT_STEP, 0, Code("destroy", DestroySelf)), Event(EVENT_DESTROY, 0, note),
                                 Event(EVENT_STEP, 2, note)}),
               Object("witness", {Event(EVENT_STEP, 2, note)})},
              {Room("rm_a", {Placed(0, 10), Placed(1, 11)})});
    Take();
    m_harness.Step(1);
    EXPECT_EQ(Take(), (Lines{Line("doomed", 3, 0, 10), Line("doomed", 1, 0, 10), Line("witness", 3, 2, 11)}));
    EXPECT_EQ(Instance_FindById(10), nullptr);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{11}));
    EXPECT_EQ(g_PendingDeletionCount, 0);
}

TEST_F(GameStep, AnObjectChangeTakesEffectAfterThePass) {
    container::ObjectDesc caterpillar =
        Object("caterpillar", {Event(EVENT_STEP, 0, Code("become", BecomeOther)), Event(EVENT_STEP, 2, note)});
    caterpillar.depth = 10;
    container::ObjectDesc butterfly = Object("butterfly", {Event(EVENT_STEP, 0, note), Event(EVENT_STEP, 2, note)});
    butterfly.depth = -5;
    BootRooms({caterpillar, butterfly, Object("stone", {})}, {Room("rm_a", {Placed(0, 10), Placed(2, 12)})});
    Take();
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{12, 10}));
    m_harness.Step(1);
    // The Step pass does not meet the instance again under its new object;
    // by End Step it has joined the new object's lists and its place in the
    // room's depth order.
    EXPECT_EQ(Take(), (Lines{Line("caterpillar", 3, 0, 10), Line("butterfly", 3, 2, 10)}));
    EXPECT_EQ(Object_FindByIndex(1)->own_instances.count, 1);
    EXPECT_EQ(Object_FindByIndex(0)->own_instances.count, 0);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{10, 12}));
}

TEST_F(GameStep, ARoomChangeInBeginStepSkipsTheRestOfTheStep) {
    BootRooms({Object("leaver", {Event(EVENT_STEP, 1, Code("leave", GoToRoomOne)), Event(EVENT_ALARM, 0, note),
                                 Event(EVENT_STEP, 0, note), Event(EVENT_STEP, 2, note), Event(EVENT_DRAW, 0, note),
                                 Event(EVENT_OTHER, 5, note)}),
               Object("arrival", {Event(EVENT_CREATE, 0, note), Event(EVENT_OTHER, 4, note)})},
              {Room("rm_a", {Placed(0, 10)}), Room("rm_b", {Placed(1, 20)})});
    Take();
    Run_CurrentRoom->active.first->SetAlarm(0, 1);
    m_harness.Step(1);
    EXPECT_EQ(Take(), (Lines{Line("leaver", 3, 1, 10), Line("leaver", 7, 5, 10), Line("arrival", 0, 0, 20),
                             Line("arrival", 7, 4, 20)}));
    EXPECT_EQ(Run_FrameCount, 0);
    EXPECT_EQ(Run_RoomIndex, 1);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{20}));
}

TEST_F(GameStep, KeyAndMouseEventsFollowTheInputOfTheStep) {
    struct Case {
        const char* what;
        void (*input)();
        Lines expected;
    };
    const Case cases[] = {
        {"press", [] { IO_OnKeyDown(KEY_A, false); }, {"5/65", "9/65", "5/1", "9/1", "10/0"}},
        {"hold", [] {}, {"5/65", "5/1", "9/0", "10/0"}},
        {"release", [] { IO_OnKeyUp(KEY_A); }, {"10/65", "5/0", "9/0", "10/1"}},
        {"right button", [] { IO_OnMouseDown(2, 1, 1); }, {"5/0", "9/0", "10/0", "6/51", "6/12", "6/54"}},
        {"right released", [] { IO_OnMouseUp(2, 1, 1); }, {"5/0", "9/0", "10/0", "6/13", "6/57"}},
        {"wheel", [] { IO_OnWheelUp(); }, {"5/0", "9/0", "10/0", "6/60"}},
    };
    std::vector<container::ObjectEventDesc> events;
    for (int32_t n : {0, 1, KEY_A}) {
        events.push_back(Event(EVENT_KEYBOARD, uint32_t(n), note));
        events.push_back(Event(EVENT_KEY_PRESS, uint32_t(n), note));
        events.push_back(Event(EVENT_KEY_RELEASE, uint32_t(n), note));
    }
    // Instance mouse events (3: no button) need the mouse over the
    // instance's mask; it has none, so only the global ones run.
    for (int32_t n : {3, 12, 13, 51, 54, 57, 60}) events.push_back(Event(EVENT_MOUSE, uint32_t(n), note));
    BootRooms({Object("input", events)}, {Room("rm_a", {Placed(0, 10)})});
    // The first step takes over the input state as it starts.
    m_harness.Step(1);
    for (const Case& c : cases) {
        Take();
        c.input();
        m_harness.Step(1);
        Lines numbers;
        for (const std::string& line : Take()) numbers.push_back(line.substr(6, line.find(' ') - 6));
        EXPECT_EQ(numbers, c.expected) << c.what;
    }
}

TEST_F(GameStep, OnlyTheDeliveredAsynchronousEventsRun) {
    std::vector<container::ObjectEventDesc> events;
    for (int32_t n = 60; n <= 76; ++n) events.push_back(Event(EVENT_OTHER, uint32_t(n), note));
    BootRooms({Object("listener", events)}, {Room("rm_a", {Placed(0, 10)})});
    Take();
    for (int32_t n = 60; n <= 76; ++n) CreateAsyncEventWithDsMap(-1, n);
    // One complete request is delivered per walk of the request list.
    m_harness.Step(17);
    Lines numbers;
    for (const std::string& line : Take()) numbers.push_back(line.substr(11, 2));
    EXPECT_EQ(numbers, (Lines{"60", "61", "62", "63", "64", "67", "69", "70", "71", "72", "73", "74", "75"}));
}

}  // namespace
