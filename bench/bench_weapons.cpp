// A power bomb's blast among 600 solids, on the game as kt4v carries it:
// one game step while the four quarters grow over the field, each overlap
// running the blast's solid event (the uncovering test) on the solid.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Object/Instance.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"

namespace {

constexpr int SOLIDS = 600;
constexpr double CX = 480, CY = 320;
// The steps a blast lasts after the one that made it.
constexpr int BLAST_STEPS = 150;

// 600 16x16 solids on a grid of 30 x 20 cells of 32 pixels round the bomb's
// place, all inside the reach of the blast at its widest.
struct Field {
    gametest::GameHarness h;
    bool ready = false;

    Field() {
        ready = h.BootGame("rm_a0h02") && h.Step(1) == 1;
        // What the options give the sound scripts.
        rt::Ctx c{nullptr, nullptr, "bench"};
        c[gv::opsoundvolume] = 100;
        for (int i = 0; i < SOLIDS; ++i) h.Create("oSolid1", CX - 480 + 32.0 * (i % 30), CY - 320 + 32.0 * (i / 30));
    }
    // Lays a power bomb and steps to its blast.
    bool Blast() {
        h.Create("oPBomb", CX, CY);
        return h.Step(60) == 60 && Blasting();
    }
    bool Blasting() const { return !h.InstancesOf("oPBombExpl").empty(); }
};

void BM_PowerBombBlastStep(benchmark::State& state) {
    Field field;
    if (!field.ready || !field.Blast()) {
        const std::string why = "the game did not run: " + field.h.GameConsole();
        state.SkipWithError(why.c_str());
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        field.h.Step(1);
        if (++steps < BLAST_STEPS) continue;
        state.PauseTiming();
        if (field.Blasting() || !field.Blast()) state.SkipWithError("the blast did not run its 151 steps");
        steps = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PowerBombBlastStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
