// One step of the player character running up a slope, in a room of 2,000
// solids, on the game as kt4v carries it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Runner/Runner_Options.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"

namespace {

constexpr int SOLIDS = 2000;
constexpr int RAMP = 40;

// A ramp of 45-degree slopes rising to the right from (0, 1017), and the
// rest of the 2,000 solids on a grid to its right, every other column
// filled. The player runs up the ramp with right held and starts again at
// its foot when it reaches the top. BENCH_SPATIAL=1 runs the collision
// queries over the runner's spatial index, which this game's data leaves
// off; it is set after the boot, which loads the options from that data.
struct Slope {
    gametest::GameHarness h;
    int32_t player = -1;

    Slope() {
        h.BootGame("rm_a0h02");
        const char* spatial = std::getenv("BENCH_SPATIAL");
        g_GameOptions.spatialIndex = spatial && spatial[0] == '1';
        h.Step(1);
        for (int k = 0; k < RAMP; ++k) h.Create("oSlope1Normal", 16.0 * k, 1000.0 - 16 * k);
        for (int i = 0; i < SOLIDS - RAMP; ++i) h.Create("oSolid1", 800 + 32.0 * (i % 40), 16.0 * (i / 40));
        player = h.Create("oCharacter", 0, 0);
        if (g_GameOptions.spatialIndex) SpatialIndex_Rebuild();
        rt::Ctx c = Ctx();
        // The player object's own Create is not part of the game yet.
        scr::characterCreateEvent(c);
        c[gv::enablecontrol] = 1;
        for (const rt::GVar g : {gv::gametime, gv::currentsuit, gv::powergrip, gv::morphball, gv::spacejump,
                                 gv::hijump, gv::jumpball, gv::spiderball, gv::opaimstyle, gv::classicmode})
            c[g] = 0;
        Restart();
    }
    rt::Ctx Ctx() { return rt::Ctx{h.Instance(player), h.Instance(player), "bench"}; }
    // At the ramp's foot, standing, then a few steps to settle into the run.
    void Restart() {
        rt::Ctx c = Ctx();
        c[bv::x] = 24;
        c[bv::y] = 990;
        c[iv::juststarted] = 0;
        c[iv::state] = c[iv::JUMPING];
        c[iv::facing] = c[iv::RIGHT];
        c[iv::canrun] = 1;
        c[iv::kRight] = 1;
        for (int i = 0; i < 10; ++i) Step(c);
    }
    void Step(rt::Ctx& c) {
        c[iv::kRightPushedSteps] += 1;
        scr::characterStepEvent(c);
    }
};

void BM_PlayerRunsUpASlope(benchmark::State& state) {
    Slope slope;
    rt::Ctx c = slope.Ctx();
    for (auto _ : state) {
        slope.Step(c);
        if (c[bv::x] > 16 * RAMP - 40) {
            state.PauseTiming();
            slope.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["running"] = c[iv::state] == c[iv::RUNNING];
}
BENCHMARK(BM_PlayerRunsUpASlope)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
