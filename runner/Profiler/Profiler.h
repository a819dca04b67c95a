// Where the frame's time goes: every script and built-in call, event pass and
// engine phase opens and closes a mark, and the profiler adds up calls and
// microseconds per call path in a tree of nodes. Dump mode writes a text
// report every so many seconds and at game end; recording mode keeps
// per-frame samples that the debugger fetches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Mark kinds.
constexpr int32_t PROFILE_KIND_BUILTIN = 0;
constexpr int32_t PROFILE_KIND_CODE = 1;
constexpr int32_t PROFILE_KIND_PHASE = 6;

// Engine phases (kind 6) the frame loop fixes.
constexpr int32_t PROFILE_PHASE_PHYSICS_WORLD_UPDATE = 6;
constexpr int32_t PROFILE_PHASE_PARTICLE_UPDATE = 11;
constexpr int32_t PROFILE_PHASE_ROOM_SPEED_SYNC = 20;
constexpr int32_t PROFILE_PHASE_DO_A_STEP = 21;
constexpr int32_t PROFILE_PHASE_COUNT = 27;

// Set while marks are to be recorded this frame; every mark site tests it
// before it calls the profiler.
extern bool g_ProfilingActive;

struct ProfilerNode {
    uint32_t key = 0;  // kind in the top 4 bits, id in the low 28
    uint64_t calls = 0;
    uint64_t time = 0;  // microseconds
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    uint32_t frameTime = 0;  // microseconds in the current frame
};

struct ProfilerMark {
    uint64_t key = 0;  // kind in the low 32 bits, id in the high 32
    uint64_t node = 0;
    int64_t start = 0;
};

inline uint32_t Profiler_NodeKey(int32_t kind, int32_t id) {
    return (uint32_t(kind) << 28) | (uint32_t(id) & 0x0FFFFFFFu);
}

struct ProfilerState {
    int64_t overhead = 0;
    std::vector<ProfilerMark> marks;
    std::vector<ProfilerNode> nodes;
    bool initialised = false;
    bool enabled = false;
    bool paused = false;
    bool inFrame = false;
    bool recordingMode = false;
    bool dumpMode = false;
    std::string dumpPath;
    int64_t lastDumpTime = 0;
    std::vector<std::string> codeNames;
    bool codeNamesBuilt = false;
    double dumpPeriod = 0.0;
    int32_t frameCount = 0;
    int32_t builtinCount = 0;
    int32_t codeCount = 0;
    int64_t frameStart = 0;
    int64_t frameTotal = 0;
    int64_t framePeriodTotal = 0;
    int64_t stepStart = 0;
    int64_t stepTotal = 0;
    int64_t stepTime = 0;
    int32_t currentNode = 0;
    std::vector<int32_t> samples;  // size() is the sample count
    int64_t publishedOverhead = 0;
};

namespace Profiler {
// The one profiler of the runner (read by tests and the debugger link).
ProfilerState& State();

// Dump mode with a path (placed in the save area when it has no folder
// part) and a period in seconds; recording mode with none.
void Init(const char* dumpPath, double periodSeconds);
void BeginFrame();
void EndFrame();
void BeginStep();
void EndStep();
void Begin(int32_t kind, int32_t id);
void End();
void SetPaused(bool paused);
void SetEnabled(bool enabled);
// Writes the report file from the start; false when it could not be opened.
bool Dump();
// Appends the profile to a debugger reply and resets it.
void WriteToDebugBuffer(std::vector<uint8_t>& reply);
void Reset();
void Free();
// At game end: one more dump in dump mode.
void GameEnd();
// The bookkeeping time of the previous frame, which the frame pacing
// leaves out of the measured frame time.
int64_t PreviousOverhead();

// Runs `call` inside a mark of (kind, id). The mark is closed unless the
// call stopped the profiling (a pause from the debugger): the next frame then
// starts with an empty mark stack. For the hot call paths, which test
// g_ProfilingActive once and call this only while it is set.
template <typename Call>
inline void Marked(int32_t kind, int32_t id, Call&& call) {
    Begin(kind, id);
    call();
    if (g_ProfilingActive) End();
}

// A mark around a scope with several ways out, opened only while profiling.
class ProfileScope {
public:
    ProfileScope(int32_t kind, int32_t id) : m_open(g_ProfilingActive) {
        if (m_open) Begin(kind, id);
    }
    ~ProfileScope() {
        if (m_open && g_ProfilingActive) End();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    bool m_open;
};

// The name a dump line gives a key.
std::string NameOf(uint32_t key);
const char* PhaseName(int32_t phase);
const char* OSName(int32_t osType);
}  // namespace Profiler
