// A full save slot written and read back on the game as kt4v carries it:
// every state array at its size, the whole map, the controller's randomizer
// values; each iteration is one sv6_save or one sv6_load of that slot.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/support/GameHarness.h"
#include "runtime/Game.h"

namespace {

struct Slot {
    gametest::GameHarness h;
    int32_t control = -1;

    Slot() {
        h.GameFolder();
        h.BootGame("rm_a0h02");
        h.Step(1);
        control = h.Create("oControl", 0, 0);
        rt::Ctx c{h.Instance(control), h.Instance(control), "bench"};
        const struct {
            rt::GVar array;
            int count;
        } arrays[] = {{gv::item, 350}, {gv::event, 350}, {gv::log, 50}, {gv::newlog, 50},
                      {gv::hint, 20},  {gv::vordead, 100}, {gv::l, 8}};
        for (const auto& a : arrays)
            for (int n = 0; n < a.count; ++n) c[a.array][n] = n % 2;
        for (int a = 0; a < 80; ++a)
            for (int b = 0; b < 80; ++b) c[gv::dmap](a, b) = (a + b) % 3;
        c[iv::seed] = 123456789;
        c[iv::mod_etankhealthmult] = 1;
        c[iv::mod_Mstartingcount] = 10;
        c[gv::save_room] = 8;
        scr::sv6_save(c, "save1");
    }
};

void BM_SaveSlot(benchmark::State& state) {
    Slot slot;
    rt::Ctx c{slot.h.Instance(slot.control), slot.h.Instance(slot.control), "bench"};
    for (auto _ : state) scr::sv6_save(c, "save1");
}
BENCHMARK(BM_SaveSlot)->Unit(benchmark::kMillisecond);

void BM_LoadSlot(benchmark::State& state) {
    Slot slot;
    rt::Ctx c{slot.h.Instance(slot.control), slot.h.Instance(slot.control), "bench"};
    for (auto _ : state) scr::sv6_load(c, "save1");
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
