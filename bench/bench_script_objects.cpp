// The script object layer: property get/set on small and large objects and
// a collection over 100,000 reachable objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Code/Code_GC.h"
#include "Code/Value.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Array_Members.h"
#include "script_objects/JS_Object.h"

namespace {

constexpr uint32_t ALL_ATTRIBUTES = 7;  // enumerable, configurable, writable

ZqObjectBase* NewObjectWith(int properties, std::vector<std::string>& names) {
    DynValue v = Value_Undefined();
    Value_SetNewObject(&v);
    for (int i = 0; i < properties; ++i) {
        names.push_back("property_" + std::to_string(i));
        v.obj->AddRealProperty(names.back().c_str(), i, ALL_ATTRIBUTES);
    }
    return v.obj;
}

void BM_PropertyGet(benchmark::State& state) {
    g_ObjectLayerEnabled = true;
    std::vector<std::string> names;
    ZqObjectBase* object = NewObjectWith(int(state.range(0)), names);
    const char* name = names[names.size() / 2].c_str();
    DynValue out = Value_Undefined();
    for (auto _ : state) {
        JS_Object_Get(object, &out, name);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_PropertyGet)->Arg(8)->Arg(1000);

void BM_PropertyPut(benchmark::State& state) {
    g_ObjectLayerEnabled = true;
    std::vector<std::string> names;
    ZqObjectBase* object = NewObjectWith(int(state.range(0)), names);
    const char* name = names[names.size() / 2].c_str();
    DynValue value = Value_Real(2.5);
    for (auto _ : state) JS_Object_Put(object, &value, name, false);
}
BENCHMARK(BM_PropertyPut)->Arg(8)->Arg(1000);

// 1,000 objects of 100 objects each, all reachable from a root.
void BM_CollectGarbage100k(benchmark::State& state) {
    g_ObjectLayerEnabled = true;
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("o" + std::to_string(i));
    DynValue root = Value_Undefined();
    Value_SetNewObject(&root);
    for (int i = 0; i < 1000; ++i) {
        DynValue middle = Value_Undefined();
        Value_SetNewObject(&middle);
        for (int j = 0; j < 100; ++j) {
            DynValue leaf = Value_Undefined();
            Value_SetNewObject(&leaf);
            middle.obj->AddObjectProperty(names[j].c_str(), leaf.obj, ALL_ATTRIBUTES);
        }
        root.obj->AddObjectProperty(names[i].c_str(), middle.obj, ALL_ATTRIBUTES);
    }
    g_GCCameraScriptObject = root.obj;
    for (auto _ : state) benchmark::DoNotOptimize(VM_CollectGarbage(nullptr));
    state.SetItemsProcessed(state.iterations() * 101001);
}
BENCHMARK(BM_CollectGarbage100k)->Unit(benchmark::kMillisecond);

// Element writes by name, the path of a script's a[i] = v on an Array.
void BM_ArrayPutElements(benchmark::State& state) {
    g_ObjectLayerEnabled = true;
    const int count = int(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::to_string(i));
    DynValue array = Value_Undefined();
    JS_NewArrayObject(&array, nullptr, nullptr, 0, nullptr);
    DynValue value = Value_Real(1.5);
    for (auto _ : state)
        for (const std::string& name : names) JS_Object_Put(array.obj, &value, name.c_str(), false);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ArrayPutElements)->Arg(1000);

// Array.prototype.sort without a compare function on numbers, which
// compares their texts.
void BM_ArraySortDefault(benchmark::State& state) {
    g_ObjectLayerEnabled = true;
    const int count = int(state.range(0));
    DynValue array = Value_Undefined();
    JS_NewArrayObject(&array, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* store = JS_ArrayStoreOf(array.obj);
    DynValue result = Value_Undefined();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            DynValue value = Value_Real(double((i * 7919) % count));
            JS_ArrayStore_SetElement(store, uint32_t(i), &value);
        }
        state.ResumeTiming();
        JS_Array_sort(&result, JS_AsInstance(array.obj), JS_AsInstance(array.obj), 0, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ArraySortDefault)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
