// Loading a game-data container: both passes over a synthetic 60 MB
// container of many scripts, strings and large kept chunks (textures and
// audio are kept, not decoded).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "ContainerRecords.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Load.h"
#include "Script/Script_Main.h"

namespace {

class SilentConsole final : public tagIConsole {
public:
    bool Query() override { return true; }
    void Output(const char*, ...) override {}
};

std::vector<uint8_t> SyntheticGame(size_t scripts, size_t keptBytes) {
    container::ContainerWriter writer;
    container::WriteHeader(writer, {});
    container::WriteOptions(writer, {});
    std::vector<std::optional<container::ScriptDesc>> list;
    list.reserve(scripts);
    for (size_t i = 0; i < scripts; ++i) list.push_back(container::ScriptDesc{"scr_generated_" + std::to_string(i), 0});
    container::WriteScripts(writer, list);
    // Bulk the loader carries without reading, as it carries art and sound.
    std::vector<uint8_t> blob(keptBytes / 2, 0x5A);
    writer.Chunk(IFF_TAG_SHDR).Raw(blob.data(), blob.size());
    writer.Chunk(IFF_TAG_DAFL).Raw(blob.data(), blob.size());
    return writer.Build();
}

void BM_LoadContainer(benchmark::State& state) {
    std::vector<uint8_t> game = SyntheticGame(size_t(state.range(0)), size_t(state.range(1)));
    SilentConsole silent;
    tagIConsole* previous = g_RunnerConsole;
    g_RunnerConsole = &silent;
    for (auto _ : state) {
        bool loaded = RunnerLoadGameFromMemory(game.data(), game.size());
        GetResolution();
        loaded = LoadGameData() && loaded;
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        Runner_FreeGameData();
        Script_FreeAll();
        Code_Function_Free();
        state.ResumeTiming();
    }
    g_RunnerConsole = previous;
    state.SetBytesProcessed(state.iterations() * int64_t(game.size()));
    state.counters["MB"] = double(game.size()) / 1e6;
}
// Linear in size: a quarter, a half and the whole 60 MB.
BENCHMARK(BM_LoadContainer)->Args({50000, 14000000})->Args({100000, 28000000})->Args({200000, 56000000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
