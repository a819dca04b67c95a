#include "Main/Main_Entry.h"

#include <cstring>

#include "Code/Code_Link_Resolve.h"
#include "IO/IO_FileSystem.h"
#include "IO/LoadSave_Path.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Overlay.h"
#include "Main/Main_Headless.h"
#include "Main/Main_Messages.h"
#include "Main/Main_Paths.h"
#include "Main/Main_Shutdown.h"
#include "Main/Main_State.h"
#include "Main/Main_Terminate.h"
#include "Main/Main_Unflatten.h"
#include "Profiler/Profiler.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_Game.h"
#include "Run/Run_State.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Startup.h"

namespace {

constexpr char GAME_BESIDE_PROGRAM[] = "data.win";

// "data.win" beside the program, when it can be read.
void FindGameBesideProgram() {
    const char* program = GetExecutablePath();
    const char* cut = std::strrchr(program, '/');
    if (!cut) return;
    char path[LOADSAVE_PATH_SIZE];
    size_t head = size_t(cut - program) + 1;
    if (head + sizeof GAME_BESIDE_PROGRAM > sizeof path) return;
    std::memcpy(path, program, head);
    std::memcpy(path + head, GAME_BESIDE_PROGRAM, sizeof GAME_BESIDE_PROGRAM);
    if (IO_FileSystem_IsFile(path)) CommandLine_SetGameFile(path);
}

void MakeGamePathAbsolute() {
    const char* path = g_CommandLine.gameFile;
    if (!path || !*path) return;
    char full[LOADSAVE_PATH_SIZE];
    if (LoadSave_MakeFullPath(full, sizeof full, path)) CommandLine_SetGameFile(full);
}

}  // namespace

void Main_BeginPass(CompiledGameLink* link) {
    g_Main.restart = false;
    g_Main.loadFailed = false;
    g_CompiledGameLink = link;
    FindGameBesideProgram();
    ParseCommandLine(Main_CommandLine());
    if (g_Headless) Main_InstallHeadlessHandlers();
    MakeGamePathAbsolute();
    Main_ForgetGameFileDirectory();
    InitSubsystems();
    Runner_Startup();
}

void Main_RunFrame() {
    std::memcpy(g_InputBlockPrevious, g_InputBlock, sizeof g_InputBlock);
    FrameTick();
    ProcessMessages();
    Main_TerminationFrameEnded();
}

void Main_EndPass() {
    Game_End();
    Profiler::GameEnd();
    Profiler::Free();
    Debug_Shutdown();
    DebugOverlay_PrintFPSReport();
    Runner_Finish();
    PostQuitToMainWindow();
    Runner_Shutdown();
    Runner_PrepareRestart();
    Runner_ResetGlobals();
    g_Main.firstRun = false;
}

int WinMain(const char* commandLine, CompiledGameLink* link) {
    Main_SetCommandLine(commandLine);
    UnflattenAtFiles();
    do {
        Main_BeginPass(link);
        while (Run_Running == 1) Main_RunFrame();
        Main_EndPass();
    } while (g_Main.restart);
    // A script or a harness running the game tells a game that never
    // started by the code.
    return g_Main.loadFailed ? 1 : 0;
}
