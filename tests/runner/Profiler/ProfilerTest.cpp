#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Code/VM_CodeTable.h"
#include "Profiler/Profiler.h"
#include "Run/Run_Timing.h"
#include "support/CapturedConsole.h"
#include "Particle/Particle_Main.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Runner/Runner_Console.h"

namespace {

// A clock that only moves when the test moves it, or by `readCost` per
// reading (the profiler's own bookkeeping as the clock sees it).
struct StillClock {
    static inline int64_t time = 0;
    static inline int64_t readCost = 0;
    static int64_t Now() { return time += readCost; }
    static void Sleep(int64_t micros) { time += micros; }
};
constexpr TimingClock STILL_CLOCK = {StillClock::Now, StillClock::Sleep};

class ProfilerTest : public testing::Test {
protected:
    void SetUp() override {
        StillClock::time = 0;
        StillClock::readCost = 0;
        Timing_SetClock(&STILL_CLOCK);
        Timing_Init();
        StillClock::time = 500;
        VM_CodeTable_Reset();
        VM_CodeTable_Set(5, nullptr, "gml_Script_five");
        VM_CodeTable_Set(7, nullptr, "gml_Script_seven");
        m_dir = std::filesystem::temp_directory_path() /
                ("profiler_test_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "profile.txt").string();
    }
    void TearDown() override {
        Profiler::Free();
        VM_CodeTable_Reset();
        Timing_SetClock(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    static void Advance(int64_t micros) { StillClock::time += micros; }

    // One call of code `id` lasting `micros`, inside the current frame.
    static void Call(int32_t id, int64_t micros) {
        Profiler::Begin(PROFILE_KIND_CODE, id);
        Advance(micros);
        Profiler::End();
    }

    std::vector<std::string> DumpLines() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(text, line)) lines.push_back(line);
        return lines;
    }
    // The dump line of a call name, or empty.
    std::string LineOf(const std::string& name) const {
        for (const std::string& line : DumpLines())
            if (line.compare(0, name.size() + 1, name + " ") == 0) return line;
        return {};
    }
    static std::string Field(const char* label, const char* value) {
        char line[128];
        snprintf(line, sizeof line, "%-30s %s", label, value);
        return line;
    }
    static std::string Row(const char* name, double perFrame, double perCall, double callsPerFrame) {
        char line[256];
        snprintf(line, sizeof line, "%-50s %-12.3f %-12.3f %.3f", name, perFrame, perCall, callsPerFrame);
        return line;
    }

    CapturedConsole m_console{g_RunnerConsole};
    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(ProfilerTest, TwoFramesOfOneScriptCallGiveItsPerFrameAndPerCallFigures) {
    Profiler::Init(m_path.c_str(), 0.0);
    for (int frame = 0; frame < 2; ++frame) {
        Profiler::BeginFrame();
        Call(5, 1000);
        Advance(200);
        Profiler::EndFrame();
    }
    ASSERT_TRUE(Profiler::Dump());
    EXPECT_EQ(LineOf("gml_Script_five"), Row("gml_Script_five", 1.0, 1.0, 1.0));
    std::vector<std::string> lines = DumpLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[1], "");  // the title line ends in an empty line
    EXPECT_EQ(lines[2], Field("Frame Count:", "2"));
    EXPECT_EQ(lines[3], Field("Frame total ms:", "2"));
    EXPECT_EQ(lines[4], Field("Average frame time(ms):", "1.20"));
    EXPECT_EQ(lines[5], Field("Average step time(ms):", "0.00"));
    EXPECT_EQ(lines[6], "");
    char header[128];
    snprintf(header, sizeof header, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    EXPECT_EQ(lines[7], header);
    EXPECT_NE(m_console.text.find("Dumping profile data to " + m_path + "\n"), std::string::npos);
}

TEST_F(ProfilerTest, SameScriptOnTwoCallPathsIsTwoNodesAndOneMergedLine) {
    Profiler::Init(m_path.c_str(), 0.0);
    Profiler::BeginFrame();
    Call(5, 300);  // at the root
    Profiler::Begin(PROFILE_KIND_CODE, 7);
    Call(5, 500);  // inside script 7
    Advance(100);
    Profiler::End();
    Profiler::Begin(PROFILE_KIND_BUILTIN, 0x0FFFFFF);  // beyond the built-in table
    Advance(50);
    Profiler::End();
    Profiler::EndFrame();

    const ProfilerState& p = Profiler::State();
    int fives = 0;
    for (const ProfilerNode& node : p.nodes)
        if (node.key == Profiler_NodeKey(PROFILE_KIND_CODE, 5)) ++fives;
    EXPECT_EQ(fives, 2);

    ASSERT_TRUE(Profiler::Dump());
    EXPECT_EQ(LineOf("gml_Script_five"), Row("gml_Script_five", 0.8, 0.4, 2.0));
    EXPECT_EQ(LineOf("gml_Script_seven"), Row("gml_Script_seven", 0.6, 0.6, 1.0));
    EXPECT_EQ(LineOf("<?>"), Row("<?>", 0.05, 0.05, 1.0));
    // Highest total first.
    std::vector<std::string> lines = DumpLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[8].substr(0, 15), "gml_Script_five");
    EXPECT_EQ(lines[9].substr(0, 16), "gml_Script_seven");
    EXPECT_EQ(lines[10].substr(0, 3), "<?>");
}

TEST_F(ProfilerTest, BookkeepingTimeIsLeftOutOfMarksStepsAndFrames) {
    Profiler::Init(m_path.c_str(), 0.0);
    Profiler::BeginFrame();
    // Every clock reading now costs 10 µs, as if the profiler were slow.
    StillClock::readCost = 10;
    Profiler::BeginStep();
    Profiler::Begin(PROFILE_KIND_CODE, 7);
    for (int i = 0; i < 3; ++i) Call(5, 100);
    Profiler::End();
    Profiler::EndStep();
    StillClock::readCost = 0;
    Profiler::EndFrame();

    const ProfilerState& p = Profiler::State();
    auto nodeTime = [&p](int32_t kind, int32_t id) {
        for (const ProfilerNode& node : p.nodes)
            if (node.key == Profiler_NodeKey(kind, id)) return int64_t(node.time);
        return int64_t(-1);
    };
    // An open reads the clock twice (20 µs) and counts the 10 between its
    // readings as overhead; a close reads it once, inside the mark.
    // Each call of 5: 100 µs plus its close's reading.
    EXPECT_EQ(nodeTime(PROFILE_KIND_CODE, 5), 3 * 110);
    // Script 7: per child the open's uncounted reading and the call, then
    // its own close; the children's counted 30 µs are left out.
    EXPECT_EQ(nodeTime(PROFILE_KIND_CODE, 7), 3 * (10 + 110) + 10);
    EXPECT_EQ(nodeTime(PROFILE_KIND_PHASE, PROFILE_PHASE_DO_A_STEP), 10 + 370 + 10);
    // The frame: the step-start reading, the step open's uncounted reading,
    // the step and the step end's reading; 50 µs of overhead left out.
    EXPECT_EQ(p.frameTotal, 10 + 10 + 390 + 10);
    EXPECT_EQ(p.stepTime, 10 + 390 + 10);
    EXPECT_EQ(p.overhead, 5 * 10);
    Profiler::BeginFrame();
    EXPECT_EQ(Profiler::PreviousOverhead(), 5 * 10);
    EXPECT_EQ(Profiler::State().overhead, 0);
    Profiler::EndFrame();
}

// The particle update and the physics step are phases of their own,
// marked whichever way the step leaves.
TEST_F(ProfilerTest, ParticleUpdateAndPhysicsStepAreMarkedPhases) {
    Profiler::Init(m_path.c_str(), 0.0);
    Profiler::BeginFrame();
    Particle_UpdateAll();
    CPhysicsWorld world(0.1f, 30);
    world.Step(0.0f, false, nullptr);  // returns at once
    world.Step(30.0f, false, nullptr);
    EXPECT_TRUE(Profiler::State().marks.empty());
    Profiler::EndFrame();
    auto calls = [](int32_t phase) {
        uint64_t n = 0;
        for (const ProfilerNode& node : Profiler::State().nodes)
            if (node.key == Profiler_NodeKey(PROFILE_KIND_PHASE, phase)) n += node.calls;
        return n;
    };
    EXPECT_EQ(calls(PROFILE_PHASE_PARTICLE_UPDATE), 1u);
    EXPECT_EQ(calls(PROFILE_PHASE_PHYSICS_WORLD_UPDATE), 2u);
    Profiler::Free();
}

TEST_F(ProfilerTest, PausedOrDisabledFramesCountNothing) {
    struct Case {
        const char* name;
        bool pause;
        bool disable;
    };
    const Case cases[] = {{"paused", true, false}, {"disabled", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profiler::Init(m_path.c_str(), 0.0);
        if (c.pause) Profiler::SetPaused(true);
        if (c.disable) Profiler::SetEnabled(false);
        Profiler::BeginFrame();
        EXPECT_FALSE(g_ProfilingActive);
        if (g_ProfilingActive) Call(5, 100);
        Advance(1000);
        Profiler::EndFrame();
        EXPECT_EQ(Profiler::State().frameCount, 0);
        EXPECT_EQ(Profiler::State().nodes.size(), 1u);
        // Stopping mid-frame switches the mark sites off at once.
        Profiler::SetPaused(false);
        Profiler::SetEnabled(true);
        Profiler::BeginFrame();
        EXPECT_TRUE(g_ProfilingActive);
        if (c.pause) Profiler::SetPaused(true);
        if (c.disable) Profiler::SetEnabled(false);
        EXPECT_FALSE(g_ProfilingActive);
        Profiler::EndFrame();
        EXPECT_EQ(Profiler::State().frameCount, 0);
        Profiler::Free();
    }
}

TEST_F(ProfilerTest, PeriodicDumpsOnlyWithAPeriodAndAlwaysAtGameEnd) {
    struct Case {
        double period;
        bool dumpedBeforeEnd;
    };
    for (const Case& c : {Case{0.0, false}, Case{1.0, true}}) {
        SCOPED_TRACE(c.period);
        std::filesystem::remove(m_path);
        Profiler::Init(m_path.c_str(), c.period);
        for (int frame = 0; frame < 3; ++frame) {
            Profiler::BeginFrame();
            Call(5, 100);
            Advance(700000);
            Profiler::EndFrame();
        }
        EXPECT_EQ(std::filesystem::exists(m_path), c.dumpedBeforeEnd);
        Profiler::GameEnd();
        ASSERT_TRUE(std::filesystem::exists(m_path));
        EXPECT_EQ(DumpLines()[2], Field("Frame Count:", "3"));
        Profiler::Free();
    }
}

TEST_F(ProfilerTest, UnopenableDumpFileIsReportedAndTheNextPeriodTriesAgain) {
    const std::string blocked = (m_dir / "missing" / "profile.txt").string();
    Profiler::Init(blocked.c_str(), 0.0);
    EXPECT_FALSE(Profiler::Dump());
    EXPECT_NE(m_console.text.find("...FAILED to open file\n"), std::string::npos);
    std::filesystem::create_directories(m_dir / "missing");
    EXPECT_TRUE(Profiler::Dump());
}

TEST_F(ProfilerTest, DumpNamesEachKindOfMark) {
    Profiler::Init(m_path.c_str(), 0.0);
    Profiler::BeginFrame();
    Profiler::Begin(PROFILE_KIND_PHASE, PROFILE_PHASE_ROOM_SPEED_SYNC);
    Advance(40);
    Profiler::End();
    Call(3, 30);       // a code index without a name
    Call(99999, 20);   // beyond the code table
    Profiler::Begin(4, 1);  // a kind no name belongs to
    Advance(10);
    Profiler::End();
    Profiler::EndFrame();
    ASSERT_TRUE(Profiler::Dump());
    std::vector<std::string> lines = DumpLines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[8].substr(0, 16), "[RoomSpeedSync] ");
    for (size_t i = 9; i < 12; ++i) EXPECT_EQ(lines[i].substr(0, 4), "<?> ");
}

TEST_F(ProfilerTest, RecordingModeSamplesEveryFrameAndTheDebuggerFetchResets) {
    Profiler::Init(nullptr, 0.0);
    EXPECT_TRUE(Profiler::State().recordingMode);
    EXPECT_FALSE(Profiler::State().enabled);
    std::vector<uint8_t> reply;
    Profiler::WriteToDebugBuffer(reply);  // no frame yet
    EXPECT_EQ(reply, std::vector<uint8_t>(4, 0));

    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    Profiler::BeginStep();
    Call(5, 250);
    Profiler::EndStep();
    Advance(50);
    Profiler::EndFrame();

    // frame time, step time, node count; then per node: kind*100000+id,
    // frame time, next sibling * 65536 + first child.
    const std::vector<int32_t> expected = {300, 250, 3,
                                           0,   0,   int32_t(0xFFFF0000u | 1u),
                                           600021, 250, int32_t(0xFFFF0000u | 2u),
                                           100005, 250, int32_t(0xFFFF0000u | 0xFFFFu)};
    EXPECT_EQ(Profiler::State().samples, expected);

    reply.clear();
    Profiler::WriteToDebugBuffer(reply);
    ASSERT_EQ(reply.size(), 4 * 5 + 3 * 20 + 4 + expected.size() * 4);
    auto u32 = [&reply](size_t at) {
        uint32_t v;
        memcpy(&v, reply.data() + at, 4);
        return v;
    };
    auto f32 = [&reply](size_t at) {
        float v;
        memcpy(&v, reply.data() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(0), 1u);
    EXPECT_FLOAT_EQ(f32(4), 0.3f);
    EXPECT_FLOAT_EQ(f32(8), 0.25f);
    EXPECT_EQ(u32(16), 3u);
    // The script node: key, calls, total, first child, next sibling.
    EXPECT_EQ(u32(20 + 40), 100005u);
    EXPECT_EQ(u32(20 + 44), 1u);
    EXPECT_EQ(u32(20 + 48), 250u);
    EXPECT_EQ(u32(20 + 52), 0xFFFFFFFFu);
    EXPECT_EQ(u32(80), 1u);
    EXPECT_EQ(int32_t(u32(84)), 300);
    EXPECT_TRUE(Profiler::State().samples.empty());
    EXPECT_EQ(Profiler::State().frameCount, 0);
    EXPECT_EQ(Profiler::State().nodes.size(), 1u);
}

// The frame loop serves the debugger inside its frame: a fetch between marks
// takes the profile, one while a mark is open waits for a later fetch.
TEST_F(ProfilerTest, DebuggerFetchInsideAFrameWaitsForNoOpenMark) {
    Profiler::Init(nullptr, 0.0);
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    Call(5, 100);
    Profiler::EndFrame();

    Profiler::BeginFrame();
    Profiler::Begin(PROFILE_KIND_CODE, 6);
    std::vector<uint8_t> reply;
    Profiler::WriteToDebugBuffer(reply);
    EXPECT_EQ(reply, std::vector<uint8_t>(4, 0)) << "a mark is open";
    Profiler::End();
    reply.clear();
    Profiler::WriteToDebugBuffer(reply);
    ASSERT_GE(reply.size(), 4u);
    int32_t frames;
    memcpy(&frames, reply.data(), 4);
    EXPECT_EQ(frames, 1) << "the frames before this one";
    EXPECT_EQ(Profiler::State().nodes.size(), 1u);
    Call(7, 50);
    Profiler::EndFrame();
    EXPECT_EQ(Profiler::State().frameCount, 1) << "the frame of the fetch counts whole";
    EXPECT_TRUE(Profiler::State().marks.empty());
}

}  // namespace
