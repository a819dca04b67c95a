// The debug built-ins of the "Misc.." group (messages, the overlay's
// frame-rate line, memory-log marks), the clock variables under the date
// time zone setting, and discarding and restoring legacy sounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Debug/Debug_Overlay.h"
#include "Function/Function_Date.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Options.h"
#include "Sound/Audio_Main.h"
#include "Sound/Sound_Legacy.h"
#include "Variable/Variable_BuiltIn_Routines.h"
#include "runner/Object/EventGame.h"
#include "support/CapturedConsole.h"

namespace {

class DebugBuiltins : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        Boot({Object("obj", {})});
        m_overlay = g_DebugOverlayFlags;
    }
    void TearDown() override {
        g_DebugOverlayFlags = m_overlay;
        EventGame::TearDown();
    }
    static DynValue Text(const char* text) {
        DynValue v = Value_Undefined();
        Value_MakeString(&v, text);
        return v;
    }
    uint32_t m_overlay = 0;
};

TEST_F(DebugBuiltins, DebugMessagesAreOneLineOfTheGameConsole) {
    CapturedConsole console(g_GameConsole);
    Call("show_debug_message", nullptr, nullptr, {Text("hello %s %d")});
    Call("show_debug_message", nullptr, nullptr, {Value_Real(2.5)});
    Call("show_debug_message", nullptr, nullptr, {Text("")});
    // The text is printed as it stands, never read as a format.
    EXPECT_EQ(console.text, "hello %s %d\n2.50\n\n");
}

TEST_F(DebugBuiltins, TheOverlaySwitchOnlyTouchesTheFrameRateLine) {
    g_DebugOverlayFlags = OVERLAY_AUDIO | OVERLAY_RUNNER_BAR;
    Call("show_debug_overlay", nullptr, nullptr, {Value_Real(1)});
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_AUDIO | OVERLAY_RUNNER_BAR | OVERLAY_FPS);
    Call("show_debug_overlay", nullptr, nullptr, {Value_Real(0)});
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_AUDIO | OVERLAY_RUNNER_BAR);
}

TEST_F(DebugBuiltins, DebugEventsMarkTheMemoryLogAndDumpMemoryPrintsTheTotal) {
    const std::string path = testing::TempDir() + "debug_event_log.bin";
    MemoryManager_OpenLog(path.c_str());
    struct Case {
        const char* text;
        bool printsTotal;
    } cases[] = {{"DumpMemory", true}, {"DumpMe later", true}, {"Dump", false}, {"level %s %n start", false}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        Call("debug_event", nullptr, nullptr, {Text(c.text)});
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Total memory used = ") != std::string::npos, c.printsTotal) << c.text;
    }
    MemoryManager_OpenLog(nullptr);
    std::ifstream file(path, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("EVNT"), std::string::npos);
    for (const Case& c : cases) EXPECT_NE(log.find(c.text), std::string::npos) << c.text;
    EXPECT_NE(log.find("level %s %n start"), std::string::npos) << "the text is logged unchanged";
    std::remove(path.c_str());
}

// The clock variables read the current moment under the same time zone
// setting as the date built-ins. The process time zone is set five hours
// east of UTC so the two readings differ.
TEST_F(DebugBuiltins, ClockVariablesFollowTheDateTimeZone) {
    const char* savedZone = std::getenv("TZ");
    const std::string kept = savedZone ? savedZone : "";
    setenv("TZ", "ZZZ-5", 1);
    tzset();
    const bool wasUTC = g_DateTimezoneUTC;

    auto hourFrom = [](bool utc) {
        const std::time_t now = std::time(nullptr);
        std::tm fields{};
        if (utc)
            gmtime_r(&now, &fields);
        else
            localtime_r(&now, &fields);
        return fields.tm_hour;
    };
    auto clockHour = [] {
        DynValue v = Value_Undefined();
        builtin::Get_current_hour(nullptr, 0, &v);
        return int(v.real);
    };
    for (bool utc : {false, true}) {
        g_DateTimezoneUTC = utc;
        // Read between two references, so a change of hour in between is seen.
        const int before = hourFrom(utc);
        const int read = clockHour();
        const int after = hourFrom(utc);
        EXPECT_TRUE(read == before || read == after) << (utc ? "UTC" : "local") << " read " << read;
    }
    EXPECT_NE(hourFrom(true), hourFrom(false));

    g_DateTimezoneUTC = wasUTC;
    if (savedZone)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DebugBuiltins, DiscardingASoundForgetsItsBackEndDataAndRestoringLoadsItAgain) {
    // The game plays through the legacy sound table.
    const bool newAudio = g_GameOptions.newAudio;
    g_GameOptions.newAudio = false;
    struct Restore {
        bool value;
        ~Restore() { g_GameOptions.newAudio = value; }
    } restore{newAudio};
    // A music file added while the game runs: its slot needs no decoding.
    const std::string path = testing::TempDir() + "discard_test.mp3";
    {
        std::ofstream file(path, std::ios::binary);
        file << "ID3";
    }
    const int32_t index = Sound_Add(path.c_str(), SOUND_KIND_MUSIC, false);
    std::remove(path.c_str());
    ASSERT_GE(index, 0);
    CSound* sound = Sound_Get(index);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->hardwareId, -1) << "not preloaded";
    const int32_t loaded = sound->GetHardwareId();
    if (loaded < 0) GTEST_SKIP() << "no sound back end";
    Call("sound_discard", nullptr, nullptr, {Value_Real(index)});
    EXPECT_EQ(sound->hardwareId, -1);
    Call("sound_restore", nullptr, nullptr, {Value_Real(index)});
    EXPECT_GE(sound->hardwareId, 0);
    // Unknown sounds are ignored.
    Call("sound_discard", nullptr, nullptr, {Value_Real(9999)});
    Call("sound_restore", nullptr, nullptr, {Value_Real(-1)});
    // Under the audio engine the legacy built-ins leave the table alone.
    g_GameOptions.newAudio = true;
    Call("sound_discard", nullptr, nullptr, {Value_Real(index)});
    EXPECT_GE(sound->hardwareId, 0);
    Sound_Delete(index);
}

}  // namespace
