// The platform engine among 5,000 solids, on the game as kt4v carries it: one
// edge probe, one step of the mover at (6, 5.7), and a room start that makes
// 515 sand blocks (each works out its neighbours and tiles).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Runner/Runner_Options.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"

namespace {

constexpr int SOLIDS = 5000;
constexpr int SAND = 515;

// A booted game with 5,000 16x16 solids on a grid of 80 x 63 cells, every
// other column filled, and a player in an empty column. BENCH_SPATIAL=1
// runs the queries over the runner's spatial index, an option this game's
// data leaves off; it is set after the boot, which loads the options from
// that data.
struct Field {
    gametest::GameHarness h;
    int32_t player = -1;

    Field() {
        h.BootGame("rm_a0h02");
        const char* spatial = std::getenv("BENCH_SPATIAL");
        g_GameOptions.spatialIndex = spatial && spatial[0] == '1';
        h.Step(1);
        for (int i = 0; i < SOLIDS; ++i) h.Create("oSolid1", 32.0 * (i % 80), 16.0 * (i / 80));
        player = h.Create("oCharacter", 24, 500);
        if (g_GameOptions.spatialIndex) SpatialIndex_Rebuild();
        rt::Ctx c{h.Instance(player), h.Instance(player), "bench"};
        scr::makeActive(c);
        scr::setCollisionBounds(c, -6, -27, 6, 0);
    }
};

void BM_IsCollisionRight(benchmark::State& state) {
    Field field;
    CInstance* self = field.h.Instance(field.player);
    rt::Ctx c{self, self, "bench"};
    for (auto _ : state) benchmark::DoNotOptimize(scr::isCollisionRight(c, 1));
}
BENCHMARK(BM_IsCollisionRight);

// The player falls and rises inside its column, so every call moves it.
void BM_MoveTo(benchmark::State& state) {
    Field field;
    CInstance* self = field.h.Instance(field.player);
    rt::Ctx c{self, self, "bench"};
    double vy = 5.7;
    for (auto _ : state) {
        scr::moveTo(c, 6, vy);
        const double y = rt::Val(c[bv::y]).real();
        if (y > 900) vy = -5.7;
        if (y < 100) vy = 5.7;
        c[bv::x] = 24;
    }
}
BENCHMARK(BM_MoveTo);

// 515 sand blocks in a square of 23 x 23 cells (less 14), each retiling at
// its Create as a room start makes them.
void BM_SandRoomStart(benchmark::State& state) {
    gametest::GameHarness h;
    h.BootGame("rm_a0h02");
    h.Step(1);
    for (auto _ : state) {
        for (int i = 0; i < SAND; ++i) h.Create("oBlockSand", 16.0 * (i % 23), 16.0 * (i / 23));
        state.PauseTiming();
        for (CInstance* block : h.InstancesOf("oBlockSand")) {
            rt::Ctx c{block, block, "bench"};
            bi::instance_destroy(c);
        }
        h.Step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SandRoomStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
