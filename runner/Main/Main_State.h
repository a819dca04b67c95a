// The state of the runner process across the passes of the restart loop:
// the command line of the current pass, the restart and game-switch flags,
// the input blocks and the main-thread mark.
#pragma once

#include <cstddef>
#include <cstdint>

// The command line of the pass (UTF-8) and an unchanged copy of it.
void Main_SetCommandLine(const char* commandLine);
const char* Main_CommandLine();
const char* Main_CommandLineCopy();
void Main_FreeCommandLine();

struct MainState {
    bool restart;       // the loop runs another pass
    bool firstRun;      // cleared at the end of every pass (pxk_player_restarted)
    bool loadFailed;    // the pass could not load its game: the process ends with 1
};
extern MainState g_Main;

// A request to run another game (pxk_player_run): the next frame tick quits
// and the restart loop runs that game, naming the current one to return to.
void Runner_RequestGameSwitch(const char* game, const char* folder, const char* returnGame);
bool Runner_GameSwitchRequested();
struct GameSwitchRequest {
    char* game;
    char* folder;
    char* returnGame;
};
// The pending request (all null when none).
const GameSwitchRequest& Runner_GameSwitch();
void Runner_ClearGameSwitch();

// Release mode: the unchecked variants of the built-ins that have two
// (grid accessors, vertex writers) are bound while it is on.
extern bool g_ReleaseMode;
void Runner_SetReleaseMode(bool release);

// The input state: the block the input layer fills, and its copy from the
// previous frame.
constexpr size_t INPUT_BLOCK_SIZE = 2560;
extern uint8_t g_InputBlock[INPUT_BLOCK_SIZE];
extern uint8_t g_InputBlockPrevious[INPUT_BLOCK_SIZE];

// Marks the calling thread as the main thread.
void Runner_MarkMainThread();
bool Runner_IsMainThread();
