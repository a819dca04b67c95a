// The game layer against the same work written straight on the runner's
// routines: own-slot arithmetic, built-in calls by id, and with-loops. Each
// pair runs one compiled-function body per iteration, stack-trace frame
// included.
#include <benchmark/benchmark.h>

#include "Code/Code_Function.h"
#include "Code/Code_Operators.h"
#include "Code/Code_With.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "runtime/Runtime.h"

namespace {

constexpr rt::IVar HP{3};
constexpr rt::IVar SPEED{4};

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
        self = room->active.first;
        Value_SetReal(self->GetSlotRef(HP.slot), 10.0);
        Value_SetReal(self->GetSlotRef(SPEED.slot), 0.5);
    }
    ~World() {
        delete room;
        InstanceHash_Clear(0);
        Object_FreeAll();
        Run_CurrentRoom = nullptr;
    }
    CRoom* room;
    int32_t objectIndex;
    CInstance* self;
};

// hp = hp + speed * 2; hp -= 1; if (hp > 100) hp = 0;
// Every access finds its slot again, as compiled statements do.
__attribute__((noinline)) void ArithmeticDirect(CInstance* self, CInstance* other) {
    StackTraceFrame frame{StackTraceHead, "qvl_Object_oBench_Step_0", 0};
    StackTraceHead = &frame;
    frame.line = 1;
    DynValue product, sum;
    Value_MulValueReal(&product, self->GetSlotRef(SPEED.slot), 2.0);
    Value_AddValueValue(&sum, self->GetSlotRef(HP.slot), &product);
    Value_Release(&product);
    Value_Assign(self->GetSlotRef(HP.slot), &sum);
    Value_Release(&sum);
    frame.line = 2;
    DynValue* hp = self->GetSlotRef(HP.slot);
    DynValue difference;
    Value_SubValueReal(&difference, hp, 1.0);
    Value_Assign(hp, &difference);
    Value_Release(&difference);
    frame.line = 3;
    DynValue limit = Value_Real(100.0);
    if (Value_Compare(self->GetSlotRef(HP.slot), &limit, MathEpsilon) > 0) Value_SetReal(self->GetSlotRef(HP.slot), 0.0);
    StackTraceHead = frame.previous;
}

__attribute__((noinline)) void ArithmeticLayer(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBench_Step_0"};
    MARK(c); c[HP] = c[HP] + c[SPEED] * 2;
    MARK(c); c[HP] -= 1;
    MARK(c); if (c[HP] > 100) c[HP] = 0;
}

void BM_OwnSlotArithmetic_Direct(benchmark::State& state) {
    World world(1);
    for (auto _ : state) ArithmeticDirect(world.self, nullptr);
}
BENCHMARK(BM_OwnSlotArithmetic_Direct);

void BM_OwnSlotArithmetic_Layer(benchmark::State& state) {
    World world(1);
    for (auto _ : state) ArithmeticLayer(world.self, nullptr);
}
BENCHMARK(BM_OwnSlotArithmetic_Layer);

void SumBuiltin(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, Arg_GetReal(args, 0) + Arg_GetReal(args, 1));
}

rt::Builtin MakeSum() {
    int32_t id = -1;
    if (!Code_Function_Find("bench_layer_sum", &id)) {
        Code_Function_Add("bench_layer_sum", SumBuiltin, 2, false);
        Code_Function_Find("bench_layer_sum", &id);
    }
    return rt::Builtin{{"bench_layer_sum", id}};
}

// hp = bench_layer_sum(hp, 1);
__attribute__((noinline)) void CallDirect(CInstance* self, CInstance* other, const CompiledFunctionRef& ref) {
    StackTraceFrame frame{StackTraceHead, "qvl_Object_oBench_Step_0", 0};
    StackTraceHead = &frame;
    frame.line = 1;
    DynValue first;
    Value_CopyConstruct(&first, self->GetSlotRef(HP.slot));
    DynValue second = Value_Real(-1.0);
    DynValue* args[2] = {&first, &second};
    DynValue result = Value_Undefined();
    Builtin_CallByRef(self, other, &result, 2, ref, args);
    Value_Release(&first);
    // The write finds the slot again, as the statement compiled alone does.
    Value_Assign(self->GetSlotRef(HP.slot), &result);
    Value_Release(&result);
    StackTraceHead = frame.previous;
}

__attribute__((noinline)) void CallLayer(CInstance* self, CInstance* other, const rt::Builtin& sum) {
    rt::Ctx c{self, other, "qvl_Object_oBench_Step_0"};
    MARK(c); c[HP] = sum(c, c[HP], -1);
}

void BM_BuiltinCall_Direct(benchmark::State& state) {
    World world(1);
    rt::Builtin sum = MakeSum();
    for (auto _ : state) CallDirect(world.self, nullptr, sum);
}
BENCHMARK(BM_BuiltinCall_Direct);

void BM_BuiltinCall_Layer(benchmark::State& state) {
    World world(1);
    rt::Builtin sum = MakeSum();
    for (auto _ : state) CallLayer(world.self, nullptr, sum);
}
BENCHMARK(BM_BuiltinCall_Layer);

// with (object) hp += 1;
__attribute__((noinline)) void WithDirect(CInstance* self, CInstance* other, int32_t object) {
    StackTraceFrame frame{StackTraceHead, "qvl_Object_oBench_Step_0", 0};
    StackTraceHead = &frame;
    frame.line = 1;
    for (WithLoop w(self, other, object); w.Running(); w.Advance()) {
        frame.line = 2;
        DynValue* hp = self->GetSlotRef(HP.slot);
        DynValue sum;
        Value_AddValueReal(&sum, hp, 1.0);
        Value_Assign(hp, &sum);
        Value_Release(&sum);
    }
    StackTraceHead = frame.previous;
}

__attribute__((noinline)) void WithLayer(CInstance* self, CInstance* other, int32_t object) {
    rt::Ctx c{self, other, "qvl_Object_oBench_Step_0"};
    MARK(c);
    WITH(c, object) {
        MARK(c); c[HP] += 1;
    }
}

void BM_WithLoop100_Direct(benchmark::State& state) {
    World world(100);
    for (auto _ : state) WithDirect(world.self, nullptr, world.objectIndex);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WithLoop100_Direct);

void BM_WithLoop100_Layer(benchmark::State& state) {
    World world(100);
    for (auto _ : state) WithLayer(world.self, nullptr, world.objectIndex);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WithLoop100_Layer);

}  // namespace

BENCHMARK_MAIN();
