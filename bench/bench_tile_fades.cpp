// The flickering tile layer's step on the game as kt4v carries it: the
// largest room that uses it lists 330 tiles, among the room's other tiles,
// and every step writes one new alpha into each of them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "game/support/GameHarness.h"
#include "runtime/Game.h"

void qvl_Object_oTilesRandomAlpha_Step_0(CInstance* self, CInstance* other);
void qvl_Object_oTilesRandomAlpha_Other_4(CInstance* self, CInstance* other);

namespace {

constexpr int LISTED = 330;
constexpr int OTHERS = 1700;

// A 1280 x 480 room with a 16-pixel tile in each of its first 2,030 grid
// cells: every sixth one, 330 in all, on the flickering layer (depth 99), the
// others background tiles (depth 100), so the layer's tiles lie spread
// through the room's tile order.
std::string RoomLines() {
    std::string lines = "background bgBenchTiles 4002 size=16x16\nroom rm_a0h02 22 size=1280x480 speed=60\n";
    for (int i = 0; i < LISTED + OTHERS; ++i) {
        const int depth = i % 6 == 0 && i / 6 < LISTED ? 99 : 100;
        lines += "tile rm_a0h02 " + std::to_string(9000000 + i) + " bgBenchTiles at=" + std::to_string(16 * (i % 80)) +
                 "," + std::to_string(16 * (i / 80)) + " depth=" + std::to_string(depth) + "\n";
    }
    return lines;
}

void BM_TilesRandomAlphaStep(benchmark::State& state) {
    gametest::GameHarness h;
    h.UseGameLink();
    h.AddGameLines(RoomLines());
    h.BootGame("rm_a0h02");
    h.Step(1);
    const int32_t id = h.Create("oTilesRandomAlpha", 0, 0);
    CInstance* self = h.Instance(id);
    qvl_Object_oTilesRandomAlpha_Other_4(self, self);
    rt::Ctx c{self, self, "bench"};
    state.counters["tiles"] = rt::Val(bi::ds_list_size(c, c[iv::tile_list])).real();
    for (auto _ : state) qvl_Object_oTilesRandomAlpha_Step_0(self, self);
}
BENCHMARK(BM_TilesRandomAlphaStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
