// The value core's hot paths: copies, releases, arithmetic and calls by id.
#include <benchmark/benchmark.h>

#include "Code/Code_Function.h"
#include "Code/Code_Operators.h"
#include "Code/Value.h"
#include "Platform/MemoryManager.h"

namespace {

void BM_CopyReal(benchmark::State& state) {
    DynValue src = Value_Real(1.5);
    DynValue dst = Value_Real(0.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&src);
        Value_Assign(&dst, &src);
        benchmark::DoNotOptimize(&dst);
    }
}
BENCHMARK(BM_CopyReal);

void BM_ReleaseReal(benchmark::State& state) {
    DynValue v = Value_Real(1.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&v);
        Value_Release(&v);
        v.kind = VALUE_REAL;
        benchmark::DoNotOptimize(&v);
    }
}
BENCHMARK(BM_ReleaseReal);

void BM_AddRealValues(benchmark::State& state) {
    DynValue a = Value_Real(1.5);
    DynValue b = Value_Real(2.25);
    for (auto _ : state) {
        DynValue result;
        benchmark::DoNotOptimize(&a);
        Value_AddValueValue(&result, &a, &b);
        benchmark::DoNotOptimize(&result);
    }
}
BENCHMARK(BM_AddRealValues);

void BM_AddValueReal(benchmark::State& state) {
    DynValue a = Value_Real(1.5);
    for (auto _ : state) {
        DynValue result;
        benchmark::DoNotOptimize(&a);
        Value_AddValueReal(&result, &a, 2.25);
        benchmark::DoNotOptimize(&result);
    }
}
BENCHMARK(BM_AddValueReal);

void BM_CopyString(benchmark::State& state) {
    DynValue src = Value_Undefined();
    Value_SetString(&src, "a string value of some length");
    DynValue dst = Value_Undefined();
    Value_SetString(&dst, "another");
    for (auto _ : state) {
        benchmark::DoNotOptimize(&src);
        Value_Assign(&dst, &src);
        benchmark::DoNotOptimize(&dst);
    }
    Value_Release(&dst);
    Value_Release(&src);
}
BENCHMARK(BM_CopyString);

void Trivial(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    result->real = args[0].real;
    result->kind = VALUE_REAL;
}

void BM_CallById(benchmark::State& state) {
    MemoryManager_SetThreadTagging(true);
    Code_Function_Add("bench_trivial", Trivial, 1, false);
    int32_t id = -1;
    Code_Function_Find("bench_trivial", &id);
    DynValue arg = Value_Real(3.0);
    DynValue* args[] = {&arg};
    DynValue result = Value_Undefined();
    for (auto _ : state) {
        Builtin_CallById(nullptr, nullptr, &result, 1, id, args);
        benchmark::DoNotOptimize(&result);
    }
}
BENCHMARK(BM_CallById);

}  // namespace

BENCHMARK_MAIN();
