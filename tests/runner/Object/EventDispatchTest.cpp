// Events run through the harness: inheritance, event_inherited, the
// collision lookup, the nesting limit, the room-change guard and the event
// built-ins, each test function logging what it sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Object/Object_Event.h"
#include "Object/Object_Lists.h"
#include "runner/Object/EventGame.h"
#include "support/Values.h"

namespace {

using Lines = std::vector<std::string>;

class EventDispatch : public EventGame {
protected:
    static void LogAndInherit(CInstance* self, CInstance* other) {
        Log(self, other);
        Call("event_inherited", self, other);
    }
    static void Recurse(CInstance* self, CInstance* other) {
        seen.push_back("depth " + std::to_string(g_EventDepth));
        Call("event_perform", self, other, {MakeInt32(EVENT_STEP), MakeInt32(0)});
    }
    static void UserThree(CInstance* self, CInstance* other) { Call("event_user", self, other, {MakeInt32(3)}); }
};

TEST_F(EventDispatch, InheritedEventsRunWithTheirOwnerAndEventInheritedClimbsFromTheOwner) {
    const int32_t log = Code("log", Log);
    const int32_t inherit = Code("inherit", LogAndInherit);
    Boot({Object("base", {Event(EVENT_CREATE, 0, log), Event(EVENT_STEP, 0, log)}),
          Object("middle", {Event(EVENT_CREATE, 0, inherit)}, 0), Object("leaf", {}, 1),
          Object("loner", {Event(EVENT_CREATE, 0, inherit)})});

    CInstance* leaf = Create(2);
    const std::string id = std::to_string(leaf->id);
    EXPECT_EQ(seen, (Lines{"middle:0/0 self=" + id + " other=" + id, "base:0/0 self=" + id + " other=" + id}));

    seen.clear();
    Instance_PerformEvent(leaf, leaf, EVENT_STEP, 0);
    EXPECT_EQ(seen, (Lines{"base:3/0 self=" + id + " other=" + id}));

    seen.clear();
    CInstance* loner = Create(3);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("loner:0/0", 0), 0u);
    EXPECT_EQ(g_EventDepth, 0);
    EXPECT_NE(loner, nullptr);
}

TEST_F(EventDispatch, ACollisionEventMatchesTheOtherObjectsNearestAncestorAndOwnEventsWin) {
    const int32_t log = Code("log", Log);
    // wall <- brick <- stone; player has a collision with wall, kid (a
    // player) one with brick.
    Boot({Object("wall", {}), Object("brick", {}, 0), Object("stone", {}, 1),
          Object("player", {Event(EVENT_COLLISION, 0, log)}), Object("kid", {Event(EVENT_COLLISION, 1, log)}, 3)});
    struct Case {
        int32_t object;
        int32_t other;
        int32_t owner;  // -1: no event
    };
    const Case cases[] = {
        {3, 0, 3}, {3, 1, 3}, {3, 2, 3}, {4, 2, 4}, {4, 1, 4}, {4, 0, 3}, {0, 3, -1}, {3, 4, -1}, {3, 99, -1},
    };
    for (const Case& c : cases) {
        int32_t owner = -7;
        CEvent* event = FindEvent(c.object, EVENT_COLLISION, c.other, &owner);
        EXPECT_EQ(event != nullptr, c.owner >= 0) << c.object << " with " << c.other;
        if (event) {
            EXPECT_EQ(owner, c.owner) << c.object << " with " << c.other;
        }
    }
}

TEST_F(EventDispatch, NestingStopsAtThirtyTwoWithTheRecursionErrorAndTheStateComesBack) {
    Boot({Object("deep", {Event(EVENT_STEP, 0, Code("recurse", Recurse))})});
    CInstance* deep = Add(0);
    g_EventType = 7;
    g_EventNumber = 8;
    g_EventObject = 9;
    Instance_PerformEvent(deep, deep, EVENT_STEP, 0);

    ASSERT_EQ(seen.size(), 32u);
    EXPECT_EQ(seen.front(), "depth 1");
    EXPECT_EQ(seen.back(), "depth 32");
    EXPECT_EQ(g_EventDepth, 0);
    EXPECT_EQ(g_EventType, 7);
    EXPECT_EQ(g_EventNumber, 8);
    EXPECT_EQ(g_EventObject, 9);
    EXPECT_NE(m_harness.GameConsole().find("FATAL ERROR in\naction number 1\nof  Step Event0\nfor object deep:\n\n\n"
                                           "PerformEvent recursion depth failure - check for infinite loops, check "
                                           "objects for parenting"),
              std::string::npos);
    EXPECT_TRUE(TakeBackFatalError());
}

TEST_F(EventDispatch, EventArgumentsOutsideTheTypesAreAFatalErrorAndRunNothing) {
    Boot({Object("thing", {Event(EVENT_STEP, 0, Code("log", Log))})});
    CInstance* thing = Add(0);
    struct Case {
        int32_t type;
        int32_t number;
    };
    for (const Case& c : {Case{12, 0}, Case{3, -1}, Case{-1, 0}}) {
        Call("event_perform", thing, thing, {MakeInt32(c.type), MakeInt32(c.number)});
        EXPECT_TRUE(TakeBackFatalError()) << c.type << "/" << c.number;
        EXPECT_NE(m_harness.GameConsole().find("Invalid event argument"), std::string::npos);
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventDispatch, WhileTheRoomChangesOnlyWhatPersistsGetsCreateDestroyAlarmAndOtherEvents) {
    const int32_t log = Code("log", Log);
    std::vector<container::ObjectEventDesc> events;
    for (int32_t type : {EVENT_CREATE, EVENT_DESTROY, EVENT_ALARM, EVENT_STEP, EVENT_OTHER, EVENT_DRAW})
        events.push_back(Event(type, type == EVENT_OTHER ? 10 : 0, log));
    Boot({Object("thing", events)});
    CInstance* thing = Add(0);

    struct Case {
        bool instancePersistent;
        bool roomPersistent;
        int32_t type;
        bool runs;
    };
    const Case cases[] = {
        {false, false, EVENT_CREATE, false}, {false, false, EVENT_OTHER, false}, {true, false, EVENT_OTHER, true},
        {true, false, EVENT_CREATE, true},   {true, false, EVENT_DESTROY, true}, {true, false, EVENT_ALARM, true},
        {true, false, EVENT_STEP, false},    {true, false, EVENT_DRAW, false},   {false, true, EVENT_ALARM, true},
        {false, true, EVENT_STEP, false},
    };
    for (const Case& c : cases) {
        seen.clear();
        thing->persistent = c.instancePersistent;
        m_room->persistent = c.roomPersistent;
        Run_NewRoom = 3;
        Call("event_perform", thing, thing, {MakeInt32(c.type), MakeInt32(c.type == EVENT_OTHER ? 10 : 0)});
        Run_NewRoom = ROOM_CHANGE_NONE;
        EXPECT_EQ(seen.size(), c.runs ? 1u : 0u) << c.instancePersistent << c.roomPersistent << " type " << c.type;
    }
}

TEST_F(EventDispatch, UserEventsAndEventsOfOtherObjectsRunOnSelf) {
    const int32_t log = Code("log", Log);
    Boot({Object("caller", {Event(EVENT_STEP, 0, Code("user3", UserThree)), Event(EVENT_OTHER, 13, log)}),
          Object("lender", {Event(EVENT_ALARM, 4, log)})});
    CInstance* caller = Add(0);
    CInstance* stranger = Add(1);
    const std::string id = std::to_string(caller->id);

    Instance_PerformEvent(caller, stranger, EVENT_STEP, 0);
    Call("event_perform_object", caller, stranger, {MakeInt32(1), MakeInt32(EVENT_ALARM), MakeInt32(4)});
    EXPECT_EQ(seen, (Lines{"caller:7/13 self=" + id + " other=" + std::to_string(stranger->id),
                           "lender:2/4 self=" + id + " other=" + std::to_string(stranger->id)}));
}

TEST_F(EventDispatch, PerformEventAllSkipsMarkedAndDeactivatedInstances) {
    Boot({Object("thing", {Event(EVENT_OTHER, 4, Code("log", Log))})});
    CInstance* a = Add(0);
    CInstance* marked = Add(0);
    CInstance* asleep = Add(0);
    CInstance* b = Add(0);
    marked->marked = 1;
    asleep->deactivated = 1;
    Instance_PerformEventAll(EVENT_OTHER, 4);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("self=" + std::to_string(a->id)), std::string::npos);
    EXPECT_NE(seen[1].find("self=" + std::to_string(b->id)), std::string::npos);

    seen.clear();
    Run_NewRoom = 2;
    Instance_PerformEventAll(EVENT_OTHER, 4);
    Run_NewRoom = ROOM_CHANGE_NONE;
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventDispatch, TheListsHoldInheritedEventsInAscendingOrderAndOnlyInTheirRanges) {
    const int32_t log = Code("log", Log);
    Boot({Object("keys", {Event(EVENT_KEYBOARD, 129, log), Event(EVENT_KEYBOARD, 128, log)}),
          Object("stepper", {Event(EVENT_STEP, 0, log), Event(EVENT_DRAW, 64, log)}), Object("heir", {}, 1),
          Object("late", {Event(EVENT_STEP, 0, log), Event(EVENT_DRAW, 0, log), Event(EVENT_ALARM, 12, log)})});
    const std::vector<int32_t> step(ObjectLists_Indices(EVENT_STEP, 0),
                                    ObjectLists_Indices(EVENT_STEP, 0) + ObjectLists_Count(EVENT_STEP, 0));
    EXPECT_EQ(step, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ObjectLists_Count(EVENT_KEYBOARD, 128), 1);
    EXPECT_EQ(ObjectLists_Count(EVENT_KEYBOARD, 129), 0);
    EXPECT_EQ(ObjectLists_Count(EVENT_DRAW, 64), 0);
    EXPECT_EQ(ObjectLists_Count(EVENT_DRAW, 0), 1);
    EXPECT_EQ(ObjectLists_Count(EVENT_ALARM, 12), 1);
    EXPECT_EQ(ObjectLists_Count(EVENT_COLLISION, 0), 0);

    // The keyboard event past the lists still runs when performed.
    CInstance* keys = Add(0);
    Call("event_perform", keys, keys, {MakeInt32(EVENT_KEYBOARD), MakeInt32(129)});
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
