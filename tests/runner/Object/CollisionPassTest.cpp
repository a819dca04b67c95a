// The collision pass over instances of the box sprite: which events run for
// which couples, solid instances moved back, instances made or objects
// deleted during the pass, and the same through the spatial index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Object/Instance_Spatial.h"
#include "Object/Object_CollisionPairs.h"
#include "Run/Run_Collision.h"
#include "Runner/Runner_Options.h"
#include "runner/Object/SpriteEventGame.h"
#include "support/Values.h"

namespace {

using Lines = std::vector<std::string>;

class CollisionPass : public SpriteEventGame {
protected:
    void TearDown() override {
        g_GameOptions.spatialIndex = false;
        SpriteEventGame::TearDown();
        SpatialIndex_Destroy();
        Collision_Free();
    }

    static std::string Line(const char* owner, int32_t number, const CInstance* self, const CInstance* other) {
        return std::string(owner) + ":4/" + std::to_string(number) + " self=" + std::to_string(self->id) +
               " other=" + std::to_string(other->id);
    }

    // Logs where self stands while its event runs.
    static void LogPosition(CInstance* self, CInstance*) {
        seen.push_back(std::to_string(self->id) + " at " + std::to_string(int(self->x)));
    }
    // Makes an instance of object 1 on top of self.
    static void Spawn(CInstance* self, CInstance* other) {
        Log(self, other);
        Run_CurrentRoom->AddInstance(self->x, self->y, 1);
    }
    // Deletes the other object while the pass walks its instances.
    static void DeleteOther(CInstance* self, CInstance* other) {
        Log(self, other);
        Call("object_delete", self, other, {MakeInt32(1)});
    }
};

TEST_F(CollisionPass, AMutualPairIsOneListEntryAndRunsBothEventsOnce) {
    const int32_t log = Code("log", Log);
    BootWithSprites({Shown("a", {Event(EVENT_COLLISION, 1, log)}), Shown("b", {Event(EVENT_COLLISION, 0, log)}),
                     Shown("bystander", {})});
    EXPECT_EQ(g_CollisionPairs.count, 1);
    CInstance* a = Add(0, 100, 100);
    CInstance* b = Add(1, 110, 100);
    Add(2, 100, 100);
    Add(1, 300, 300);  // far away
    HandleCollisions();
    EXPECT_EQ(seen, (Lines{Line("a", 1, a, b), Line("b", 0, b, a)}));
}

TEST_F(CollisionPass, AnInheritedEventJoinsTheChildToTheOtherObject) {
    const int32_t log = Code("log", Log);
    BootWithSprites({Shown("parent", {Event(EVENT_COLLISION, 2, log)}), Shown("child", {}, 0), Shown("wall", {})});
    CInstance* child = Add(1, 100, 100);
    CInstance* wall = Add(2, 100, 100);
    HandleCollisions();
    EXPECT_EQ(seen, (Lines{Line("parent", 2, child, wall)}));
}

TEST_F(CollisionPass, SolidCouplesAreMovedBackBeforeTheirEvents) {
    const int32_t at = Code("at", LogPosition);
    BootWithSprites({Shown("a", {Event(EVENT_COLLISION, 1, at)}), Shown("b", {Event(EVENT_COLLISION, 0, at)}),
                     Shown("c", {Event(EVENT_COLLISION, 3, at)}),
                     Shown("d", {Event(EVENT_COLLISION, 2, at)}, IFF_Object::PARENT_NONE, true)});
    struct Case {
        const char* what;
        int32_t first;
        Lines seen;
    } cases[] = {
        {"neither solid", 0, {"first at 100", "second at 110"}},
        {"the second solid", 2, {"first at 60", "second at 150"}},
    };
    for (const Case& c : cases) {
        CInstance* first = Add(c.first, 100, 100);
        CInstance* second = Add(c.first + 1, 110, 100);
        first->xprevious = 60;
        second->xprevious = 150;
        seen.clear();
        HandleCollisions();
        for (std::string& line : seen)
            line.replace(0, line.find(' '), line.rfind(std::to_string(first->id), 0) == 0 ? "first" : "second");
        EXPECT_EQ(seen, c.seen) << c.what;
        m_room->RemoveInstance(first);
        m_room->RemoveInstance(second);
    }
}

TEST_F(CollisionPass, ASolidCoupleStillOverlappingAfterMovingOnGoesBackAgain) {
    const int32_t nothing = Code("nothing", [](CInstance*, CInstance*) {});
    BootWithSprites({Shown("a", {Event(EVENT_COLLISION, 1, nothing)}, IFF_Object::PARENT_NONE, true),
                     Shown("b", {})});
    struct Case {
        const char* what;
        float hspeed;
        float finalX;
    } cases[] = {
        {"moving on clears it", -30, 70},
        {"moving on overlaps again", 0, 100},
    };
    for (const Case& c : cases) {
        CInstance* a = Add(0, 100, 100);
        CInstance* b = Add(1, 104, 100);
        a->xprevious = 100;  // it was already overlapping before the step
        a->hspeed = c.hspeed;
        HandleCollisions();
        EXPECT_EQ(a->x, c.finalX) << c.what;
        EXPECT_EQ(b->x, 104.0f) << c.what;
        m_room->RemoveInstance(a);
        m_room->RemoveInstance(b);
    }
}

TEST_F(CollisionPass, AnObjectCollidingWithItselfVisitsBothOrders) {
    const int32_t log = Code("log", Log);
    BootWithSprites({Shown("swarm", {Event(EVENT_COLLISION, 0, log)})});
    CInstance* a = Add(0, 100, 100);
    CInstance* b = Add(0, 105, 100);
    HandleCollisions();
    EXPECT_EQ(seen, (Lines{Line("swarm", 0, a, b), Line("swarm", 0, b, a), Line("swarm", 0, b, a),
                           Line("swarm", 0, a, b)}));
}

TEST_F(CollisionPass, AnInstanceMadeDuringThePassWaitsForTheNextPass) {
    const int32_t spawn = Code("spawn", Spawn);
    BootWithSprites({Shown("a", {Event(EVENT_COLLISION, 1, spawn)}), Shown("b", {})});
    Add(0, 100, 100);
    Add(1, 100, 100);
    HandleCollisions();
    EXPECT_EQ(seen.size(), 1u);
    seen.clear();
    HandleCollisions();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CollisionPass, DeletingAnObjectOfThePairStopsItsWalk) {
    const int32_t deleter = Code("deleter", DeleteOther);
    BootWithSprites({Shown("a", {Event(EVENT_COLLISION, 1, deleter)}), Shown("b", {})});
    for (int i = 0; i < 3; ++i) Add(0, 100, 100);
    for (int i = 0; i < 3; ++i) Add(1, 100, 100);
    HandleCollisions();
    EXPECT_EQ(seen.size(), 1u);
    seen.clear();
    HandleCollisions();
    EXPECT_TRUE(seen.empty());
}

// Overlaps keep running their events every step: the instance found is
// queued to search again. Apart, nothing searches until something moves.
TEST_F(CollisionPass, TheSpatialIndexSearchesFromTheInstancesThatMoved) {
    const int32_t log = Code("log", Log);
    BootWithSprites({Shown("a", {Event(EVENT_COLLISION, 1, log)}), Shown("b", {Event(EVENT_COLLISION, 0, log)}),
                     Shown("bystander", {})});
    g_GameOptions.spatialIndex = true;
    CInstance* a = Add(0, 100, 100);
    CInstance* b = Add(1, 110, 100);
    CInstance* c = Add(2, 105, 100);
    for (CInstance* instance : {a, b, c}) Instance_AddToSpatialIndex(instance);
    const Lines aFirst{Line("a", 1, a, b), Line("b", 0, b, a)};
    const Lines bFirst{Line("b", 0, b, a), Line("a", 1, a, b)};

    HandleCollisions();
    EXPECT_EQ(seen, bFirst) << "the newest instance searches first";
    seen.clear();
    HandleCollisions();
    EXPECT_EQ(seen, aFirst) << "still overlapping";

    seen.clear();
    b->SetPosition(200, 100);
    HandleCollisions();
    HandleCollisions();
    EXPECT_TRUE(seen.empty()) << "apart";

    b->SetPosition(111, 100);
    HandleCollisions();
    EXPECT_EQ(seen, bFirst) << "back";
}

}  // namespace
