// A dark water room on the game as kt4v carries it, display-less: the light
// engine at full darkness, 50 lights, the water surface and its filter, 300
// bubbles, 60 ice shards and 100 pieces of debris. One whole frame, and the
// three Step passes (begin, normal, end) alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"

namespace {

// Bubbles and debris are made again as they end, so the room keeps its load.
struct DarkWaterRoom {
    gametest::GameHarness h;

    DarkWaterRoom() {
        h.BootGame("rm_a0h02");
        h.Step(1);
        rt::Ctx c{nullptr, nullptr, "bench"};
        c[gv::waterlevel] = 100;
        c[gv::watertype] = 0;
        c[gv::wateroffset] = 0;
        c[gv::wave_height] = 1;
        const int32_t engine = h.Create("oLightEngine", 0, 0);
        rt::Ctx e{h.Instance(engine), h.Instance(engine), "bench"};
        e[bv::image_alpha] = 1.0;
        for (int i = 0; i < 50; ++i) h.Create("oLight64", 20.0 + 6 * i, 40.0 + 3 * i);
        const int32_t water = h.Create("oWater", 0, 100);
        rt::Ctx w{h.Instance(water), h.Instance(water), "bench"};
        w[iv::wave] = 1;
        w[iv::wspeed] = 0.05;
        w[iv::wheight] = 0.3;
        h.Create("oWaterFXV2", 0, 100);
        Refill();
    }
    void Refill() {
        for (size_t n = h.InstancesOf("oLBubble").size(); n < 300; ++n) h.Create("oLBubble", 10.0 + n, 230);
        for (size_t n = h.InstancesOf("oIceShard").size(); n < 60; ++n) h.Create("oIceShard", 10.0 + 4 * n, 60);
        for (size_t n = h.InstancesOf("oDebris").size(); n < 100; ++n) h.Create("oDebris", 10.0 + 3 * n, 80);
    }
};

void BM_DarkWaterRoomFrame(benchmark::State& state) {
    DarkWaterRoom room;
    if (!room.h.Running()) state.SkipWithError("the game did not start");
    int frames = 0;
    for (auto _ : state) {
        if (room.h.Step(1) != 1) {
            state.SkipWithError(room.h.GameConsole().c_str());
            break;
        }
        if (++frames % 600 == 0) {
            state.PauseTiming();
            room.Refill();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DarkWaterRoomFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_DarkWaterRoomStepEvents(benchmark::State& state) {
    DarkWaterRoom room;
    if (!room.h.Running()) state.SkipWithError("the game did not start");
    for (auto _ : state) {
        Instance_PerformEventAll(EVENT_STEP, 1);
        Instance_PerformEventAll(EVENT_STEP, 0);
        Instance_PerformEventAll(EVENT_STEP, 2);
        state.PauseTiming();
        if (room.h.Step(1) != 1) {
            state.SkipWithError(room.h.GameConsole().c_str());
            break;
        }
        room.Refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DarkWaterRoomStepEvents)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
