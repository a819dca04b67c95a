// The world map on the game as kt4v carries it: a new game's reset and table
// fill with the log off, and one painting of the map surface over 1,682
// seen cells (a list of the world table's size). The display-less harness
// makes no surfaces, so the painting goes to the current drawing target.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/support/GameHarness.h"
#include "runtime/Game.h"
#include "world/map/MapCells.h"

namespace {

constexpr int CELLS = 1682;

// Cells in columns 3 to 32 and rows 3 to 59, each with a fill, walls, a
// passage and a marker, so every cell draws several frames.
std::vector<worldmap::MapCell> WorldSizedList() {
    static const char* const codes[] = {"1201100", "2112300", "0010150", "212033H", "10124D0", "00000V0"};
    std::vector<worldmap::MapCell> cells;
    for (int n = 0; n < CELLS; ++n) cells.push_back({3 + n / 57, 3 + n % 57, codes[n % 6]});
    return cells;
}

struct Map {
    gametest::GameHarness h;
    int32_t control = -1;
    std::vector<worldmap::MapCell> cells = WorldSizedList();
    std::span<const worldmap::MapCell> previous = worldmap::g_Cells;

    Map() {
        h.BootGame("rm_a0h02");
        h.Step(1);
        control = h.Create("oControl", 0, 0);
        worldmap::g_Cells = cells;
        rt::Ctx c{h.Instance(control), h.Instance(control), "bench"};
        c[gv::opwritelog] = 0;
        c.of(obj::oControl)[iv::shader_on] = 0;
    }
    ~Map() { worldmap::g_Cells = previous; }
};

void BM_NewGameMap(benchmark::State& state) {
    Map map;
    rt::Ctx c{map.h.Instance(map.control), map.h.Instance(map.control), "bench"};
    for (auto _ : state) {
        scr::reset_map(c);
        scr::init_map(c);
    }
}
BENCHMARK(BM_NewGameMap)->Unit(benchmark::kMillisecond);

void BM_DrawSurfaceMap(benchmark::State& state) {
    Map map;
    rt::Ctx c{map.h.Instance(map.control), map.h.Instance(map.control), "bench"};
    scr::reset_map(c);
    scr::init_map(c);
    scr::show_all_map(c);
    for (auto _ : state) scr::draw_surface_map(c);
}
BENCHMARK(BM_DrawSurfaceMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
