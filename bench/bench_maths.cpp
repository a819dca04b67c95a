// The maths family's hot built-ins and the digest.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Base/Digest_MD5.h"
#include "Code/Value.h"
#include "Function/Function_Math.h"

namespace {

void BM_Random(benchmark::State& state) {
    DynValue args[1] = {Value_Real(100.0)};
    DynValue result = Value_Undefined();
    for (auto _ : state) {
        F_Random(&result, nullptr, nullptr, 1, args);
        benchmark::DoNotOptimize(result.real);
    }
}
BENCHMARK(BM_Random);

void BM_StringOfReal(benchmark::State& state) {
    DynValue args[1] = {Value_Real(1234.5678)};
    DynValue result = Value_Undefined();
    for (auto _ : state) {
        F_String(&result, nullptr, nullptr, 1, args);
        benchmark::DoNotOptimize(result.str);
    }
    Value_Release(&result);
}
BENCHMARK(BM_StringOfReal);

// Copies 600 characters out of a 1 KB text of mixed one- and two-byte characters.
void BM_StringCopyUtf8(benchmark::State& state) {
    std::string text;
    while (text.size() < 1024) text += "aé";
    DynValue args[3] = {Value_Undefined(), Value_Real(100.0), Value_Real(600.0)};
    Value_SetString(&args[0], text.c_str());
    DynValue result = Value_Undefined();
    for (auto _ : state) {
        F_StringCopy(&result, nullptr, nullptr, 3, args);
        benchmark::DoNotOptimize(result.str);
    }
    Value_Release(&result);
    Value_Release(&args[0]);
}
BENCHMARK(BM_StringCopyUtf8);

void BM_Md5OneMegabyte(benchmark::State& state) {
    std::vector<unsigned char> data(1 << 20);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 31 + 7);
    for (auto _ : state) {
        MD5Context context;
        MD5Init(&context);
        MD5Update(&context, data.data(), data.size());
        MD5Final(&context);
        benchmark::DoNotOptimize(context.digest);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_Md5OneMegabyte);

}  // namespace

BENCHMARK_MAIN();
