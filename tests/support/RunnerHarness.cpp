#include "support/RunnerHarness.h"

#include <sstream>

#include "IO/LoadSave_Options.h"
#include "Main/Main_Dialogs.h"
#include "Main/Main_Entry.h"
#include "Main/Main_Exit.h"
#include "Main/Main_State.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"

bool RunnerHarness::s_exited = false;
int RunnerHarness::s_exitCode = 0;
std::vector<std::string> RunnerHarness::s_messageBoxes;

namespace {

// A reading moves the clock by this much, so a wait that spins on the
// clock always reaches its deadline.
constexpr int64_t READ_STEP = 50;
int64_t g_harnessTime = 0;

int64_t HarnessNow() { return g_harnessTime += READ_STEP; }
void HarnessSleep(int64_t micros) {
    if (micros > 0) g_harnessTime += micros;
}

constexpr TimingClock HARNESS_CLOCK = {HarnessNow, HarnessSleep};

}  // namespace

RunnerHarness::RunnerHarness() : m_runnerConsole(g_RunnerConsole), m_gameConsole(g_GameConsole) {
    s_exited = false;
    s_exitCode = 0;
    s_messageBoxes.clear();
    g_harnessTime = 0;
    g_Main = MainState{false, true, false};
    Timing_SetClock(&HARNESS_CLOCK);
    Runner_SetExitHandler(RecordExit);
    g_ShowMessageBox = RecordMessageBox;
}

RunnerHarness::~RunnerHarness() {
    End();
    ForgetLoadedGame();
    Run_NewRoom = ROOM_CHANGE_NONE;
    Main_FreeCommandLine();
    g_ShowMessageBox = nullptr;
    Runner_SetExitHandler(nullptr);
    Timing_SetClock(nullptr);
}

void RunnerHarness::Boot(std::vector<uint8_t> container, TestLink& link, const char* commandLine) {
    link.SetContainer(std::move(container));
    BootCommandLine(link, commandLine);
}

void RunnerHarness::BootCommandLine(TestLink& link, const char* commandLine) {
    End();
    s_exited = false;
    Main_SetCommandLine(commandLine);
    m_passOpen = true;
    Main_BeginPass(link.Record());
}

int RunnerHarness::Step(int frames) {
    int ran = 0;
    while (ran < frames && Running()) {
        Main_RunFrame();
        ++ran;
    }
    return ran;
}

void RunnerHarness::End() {
    if (!m_passOpen) return;
    m_passOpen = false;
    Main_EndPass();
}

bool RunnerHarness::Running() const { return m_passOpen && Run_Running == 1 && !s_exited; }

std::vector<std::string> RunnerHarness::RunnerLines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_runnerConsole.text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int64_t RunnerHarness::Now() { return g_harnessTime; }

void RunnerHarness::RecordExit(int code) {
    if (s_exited) return;
    s_exited = true;
    s_exitCode = code;
    Run_Running = 0;
}

void RunnerHarness::RecordMessageBox(const char* text) { s_messageBoxes.emplace_back(text); }
