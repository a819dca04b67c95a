// One particle system of 20,000 live particles (a stream of 200 a step that
// live 100 steps): the CPU time of a frame's update, of its batched drawing,
// and of both handed to a display-less device. The system is placed outside
// the view, so the device clips every quad and the software rasteriser's
// per-pixel work stays out while its vertex work remains. Argument 0 is a plain
// fountain (speed, size change, turning shapes, three colours and alphas
// over the life); argument 1 adds gravity and every wiggle.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Base/Common_Random.h"
#include "BenchDevice.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Particle/Particle_Main.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr int32_t PARTICLES = 20000, LIFE = 100, STREAM = PARTICLES / LIFE;
constexpr int WIDTH = 640, HEIGHT = 480;

bool OpenDevice() {
    if (gpu::DeviceExists()) return true;
    if (!benchdevice::Open(WIDTH, HEIGHT)) return false;
    Particle_CreateShapeTextures();
    return true;
}

// A system in its steady state of 20,000 particles.
int32_t Fountain(bool everything) {
    Particle_DeleteAll();
    Random_SetSeed(12345);
    const int32_t system = ParticleSystem_Create();
    const int32_t type = ParticleType_Create();
    ParticleType_Shape(type, 1);
    ParticleType_Life(type, LIFE, LIFE);
    ParticleType_Size(type, 0.1f, 0.3f, -0.001f, everything ? 0.05f : 0.0f);
    ParticleType_Speed(type, 2, 5, -0.01f, everything ? 0.5f : 0.0f);
    ParticleType_Direction(type, 45, 135, 0, everything ? 10.0f : 0.0f);
    ParticleType_Orientation(type, 0, 360, 2, 0, false);
    if (everything) ParticleType_Gravity(type, 0.05f, 270);
    ParticleType_Colour3(type, 0x00FFFF, 0x0080FF, 0x0000FF);
    ParticleType_Alpha3(type, 1.0f, 0.7f, 0.0f);
    const int32_t emitter = ParticleEmitter_Create(system);
    ParticleEmitter_Region(system, emitter, 280, 360, 400, 420, 1, 0);
    ParticleEmitter_Stream(system, emitter, type, STREAM);
    for (int32_t i = 0; i < LIFE; ++i) ParticleSystem_Update(system);
    return system;
}

void BM_ParticleUpdate(benchmark::State& state) {
    const int32_t system = Fountain(state.range(0) != 0);
    for (auto _ : state) ParticleSystem_Update(system);
    state.counters["particles"] = ParticleSystem_Count(system);
    state.SetItemsProcessed(state.iterations() * ParticleSystem_Count(system));
}
BENCHMARK(BM_ParticleUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Update and draw, the vertices handed to the device in batches.
void BM_ParticleUpdateAndDraw(benchmark::State& state) {
    if (!OpenDevice()) {
        state.SkipWithError("no graphics device");
        return;
    }
    const int32_t system = Fountain(state.range(0) != 0);
    ParticleSystem_Position(system, -100000.0f, -100000.0f);
    int32_t drawCalls = 0;
    for (auto _ : state) {
        ParticleSystem_Update(system);
        ParticleSystem_Draw(system);
        GR_Batch_Flush();
        drawCalls = GR_Batch_Statistics().drawCalls;
        GR_Batch_EndFrame();
    }
    state.counters["particles"] = ParticleSystem_Count(system);
    state.counters["draw_calls"] = drawCalls;
    state.SetItemsProcessed(state.iterations() * ParticleSystem_Count(system));
}
BENCHMARK(BM_ParticleUpdateAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The drawing alone, on the same device.
void BM_ParticleDraw(benchmark::State& state) {
    if (!OpenDevice()) {
        state.SkipWithError("no graphics device");
        return;
    }
    const int32_t system = Fountain(state.range(0) != 0);
    ParticleSystem_Position(system, -100000.0f, -100000.0f);
    for (auto _ : state) {
        ParticleSystem_Draw(system);
        GR_Batch_Flush();
        GR_Batch_EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * ParticleSystem_Count(system));
}
BENCHMARK(BM_ParticleDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
