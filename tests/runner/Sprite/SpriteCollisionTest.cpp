#include "SpriteFixture.h"

namespace {

// Sprites of the tests:
//   A: 4 x 4, origin (1, 1), two frames with a mask each;
//   B: one frame and no masks (the boxes decide);
//   D: 5 x 5, origin (0, 0), solid only in its corners;
//   E: an empty sprite without frames.
class SpriteCollision : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        ASSERT_TRUE(Load(Game({Sprite("sA", 2, {{"#...", ".#..", "..##", "...#"}, {"....", "....", "....", "#..."}}, 1, 1),
                               Sprite("sB", 1, {}),
                               Sprite("sD", 1, {{"#...#", ".....", ".....", ".....", "#...#"}})})))
            << Log();
        a = Sprite_Get(0);
        b = Sprite_Get(1);
        d = Sprite_Get(2);
        e = Sprite_Get(Sprite_AddEmpty());
    }

    // A at (100, 50) unscaled covers room pixels 99 … 102 and 49 … 52.
    static constexpr SpriteRect BOX_A = {99, 49, 102, 52};
    static constexpr SpriteRect BOX_D = {0, 0, 4, 4};
    static SpriteRect Pixel(int32_t x, int32_t y) { return {x, y, x, y}; }

    CSprite* a = nullptr;
    CSprite* b = nullptr;
    CSprite* d = nullptr;
    CSprite* e = nullptr;
};

TEST_F(SpriteCollision, APointLooksAtTheMaskPixelItMapsToRoundingDown) {
    struct Case {
        const char* what;
        int32_t frame;
        float xscale, yscale, angle;
        int32_t px, py;
        bool hit;
    } cases[] = {
        {"own position: the origin pixel", 0, 1, 1, 0, 100, 50, true},
        {"top-left pixel", 0, 1, 1, 0, 99, 49, true},
        {"empty pixel", 0, 1, 1, 0, 101, 50, false},
        {"solid pixel", 0, 1, 1, 0, 102, 51, true},
        {"left of the frame", 0, 1, 1, 0, 98, 49, false},
        {"right of the frame", 0, 1, 1, 0, 103, 52, false},
        {"second frame", 1, 1, 1, 0, 99, 52, true},
        {"second frame, empty there", 1, 1, 1, 0, 102, 51, false},
        {"frame -1 is the last mask", -1, 1, 1, 0, 99, 52, true},
        {"frame 3 wraps to mask 1", 3, 1, 1, 0, 102, 51, false},
        {"scaled: (2.5, 2.5) is pixel (2, 2)", 0, 2, 2, 0, 103, 53, true},
        {"scaled: u = -0.5 rounds down to -1", 0, 2, 2, 0, 97, 47, false},
        {"scaled: u = 0 is column 0", 0, 2, 2, 0, 98, 48, true},
        {"mirrored: x grows to the left", 0, -1, 1, 0, 101, 49, true},
        {"turned 90 degrees: (3.5, 2.5)", 0, 2, 2, 90, 103, 45, true},
        {"turned 90 degrees: (2.5, 1.5)", 0, 2, 2, 90, 101, 47, false},
        {"the same pixel unturned: v = -1.5", 0, 2, 2, 0, 103, 45, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a->PreciseCollisionPoint(c.frame, BOX_A, 100, 50, c.xscale, c.yscale, c.angle, c.px, c.py), c.hit)
            << c.what;
}

TEST_F(SpriteCollision, TwoInstancesTouchWhereBothAreSolidRoundingTowardZero) {
    struct Case {
        const char* what;
        CSprite* other;
        SpriteRect box1;
        float scale1, angle1;
        int32_t x2;
        SpriteRect box2;
        bool hit;
    } cases[] = {
        {"a solid pixel against a maskless box", b, BOX_A, 1, 0, 0, Pixel(102, 51), true},
        {"an empty pixel against a maskless box", b, BOX_A, 1, 0, 0, Pixel(101, 50), false},
        {"u = -0.5 counts as column 0", b, {97, 47, 104, 54}, 2, 0, 0, Pixel(97, 47), true},
        {"turned 90 degrees: (3.5, 2.5)", b, {90, 40, 110, 60}, 2, 90, 0, Pixel(103, 45), true},
        {"turned 90 degrees: (2.5, 1.5)", b, {90, 40, 110, 60}, 2, 90, 0, Pixel(101, 47), false},
        {"two masks solid at (102, 51)", a, BOX_A, 1, 0, 101, {100, 49, 103, 52}, true},
        {"the overlap stops short of it", a, {99, 49, 101, 52}, 1, 0, 101, {100, 49, 103, 52}, false},
        {"boxes apart", b, BOX_A, 1, 0, 0, Pixel(110, 51), false},
        {"no second sprite", nullptr, BOX_A, 1, 0, 0, BOX_A, false},
        {"a second sprite without frames", e, BOX_A, 1, 0, 0, BOX_A, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a->PreciseCollision(0, c.box1, 100, 50, c.scale1, c.scale1, c.angle1, c.other, 0, c.box2, c.x2, 50,
                                      1, 1, 0),
                  c.hit)
            << c.what;
    // The point test rounds the u = -0.5 pixel the other way.
    EXPECT_FALSE(a->PreciseCollisionPoint(0, {97, 47, 104, 54}, 100, 50, 2, 2, 0, 97, 47));
    // Both without masks: the overlap of the boxes decides.
    EXPECT_TRUE(b->PreciseCollision(0, BOX_A, 100, 50, 1, 1, 0, b, 0, Pixel(102, 52), 0, 0, 1, 1, 0));
    EXPECT_FALSE(e->PreciseCollision(0, BOX_A, 100, 50, 1, 1, 0, a, 0, BOX_A, 100, 50, 1, 1, 0));
}

TEST_F(SpriteCollision, RectanglesAndEllipsesLookAtTheOverlapWithTheBox) {
    struct Case {
        const char* what;
        CSprite* sprite;
        SpriteRect box;
        int32_t x, y;
        float scale, angle;
        SpriteRect rect;
        bool rectangle, ellipse;
    } cases[] = {
        {"a solid pixel at the centre", a, BOX_A, 100, 50, 1, 0, {100, 50, 102, 52}, true, true},
        {"only empty pixels", a, BOX_A, 100, 50, 1, 0, {101, 49, 101, 50}, false, false},
        {"outside the instance box", a, {99, 49, 100, 52}, 100, 50, 1, 0, {101, 49, 102, 52}, false, false},
        {"turned: a solid pixel", a, {90, 40, 110, 60}, 100, 50, 2, 90, Pixel(103, 45), true, true},
        {"turned: an empty pixel", a, {90, 40, 110, 60}, 100, 50, 2, 90, Pixel(101, 47), false, false},
        {"corners lie outside the ellipse", d, BOX_D, 0, 0, 1, 0, {0, 0, 4, 4}, true, false},
        {"a one-row ellipse is its centre row", d, BOX_D, 0, 0, 1, 0, {0, 0, 4, 0}, true, true},
        {"a one-column ellipse is its centre column", d, BOX_D, 0, 0, 1, 0, {4, 0, 4, 4}, true, true},
        {"a thin ellipse off the solid pixels", d, BOX_D, 0, 0, 1, 0, {2, 0, 2, 4}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sprite->PreciseCollisionRectangle(0, c.box, c.x, c.y, c.scale, c.scale, c.angle, c.rect), c.rectangle)
            << c.what;
        EXPECT_EQ(c.sprite->PreciseCollisionEllipse(0, c.box, c.x, c.y, c.scale, c.scale, c.angle, c.rect), c.ellipse)
            << c.what;
    }
}

TEST_F(SpriteCollision, LinesVisitOnePixelPerColumnOrRowWhicheverWayTheyRun) {
    struct Case {
        const char* what;
        int32_t x1, y1, x2, y2;
        bool hit;
    } cases[] = {
        {"top row", 0, 0, 4, 0, true},
        {"middle row", 0, 2, 4, 2, false},
        {"right column", 4, 1, 4, 4, true},
        {"diagonal through two corners", 0, 0, 4, 4, true},
        {"diagonal between the corners", 1, 0, 4, 3, false},
        {"steep, reaching the bottom-left corner", 0, 4, 1, 0, true},
        {"steep, among empty pixels", 3, 0, 2, 4, false},
        {"shallow, rounding down to row 0", 1, 1, 4, 0, true},
        {"past the instance box", 6, 0, 9, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d->PreciseCollisionLine(0, BOX_D, 0, 0, 1, 1, 0, c.x1, c.y1, c.x2, c.y2), c.hit) << c.what;
        EXPECT_EQ(d->PreciseCollisionLine(0, BOX_D, 0, 0, 1, 1, 0, c.x2, c.y2, c.x1, c.y1), c.hit)
            << c.what << ", the other way round";
    }
}

TEST_F(SpriteCollision, WithoutMasksTheBoxesDecideAndWithoutFramesNothingCollides) {
    struct Probe {
        const char* what;
        bool (*test)(CSprite*);
    } probes[] = {
        {"point", [](CSprite* s) { return s->PreciseCollisionPoint(0, BOX_A, 100, 50, 1, 1, 0, 101, 50); }},
        {"rectangle", [](CSprite* s) { return s->PreciseCollisionRectangle(0, BOX_A, 100, 50, 1, 1, 0, BOX_A); }},
        {"ellipse", [](CSprite* s) { return s->PreciseCollisionEllipse(0, BOX_A, 100, 50, 1, 1, 0, BOX_A); }},
        {"line", [](CSprite* s) { return s->PreciseCollisionLine(0, BOX_A, 100, 50, 1, 1, 30, 99, 49, 102, 51); }},
        {"straight line", [](CSprite* s) { return s->PreciseCollisionLine(0, BOX_A, 100, 50, 1, 1, 0, 99, 50, 102, 50); }},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(probe.test(b)) << probe.what;
        EXPECT_FALSE(probe.test(e)) << probe.what;
    }
}

TEST_F(SpriteCollision, MasksAreUnpackedWhenFirstNeededAndFreedWhenPreciseIsTurnedOff) {
    EXPECT_FALSE(a->MasksReady());
    EXPECT_TRUE(a->PreciseCollisionPoint(0, BOX_A, 100, 50, 1, 1, 0, 100, 50));
    ASSERT_TRUE(a->MasksReady());
    EXPECT_EQ(a->GetMaskCount(), 2);
    EXPECT_TRUE(a->GetSeparateMasks());

    a->SetPrecise(false);
    EXPECT_FALSE(a->GetPrecise());
    EXPECT_FALSE(a->MasksReady());
    EXPECT_EQ(a->GetMask(0), nullptr);
    a->SetPrecise(true);
    EXPECT_FALSE(a->MasksReady());
    EXPECT_FALSE(a->PreciseCollisionPoint(0, BOX_A, 100, 50, 1, 1, 0, 101, 50)) << "unpacked again from the game data";
    EXPECT_TRUE(a->MasksReady());
}

TEST_F(SpriteCollision, BoundingBoxModes) {
    // A is transparent, in automatic mode, with its box from the record (0s).
    a->SetBBox({-2, -3, 9, 9});
    EXPECT_EQ(a->GetBBox().left, 0) << "a box is only set in manual mode";

    a->SetBBoxMode(SPRITE_BBOX_MANUAL);
    a->SetBBox({-2, -3, 9, 9});
    SpriteRect box = a->GetBBox();
    EXPECT_EQ(box.left, -2) << "manual boxes are taken as given";
    EXPECT_EQ(box.bottom, 9);

    a->SetBBoxMode(SPRITE_BBOX_FULL);
    box = a->GetBBox();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(box.bottom, 3);

    a->SetBBoxMode(7);
    EXPECT_EQ(a->GetBBoxMode(), SPRITE_BBOX_FULL) << "unknown modes are ignored";

    // Automatic mode takes in the frames' own opaque pixels; frames that
    // exist only on texture pages give none, so the box stays inverted.
    a->SetBBoxMode(SPRITE_BBOX_AUTOMATIC);
    box = a->GetBBox();
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_EQ(a->GetCullRadius(), 5) << "the corner (3, 3) from the origin";

    a->SetBBoxMode(SPRITE_BBOX_MANUAL);
    EXPECT_EQ(a->GetBBox().left, 3) << "manual mode keeps the box it finds";

    e->SetBBoxMode(SPRITE_BBOX_FULL);
    box = e->GetBBox();
    EXPECT_EQ(box.right, 0) << "a sprite without frames has an empty box";
    EXPECT_EQ(box.bottom, 0);
}

}  // namespace
