#include "Profiler/Profiler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "Code/Code_Function.h"
#include "Code/VM_CodeTable.h"
#include "Function/Pellux_Platform.h"
#include "IO/LoadSave_Area.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"

bool g_ProfilingActive = false;

namespace {

ProfilerState g_profiler;

constexpr size_t MARK_STACK_STEP = 10;
constexpr size_t NODE_START = 128;
constexpr size_t SAMPLE_START = 32768;
constexpr size_t LINE_LIMIT = 1022;

const char* const kPhaseNames[PROFILE_PHASE_COUNT] = {
    "HandleCollision", "Collision_Instance", "Compute_BoundingBox", "PreciseCollision", "HandleStep",
    "HandleInstanceMovement", "PhysicsWorldUpdate", "UpdateActiveLists", "HandleAlarm", "HandleMouse",
    "HandleOther", "ParticleSystem_UpdateAll", "DrawRoom", "DrawTheRoom", "GraphicsFlush", "SpriteDraw",
    "SpriteDrawSimple", "SoundTick", "ProcessMessages", "Mainloop_Process", "RoomSpeedSync", "DoAStep",
    "RoundTrip", "ProfileCode", "TickDebugger", "Start_Frame", "End_Frame"};

const char* const kOSNames[] = {"Win32",   "MacOSX", "PSP",      "iOS",    "Android", "Symbian", "Linux",
                                "WindowsPhone", "Tizen", "Windows8Native", "Zendo", "3DS", "PSVita",
                                "BB10",    "PS4",    "XboxOne",  "PS3",    "Xbox360", "Windows UWP"};

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
    if (!g_RunnerConsole) return;
    char line[CONSOLE_LINE_SIZE];
    va_list args;
    va_start(args, format);
    Console_FormatLine(line, sizeof line, format, args);
    va_end(args);
    g_RunnerConsole->Output("%s", line);
}

// One dump line: formatted into at most LINE_LIMIT characters, then "\n".
void WriteLine(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WriteLine(FILE* file, const char* format, ...) {
    char line[LINE_LIMIT + 1];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0) n = 0;
    fwrite(line, 1, std::min(size_t(n), LINE_LIMIT), file);
    fputc('\n', file);
}

void NewRoot(ProfilerState& p) {
    p.nodes.clear();
    p.nodes.reserve(NODE_START);
    p.nodes.push_back(ProfilerNode{});
    p.currentNode = 0;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[4];
    memcpy(bytes, &v, 4);
    out.insert(out.end(), bytes, bytes + 4);
}
void PutF32(std::vector<uint8_t>& out, float v) {
    uint32_t bits;
    memcpy(&bits, &v, 4);
    PutU32(out, bits);
}

}  // namespace

namespace Profiler {

ProfilerState& State() { return g_profiler; }

const char* PhaseName(int32_t phase) {
    return phase >= 0 && phase < PROFILE_PHASE_COUNT ? kPhaseNames[phase] : "?";
}

const char* OSName(int32_t osType) {
    return osType >= 0 && osType < int32_t(std::size(kOSNames)) ? kOSNames[osType] : "?";
}

void Init(const char* dumpPath, double periodSeconds) {
    ProfilerState& p = g_profiler;
    const bool dump = dumpPath != nullptr && dumpPath[0] != '\0';
    p = ProfilerState{};
    p.initialised = true;
    p.enabled = dump;
    p.recordingMode = !dump;
    p.dumpMode = dump;
    p.dumpPeriod = periodSeconds;
    p.builtinCount = Code_Function_Count();
    p.codeCount = g_VMCodeTableCount;
    p.marks.reserve(MARK_STACK_STEP);
    NewRoot(p);
    g_ProfilingActive = false;
    if (p.recordingMode) p.samples.reserve(SAMPLE_START);
    if (dump) {
        if (strchr(dumpPath, '/') == nullptr)
            p.dumpPath = std::string(SaveArea_GetSaveRoot()) + dumpPath;
        else
            p.dumpPath = dumpPath;
    }
}

int64_t PreviousOverhead() { return g_profiler.publishedOverhead; }

void BeginFrame() {
    ProfilerState& p = g_profiler;
    if (!p.initialised || !p.enabled || p.paused) {
        g_ProfilingActive = false;
        p.frameStart = 0;
        return;
    }
    g_ProfilingActive = true;
    p.inFrame = true;
    p.publishedOverhead = p.overhead;
    p.overhead = 0;
    p.marks.clear();
    p.currentNode = 0;
    const int64_t now = Timing_GetTime();
    if (p.frameStart != 0) p.framePeriodTotal += now - p.frameStart;
    p.frameStart = now;
}

void Begin(int32_t kind, int32_t id) {
    ProfilerState& p = g_profiler;
    const int64_t t0 = Timing_GetTime();
    const uint32_t key = Profiler_NodeKey(kind, id);
    int32_t last = -1;
    int32_t found = -1;
    for (int32_t child = p.nodes[size_t(p.currentNode)].firstChild; child >= 0;
         child = p.nodes[size_t(child)].nextSibling) {
        if (p.nodes[size_t(child)].key == key) {
            found = child;
            break;
        }
        last = child;
    }
    if (found < 0) {
        if (p.nodes.size() == p.nodes.capacity()) p.nodes.reserve(p.nodes.capacity() * 2);
        ProfilerNode node;
        node.key = key;
        p.nodes.push_back(node);
        found = int32_t(p.nodes.size() - 1);
        if (last < 0)
            p.nodes[size_t(p.currentNode)].firstChild = found;
        else
            p.nodes[size_t(last)].nextSibling = found;
    }
    p.currentNode = found;
    if (p.marks.size() == p.marks.capacity()) p.marks.reserve(p.marks.capacity() + MARK_STACK_STEP);
    ProfilerMark mark;
    mark.key = uint64_t(uint32_t(kind)) | (uint64_t(uint32_t(id)) << 32);
    mark.node = uint64_t(found);
    p.marks.push_back(mark);
    const int64_t t1 = Timing_GetTime();
    p.overhead += t1 - t0;
    p.marks.back().start = t1 - p.overhead;
}

void End() {
    ProfilerState& p = g_profiler;
    // An unpaired close (a mark opened before profiling was switched on) is
    // ignored rather than popping a stack that is not there.
    if (p.marks.empty()) return;
    const ProfilerMark mark = p.marks.back();
    p.marks.pop_back();
    const int64_t elapsed = Timing_GetTime() - (p.overhead + mark.start);
    ProfilerNode& node = p.nodes[size_t(mark.node)];
    node.calls += 1;
    node.time += uint64_t(std::max<int64_t>(elapsed, 0));
    node.frameTime += uint32_t(std::max<int64_t>(elapsed, 0));
    p.currentNode = p.marks.empty() ? 0 : int32_t(p.marks.back().node);
}

void BeginStep() {
    ProfilerState& p = g_profiler;
    p.stepStart = Timing_GetTime() - p.overhead;
    p.stepTime = 0;
    Begin(PROFILE_KIND_PHASE, PROFILE_PHASE_DO_A_STEP);
}

void EndStep() {
    ProfilerState& p = g_profiler;
    End();
    const int64_t elapsed = Timing_GetTime() - p.overhead - p.stepStart;
    p.stepTotal += elapsed;
    p.stepTime = elapsed;
}

void EndFrame() {
    ProfilerState& p = g_profiler;
    p.inFrame = false;
    if (!g_ProfilingActive) return;
    p.frameCount += 1;
    const int64_t now = Timing_GetTime();
    const int64_t elapsed = now - p.overhead - p.frameStart;
    p.frameTotal += elapsed;
    if (p.recordingMode) {
        const size_t need = p.samples.size() + p.nodes.size() * 3 + 3;
        if (need > p.samples.capacity()) {
            size_t capacity = std::max<size_t>(p.samples.capacity(), SAMPLE_START);
            while (capacity < need) capacity *= 2;
            p.samples.reserve(capacity);
        }
        p.samples.push_back(int32_t(elapsed));
        p.samples.push_back(int32_t(p.stepTime));
        p.samples.push_back(int32_t(p.nodes.size()));
        if (p.nodes.size() > 1) {
            for (ProfilerNode& node : p.nodes) {
                const int32_t kind = int32_t(node.key >> 28), id = int32_t(node.key & 0x0FFFFFFFu);
                p.samples.push_back(kind * 100000 + id);
                p.samples.push_back(int32_t(node.frameTime));
                node.frameTime = 0;
                p.samples.push_back(int32_t(uint32_t(node.nextSibling) * 65536u +
                                            (uint32_t(node.firstChild) & 0xFFFFu)));
            }
        }
    }
    if (p.dumpMode && p.dumpPeriod > 0.0) {
        if (p.lastDumpTime == 0) {
            p.lastDumpTime = now;
        } else if (double(now - p.lastDumpTime) > p.dumpPeriod * 1000000.0) {
            Dump();
            p.lastDumpTime = now;
        }
    }
}

void SetPaused(bool paused) {
    g_profiler.paused = paused;
    if (paused) g_ProfilingActive = false;
}

void SetEnabled(bool enabled) {
    g_profiler.enabled = enabled;
    if (!enabled) g_ProfilingActive = false;
}

std::string NameOf(uint32_t key) {
    const ProfilerState& p = g_profiler;
    const int32_t kind = int32_t(key >> 28), id = int32_t(key & 0x0FFFFFFFu);
    switch (kind) {
        case PROFILE_KIND_PHASE:
            return std::string("[") + PhaseName(id) + "]";
        case PROFILE_KIND_CODE:
            if (id < int32_t(p.codeNames.size()) && !p.codeNames[size_t(id)].empty()) return p.codeNames[size_t(id)];
            return "<?>";
        case PROFILE_KIND_BUILTIN: {
            if (id >= p.builtinCount) return "<?>";
            const BuiltinFunctionEntry* entry = Code_Function_Entry(id);
            return entry ? std::string(entry->name) : "<?>";
        }
        default:
            return "<?>";
    }
}

bool Dump() {
    ProfilerState& p = g_profiler;
    Log("Dumping profile data to %s\n", p.dumpPath.c_str());
    FILE* file = fopen(p.dumpPath.c_str(), "w");
    if (!file) {
        Log("...FAILED to open file\n");
        return false;
    }
    if (!p.codeNamesBuilt) {
        p.codeNames.assign(size_t(std::max(p.codeCount, 0)), std::string());
        for (int32_t i = 0; i < p.codeCount; ++i) {
            const char* name = VM_CodeTable_Name(i);
            if (name) p.codeNames[size_t(i)] = name;
        }
        p.codeNamesBuilt = true;
    }

    struct Merged {
        uint32_t key;
        uint64_t calls;
        uint64_t time;
    };
    std::map<uint32_t, size_t> index;
    std::vector<Merged> merged;
    for (size_t i = 1; i < p.nodes.size(); ++i) {
        const ProfilerNode& node = p.nodes[i];
        auto [it, fresh] = index.emplace(node.key, merged.size());
        if (fresh)
            merged.push_back({node.key, node.calls, node.time});
        else {
            merged[it->second].calls += node.calls;
            merged[it->second].time += node.time;
        }
    }
    std::stable_sort(merged.begin(), merged.end(), [](const Merged& a, const Merged& b) { return a.time > b.time; });

    // With no frame counted the averages are 0 rather than a division by zero.
    const double frames = p.frameCount > 0 ? double(p.frameCount) : 0.0;
    auto perFrame = [frames](double v) { return frames > 0.0 ? v / frames : 0.0; };
    WriteLine(file, "%s (%s)\n", GameHeader_DisplayName(), OSName(Platform_GetOSType()));
    WriteLine(file, "%-30s %d", "Frame Count:", p.frameCount);
    WriteLine(file, "%-30s %d", "Frame total ms:", int32_t(p.frameTotal / 1000));
    WriteLine(file, "%-30s %.2f", "Average frame time(ms):", perFrame(double(p.frameTotal) / 1000.0));
    WriteLine(file, "%-30s %.2f", "Average step time(ms):", perFrame(double(p.stepTotal) / 1000.0));
    WriteLine(file, "%s", "");
    WriteLine(file, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const Merged& entry : merged) {
        const double ms = double(entry.time) / 1000.0;
        const double perCall = entry.calls > 0 ? ms / double(entry.calls) : 0.0;
        WriteLine(file, "%-50s %-12.3f %-12.3f %.3f", NameOf(entry.key).c_str(), perFrame(ms), perCall,
                  perFrame(double(entry.calls)));
    }
    fclose(file);
    return true;
}

void Reset() {
    ProfilerState& p = g_profiler;
    p.frameCount = 0;
    p.frameTotal = 0;
    p.framePeriodTotal = 0;
    p.stepTotal = 0;
    p.stepTime = 0;
    NewRoot(p);
}

void WriteToDebugBuffer(std::vector<uint8_t>& reply) {
    ProfilerState& p = g_profiler;
    // The frame loop serves the debugger inside its frame, between marks: a
    // reset is safe while no mark is open (the frame then counts whole at
    // its end).
    if ((p.inFrame && !p.marks.empty()) || p.frameCount == 0) {
        PutU32(reply, 0);
        return;
    }
    PutU32(reply, uint32_t(p.frameCount));
    PutF32(reply, float(double(p.frameTotal) / 1000.0));
    PutF32(reply, float(double(p.stepTotal) / 1000.0));
    PutF32(reply, float(double(p.framePeriodTotal) / 1000.0));
    PutU32(reply, uint32_t(p.nodes.size()));
    if (p.nodes.size() > 1) {
        for (const ProfilerNode& node : p.nodes) {
            PutU32(reply, (node.key >> 28) * 100000u + (node.key & 0x0FFFFFFFu));
            PutU32(reply, uint32_t(node.calls));
            PutU32(reply, uint32_t(node.time));
            PutU32(reply, uint32_t(node.firstChild));
            PutU32(reply, uint32_t(node.nextSibling));
        }
    }
    if (p.recordingMode) {
        PutU32(reply, 1);
        for (int32_t sample : p.samples) PutU32(reply, uint32_t(sample));
        p.samples.clear();
    } else {
        PutU32(reply, 0);
    }
    Reset();
}

void Free() {
    ProfilerState& p = g_profiler;
    if (!p.initialised) return;
    p = ProfilerState{};
    g_ProfilingActive = false;
}

void GameEnd() {
    const ProfilerState& p = g_profiler;
    if (p.initialised && p.dumpMode && !p.dumpPath.empty()) Dump();
}

}  // namespace Profiler
