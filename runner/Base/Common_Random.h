// The runner's random generators: the WELL512a generator behind every random
// draw of the script language, and the C library's linear congruential
// generator written out, for the few callers that draw from that one.
#pragma once

#include <cstdint>

// ---- WELL512a ---------------------------------------------------------------

struct RandomState {
    uint32_t state[16];
    uint32_t index;  // the current word, 0 to 15
    uint32_t seed;   // the last seed given to Random_SetSeed
    uint32_t mask;
};

// The published WELL512a constant, and the one of the older sequence that
// games can ask for with random_use_old_version.
constexpr uint32_t RANDOM_MASK = 0xDA442D24u;
constexpr uint32_t RANDOM_MASK_OLD = 0xDA442D20u;

// Stores the seed, fills the 16 words from it and restarts at word 0.
uint32_t Random_SetSeed(uint32_t seed);
uint32_t Random_GetSeed();
// One step of the generator.
uint32_t Random_Next();
// A draw in [0, 1), multiplied by x for any x other than 1.0 (NaN included).
double Random_Real(double x);
// A draw modulo |n|; n must not be 0.
uint32_t Random_Int(int32_t n);
void Random_UseOldVersion(bool old);
// The generator as it stands, for inspection.
const RandomState& Random_State();

// ---- the C library's generator ----------------------------------------------

constexpr uint32_t STDRAND_MAX = 0x7FFF;
// The seed the game's preparation and every restart give it.
constexpr uint32_t STDRAND_GAME_SEED = 2101988;

void StdRand_Seed(uint32_t seed);
// The next value, 0 to STDRAND_MAX.
int32_t StdRand_Next();
