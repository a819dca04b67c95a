// The byte-code interpreter beside the reference scripting language's
// interpreter (lua5.4) on the same two programs: ten million additions into
// a local, and a doubly recursive call. The Lua runs are timed by the
// scripts themselves (CPU time, without the process start); the ratios
// are printed after the runs.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/runner/Code/VMAssembler.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Object.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Object/ZqObjectBase.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

using namespace vmasm;

constexpr int32_t ADDITIONS = 10000000;
constexpr int32_t FIB_N = 27;

// bench/lua beside this file; a relative source path is taken from the
// build directory, the parent of the benchmark's own directory.
std::string LuaDirectory() {
    std::string file = __FILE__;
    std::string dir = file.substr(0, file.rfind('/') + 1) + "lua/";
    if (!dir.empty() && dir[0] == '/') return dir;
    char exe[4096] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string buildDir = n > 0 ? std::string(exe, size_t(n)) : std::string();
    for (int up = 0; up < 2 && !buildDir.empty(); ++up) buildDir = buildDir.substr(0, buildDir.rfind('/'));
    return buildDir + "/" + dir;
}

// Seconds per run, by program and interpreter, for the ratios.
std::map<std::string, double> g_seconds;

// CPU seconds of the process, as the Lua scripts measure theirs.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Record(const std::string& name, double seconds, int64_t runs) {
    if (runs > 0) g_seconds[name] = seconds / double(runs);
}

// local0 = 0; local1 = 0; while (local1 < n) { local0 = local0 + local1; local1 = local1 + 1 } return local0
Assembler LocalAdditions(int32_t n) {
    Assembler a;
    int32_t top = a.Label(), done = a.Label();
    a.PushI(0), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, USER + 0);
    a.PushI(0), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, USER + 1);
    a.Bind(top);
    a.PushLocal(USER + 1), a.PushInt(n), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), a.BF(done);
    a.PushLocal(USER + 0), a.PushLocal(USER + 1), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    a.Pop(TARGET_LOCAL, USER + 0);
    a.PushLocal(USER + 1), a.PushI(1), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_INT32), a.Pop(TARGET_LOCAL, USER + 1);
    a.B(top);
    a.Bind(done);
    a.PushLocal(USER + 0), a.Ret(VM_TYPE_VALUE);
    return a;
}

// fib(argument0): argument0 < 2 ? argument0 : fib(argument0 - 1) + fib(argument0 - 2)
Assembler Fibonacci(int32_t argument0) {
    Assembler a;
    int32_t recurse = a.Label();
    a.PushBuiltin(argument0), a.PushI(2), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), a.BF(recurse);
    a.PushBuiltin(argument0), a.Ret(VM_TYPE_VALUE);
    a.Bind(recurse);
    a.PushBuiltin(argument0), a.PushI(1), a.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32), a.Call(USER + 0, 1);
    a.PushBuiltin(argument0), a.PushI(2), a.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32), a.Call(USER + 0, 1);
    a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), a.Ret(VM_TYPE_VALUE);
    return a;
}

void Put(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// Script 0 over the code, as the SCPT chunk would give it.
struct OneScript {
    explicit OneScript(const std::vector<uint8_t>& code) : bytes(code) {
        g_GameIsCompiled = false;
        g_GameHasByteCode = true;
        VM_CodeTable_Set(0, new VMBuffer(bytes.data(), int32_t(bytes.size()), 0), "fib");
        form.assign(16, 0);
        const char name[] = "fib";
        form.insert(form.end(), name, name + sizeof name);
        while (form.size() % 4) form.push_back(0);
        size_t record = form.size();
        Put(form, 16);
        Put(form, 0);
        size_t chunk = form.size();
        Put(form, 1);
        Put(form, uint32_t(record));
        ok = Script_Load(form.data() + chunk, form.size() - chunk, form.data(), form.size()) && Script_Get(0)->Prepare();
    }
    ~OneScript() {
        Script_FreeAll();
        VM_CodeTable_Reset();
    }
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> form;
    bool ok = false;
};

int32_t BuiltinVariable(const char* name) {
    if (g_BuiltinVariableCount == 0) Variable_BuiltIn_Init();
    for (int32_t i = 0; i < g_BuiltinVariableCount; ++i)
        if (std::strcmp(g_BuiltinVariables[i].name, name) == 0) return i;
    return -1;
}

void BM_Interpreter_LocalAdditions(benchmark::State& state) {
    VM_Init();
    std::vector<uint8_t> bytes = LocalAdditions(ADDITIONS).Bytes();
    VMBuffer buffer(bytes.data(), int32_t(bytes.size()), 4);
    double seconds = 0;
    for (auto _ : state) {
        double start = CpuSeconds();
        DynValue result = Value_Undefined();
        VM_ExecBuffer(&buffer, "local_additions", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
        seconds += CpuSeconds() - start;
        if (result.real != double(ADDITIONS) * (ADDITIONS - 1) / 2) state.SkipWithError("wrong sum");
    }
    Record("local additions/interpreter", seconds, state.iterations());
}
BENCHMARK(BM_Interpreter_LocalAdditions)->Unit(benchmark::kMillisecond);

void BM_Interpreter_Recursion(benchmark::State& state) {
    VM_Init();
    OneScript script(Fibonacci(BuiltinVariable("argument0")).Bytes());
    if (!script.ok) {
        state.SkipWithError("the script did not load");
        return;
    }
    Assembler main;
    main.PushD(FIB_N), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), main.Call(USER + 0, 1), main.Ret(VM_TYPE_VALUE);
    std::vector<uint8_t> bytes = main.Bytes();
    VMBuffer buffer(bytes.data(), int32_t(bytes.size()), 4);
    double seconds = 0;
    for (auto _ : state) {
        double start = CpuSeconds();
        DynValue result = Value_Undefined();
        VM_ExecBuffer(&buffer, "recursion", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
        seconds += CpuSeconds() - start;
        if (result.real != 196418.0) state.SkipWithError("wrong result");
    }
    Record("recursion/interpreter", seconds, state.iterations());
}
BENCHMARK(BM_Interpreter_Recursion)->Unit(benchmark::kMillisecond);

// Runs a Lua script of bench/lua with the argument; its own timing.
void RunLua(benchmark::State& state, const char* script, int32_t argument, const char* expected, const char* name) {
    std::string command = "lua5.4 '" + LuaDirectory() + script + "' " + std::to_string(argument);
    double seconds = 0;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("lua5.4 could not be started");
            return;
        }
        char line[128] = {};
        bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        int status = pclose(pipe);
        double elapsed = 0;
        char answer[64] = {};
        if (!read || status != 0 || std::sscanf(line, "%lf %63s", &elapsed, answer) != 2 ||
            std::strcmp(answer, expected) != 0) {
            state.SkipWithError("lua5.4 is missing or gave a wrong answer");
            return;
        }
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    Record(name, seconds, state.iterations());
}

void BM_Lua_LocalAdditions(benchmark::State& state) {
    RunLua(state, "local_additions.lua", ADDITIONS, "49999995000000", "local additions/lua");
}
BENCHMARK(BM_Lua_LocalAdditions)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Lua_Recursion(benchmark::State& state) { RunLua(state, "recursion.lua", FIB_N, "196418", "recursion/lua"); }
BENCHMARK(BM_Lua_Recursion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* program : {"local additions", "recursion"}) {
        auto ours = g_seconds.find(std::string(program) + "/interpreter");
        auto lua = g_seconds.find(std::string(program) + "/lua");
        if (ours == g_seconds.end() || lua == g_seconds.end() || lua->second <= 0) continue;
        std::printf("%-16s interpreter %8.2f ms   lua5.4 %8.2f ms   ratio %.2f\n", program, ours->second * 1e3,
                    lua->second * 1e3, ours->second / lua->second);
    }
    return 0;
}
