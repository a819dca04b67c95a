// What a bomb explosion and a power-bomb blast do to each kind of block:
// break it, uncover it, or leave it be.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/bombs/BombsGame.h"

namespace {

using namespace bombstest;

enum Effect { BREAKS, UNCOVERS, NOTHING };

const struct {
    const char* object;
    Effect bomb, powerBomb;
} KINDS[] = {
    {"oBlockShoot", BREAKS, BREAKS},        {"oBlockShootChain", BREAKS, BREAKS},
    {"oBlockBomb", BREAKS, BREAKS},         {"oBlockBombChain", BREAKS, BREAKS},
    {"oBlockSand", BREAKS, BREAKS},         {"oBlockPBomb", UNCOVERS, BREAKS},
    {"oBlockPBombChain", UNCOVERS, BREAKS}, {"oBlockMissile", UNCOVERS, UNCOVERS},
    {"oBlockSMissile", UNCOVERS, UNCOVERS}, {"oBlockScrew", UNCOVERS, UNCOVERS},
    {"oBlockSpeed", UNCOVERS, UNCOVERS},    {"oBlockStep", UNCOVERS, UNCOVERS},
    {"oSolid1", NOTHING, NOTHING},
};
constexpr size_t KIND_COUNT = sizeof KINDS / sizeof KINDS[0];

class BlastBlocks : public BombsGame {
protected:
    void Expect(const std::vector<int32_t>& blocks, Effect (*effect)(size_t)) {
        for (size_t k = 0; k < KIND_COUNT; ++k) {
            const int32_t block = blocks[k];
            switch (effect(k)) {
            case BREAKS:
                EXPECT_FALSE(Alive(block)) << KINDS[k].object;
                break;
            case UNCOVERS:
                ASSERT_TRUE(Alive(block)) << KINDS[k].object;
                EXPECT_EQ(Num(Get(block, bv::visible)), 1) << KINDS[k].object;
                break;
            case NOTHING:
                ASSERT_TRUE(Alive(block)) << KINDS[k].object;
                EXPECT_EQ(Num(Get(block, bv::visible)), 0) << KINDS[k].object;
                break;
            }
        }
    }
};

TEST_F(BlastBlocks, ABombBreaksItsKindsAndUncoversThoseOfOtherWeaknesses) {
    std::vector<int32_t> blocks;
    for (size_t k = 0; k < KIND_COUNT; ++k) {
        const double x = 48.0 + 64.0 * double(k % 6), y = 48.0 + 64.0 * double(k / 6);
        blocks.push_back(Place(KINDS[k].object, x, y));
        Place("oBomb", x + 8, y + 8);
    }
    Steps(32);
    EXPECT_EQ(Count("oBombExpl"), KIND_COUNT);
    Expect(blocks, [](size_t k) { return KINDS[k].bomb; });
}

TEST_F(BlastBlocks, APowerBombBreaksItsOwnBlocksTooAllRoundIt) {
    const double cx = 320, cy = 240;
    std::vector<int32_t> blocks;
    for (size_t k = 0; k < KIND_COUNT; ++k) {
        const double angle = 2 * M_PI * double(k) / double(KIND_COUNT);
        blocks.push_back(Place(KINDS[k].object, cx + 60 * std::cos(angle) - 8, cy + 60 * std::sin(angle) - 8));
    }
    Place("oPBomb", cx, cy);
    Steps(80);
    EXPECT_EQ(Count("oPBombExpl"), 4u);
    Expect(blocks, [](size_t k) { return KINDS[k].powerBomb; });
}

TEST_F(BlastBlocks, AShotBlockBreaksWithItsLinkGroup) {
    const int32_t touched = Place("oBlockShoot", 100, 100);
    const int32_t linked = Place("oBlockShoot", 400, 100);
    const int32_t alone = Place("oBlockShoot", 100, 300);
    const int32_t unlinked = Place("oBlockShoot", 400, 300);
    for (int32_t id : {touched, linked}) Put(id, iv::link_id, 5);
    for (int32_t id : {alone, unlinked}) Put(id, iv::link_id, 0);
    Place("oBomb", 108, 108);
    Place("oBomb", 108, 308);
    Steps(32);
    EXPECT_FALSE(Alive(touched));
    EXPECT_FALSE(Alive(linked));
    EXPECT_FALSE(Alive(alone));
    EXPECT_TRUE(Alive(unlinked)) << "link 0 joins no group";
    EXPECT_EQ(Count("oDestroyedBlock"), 3u);
}

}  // namespace
