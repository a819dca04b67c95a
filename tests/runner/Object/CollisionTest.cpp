#include <gtest/gtest.h>

#include <memory>

#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Runner/Runner_Options.h"
#include "runner/Object/TestWorld.h"
#include "runner/Sprite/SpriteFixture.h"

namespace {

constexpr int32_t S_BOX = 0;     // 16 x 16, origin (8, 8), no masks: the box decides
constexpr int32_t S_RING = 1;    // 4 x 4, origin (0, 0), a ring with a 2 x 2 hole
constexpr int32_t S_OFFSET = 2;  // 8 x 4, origin (4, 2), box columns 2..5, rows 1..2, not precise
constexpr int32_t S_DOT = 3;     // 4 x 4, origin (0, 0), solid only at (1, 1)
constexpr int32_t S_EMPTY = 4;   // no frames

class InstanceCollision : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        container::SpriteDesc box = Sprite("sBox", 1, {}, 8, 8);
        box.width = box.height = 16;
        box.bboxRight = box.bboxBottom = 15;
        container::SpriteDesc ring = Sprite("sRing", 1, {{"####", "#..#", "#..#", "####"}});
        ring.bboxRight = ring.bboxBottom = 3;
        container::SpriteDesc offset = Sprite("sOffset", 1, {}, 4, 2);
        offset.width = 8;
        offset.bboxLeft = 2;
        offset.bboxTop = 1;
        offset.bboxRight = 5;
        offset.bboxBottom = 2;
        offset.precise = false;
        container::SpriteDesc dot = Sprite("sDot", 1, {{"....", ".#..", "....", "...."}});
        dot.bboxRight = dot.bboxBottom = 3;
        container::SpriteDesc empty = Sprite("sEmpty", 0, {});
        ASSERT_TRUE(Load(Game({box, ring, offset, dot, empty}))) << Log();
        world = std::make_unique<TestWorld>();
        object = world->AddObject();
    }
    void TearDown() override {
        world.reset();
        SpatialIndex_Destroy();
        g_GameOptions.spatialIndex = false;
        SpriteTest::TearDown();
    }

    CInstance* Place(int32_t sprite, float x, float y) {
        CInstance* instance = world->room->AddInstance(x, y, object);
        instance->SetSpriteIndex(sprite);
        return instance;
    }

    static SpriteRect Box(CInstance* instance) {
        instance->RefreshBoundingBox();
        return {instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom};
    }

    std::unique_ptr<TestWorld> world;
    int32_t object = 0;
};

TEST_F(InstanceCollision, TheBoundingBoxFollowsPositionScaleAndAngle) {
    struct Case {
        const char* what;
        int32_t sprite, mask;
        float x, y, xscale, yscale, angle;
        bool spatial;
        SpriteRect box;
        uint8_t precise;
    } cases[] = {
        {"92.5 rounds to even", S_BOX, -1, 100.5f, 50.5f, 1, 1, 0, false, {92, 42, 107, 57}, 1},
        {"93.5 rounds to even", S_BOX, -1, 101.5f, 51.5f, 1, 1, 0, false, {94, 44, 109, 59}, 1},
        {"rounding", S_BOX, -1, 100.7f, 50.7f, 1, 1, 0, false, {93, 43, 108, 58}, 1},
        {"spatial mode truncates", S_BOX, -1, 100.7f, 50.7f, 1, 1, 0, true, {92, 42, 107, 57}, 1},
        {"mirrored keeps left below right", S_BOX, -1, 100, 50, -1, 1, 0, false, {92, 42, 107, 57}, 1},
        {"doubled", S_BOX, -1, 100, 50, 2, 2, 0, false, {84, 34, 115, 65}, 1},
        {"the sprite's own box and origin", S_OFFSET, -1, 100, 50, 1, 1, 0, false, {98, 49, 101, 50}, 0},
        {"a quarter turn stands the box up", S_OFFSET, -1, 100, 50, 1, 1, 90, false, {99, 48, 100, 51}, 0},
        {"the mask's box, not the sprite's", S_BOX, S_RING, 10, 20, 1, 1, 0, false, {10, 20, 13, 23}, 1},
        {"no sprite: the position truncated", -1, -1, 10.7f, -3.2f, 1, 1, 0, false, {10, -3, 10, -3}, 0},
        {"a mask naming no sprite does not fall back", S_BOX, 99, 10.7f, 3.7f, 1, 1, 0, false, {10, 3, 10, 3}, 0},
    };
    for (const Case& c : cases) {
        g_GameOptions.spatialIndex = c.spatial;
        CInstance* instance = Place(c.sprite, c.x, c.y);
        instance->mask_index = c.mask;
        instance->image_xscale = c.xscale;
        instance->image_yscale = c.yscale;
        instance->image_angle = c.angle;
        instance->ComputeBoundingBox(false);
        SpriteRect box{instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom};
        EXPECT_EQ(box.left, c.box.left) << c.what;
        EXPECT_EQ(box.top, c.box.top) << c.what;
        EXPECT_EQ(box.right, c.box.right) << c.what;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
        EXPECT_EQ(instance->precise, c.precise) << c.what;
        EXPECT_EQ(instance->bbox_dirty, 0) << c.what;
        world->room->RemoveInstance(instance);
    }
}

TEST_F(InstanceCollision, TheBoxIsRecomputedWhenDirtyBeforeATest) {
    CInstance* instance = Place(S_BOX, 100, 50);
    EXPECT_TRUE(instance->CollisionPoint(100, 50, false));
    instance->SetPosition(300, 50);
    EXPECT_EQ(instance->bbox_dirty, 1);
    EXPECT_FALSE(instance->CollisionPoint(100, 50, false));
    EXPECT_TRUE(instance->CollisionPoint(300, 50, false));
}

TEST_F(InstanceCollision, PointsTestTheBoxWithAnOpenFarEdge) {
    CInstance* instance = Place(S_BOX, 100.5f, 50.5f);  // box 92..107, 42..57
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {
        {108, 50, false}, {107.999f, 50, true}, {92, 42, true},      {91.99f, 50, false},
        {100, 57.999f, true}, {100, 58, false}, {100, 41.99f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(instance->CollisionPoint(c.x, c.y, true), c.hit) << c.x << "," << c.y;
    instance->marked = 1;
    EXPECT_FALSE(instance->CollisionPoint(100, 50, false));
    EXPECT_FALSE(Place(S_EMPTY, 0, 0)->CollisionPoint(0, 0, false));
}

// The ring at (10, 10) covers 10..13 in both directions; its hole is 11..12.
TEST_F(InstanceCollision, PreciseTestsLookAtTheMaskOnlyWhenAskedTo) {
    CInstance* ring = Place(S_RING, 10, 10);
    struct Case {
        const char* what;
        char shape;  // p point, r rectangle, e ellipse, l line
        float x1, y1, x2, y2;
        bool roughly, precisely;
    } cases[] = {
        {"point in the hole", 'p', 11, 11, 0, 0, true, false},
        {"point on the ring", 'p', 10, 11, 0, 0, true, true},
        {"rectangle over the hole", 'r', 11, 11, 12, 12, true, false},
        {"rectangle reaching the ring", 'r', 11, 11, 13, 12, true, true},
        {"rectangle given backwards", 'r', 13, 12, 11, 11, true, true},
        {"rectangle touching a corner", 'r', 0, 0, 10, 10, true, true},
        {"rectangle one column right", 'r', 14, 10, 20, 20, false, false},
        {"ellipse whose corners miss the box", 'e', 6, 6, 11, 11, false, false},
        {"ellipse whose centre column crosses it", 'e', 8, 6, 12, 11, true, true},
        {"ellipse over the hole alone", 'e', 11, 11, 12, 12, true, false},
        {"flat ellipse is a rectangle", 'e', 11, 11, 11, 12, true, false},
        {"line within the hole", 'l', 11, 11, 12, 11, true, false},
        {"line through the ring", 'l', 5, 11, 15, 11, true, true},
        {"line through it backwards", 'l', 15, 11, 5, 11, true, true},
    };
    for (const Case& c : cases) {
        for (bool precise : {false, true}) {
            bool hit = false;
            switch (c.shape) {
            case 'p': hit = ring->CollisionPoint(c.x1, c.y1, precise); break;
            case 'r': hit = ring->CollisionRectangle(c.x1, c.y1, c.x2, c.y2, precise); break;
            case 'e': hit = ring->CollisionEllipse(c.x1, c.y1, c.x2, c.y2, precise); break;
            default: hit = ring->CollisionLine(c.x1, c.y1, c.x2, c.y2, precise); break;
            }
            EXPECT_EQ(hit, precise ? c.precisely : c.roughly) << c.what << (precise ? " (precise)" : "");
        }
    }
}

// The box of (100.5, 50.5) covers 92..107 and 42..57.
TEST_F(InstanceCollision, LinesAreClippedToTheBoxColumns) {
    CInstance* instance = Place(S_BOX, 100.5f, 50.5f);
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool hit;
    } cases[] = {
        {"wholly left", 80, 40, 90, 60, false},
        {"wholly above", 80, 30, 120, 40, false},
        {"across a corner", 85, 30, 115, 60, true},
        {"above the box over its columns", 85, 20, 115, 45, false},
        {"the same backwards", 115, 45, 85, 20, false},
        {"below the box over its columns", 85, 70, 115, 57.5f, false},
        {"vertical through it", 100, 0, 100, 100, true},
    };
    for (const Case& c : cases) EXPECT_EQ(instance->CollisionLine(c.x1, c.y1, c.x2, c.y2, false), c.hit) << c.what;
}

TEST_F(InstanceCollision, InstancesMeetWhenTheirBoxesShareAPixel) {
    CInstance* a = Place(S_BOX, 100, 50);  // 92..107
    struct Case {
        const char* what;
        int32_t sprite;
        float x, y;
        bool hit;
    } cases[] = {
        {"next column", S_BOX, 116, 50, false},
        {"last column shared", S_BOX, 115, 50, true},
        {"next row", S_BOX, 100, 66, false},
        {"last row shared", S_BOX, 100, 65, true},
        {"no frames", S_EMPTY, 100, 50, false},
        {"no sprite", -1, 100, 50, false},
    };
    for (const Case& c : cases) {
        CInstance* b = Place(c.sprite, c.x, c.y);
        EXPECT_EQ(a->CollisionInstance(b, true), c.hit) << c.what;
        EXPECT_EQ(b->CollisionInstance(a, true), c.hit) << c.what;
        world->room->RemoveInstance(b);
    }
    EXPECT_FALSE(a->CollisionInstance(a, false));
    CInstance* b = Place(S_BOX, 100, 50);
    EXPECT_TRUE(a->CollisionInstance(b, false));
    b->marked = 1;
    EXPECT_FALSE(a->CollisionInstance(b, false));
    EXPECT_FALSE(b->CollisionInstance(a, false));
}

TEST_F(InstanceCollision, PreciseInstancesMeetOnlyWhereBothAreSolid) {
    CInstance* ring = Place(S_RING, 10, 10);
    // The dot's pixel lands in the ring's hole at (11, 11).
    CInstance* dot = Place(S_DOT, 10, 10);
    EXPECT_TRUE(ring->CollisionInstance(dot, false));
    EXPECT_FALSE(ring->CollisionInstance(dot, true));
    EXPECT_FALSE(dot->CollisionInstance(ring, true));
    // At (10.6, 9.6) the rounded position puts the dot's pixel at (12, 11),
    // still in the hole; spatial mode truncates to (11, 10), on the ring.
    dot->SetPosition(10.6f, 9.6f);
    EXPECT_FALSE(ring->CollisionInstance(dot, true));
    g_GameOptions.spatialIndex = true;
    dot->ComputeBoundingBox(false);
    ring->ComputeBoundingBox(false);
    EXPECT_TRUE(ring->CollisionInstance(dot, true));
}

}  // namespace
