// The collision queries over instances of small sprites: which instance a
// point, shape or moved instance meets, with the lists and with the spatial
// index, and the distances between boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Object/Instance.h"
#include "Object/Instance_Query.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Options.h"
#include "runner/Object/TestWorld.h"
#include "runner/Sprite/SpriteFixture.h"
#include "support/Values.h"

namespace {

constexpr int32_t S_BOX = 0;   // 16 x 16, origin (8, 8), no masks: the box decides
constexpr int32_t S_RING = 1;  // 4 x 4, origin (0, 0), a ring with a 2 x 2 hole
constexpr int32_t S_DOT = 2;   // 4 x 4, origin (0, 0), solid only at (1, 1)
constexpr int32_t NO_OBJECT = 500;
constexpr int32_t NO_ID = 999999;

class CollisionQuery : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        container::SpriteDesc box = Sprite("sBox", 1, {}, 8, 8);
        box.width = box.height = 16;
        box.bboxRight = box.bboxBottom = 15;
        container::SpriteDesc ring = Sprite("sRing", 1, {{"####", "#..#", "#..#", "####"}});
        ring.bboxRight = ring.bboxBottom = 3;
        container::SpriteDesc dot = Sprite("sDot", 1, {{"....", ".#..", "....", "...."}});
        dot.bboxRight = dot.bboxBottom = 3;
        ASSERT_TRUE(Load(Game({box, ring, dot}))) << Log();
    }
    void TearDown() override {
        world.reset();
        SpatialIndex_Destroy();
        g_GameOptions.spatialIndex = false;
        SpriteTest::TearDown();
    }

    // A fresh room with objects parent, child (of parent) and other.
    void MakeWorld(bool spatial) {
        world.reset();
        SpatialIndex_Destroy();
        g_GameOptions.spatialIndex = spatial;
        world = std::make_unique<TestWorld>();
        parent = world->AddObject();
        child = world->AddObject(parent);
        other = world->AddObject();
        for (int32_t object : {parent, child, other}) Object_FindByIndex(object)->sprite_index = S_BOX;
    }

    CInstance* Place(int32_t object, float x, float y, int32_t sprite = S_BOX) {
        CInstance* instance = world->room->AddInstance(x, y, object);
        instance->SetSpriteIndex(sprite);
        return instance;
    }

    static int32_t Id(const CInstance* instance) { return instance ? instance->id : TARGET_NOONE; }

    static double Call(const char* name, CInstance* self, std::vector<DynValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<DynValue*> pointers;
        for (DynValue& a : args) pointers.push_back(&a);
        DynValue result = Value_Undefined();
        if (id >= 0) Builtin_CallById(self, nullptr, &result, int(args.size()), id, pointers.data());
        const double real = result.real;
        EXPECT_TRUE(Value_Kind(&result) == VALUE_REAL || Value_Kind(&result) == VALUE_BOOL) << name;
        Value_Release(&result);
        return real;
    }

    std::unique_ptr<TestWorld> world;
    int32_t parent = 0, child = 0, other = 0;
};

// A child's box at (100, 50) covers 92..107 and 42..57; the far edges are
// open for points and shapes alike.
TEST_F(CollisionQuery, ShapeQueriesFindTheTargetUpToItsBoxEdges) {
    for (bool spatial : {false, true}) {
        MakeWorld(spatial);
        CInstance* a = Place(child, 100, 50);
        Place(other, 300, 300);
        const int32_t aId = a->id;
        struct Case {
            const char* what;
            char shape;  // p point, r rectangle, c circle, e ellipse, l line
            float x1, y1, x2, y2;
            int32_t target;
            int32_t found;
        } cases[] = {
            {"point on the right edge pixel", 'p', 107, 50, 0, 0, parent, aId},
            {"point one past the right edge", 'p', 108, 50, 0, 0, parent, TARGET_NOONE},
            {"point just inside the bottom", 'p', 100, 57.9f, 0, 0, child, aId},
            {"point through every instance", 'p', 92, 42, 0, 0, TARGET_ALL, aId},
            {"point by id", 'p', 100, 50, 0, 0, aId, aId},
            {"point by another object", 'p', 100, 50, 0, 0, other, TARGET_NOONE},
            {"point of noone", 'p', 100, 50, 0, 0, TARGET_NOONE, TARGET_NOONE},
            {"point of no object", 'p', 100, 50, 0, 0, NO_OBJECT, TARGET_NOONE},
            {"point of no instance", 'p', 100, 50, 0, 0, NO_ID, TARGET_NOONE},
            {"rectangle touching the right column", 'r', 107, 0, 200, 42, parent, aId},
            {"rectangle one column further", 'r', 108, 0, 200, 100, parent, TARGET_NOONE},
            {"rectangle given backwards", 'r', 200, 100, 107, 57, parent, aId},
            {"rectangle ending just above", 'r', 0, 0, 200, 41.5f, parent, TARGET_NOONE},
            {"circle reaching the left edge", 'c', 82, 50, 10, 0, parent, aId},
            {"circle short of it", 'c', 81, 50, 10, 0, parent, TARGET_NOONE},
            {"circle missing the corner", 'c', 82, 32, 8, 0, parent, TARGET_NOONE},
            {"ellipse over the box", 'e', 80, 45, 120, 55, child, aId},
            {"line across the box", 'l', 0, 0, 200, 100, parent, aId},
            {"line backwards", 'l', 200, 100, 0, 0, parent, aId},
            {"line passing above", 'l', 0, 0, 200, 40, parent, TARGET_NOONE},
            {"vertical line on the last column", 'l', 107, 0, 107, 45, parent, aId},
            {"vertical line past it", 'l', 108, 0, 108, 100, parent, TARGET_NOONE},
        };
        for (const Case& c : cases) {
            CInstance* found = nullptr;
            switch (c.shape) {
            case 'p': found = Collision_Point(nullptr, nullptr, c.x1, c.y1, c.target, false, false); break;
            case 'r':
                found = Collision_Rectangle(nullptr, nullptr, c.x1, c.y1, c.x2, c.y2, c.target, false, false);
                break;
            case 'c': found = Collision_Circle(nullptr, nullptr, c.x1, c.y1, c.x2, c.target, false, false); break;
            case 'e':
                found = Collision_Ellipse(nullptr, nullptr, c.x1, c.y1, c.x2, c.y2, c.target, false, false);
                break;
            default: found = Collision_Line(nullptr, nullptr, c.x1, c.y1, c.x2, c.y2, c.target, false, false); break;
            }
            EXPECT_EQ(Id(found), c.found) << c.what << (spatial ? " (spatial)" : "");
        }
    }
}

TEST_F(CollisionQuery, NotmeNeverFindsTheCallerAndDeadInstancesAreIgnored) {
    for (bool spatial : {false, true}) {
        MakeWorld(spatial);
        CInstance* self = Place(child, 100, 50);
        const std::string mode = spatial ? " (spatial)" : "";
        for (int32_t target : {parent, child, TARGET_ALL, TARGET_SELF, self->id}) {
            EXPECT_EQ(Collision_Rectangle(self, nullptr, 90, 40, 110, 60, target, false, true), nullptr)
                << target << mode;
            EXPECT_EQ(Collision_Line(self, nullptr, 90, 40, 110, 60, target, false, true), nullptr) << target << mode;
            EXPECT_EQ(Collision_Point(self, nullptr, 100, 50, target, false, true), nullptr) << target << mode;
            EXPECT_EQ(Collision_Rectangle(self, nullptr, 90, 40, 110, 60, target, false, false), self)
                << target << mode;
        }
        CInstance* twin = Place(child, 101, 50);
        EXPECT_EQ(Collision_Rectangle(self, nullptr, 90, 40, 110, 60, parent, false, true), twin) << mode;
        twin->deactivated = 1;
        EXPECT_EQ(Collision_Rectangle(self, nullptr, 90, 40, 110, 60, parent, false, true), nullptr) << mode;
        twin->deactivated = 0;
        twin->marked = 1;
        EXPECT_EQ(Collision_Line(self, nullptr, 90, 40, 110, 60, parent, false, true), nullptr) << mode;
    }
}

// The tree and the lists may pick different winners, but never disagree on
// whether something is there, and what the tree finds does meet the shape;
// also for shapes with fractional and negative ends.
TEST_F(CollisionQuery, TheTreeFindsWhatTheListsFind) {
    uint32_t seed = 12345;
    auto next = [&](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) % uint32_t(range)) - float(range / 2);
    };
    std::vector<std::vector<float>> positions, shapes;
    for (int i = 0; i < 300; ++i) positions.push_back({next(2000), next(2000)});
    for (int i = 0; i < 400; ++i) shapes.push_back({next(2000), next(2000), next(2000), next(2000)});
    std::vector<bool> listHits;
    for (bool spatial : {false, true}) {
        MakeWorld(spatial);
        for (size_t i = 0; i < positions.size(); ++i) Place(i % 3 ? child : other, positions[i][0], positions[i][1]);
        for (size_t i = 0; i < shapes.size(); ++i) {
            const std::vector<float>& s = shapes[i];
            // Short lines and small rectangles, so both outcomes occur.
            const float x2 = s[0] + s[2] / 8, y2 = s[1] + s[3] / 8;
            CInstance* r = Collision_Rectangle(nullptr, nullptr, s[0], s[1], x2, y2, parent, false, false);
            CInstance* l = Collision_Line(nullptr, nullptr, s[0], s[1], x2, y2, parent, false, false);
            EXPECT_TRUE(!r || (r->CollisionRectangle(s[0], s[1], x2, y2, false) && r->object_index == child));
            EXPECT_TRUE(!l || (l->CollisionLine(s[0], s[1], x2, y2, false) && l->object_index == child));
            if (!spatial) {
                listHits.push_back(r != nullptr);
                listHits.push_back(l != nullptr);
            } else {
                EXPECT_EQ(r != nullptr, listHits[2 * i]) << "rectangle " << i;
                EXPECT_EQ(l != nullptr, listHits[2 * i + 1]) << "line " << i;
            }
        }
    }
    int hits = 0;
    for (bool h : listHits) hits += h;
    EXPECT_GT(hits, 20);
    EXPECT_LT(hits, int(listHits.size()) - 20);
}

// Outside spatial mode the tree only narrows the search: every query gives
// the first match of the list walk, after moves, deactivations, and when a
// change of parent leaves the list out of join order.
TEST_F(CollisionQuery, OutsideSpatialModeTheTreeGivesTheListWalksFirstMatch) {
    uint32_t seed = 777;
    auto next = [&](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) % uint32_t(range)) - float(range / 2);
    };
    MakeWorld(false);
    std::vector<CInstance*> placed;
    // Crowded, so most queries meet several instances.
    for (int i = 0; i < 400; ++i) placed.push_back(Place(i % 4 ? child : other, next(300), next(300)));
    CInstance* self = Place(other, 0, 0);
    auto walk = [&](int32_t object, auto meets) -> CInstance* {
        for (ObjectInstanceNode* n = Object_FindByIndex(object)->all_instances.head; n; n = n->next)
            if (Instance_IsLive(n->instance) && meets(n->instance)) return n->instance;
        return nullptr;
    };
    auto check = [&](const char* round) {
        int hits = 0;
        for (int i = 0; i < 200; ++i) {
            const float x = next(320) + 0.25f, y = next(320) + 0.75f;
            const float x2 = x + next(64), y2 = y + next(64);
            CInstance* line = walk(parent, [&](CInstance* c) { return c->CollisionLine(x, y, x2, y2, false); });
            CInstance* rect = walk(parent, [&](CInstance* c) { return c->CollisionRectangle(x, y, x2, y2, false); });
            CInstance* point = walk(parent, [&](CInstance* c) { return c->CollisionPoint(x, y, true); });
            EXPECT_EQ(Collision_Line(nullptr, nullptr, x, y, x2, y2, parent, false, false), line) << round << i;
            EXPECT_EQ(Collision_Rectangle(nullptr, nullptr, x, y, x2, y2, parent, false, false), rect) << round << i;
            EXPECT_EQ(Collision_Point(nullptr, nullptr, x, y, parent, true, false), point) << round << i;
            EXPECT_EQ(Instance_Position(x, y, parent), point) << round << i;
            EXPECT_EQ(Position_Meeting(nullptr, nullptr, x, y, parent), point != nullptr) << round << i;
            CInstance* placedAt = Instance_Place(self, x, y, parent);
            self->SetPosition(x, y);
            EXPECT_EQ(placedAt, walk(parent, [&](CInstance* c) { return self->CollisionInstance(c, true); }))
                << round << i;
            self->SetPosition(0, 0);
            hits += line != nullptr;
        }
        EXPECT_GT(hits, 50) << round;
    };
    check("placed ");
    for (size_t i = 0; i < placed.size(); i += 3) placed[i]->SetPosition(next(300), next(300));
    for (size_t i = 1; i < placed.size(); i += 7) placed[i]->deactivated = 1;
    check("moved, some waiting to leave ");
    world->room->ProcessActivation();
    for (size_t i = 1; i < placed.size(); i += 14) placed[i]->deactivated = 0;
    world->room->ProcessActivation();
    check("some deactivated and back ");
    Object_ChangeParent(Object_FindByIndex(other), parent);
    EXPECT_TRUE(Object_FindByIndex(parent)->all_instances.shuffled);
    check("other joined the parent ");
}

// The ring at (10, 10) covers 10..13; its hole is 11..12.
TEST_F(CollisionQuery, PreciseMasksDecideWhereAsked) {
    for (bool spatial : {false, true}) {
        MakeWorld(spatial);
        CInstance* ring = Place(parent, 10, 10, S_RING);
        const std::string mode = spatial ? " (spatial)" : "";
        EXPECT_EQ(Collision_Point(nullptr, nullptr, 11, 11, parent, false, false), ring) << mode;
        EXPECT_EQ(Collision_Point(nullptr, nullptr, 11, 11, parent, true, false), nullptr) << mode;
        EXPECT_EQ(Collision_Point(nullptr, nullptr, 10, 11, parent, true, false), ring) << mode;
        EXPECT_EQ(Collision_Circle(nullptr, nullptr, 11.5f, 11.5f, 0.5f, parent, true, false), nullptr) << mode;
        // The position queries are always precise.
        EXPECT_EQ(Instance_Position(11, 11, parent), nullptr) << mode;
        EXPECT_EQ(Instance_Position(13, 12, TARGET_ALL), ring) << mode;
        EXPECT_FALSE(Position_Meeting(nullptr, nullptr, 11, 11, parent)) << mode;
        EXPECT_TRUE(Position_Meeting(nullptr, nullptr, 13, 12, parent)) << mode;
        EXPECT_TRUE(Position_Meeting(ring, nullptr, 10, 10, TARGET_SELF)) << mode;
        EXPECT_EQ(Position_Meeting_Direct(nullptr, ring, 10, 10, TARGET_OTHER), 1) << mode;
        EXPECT_EQ(Position_Meeting_Direct(nullptr, nullptr, 10, 10, TARGET_OTHER), 0) << mode;
        // The dot's pixel lands in the hole at (11, 11), on the ring at (10, 11).
        CInstance* dot = Place(other, 50, 50, S_DOT);
        EXPECT_EQ(Instance_Place(dot, 10, 10, parent), nullptr) << mode;
        EXPECT_EQ(Instance_Place(dot, 9, 10, parent), ring) << mode;
        EXPECT_TRUE(Collision_PlaceEmpty(dot, 10, 10)) << mode;
        EXPECT_FALSE(Collision_PlaceEmpty(dot, 9, 10)) << mode;
    }
}

TEST_F(CollisionQuery, PlaceTestsMoveSelfOnlyForTheTest) {
    for (bool spatial : {false, true}) {
        MakeWorld(spatial);
        const std::string mode = spatial ? " (spatial)" : "";
        CInstance* self = Place(other, 100.3f, 50.7f);
        CInstance* wall = Place(child, 110, 50);
        wall->solid = 1;
        CInstance* ghost = Place(other, 50, 50);

        EXPECT_EQ(Instance_Place(self, 100.3f, 50.7f, parent), wall) << mode;
        EXPECT_EQ(self->x, 100.3f);
        EXPECT_EQ(self->y, 50.7f);
        EXPECT_FALSE(Collision_PlaceFree(self, self->x, self->y)) << mode;
        EXPECT_TRUE(Collision_PlaceFree(self, 60, 50)) << mode;
        EXPECT_FALSE(Collision_PlaceEmpty(self, 60, 50)) << mode;  // the ghost is there, not solid
        EXPECT_TRUE(Collision_PlaceEmpty(self, 200, 200)) << mode;
        EXPECT_EQ(self->x, 100.3f);
        EXPECT_EQ(self->y, 50.7f);

        EXPECT_TRUE(Collision_PlaceMeeting(self, parent, 125, 50)) << mode;  // shares column 117
        EXPECT_FALSE(Collision_PlaceMeeting(self, parent, 126, 50)) << mode;
        EXPECT_FALSE(Collision_PlaceMeeting(self, TARGET_SELF, 100, 50)) << mode;
        EXPECT_FALSE(Collision_PlaceMeeting(self, self->id, 100, 50)) << mode;
        EXPECT_FALSE(Collision_PlaceMeeting(self, TARGET_NOONE, 110, 50)) << mode;
        EXPECT_TRUE(Collision_PlaceMeeting(self, ghost->id, 50, 50)) << mode;
        EXPECT_TRUE(Collision_PlaceMeeting(self, TARGET_ALL, 50, 50)) << mode;
        EXPECT_FALSE(Collision_PlaceMeeting(self, NO_OBJECT, 110, 50)) << mode;
        EXPECT_EQ(Call("place_meeting", self, {Value_Real(110), Value_Real(50), MakeInt32(child)}), 1.0) << mode;
        EXPECT_EQ(Call("place_free", self, {Value_Real(110), Value_Real(50)}), 0.0) << mode;

        // The tree sees where self was moved to by the test.
        wall->SetPosition(300, 300);
        EXPECT_TRUE(Collision_PlaceFree(self, 110, 50)) << mode;
        EXPECT_EQ(Instance_Place(self, 300, 300, parent), wall) << mode;
    }
}

TEST_F(CollisionQuery, NearestAndFurthestTakeTheFirstOfATie) {
    MakeWorld(false);
    CInstance* left = Place(child, 0, 0);
    CInstance* right = Place(child, 20, 0);
    CInstance* far = Place(other, 100, 0);
    EXPECT_EQ(Instance_Nearest(10, 0, parent), left);
    EXPECT_EQ(Instance_Furthest(10, 0, parent), left);
    EXPECT_EQ(Instance_Nearest(19, 0, TARGET_ALL), right);
    EXPECT_EQ(Instance_Furthest(19, 0, TARGET_ALL), far);
    EXPECT_EQ(Instance_Nearest(10, 0, right->id), nullptr);
    EXPECT_EQ(Instance_Nearest(10, 0, NO_OBJECT), nullptr);
    left->deactivated = 1;
    EXPECT_EQ(Instance_Nearest(10, 0, parent), right);
    EXPECT_EQ(Call("instance_nearest", nullptr, {Value_Real(10), Value_Real(0), MakeInt32(other)}), far->id);
    EXPECT_EQ(Call("instance_furthest", nullptr, {Value_Real(10), Value_Real(0), MakeInt32(NO_OBJECT)}), -4.0);
}

// Boxes: self 92..107 x 42..57.
TEST_F(CollisionQuery, DistancesAreGapsBetweenBoxes) {
    MakeWorld(false);
    CInstance* self = Place(other, 100, 50);
    struct PointCase {
        float x, y, distance;
    } points[] = {{100, 50, 0}, {110, 50, 3}, {92, 30, 12}, {80, 60, 12.369317f}, {111, 61, 5.656854f}};
    for (const PointCase& c : points) EXPECT_FLOAT_EQ(Distance_ToPoint(self, c.x, c.y), c.distance) << c.x << "," << c.y;

    EXPECT_EQ(Distance_ToObject(self, nullptr, parent), QUERY_NO_DISTANCE);
    CInstance* near = Place(child, 127, 50);  // 119..134: 12 columns apart
    CInstance* corner = Place(parent, 70, 20);  // 62..77 x 12..27: 15 and 15 apart
    EXPECT_FLOAT_EQ(Distance_ToObject(self, nullptr, parent), 12.0f);
    EXPECT_FLOAT_EQ(Distance_ToObject(self, nullptr, corner->id), 21.213203f);
    EXPECT_FLOAT_EQ(Distance_ToObject(self, near, TARGET_OTHER), 12.0f);
    EXPECT_EQ(Distance_ToObject(self, near, TARGET_SELF), QUERY_NO_DISTANCE);
    EXPECT_FLOAT_EQ(Distance_ToObject(self, nullptr, TARGET_ALL), 12.0f);
    near->deactivated = 1;
    EXPECT_FLOAT_EQ(Distance_ToObject(self, nullptr, parent), 21.213203f);
    Place(child, 100, 60);
    EXPECT_EQ(Call("distance_to_object", self, {MakeInt32(parent)}), 0.0);
    EXPECT_EQ(Call("distance_to_object", self, {MakeInt32(NO_OBJECT)}), 1000000.0);
}

TEST_F(CollisionQuery, PositionDestroyAndChangeTakeEveryCoveringInstance) {
    MakeWorld(false);
    CInstance* a = Place(child, 100, 50);
    CInstance* b = Place(other, 104, 50);
    CInstance* ring = Place(other, 100, 50, S_RING);  // the hole is at 101..102
    CInstance* away = Place(other, 300, 50);
    Position_Change(101, 51, child, false);
    EXPECT_EQ(a->object_index, child);
    EXPECT_EQ(b->object_index, child);
    EXPECT_EQ(ring->object_index, other);
    EXPECT_EQ(away->object_index, other);

    Position_Change(101, 51, NO_OBJECT, false);
    EXPECT_NE(std::string(Error_LastText()).find("Asking to change into non-existing object: 500"), std::string::npos);
    EXPECT_EQ(b->object_index, child);

    Position_Destroy(101, 51);
    EXPECT_EQ(a->marked, 1);
    EXPECT_EQ(b->marked, 1);
    EXPECT_EQ(ring->marked, 0);
    EXPECT_EQ(away->marked, 0);
    EXPECT_EQ(Call("position_empty", nullptr, {Value_Real(101), Value_Real(51)}), 1.0);
    EXPECT_EQ(Call("position_empty", nullptr, {Value_Real(100), Value_Real(50)}), 0.0);
}

}  // namespace
