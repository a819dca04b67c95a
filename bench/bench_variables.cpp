// Variable access and with-loops: the paths every compiled event takes.
#include <benchmark/benchmark.h>

#include "Code/Code_With.h"
#include "Code/Value.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Variable/Variable_Access.h"

namespace {

// One object with `count` instances in the current room.
class World {
public:
    explicit World(int count) {
        Object_Init();
        SetLastInstanceID(100000);
        g_InstanceSlotCount = 64;
        room = new CRoom();
        Run_CurrentRoom = room;
        objectIndex = Object_Add();
        for (int i = 0; i < count; ++i) room->AddInstance(0.0f, 0.0f, objectIndex);
    }
    ~World() {
        delete room;
        InstanceHash_Clear(0);
        Object_FreeAll();
        Run_CurrentRoom = nullptr;
    }
    CRoom* room;
    int32_t objectIndex;
};

void BM_OwnSlotRead(benchmark::State& state) {
    World world(1);
    CInstance* self = world.room->active.first;
    Value_SetReal(self->GetSlotRef(7), 3.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(self);
        double d = self->GetSlotRef(7)->real;
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_OwnSlotRead);

void BM_OwnSlotWrite(benchmark::State& state) {
    World world(1);
    CInstance* self = world.room->active.first;
    DynValue v = Value_Real(2.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(self);
        Value_Assign(self->GetSlotRef(7), &v);
    }
}
BENCHMARK(BM_OwnSlotWrite);

void BM_OtherInstanceReadById(benchmark::State& state) {
    World world(100);
    CInstance* other = world.room->active.last;
    Value_SetReal(other->GetSlotRef(3), 5.0);
    DynValue out = Value_Undefined();
    for (auto _ : state) {
        Variable_GetInstanceSlot(other->id, 3, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_OtherInstanceReadById);

void BM_WithLoop10000(benchmark::State& state) {
    World world(10000);
    CInstance* self = world.room->active.first;
    CInstance* other = nullptr;
    for (auto _ : state) {
        for (WithLoop w(self, other, world.objectIndex); w.Running(); w.Advance()) benchmark::DoNotOptimize(self);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WithLoop10000);

}  // namespace

BENCHMARK_MAIN();
