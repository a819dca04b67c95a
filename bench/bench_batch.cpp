// One frame of 10,000 textured quads from one texture page: the CPU time of
// writing them into the vertex batch, and of also handing the batch to the
// device, for each vertex store. The device runs display-less.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "BenchDevice.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "IO/LoadSave_Options.h"
#include "Platform/MemoryManager.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr int QUADS = 10000;
constexpr int WIDTH = 640, HEIGHT = 480;

int32_t g_Page = -1;

bool OpenDevice() {
    if (gpu::DeviceExists()) return true;
    if (!benchdevice::Open(WIDTH, HEIGHT)) return false;
    static uint32_t page[64 * 64];
    for (uint32_t i = 0; i < 64 * 64; ++i) page[i] = 0xFF000000u | i * 2654435761u >> 8;
    g_Page = GR_Texture_CreateFromPixels(64, 64, reinterpret_cast<const uint8_t*>(page), sizeof page);
    return g_Page >= 0;
}

void Quads() {
    for (int i = 0; i < QUADS; ++i) GR_Texture_Draw(g_Page, float(i % 600), float(i / 600 * 20));
}

// The batch alone: before the device is opened the vertices go to the
// batch's own memory and a flush hands nothing on, so this is the cost of
// reserving and writing 10,000 quads and of the flushes between them.
void BM_BatchOnly(benchmark::State& state) {
    if (gpu::DeviceExists()) {
        state.SkipWithError("needs to run before the device is opened");
        return;
    }
    auto frame = [] {
        for (int i = 0; i < QUADS; ++i) {
            auto* v = static_cast<TexturedVertex*>(GR_Batch_AllocVerts(4, nullptr, 24, 6));
            float x = float(i % 600), y = float(i / 600 * 20);
            v[0] = {x, y, 0, ~0u, 0, 0};
            v[1] = {x + 64, y, 0, ~0u, 1, 0};
            v[2] = {x, y + 64, 0, ~0u, 0, 1};
            v[3] = v[1];
            v[4] = {x + 64, y + 64, 0, ~0u, 1, 1};
            v[5] = v[2];
        }
        GR_Batch_Flush();
    };
    frame();
    GR_Batch_EndFrame();
    int32_t before = MemoryManager_BytesInUse();
    int32_t drawCalls = 0;
    for (auto _ : state) {
        frame();
        drawCalls = GR_Batch_Statistics().drawCalls;
        GR_Batch_EndFrame();
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["bytes_grown"] = MemoryManager_BytesInUse() - before;
    state.SetItemsProcessed(state.iterations() * QUADS);
}
BENCHMARK(BM_BatchOnly)->Unit(benchmark::kMillisecond);

// 10,000 quads through the texture drawing routine, as sprites are drawn,
// handed to the device. The target is one pixel, so the software
// rasterizer's per-pixel work stays out; its vertex work remains.
void BM_BatchAndSubmit(benchmark::State& state) {
    if (!OpenDevice()) {
        state.SkipWithError("no graphics device");
        return;
    }
    GR_Batch_SetMethod(int32_t(state.range(0)));
    gpu::SetViewport(0, 0, 1, 1);
    int32_t drawCalls = 0;
    for (auto _ : state) {
        Quads();
        GR_Batch_Flush();
        drawCalls = GR_Batch_Statistics().drawCalls;
        GR_Batch_EndFrame();
    }
    gpu::SetViewport(0, 0, WIDTH, HEIGHT);
    state.counters["draw_calls"] = drawCalls;
    state.SetItemsProcessed(state.iterations() * QUADS);
}
BENCHMARK(BM_BatchAndSubmit)->Arg(VERTEX_BUFFER_SINGLE)->Arg(VERTEX_BUFFER_MULTIPLE)->Arg(VERTEX_BUFFER_NONE)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
