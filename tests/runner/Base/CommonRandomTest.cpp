#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Base/Common_Random.h"

namespace {

// Expected outputs come from the published WELL512a reference form of the
// step (the z0/z1/z2 formulation), run by hand from the seeded words.
struct SeedCase {
    uint32_t seed;
    uint32_t firstWords[3];
    uint32_t outputs[4];
};

TEST(CommonRandom, SeedsFillTheWordsAndGiveTheWell512aSequence) {
    const SeedCase cases[] = {
        {0, {38, 162, 567}, {0xcdc05dcf, 0xf6780aef, 0x41457df1, 0xa5bc7f31}},
        {12345, {}, {0x6645f496, 0x2034eb28, 0x82082b01, 0x7a69ecf3}},
        // The product goes negative: the signed shift copies the sign bit
        // before the mask clears bit 31.
        {0xFFFFFFFF, {35, 152, 534}, {0x9720e69d, 0x97b8085d, 0xeda9cde8, 0xcb5884db}},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(Random_SetSeed(c.seed), c.seed);
        EXPECT_EQ(Random_GetSeed(), c.seed);
        const RandomState& state = Random_State();
        EXPECT_EQ(state.index, 0u);
        if (c.firstWords[0] != 0) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(state.state[i], c.firstWords[i]) << "word " << i;
        }
        for (uint32_t expected : c.outputs) EXPECT_EQ(Random_Next(), expected);
    }
    Random_SetSeed(0);
    for (int i = 0; i < 4; ++i) Random_Next();
    EXPECT_EQ(Random_Next(), 0xe07406e7u) << "a reseed restarts the sequence";
    EXPECT_EQ(Random_Next(), 0x89d19ea2u);
}

TEST(CommonRandom, RealAndIntDrawsScaleTheNextWord) {
    Random_SetSeed(0);
    EXPECT_DOUBLE_EQ(Random_Real(1.0), 0xcdc05dcf * 2.3283064365386963e-10);
    EXPECT_EQ(Random_Real(1.0), 0xf6780aef / 4294967296.0);
    EXPECT_EQ(Random_Real(10.0), 0x41457df1 / 4294967296.0 * 10.0);
    EXPECT_TRUE(std::isnan(Random_Real(NAN)));

    Random_SetSeed(0);
    EXPECT_EQ(Random_Int(-6), 0xcdc05dcfu % 6) << "a negative n draws modulo its magnitude";
    EXPECT_EQ(Random_Int(INT32_MIN), 0xf6780aefu % 0x80000000u);
    EXPECT_EQ(Random_Int(1), 0u);
}

TEST(CommonRandom, OldVersionSelectsTheOldMaskAndSeedingKeepsIt) {
    Random_UseOldVersion(true);
    Random_SetSeed(7);
    EXPECT_EQ(Random_State().mask, RANDOM_MASK_OLD);
    Random_UseOldVersion(false);
    EXPECT_EQ(Random_State().mask, RANDOM_MASK);
}

TEST(StdRand, IsTheCLibraryGenerator) {
    StdRand_Seed(1);
    EXPECT_EQ(StdRand_Next(), 41);
    StdRand_Seed(STDRAND_GAME_SEED);
    const int32_t expected[] = {15734, 17252, 2291, 16046, 9465};
    for (int32_t e : expected) EXPECT_EQ(StdRand_Next(), e);
    StdRand_Seed(STDRAND_GAME_SEED);
    EXPECT_EQ(StdRand_Next(), 15734) << "a reseed restarts the sequence";
    for (int i = 0; i < 10000; ++i) {
        int32_t v = StdRand_Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, int32_t(STDRAND_MAX));
    }
}

}  // namespace
