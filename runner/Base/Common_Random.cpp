#include "Base/Common_Random.h"

namespace {

// The seed expansion: the C library's LCG step in signed 32-bit arithmetic,
// whose shift copies the sign bit before the mask clears bit 31.
constexpr uint32_t SeedStep(uint32_t x) {
    int32_t product = static_cast<int32_t>(x * 214013u + 2531011u);
    return static_cast<uint32_t>(product >> 16) & 0x7FFFFFFFu;
}

constexpr RandomState SeededState(uint32_t seed, uint32_t mask) {
    RandomState r{};
    uint32_t x = seed;
    for (uint32_t& word : r.state) {
        x = SeedStep(x);
        word = x;
    }
    r.index = 0;
    r.seed = seed;
    r.mask = mask;
    return r;
}

// Seeded with 0 at compile time, so that draws made by other static
// initialisers already see the seeded generator.
RandomState g_random = SeededState(0, RANDOM_MASK);

uint32_t g_stdRandState = STDRAND_GAME_SEED;

}  // namespace

uint32_t Random_SetSeed(uint32_t seed) {
    g_random = SeededState(seed, g_random.mask);
    return seed;
}

uint32_t Random_GetSeed() { return g_random.seed; }

uint32_t Random_Next() {
    uint32_t* s = g_random.state;
    uint32_t i = g_random.index;
    uint32_t a = s[i];
    uint32_t c = s[(i + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(i + 9) & 15];
    c ^= c >> 11;
    a = s[i] = b ^ c;
    uint32_t d = a ^ ((a << 5) & g_random.mask);
    i = (i + 15) & 15;
    a = s[i];
    s[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    g_random.index = i;
    return s[i];
}

double Random_Real(double x) {
    double r = static_cast<double>(Random_Next()) * 2.3283064365386963e-10;
    return x == 1.0 ? r : r * x;
}

uint32_t Random_Int(int32_t n) {
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return Random_Next() % magnitude;
}

void Random_UseOldVersion(bool old) { g_random.mask = old ? RANDOM_MASK_OLD : RANDOM_MASK; }

const RandomState& Random_State() { return g_random; }

void StdRand_Seed(uint32_t seed) { g_stdRandState = seed; }

int32_t StdRand_Next() {
    g_stdRandState = g_stdRandState * 214013u + 2531011u;
    return static_cast<int32_t>((g_stdRandState >> 16) & STDRAND_MAX);
}
