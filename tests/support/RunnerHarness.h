// Boots the runner in the test process: one pass of the restart loop on an
// in-memory container and a test link, frames stepped on a clock the harness
// moves itself (nothing sleeps), both consoles captured, message boxes
// recorded, and the process exit turned into a recorded stop that ends the
// frame loop instead of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/CapturedConsole.h"
#include "support/ProcessState.h"
#include "support/TestLink.h"

class RunnerHarness {
public:
    RunnerHarness();
    // Ends a pass still open and puts back everything the harness replaced.
    ~RunnerHarness();
    RunnerHarness(const RunnerHarness&) = delete;
    RunnerHarness& operator=(const RunnerHarness&) = delete;

    // Starts a pass with the container embedded in the link. The command
    // line's first token is the program path.
    void Boot(std::vector<uint8_t> container, TestLink& link, const char* commandLine = "kt4v");
    // Starts a pass on a command line alone (a "-game" file on disk).
    void BootCommandLine(TestLink& link, const char* commandLine);

    // Runs up to `frames` turns of the frame loop, fewer when it stops;
    // returns how many ran.
    int Step(int frames);
    // Ends the pass (game end, shutdown); does nothing when none is open.
    void End();

    bool Running() const;
    // The recorded stop: whether the runner asked to end the process, and
    // with which code.
    bool Exited() const { return s_exited; }
    int ExitCode() const { return s_exitCode; }

    std::string RunnerConsole() const { return m_runnerConsole.text; }
    std::string GameConsole() const { return m_gameConsole.text; }
    // The runner console split into lines (without their line breaks).
    std::vector<std::string> RunnerLines() const;
    const std::vector<std::string>& MessageBoxes() const { return s_messageBoxes; }

    // The harness clock, in microseconds; each reading moves it on a little,
    // and a sleep moves it by the time slept.
    static int64_t Now();

private:
    static void RecordExit(int code);
    static void RecordMessageBox(const char* text);

    SavedCommandLine m_savedCommandLine;
    CapturedConsole m_runnerConsole;
    CapturedConsole m_gameConsole;
    bool m_passOpen = false;

    static bool s_exited;
    static int s_exitCode;
    static std::vector<std::string> s_messageBoxes;
};
