// The sprite scene: 10,000 instances of one object with a 32 x 32 sprite in a
// 1024 x 768 room, each moved by a compiled Step event through the built-in
// variables x and y and drawn by default, one whole frame of the runner per
// iteration (step, draw pass, application surface, present). Every frame
// reads one back-buffer pixel, so the software rasteriser has finished the
// frame before the next one starts. bench/love/sprite_scene draws the same
// scene for comparison. SCENE_INSTANCES (both sides) changes the number of
// instances, so the fixed cost of a frame shows at 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerRecords_Sprites.h"
#include "ContainerRecords_Textures.h"
#include "Code/Value.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "Variable/Variable_Access.h"
#include "host/gpu/Gpu.h"
#include "support/RunnerHarness.h"

namespace {

constexpr int ROOM_W = 1024, ROOM_H = 768, SPRITE = 32;
int g_instances = 10000;

// The link resolves them when the game loads.
CompiledVariableRef* g_x;
CompiledVariableRef* g_y;

// x += 1 + id % 3 and y += 1 + id % 2, wrapping at the room's edges.
void Move(const CompiledVariableRef* ref, CInstance* self, double speed, double limit) {
    DynValue v;
    Variable_GetById(self, ref->id, int32_t(0x80000000), &v);
    double next = Value_GetReal(&v) + speed;
    if (next >= limit) next -= limit;
    DynValue w = Value_Real(next);
    Variable_SetById(self, ref->id, int32_t(0x80000000), &w);
}

void Step(CInstance* self, CInstance*) {
    Move(g_x, self, 1 + self->id % 3, ROOM_W);
    Move(g_y, self, 1 + self->id % 2, ROOM_H);
}

std::vector<uint8_t> Scene(int32_t stepCode) {
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.roomOrder = {0};
    header.windowWidth = ROOM_W;
    header.windowHeight = ROOM_H;
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, {});
    // A ring: opaque edge, translucent middle, so blending does real work.
    std::vector<uint32_t> pixels(SPRITE * SPRITE);
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) {
            const bool edge = x < 3 || y < 3 || x >= SPRITE - 3 || y >= SPRITE - 3;
            pixels[y * SPRITE + x] = edge ? 0xFFFFC040u : 0x804080FFu;
        }
    container::WriteTexturePages(writer, {{0, SPRITE, SPRITE, pixels, {}}});
    const std::vector<size_t> entries = container::WriteTexturePageEntries(
        writer, {{0, 0, SPRITE, SPRITE, 0, 0, SPRITE, SPRITE, SPRITE, SPRITE, 0}});
    container::SpriteDesc sprite;
    sprite.name = "sRing";
    sprite.width = sprite.height = SPRITE;
    sprite.bboxRight = sprite.bboxBottom = SPRITE - 1;
    sprite.originX = sprite.originY = SPRITE / 2;
    sprite.precise = false;
    sprite.frames = {entries[0]};
    container::WriteSprites(writer, {sprite}, false);
    container::ObjectDesc mover;
    mover.name = "oMover";
    mover.sprite = 0;
    mover.events = {{EVENT_STEP, 0, {stepCode}}};
    container::WriteObjects(writer, {mover}, header.bytecodeVersion);
    container::RoomDesc room;
    room.name = "rmScene";
    room.width = ROOM_W;
    room.height = ROOM_H;
    room.speed = 60;
    room.colour = 0x202020;
    for (int i = 0; i < g_instances; ++i)
        room.instances.push_back({(i * 37) % ROOM_W, (i * 53) % ROOM_H, 0, 100001 + i});
    container::WriteRooms(writer, {room}, header.bytecodeVersion);
    return writer.Build();
}

RunnerHarness* g_harness;

void BM_SpriteScene(benchmark::State& state) {
    uint32_t pixel = 0;
    for (auto _ : state) {
        g_harness->Step(1);
        gpu::ReadBackBuffer(0, 0, 1, 1, &pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["instances"] = g_instances;
}
BENCHMARK(BM_SpriteScene)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Share of the back buffer that is not the room colour: the scene drew.
double LitShare() {
    std::vector<uint32_t> back(size_t(ROOM_W) * ROOM_H);
    if (!gpu::ReadBackBuffer(0, 0, ROOM_W, ROOM_H, back.data())) return 0.0;
    size_t lit = 0;
    for (uint32_t p : back) lit += (p & 0xFFFFFFu) != 0x202020u;
    return double(lit) / double(back.size());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (const char* count = std::getenv("SCENE_INSTANCES")) g_instances = std::atoi(count);
    if (g_instances < 0) g_instances = 0;
    benchmark::Initialize(&argc, argv);
    TestLink link;
    g_x = link.AddVariableRef("x");
    g_y = link.AddVariableRef("y");
    const int32_t step = link.AddEvent("oMover_Step_0", Step);
    // The harness boots display-less unless graphics are on, as kt4v turns them on.
    GR_GraphicsEnabled = true;
    RunnerHarness harness;
    harness.Boot(Scene(step), link);
    harness.Step(2);
    // Half of the share that randomly placed sprites would cover at least.
    const double lit = LitShare();
    const double expected = 1.0 - std::exp(-double(g_instances) * SPRITE * SPRITE / (double(ROOM_W) * ROOM_H));
    if (!harness.Running() || lit < expected / 2.0) {
        std::fprintf(stderr, "the scene did not run (lit %.2f)\n%s", lit, harness.RunnerConsole().c_str());
        return 1;
    }
    g_harness = &harness;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    harness.End();
    return 0;
}
