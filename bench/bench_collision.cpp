// place_meeting and collision_rectangle against a room of 10,000 instances
// of one 16 x 16 box sprite scattered over 4,000 x 4,000 pixels, through the
// spatial index and, for comparison, through the instance lists. Through
// the index each query should cost under 2 microseconds.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Sprites.h"
#include "Object/Instance.h"
#include "Object/Instance_Query.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Object/Object_Lists.h"
#include "Room/Room_Class.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_Options.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr int32_t WALLS = 0;  // the 10,000 instances
constexpr int32_t MOVER = 1;  // the instance that asks
constexpr int32_t WORLD_SIZE = 4000;
constexpr int32_t QUERY_COUNT = 4096;

class SilentConsole final : public tagIConsole {
public:
    bool Query() override { return true; }
    void Output(const char*, ...) override {}
};

// The same pseudo-random sequence on every run.
class Sequence {
public:
    float Next(int32_t range) {
        m_seed = m_seed * 1103515245u + 12345u;
        return float((m_seed >> 8) % uint32_t(range));
    }

private:
    uint32_t m_seed = 2101988;
};

class ScatteredWorld {
public:
    ScatteredWorld(int32_t count, bool spatial) {
        m_previousConsole = g_RunnerConsole;
        g_RunnerConsole = &m_silent;
        m_link.variableRefs = m_noVariables;
        m_link.functionRefs = m_noFunctions;
        m_link.stackTraceHead = &StackTraceHead;
        m_previousLink = g_CompiledGameLink;
        g_CompiledGameLink = &m_link;

        container::ContainerWriter writer;
        container::WriteHeader(writer, {});
        container::WriteOptions(writer, {});
        std::vector<size_t> entries =
            container::WriteTexturePageEntries(writer, {{0, 0, 16, 16, 0, 0, 16, 16, 16, 16, 0}});
        container::SpriteDesc box;
        box.name = "sBox";
        box.width = box.height = 16;
        box.bboxRight = box.bboxBottom = 15;
        box.originX = box.originY = 8;
        box.frames = {entries[0]};
        container::WriteSprites(writer, {box}, false);
        std::vector<std::optional<container::ObjectDesc>> objects;
        for (const char* name : {"oWall", "oMover"}) {
            container::ObjectDesc object;
            object.name = name;
            object.sprite = 0;
            objects.push_back(object);
        }
        container::WriteObjects(writer, objects, 15);
        m_game = writer.Build();
        RunnerLoadGameFromMemory(m_game.data(), m_game.size());
        LoadGameData();

        Run_ResetState();
        ObjectLists_Build();
        g_GameOptions.spatialIndex = spatial;
        room = new CRoom();
        Run_CurrentRoom = room;
        Sequence place;
        for (int32_t i = 0; i < count; ++i)
            room->AddInstance(place.Next(WORLD_SIZE), place.Next(WORLD_SIZE), WALLS)->solid = 1;
        mover = room->AddInstance(0, 0, MOVER);
        Instance_FlushSpatialUpdates();

        Sequence ask;
        for (int32_t i = 0; i < QUERY_COUNT; ++i) points.push_back({ask.Next(WORLD_SIZE), ask.Next(WORLD_SIZE)});
    }
    ~ScatteredWorld() {
        delete room;
        Run_CurrentRoom = nullptr;
        SpatialIndex_Destroy();
        g_GameOptions.spatialIndex = false;
        InstanceHash_Clear(0);
        ObjectLists_Free();
        Object_FreeAll();
        Runner_FreeGameData();
        g_CompiledGameLink = m_previousLink;
        g_RunnerConsole = m_previousConsole;
    }
    ScatteredWorld(const ScatteredWorld&) = delete;
    ScatteredWorld& operator=(const ScatteredWorld&) = delete;

    struct Point {
        float x, y;
    };

    CRoom* room;
    CInstance* mover;
    std::vector<Point> points;

private:
    SilentConsole m_silent;
    tagIConsole* m_previousConsole;
    CompiledGameLink* m_previousLink;
    CompiledVariableRef* m_noVariables[1] = {nullptr};
    CompiledFunctionRef* m_noFunctions[1] = {nullptr};
    CompiledGameLink m_link{};
    std::vector<uint8_t> m_game;
};

void PlaceMeeting(benchmark::State& state, bool spatial) {
    ScatteredWorld world(int32_t(state.range(0)), spatial);
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const ScatteredWorld::Point& p = world.points[next++ % world.points.size()];
        const bool hit = Collision_PlaceMeeting(world.mover, WALLS, p.x, p.y);
        hits += hit;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}

void CollisionRectangle(benchmark::State& state, bool spatial) {
    ScatteredWorld world(int32_t(state.range(0)), spatial);
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const ScatteredWorld::Point& p = world.points[next++ % world.points.size()];
        CInstance* found =
            Collision_Rectangle(world.mover, nullptr, p.x, p.y, p.x + 24, p.y + 24, WALLS, false, true);
        hits += found != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}

void BM_PlaceMeeting_Tree(benchmark::State& state) { PlaceMeeting(state, true); }
void BM_PlaceMeeting_Lists(benchmark::State& state) { PlaceMeeting(state, false); }
void BM_CollisionRectangle_Tree(benchmark::State& state) { CollisionRectangle(state, true); }
void BM_CollisionRectangle_Lists(benchmark::State& state) { CollisionRectangle(state, false); }

BENCHMARK(BM_PlaceMeeting_Tree)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlaceMeeting_Lists)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CollisionRectangle_Tree)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CollisionRectangle_Lists)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
