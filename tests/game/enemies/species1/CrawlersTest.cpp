// The wall crawlers on the terrain: along a floor, round an inner corner,
// off a wall in a quake, the ceiling slope that turns them round, and the
// two variants' own values.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

namespace {

using namespace speciestest;

class Crawlers : public SpeciesGame {
protected:
    // A floor of solids whose top row is y.
    void Floor(double y) {
        for (double x = vx + 32; x < vx + 208; x += 16) Solid(x, y);
    }
    int32_t Crawler(const char* object, double x, double y, double facing) {
        const int32_t id = h.Create(object, x, y);
        Put(id, iv::facing, facing);
        return id;
    }
};

// On a floor the feet rest one row above it.
TEST_F(Crawlers, AHelvinCrawlsAlongAFloorAtHalfAPixelAStep) {
    Floor(vy + 200);
    const int32_t c = Crawler("oHelvin", vx + 100, vy + 199, 1);
    Steps(10);
    EXPECT_EQ(X(c), vx + 105);
    EXPECT_EQ(Y(c), vy + 199);
    EXPECT_EQ(Num(Get(c, iv::myangle)), 0);
    EXPECT_FLOAT_EQ(Num(Get(c, bv::image_speed)), 0.2f);
    const int32_t back = Crawler("oHelvin", vx + 150, vy + 199, -1);
    Steps(4);
    EXPECT_EQ(X(back), vx + 148);
    EXPECT_EQ(Num(Get(back, iv::myangle)), 180);
}

TEST_F(Crawlers, AHelvinClimbsTheWallItRunsInto) {
    Floor(vy + 200);
    Solid(vx + 110, vy + 184);
    const int32_t c = Crawler("oHelvin", vx + 100, vy + 199, 1);
    Steps(40);
    EXPECT_EQ(X(c), vx + 109) << "against the wall";
    EXPECT_LT(Y(c), vy + 195) << "on the way up";
    EXPECT_EQ(Num(Get(c, iv::myangle)), 90);
    EXPECT_EQ(Num(Get(c, bv::image_angle)), 90) << "the body has turned 15 degrees a step";
}

TEST_F(Crawlers, AQuakePullsAHelvinEightPixelsOffAWallAndItFalls) {
    Solid(vx + 101, vy + 140);
    const int32_t c = Crawler("oHelvin", vx + 100, vy + 150, 1);
    const int32_t quake = h.Create("oQuake", 0, 0);
    std::vector<double> yVel;
    for (int n = 0; n < 3; ++n) {
        Steps(1);
        yVel.push_back(Num(Get(c, iv::yVel)));
    }
    EXPECT_EQ(X(c), vx + 92);
    EXPECT_EQ(Num(Get(c, iv::falling)), 1);
    ASSERT_EQ(yVel.size(), 3u);
    EXPECT_NEAR(yVel[1] - yVel[0], 0.1, 1e-9);
    EXPECT_NEAR(yVel[2] - yVel[1], 0.1, 1e-9);
    bi::instance_destroy(Ctx(quake));
}

TEST_F(Crawlers, ACeilingSlopeTurnsACrawlerFacingLeftRound) {
    const double x = vx + 100, y = vy + 150;
    Place("oSlope3", x - 14, y - 16, &spr::sSlope3);
    const int32_t c = Crawler("oQuastel", x, y, -1);
    Put(c, iv::facing, -1);
    Put(c, iv::stun, 10);
    Steps(1);
    EXPECT_EQ(Num(Get(c, iv::facing)), 1);
    EXPECT_EQ(Num(Get(c, iv::updangle)), 0);
    EXPECT_EQ(Num(Get(c, bv::alarm, 0)), 2);
}

TEST_F(Crawlers, AnInactiveCrawlerNeitherMovesNorAnimatesButStillDies) {
    const int32_t c = Crawler("oHelvin", vx + 900, vy + 100, 1);
    Put(c, bv::image_speed, 0);
    Steps(3);
    EXPECT_EQ(X(c), vx + 900);
    EXPECT_EQ(Y(c), vy + 100);
    EXPECT_EQ(Num(Get(c, bv::image_speed)), 0);
    Put(c, iv::state, 100);
    Steps(1);
    EXPECT_FALSE(Alive(c));
}

TEST_F(Crawlers, TheVariantsTakeTheirOwnLooksAndValues) {
    const int32_t q = Crawler("oQuastel", vx + 100, vy + 100, -1);
    const int32_t q2 = h.Create("oQuastel", vx + 100, vy + 100);
    EXPECT_EQ(Num(Get(q2, iv::facing)), 1);
    EXPECT_EQ(Num(Get(q, iv::frozenspr)), spr::sQuastelFrozen.id);
    EXPECT_EQ(Num(Get(q, iv::myhealth)), 10);
    EXPECT_EQ(Num(Get(q, iv::damage)), 6);
    std::set<double> frames;
    for (int n = 0; n < 60; ++n) {
        const int32_t t = h.Create("oThistrel", vx + 100, vy + 100);
        const double frame = Num(Get(t, bv::image_index));
        EXPECT_EQ(frame, std::floor(frame));
        frames.insert(frame);
        EXPECT_EQ(Num(Get(t, iv::myhealth)), 12);
        EXPECT_EQ(Num(Get(t, iv::frozenspr)), spr::sThistrelFrozen.id);
        EXPECT_EQ(Num(Get(t, iv::freezehp)), 500) << "outside randomized games the parent's";
        bi::instance_destroy(Ctx(t));
    }
    EXPECT_EQ(*frames.begin(), 0);
    EXPECT_EQ(*frames.rbegin(), 8) << "one past the last frame is drawn as frame 0";
}

TEST_F(Crawlers, InARandomizedGameWithoutABeamTheThresholdsFollowHealth) {
    Put(control, iv::mod_randomgamebool, 1);
    SetGlobal(gv::pbeam, 1);
    SetGlobal(gv::wbeam, 1);
    const struct {
        const char* object;
        double freezehp;
    } cases[] = {{"oHelvin", 1}, {"oThistrel", 1}, {"oGliddon", 2}, {"oMorvath", 2}};
    for (const auto& k : cases) EXPECT_EQ(Num(Get(h.Create(k.object, vx, vy), iv::freezehp)), k.freezehp) << k.object;
    SetGlobal(gv::sbeam, 1);
    EXPECT_EQ(Num(Get(h.Create("oThistrel", vx, vy), iv::freezehp)), 500) << "all three beams";
}

class DropperGround : public SpeciesGame {};

// Probes 8 px above the sprite's top sink it once both lie in ground.
TEST_F(DropperGround, ALandedDropperSinksUntilItsTopIsUnderground) {
    rt::Ctx& c = Ctx(-1);
    for (double y = vy + 96; y < vy + 224; y += 16)
        for (double x = vx + 80; x < vx + 128; x += 16) bi::tile_add(c, bg::tlSandBlocks, 0, 0, 16, 16, x, y, -100);
    const int32_t d = h.Create("oCavedropper", vx + 100, vy + 90);
    Put(d, iv::state, 3);
    std::vector<double> ys;
    while (Alive(d) && ys.size() < 200) {
        ys.push_back(Y(d));
        Steps(1);
    }
    EXPECT_FALSE(Alive(d));
    ASSERT_FALSE(ys.empty());
    // Gone in the step its top probes (y - 24) reach the first tile row.
    EXPECT_EQ(ys.back(), vy + 120);
    EXPECT_EQ(Num(Global(gv::kills)), 0);
}

TEST_F(DropperGround, ADropperLandingWithoutGroundTilesUnderItVanishesAtOnce) {
    const int32_t d = h.Create("oCavedropper", vx + 100, vy + 90);
    Put(d, iv::state, 3);
    Steps(1);
    EXPECT_FALSE(Alive(d));
}

}  // namespace
