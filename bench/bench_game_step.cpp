// One game step (every pass; the draw pass runs events only) over a room of
// many instances: one object with an empty Step event, and many objects with
// a few instances each. The step should cost under 2 ms for 10,000
// instances, grow linearly, and take no memory.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Lists.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Run/Run_Game.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Load.h"

namespace {

class SilentConsole final : public tagIConsole {
public:
    bool Query() override { return true; }
    void Output(const char*, ...) override {}
};

void EmptyEvent(CInstance*, CInstance*) {}

// A loaded game of `objects` objects, each with the empty Step event, and a
// room holding `perObject` instances of each.
class SteppedWorld {
public:
    SteppedWorld(int objects, int perObject) {
        m_previousConsole = g_RunnerConsole;
        g_RunnerConsole = &m_silent;
        m_code[0] = CompiledCodeEntry{"empty_step", reinterpret_cast<void*>(&EmptyEvent)};
        m_link.codeCount = 1;
        m_link.codeTable = m_code;
        m_link.variableRefs = m_noVariables;
        m_link.functionRefs = m_noFunctions;
        m_link.stackTraceHead = &StackTraceHead;
        m_previousLink = g_CompiledGameLink;
        g_CompiledGameLink = &m_link;

        container::ContainerWriter writer;
        container::WriteHeader(writer, {});
        container::WriteOptions(writer, {});
        std::vector<std::optional<container::ObjectDesc>> list;
        for (int i = 0; i < objects; ++i) {
            container::ObjectDesc object;
            object.name = "o" + std::to_string(i);
            object.events = {container::ObjectEventDesc{3, 0, {0}}};
            list.push_back(object);
        }
        container::WriteObjects(writer, list, 15);
        m_game = writer.Build();
        RunnerLoadGameFromMemory(m_game.data(), m_game.size());
        LoadGameData();

        Run_ResetState();
        ObjectLists_Build();
        room = new CRoom();
        Run_CurrentRoom = room;
        for (int i = 0; i < objects; ++i)
            for (int k = 0; k < perObject; ++k) room->AddInstance(float(k), float(i % 480), i);
    }
    ~SteppedWorld() {
        delete room;
        Run_CurrentRoom = nullptr;
        InstanceHash_Clear(0);
        ObjectLists_Free();
        Object_FreeAll();
        Runner_FreeGameData();
        g_CompiledGameLink = m_previousLink;
        g_RunnerConsole = m_previousConsole;
    }
    SteppedWorld(const SteppedWorld&) = delete;
    SteppedWorld& operator=(const SteppedWorld&) = delete;

    CRoom* room;

private:
    SilentConsole m_silent;
    tagIConsole* m_previousConsole;
    CompiledGameLink* m_previousLink;
    CompiledCodeEntry m_code[1];
    CompiledVariableRef* m_noVariables[1] = {nullptr};
    CompiledFunctionRef* m_noFunctions[1] = {nullptr};
    CompiledGameLink m_link{};
    std::vector<uint8_t> m_game;
};

void StepRoom(benchmark::State& state, int objects, int perObject) {
    SteppedWorld world(objects, perObject);
    GameStep();  // first-use growth (pending lists, pools) happens outside the measurement
    const int32_t before = MemoryManager_BytesInUse();
    for (auto _ : state) GameStep();
    state.counters["instances"] = double(world.room->active.count);
    state.counters["bytes_taken"] = double(MemoryManager_BytesInUse() - before);
    state.counters["ns_per_instance"] = benchmark::Counter(
        double(world.room->active.count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One object, many instances: linear in the count.
void BM_GameStep_OneObject(benchmark::State& state) { StepRoom(state, 1, int(state.range(0))); }
BENCHMARK(BM_GameStep_OneObject)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 objects of 10 instances each.
void BM_GameStep_ManyObjects(benchmark::State& state) { StepRoom(state, int(state.range(0)), 10); }
BENCHMARK(BM_GameStep_ManyObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
