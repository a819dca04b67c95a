// The random Bramwick spawner at a room start among 2,000 block solids, on
// the game as kt4v carries it. Every solid passes the cheap tests and the
// probes above it, and no ground tile gives a camouflage, so each run draws
// and examines all 2,000: the spawner's longest run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "Object/Instance_Spatial.h"
#include "Runner/Runner_Options.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"
#include "support/BuildPaths.h"

namespace {

constexpr int SOLIDS = 2000;

// rm_a0h02 made 3,200 x 1,024 pixels, with 2,000 16x16 solids 32 px apart
// in rows 48 px apart, and the player. BENCH_SPATIAL=1 runs the line probes
// over the runner's spatial index.
struct Room {
    gametest::GameHarness h;
    int32_t player = -1;

    Room() {
        std::ifstream in(kGameLinkManifest, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string manifest =
            std::regex_replace(text.str(), std::regex("\nroom rm_a0h02 22"), "\nroom rm_a0h02 22 size=3200x1024");
        h.UseGameLink();
        h.BootManifest(manifest);
        h.Step(1);
        gametest::GameHarness::CallBuiltin("room_goto", {Value_Real(rm::rm_a0h02.id)});
        h.Step(2);
        const char* spatial = std::getenv("BENCH_SPATIAL");
        g_GameOptions.spatialIndex = spatial && spatial[0] == '1';
        for (int i = 0; i < SOLIDS; ++i) h.Create("oSolid1", 96.0 + 32.0 * (i % 94), 64.0 + 48.0 * (i / 94));
        player = h.Create("oCharacter", 40, 40);
        if (g_GameOptions.spatialIndex) SpatialIndex_Rebuild();
    }
};

void BM_SpawnRandomBramwick(benchmark::State& state) {
    Room room;
    CInstance* self = room.h.Instance(room.player);
    rt::Ctx c{self, self, "bench"};
    c[iv::juststarted] = 0;
    c[gv::waterlevel] = 0;
    for (auto _ : state) {
        c[gv::lastSpawnRoom] = -1;
        c[gv::roomsSinceLastSpawn] = 0;
        scr::spawn_random_bramwick(c, 1, 6, 100);
    }
    state.counters["room_width"] = rt::Val(c[bv::room_width]).real();
    state.counters["solids"] = rt::Val(bi::instance_number(c, obj::oSolid)).real();
    state.counters["babies"] = rt::Val(bi::instance_number(c, obj::oBabyBramwick)).real();
}
BENCHMARK(BM_SpawnRandomBramwick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
