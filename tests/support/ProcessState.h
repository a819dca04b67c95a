// Tests share a process, so a test must leave the runner's globals as it
// found them. These put back what many tests change.
#pragma once

#include "Code/Code_Variable.h"
#include "Extension/Extension_DLL.h"
#include "IO/LoadSave_Options.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Script/Script_Main.h"

// A loaded game's data and scripts, and what it leaves behind beyond them,
// which the runner keeps until the process ends: the header, whose flags
// shape the next window, its options (one makes every error fatal), the
// byte-code version and the names of the game's variables.
inline void ForgetLoadedGame() {
    Runner_FreeGameData();
    Script_FreeAll();
    Options_SetDefaults();  // frees the game's constants
    g_GameOptions = {};
    Header_Free();
    g_GameHeader = {};
    g_BytecodeVersion = 0;
    Code_Variable_Init(0, 0, 0);
    Code_ClearLocalNames();
}

// The command-line options as they were at construction, put back at
// destruction with the parsed texts freed; parsing also writes the headless
// flag, the external-call switch and the windows options.
class SavedCommandLine {
public:
    SavedCommandLine() {
        CommandLine_Free();  // so the copy owns no texts
        m_options = g_CommandLine;
        m_headless = g_Headless;
        m_externalCallsDisabled = g_ExternalCallsDisabled;
        m_windows = g_WindowsOptions;
    }
    ~SavedCommandLine() {
        CommandLine_Free();
        g_CommandLine = m_options;
        g_Headless = m_headless;
        g_ExternalCallsDisabled = m_externalCallsDisabled;
        g_WindowsOptions = m_windows;
    }
    SavedCommandLine(const SavedCommandLine&) = delete;
    SavedCommandLine& operator=(const SavedCommandLine&) = delete;

private:
    CommandLineOptions m_options{};
    bool m_headless = false;
    bool m_externalCallsDisabled = false;
    WindowsOptions m_windows{};
};

// What parsing reads and writes as a fresh program has it: no texts, every
// flag off but the error boxes, old exec, audio and the single vertex
// buffer, and a sleep margin of 10 milliseconds.
inline void StartCommandLineAfresh() {
    CommandLine_Free();
    CommandLineOptions start{};
    start.errorBoxes = true;
    start.oldExec = true;
    start.audio = true;
    start.singleVertexBuffer = true;
    g_CommandLine = start;
    g_Headless = false;
    g_ExternalCallsDisabled = false;
    g_WindowsOptions = WindowsOptions{false, VERTEX_BUFFER_SINGLE, false, 10, false, false, false};
}
