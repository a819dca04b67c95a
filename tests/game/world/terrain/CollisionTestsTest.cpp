// The collision tests against solids, slopes, platforms and characters
// placed around a character's box (-6, -27, 6, 0) at (100, 200): columns
// 94 to 105, rows 173 to 199.
#include <gtest/gtest.h>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;

TEST_F(TerrainGame, EdgeProbesLookOnePixelBeyondTheBoxOrOnItsOwnEdge) {
    const int32_t p = Player(100, 200);
    Solid(106, 180);  // leftmost column 106
    Solid(78, 180);   // rightmost column 93
    EXPECT_EQ(Num(Run(p, scr::isCollisionRight, 1)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionRight, 0)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLeft, 1)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLeft, 0)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionTop, 1)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionBottom, 1)), 0);
    Solid(96, 200);  // a floor whose top row is bb
    EXPECT_EQ(Num(Run(p, scr::isCollisionBottom, 1)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionBottom, 0)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionTop, 1)), 0);
    Solid(90, 157);  // a ceiling whose bottom row is tb - 1
    EXPECT_EQ(Num(Run(p, scr::isCollisionTop, 1)), 1);
}

TEST_F(TerrainGame, GetIdProbesAnswerTheSolidOrNoone) {
    const int32_t p = Player(100, 200);
    const int32_t wall = Solid(106, 180);
    EXPECT_EQ(Num(Run(p, scr::getIdCollisionRight, 1)), wall);
    EXPECT_EQ(Num(Run(p, scr::getIdCollisionLeft, 1)), -4);
}

TEST_F(TerrainGame, ProbeCoordinatesRoundHalvesToEven) {
    // Solids covering columns up to 10 and up to 11; the probe column is
    // lb - 1 with lb = 100 + the left offset.
    const struct {
        double leftOffset;    // probe column 10.5 or 11.5
        double solidX;        // rightmost column solidX + 15
        double expected;
    } cases[] = {{-88.5, -5, 1}, {-87.5, -4, 0}};
    for (const auto& k : cases) {
        const int32_t p = Engine("oEnemyDisabled", 100, 200, k.leftOffset, -27, 6, 0);
        const int32_t s = Solid(k.solidX, 180);
        EXPECT_EQ(Num(Run(p, scr::isCollisionLeft, 1)), k.expected) << k.leftOffset;
        bi::instance_destroy(Ctx(s));
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(TerrainGame, ASolidNeverSeesItself) {
    const int32_t s = Solid(100, 100);
    Run(s, scr::makeActive);
    Run(s, scr::setCollisionBounds, 0, 0, 16, 16);
    EXPECT_EQ(Num(Run(s, scr::isCollisionSolid)), 0);
    EXPECT_EQ(Num(Run(s, scr::isCollisionBottom, 0)), 0);
    Solid(110, 110);
    EXPECT_EQ(Num(Run(s, scr::isCollisionSolid)), 1);
}

TEST_F(TerrainGame, FamiliesOnlyFindTheirOwnKind) {
    const int32_t p = Player(100, 200);
    const int32_t platform = Place("oPlatform1", 90, 200, &spr::sSolid);
    EXPECT_EQ(Num(Run(p, scr::isCollisionPlatformBottom, 1)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionBottom, 1)), 0) << "a one-way platform is no solid";
    EXPECT_EQ(Num(Run(p, scr::isCollisionMovingSolidBottom, 1)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionPlatform)), 0);
    Put(platform, bv::y, 190);
    EXPECT_EQ(Num(Run(p, scr::isCollisionPlatform)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLadder)), 0);
    Place("oLadder", 96, 180, &spr::sSolid);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLadder)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionSolid)), 0);
    Place("oMovingPlatform1", 90, 200, &spr::sSolid);
    EXPECT_EQ(Num(Run(p, scr::isCollisionMovingSolidBottom, 1)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionBottom, 1)), 1) << "a moving solid is a solid";
    EXPECT_EQ(Num(Run(p, scr::isCollisionMoveableSolidRight, 1)), 0);
    Solid(106, 180);
    EXPECT_EQ(Num(Run(p, scr::isCollisionMoveableSolidRight, 1)), 0);
    Place("oMoveableSolid", 78, 180, &spr::sSolid);
    EXPECT_EQ(Num(Run(p, scr::isCollisionMoveableSolidLeft, 1)), 1);
}

TEST_F(TerrainGame, HangingSlopesAreSolidsButNoSlopes) {
    const int32_t p = Player(100, 200);
    // Columns 85 to 100, rows 190 to 205: under both probes of the left side.
    const int32_t hanging = Place("oSlope3", 85, 190, &spr::sSolid);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLeft, 1)), 1);
    for (double mode : {0, 1}) EXPECT_EQ(Num(Run(p, scr::isCollisionLeftSlope, mode)), 0) << mode;
    bi::instance_destroy(Ctx(hanging));
    Place("oSlope1", 85, 190, &spr::sSolid);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLeftSlope, 0)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLeftSlope, 1)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionLeftSlope, 2)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionRightSlope, 1)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionRightSlope, 0)), 1) << "the row above the origin starts at x";
}

// The slopes' placeholder masks: a 45-degree floor rising to the right, a
// half-gradient one, and a slope over a filled block.
TEST_F(TerrainGame, SlopeMasksFillTheirTriangles) {
    const int32_t rising = Place("oSlope1Normal", 0, 0);
    Place("oSlope1BGrass", 100, 0);
    Place("oSlopeFL2", 200, 0);
    const struct {
        double x, y, expected;
    } points[] = {{15, 16, 1}, {15, 2, 1},  {1, 16, 1},   {1, 2, 0},    {8, 6, 0},   {8, 10, 1},
                  {131, 2, 1}, {101, 2, 0}, {116, 10, 1}, {116, 7, 0},  {201, 1, 1}, {214, 1, 0},
                  {214, 16, 1}, {214, 30, 1}, {201, 31, 1}};
    rt::Ctx& c = Ctx(rising);
    for (const auto& k : points) {
        const rt::Val found = bi::collision_point(c, k.x, k.y, obj::oSlope, 1, 0);
        EXPECT_EQ(Num(found) > 0 ? 1 : 0, k.expected) << k.x << "," << k.y;
    }
}

TEST_F(TerrainGame, SlopeProbeReachesTenAndEightPixelsOut) {
    const int32_t p = Player(100, 200);
    Place("oSlope2", 110, 199, &spr::sSolid);  // leftmost column x + 10, top row y - 1
    EXPECT_EQ(Num(Run(p, scr::isCollisionRightSlope, 0)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionRightSlope, 1)), 0);
    Place("oSlope2", 108, 150, &spr::sSolid);  // column x + 8, rows 150 to 165, above the probe
    EXPECT_EQ(Num(Run(p, scr::isCollisionRightSlope, 1)), 0);
    Place("oSlope2", 108, 158, &spr::sSolid);  // reaches row y - 27
    EXPECT_EQ(Num(Run(p, scr::isCollisionRightSlope, 1)), 1);
}

TEST_F(TerrainGame, LedgesNeedGroundUnderTheOriginAndNoneAhead) {
    const int32_t p = Player(100, 200);
    EXPECT_EQ(Num(Run(p, scr::isCollisionEdgeRight, 1)), 0) << "no ground";
    Solid(90, 201);  // columns 90 to 105 under the origin
    EXPECT_EQ(Num(Run(p, scr::isCollisionEdgeRight, 1)), 0) << "ground up to x + 5";
    EXPECT_EQ(Num(Run(p, scr::isCollisionEdgeRight, 6)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionEdgeLeft, 1)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionEdgeLeft, 10)), 0) << "x - 14 to x - 10 still has column 90";
    EXPECT_EQ(Num(Run(p, scr::isCollisionEdgeLeft, 11)), 1);
}

TEST_F(TerrainGame, CeilingCornersSeeTheCornerColumnOnlyWhenTheMiddleIsFree) {
    const int32_t p = Player(100, 200);
    Put(p, iv::yVel, 0.5);
    Solid(105, 158);  // bottom row 173 = the box's top row, over the right corner column 105
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpRight)), 0) << "falling";
    Put(p, iv::yVel, 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpRight)), 1);
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpLeft)), 0);
    Put(p, iv::yVel, -3);  // reach -7: rows 166 to 173
    const int32_t left = Solid(79, 150);  // bottom row 165 over column 94, out of reach
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpLeft)), 0);
    Put(left, bv::y, 151);
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpLeft)), 1);
    Solid(92, 152);  // rows 152 to 167 over the origin's column
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpLeft)), 0);
    EXPECT_EQ(Num(Run(p, scr::isCollisionUpRight)), 0);
}

TEST_F(TerrainGame, UnmorphFindsRoomToStandUp) {
    // Solids ending at column x - 6 or starting at x + 5, on row y - 27.
    const struct {
        bool left, right;
        double expected;
    } cases[] = {{false, false, 1}, {false, true, 2}, {true, false, 3}, {true, true, 0}};
    for (const auto& k : cases) {
        const int32_t p = Player(100, 200);
        std::vector<int32_t> made;
        if (k.left) made.push_back(Solid(79, 170));
        if (k.right) made.push_back(Solid(105, 170));
        EXPECT_EQ(Num(Run(p, scr::isCollisionUnmorph)), k.expected) << k.left << k.right;
        EXPECT_EQ(Num(Get(p, iv::checkl)), k.left ? 1 : 0);
        EXPECT_EQ(Num(Get(p, iv::checkr)), k.right ? 1 : 0);
        EXPECT_EQ(Num(Get(p, iv::checkupl)), 0);
        EXPECT_EQ(Num(Get(p, iv::checkupr)), 0);
        made.push_back(p);
        for (int32_t id : made) bi::instance_destroy(Ctx(id));
    }
}

TEST_F(TerrainGame, DownAnswersWhetherTheGapBelowIsFree) {
    const int32_t p = Player(100, 200);
    EXPECT_EQ(Num(Run(p, scr::isCollisionDown)), 1);
    const int32_t floor = Solid(90, 209);
    EXPECT_EQ(Num(Run(p, scr::isCollisionDown)), 1) << "top row y + 9";
    Put(floor, bv::y, 208);
    EXPECT_EQ(Num(Run(p, scr::isCollisionDown)), 0);
}

TEST_F(TerrainGame, RectanglesThatOnlyTouchDoNotOverlap) {
    const int32_t p = Player(0, 0);
    const struct {
        double r[8], expected;
    } cases[] = {{{0, 0, 10, 10, 10, 0, 20, 10}, 0},
                 {{0, 0, 10, 10, 9, 9, 20, 20}, 1},
                 {{0, 0, 0, 10, 0, 0, 20, 20}, 0},
                 {{0, 0, 10, 10, 20, 20, 5, 5}, 0}};
    for (const auto& k : cases) {
        const double* r = k.r;
        EXPECT_EQ(Num(Run(p, scr::isCollisionRectangle, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7])), k.expected)
            << r[0] << "," << r[4];
    }
    EXPECT_EQ(Num(Get(p, iv::w1)), 10) << "the far edge of the first rectangle";
}

TEST_F(TerrainGame, CharacterTestsLookFromTheCharactersSide) {
    const int32_t caller = Place("oEnemyDisabled", 100, 200);  // 16x16 at columns 100 to 115, rows 200 to 215
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterTop, 1)), 0) << "no character";
    const int32_t p = Player(108, 200);  // standing on it
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterTop, 1)), 1);
    EXPECT_EQ(Num(Get(p, iv::tempId)), caller);
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterBottom, 1)), 0);
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterLeft, 1)), 0);
    Put(p, bv::x, 94);  // columns 88 to 99 beside it
    Put(p, bv::y, 210);
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterLeft, 1)), 1);
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterRight, 1)), 0);
    Put(p, bv::x, 122);  // columns 116 to 127
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterRight, 1)), 1);
    Put(p, bv::x, 108);
    Put(p, bv::y, 243);  // rows 216 to 242
    EXPECT_EQ(Num(Run(caller, scr::isCollisionCharacterBottom, 1)), 1);
}

}  // namespace
