#include "Runner/Runner_Startup.h"

#include <cstdio>
#include <cstring>

#include "Base/Common_Random.h"
#include "Code/Code_Constant.h"
#include "Code/Code_Link.h"
#include "Debug/Debug_Link.h"
#include "Extension/Extension_DLL.h"
#include "Function/Function_Registration.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/HighScore.h"
#include "IO/IO_Main.h"
#include "Main/Main_Dialogs.h"
#include "Main/Main_Exit.h"
#include "Main/Main_Messages.h"
#include "Main/Main_Paths.h"
#include "Main/Main_State.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_CommandLine_Builtins.h"
#include "Runner/Runner_Console.h"
#include "Particle/Particle_Main.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

constexpr int RUNNER_VERSION_MAJOR = 1;
constexpr int RUNNER_VERSION_MINOR = 0;
constexpr int RUNNER_BUILD = 999;
constexpr int RUNNER_REVISION = 32908;

void Step(const char* name) { g_RunnerConsole->Output("%s", name); }

void LoadFailed() {
    g_RunnerConsole->Output("Failed to load the game\n");
    g_Main.loadFailed = true;
}

// No game could be read: the user is told, and the run ends.
void GameNotFound(const char* path) {
    const char* format = "Unable to find game!!: %s";
    char text[64 + 4096];
    std::snprintf(text, sizeof text, format, path);
    ShowMessageBox(text);
    if (g_ReturnGameOnError)
        Game_End_Direct();
    else
        Runner_Exit(1);
}

}  // namespace

bool InitSubsystems() {
    Timing_Init();
    std::memset(g_InputBlock, 0, sizeof g_InputBlock);
    Run_ResetState();
    Variable_BuiltIn_Init();
    Code_Constant_AddBuiltins();
    InitCameraFunctions();
    ProcessMessages();
    return true;
}

void Runner_Startup() {
    g_RunnerConsole->Output(
        "\n***************************************\n*     Pellux Games Runner v%d.%d(%d)[r%d]    *\n"
        "***************************************\t \n",
        RUNNER_VERSION_MAJOR, RUNNER_VERSION_MINOR, RUNNER_BUILD, RUNNER_REVISION);
    Runner_MarkMainThread();

    const char* path = g_CommandLine.gameFile ? g_CommandLine.gameFile : "";
    if (!RunnerLoadGame(path)) {
        GameNotFound(path);
        return;
    }
    DLL_SetGameFolder(GetGameFileDirectory());

    Step("Get Resolution\n");
    // Without its header the container is damaged beyond use, and the
    // window and device would be made at a size of nothing.
    if (!GetResolution()) {
        LoadFailed();
        return;
    }
    CommandLine_RegisterBuiltins();
    // The table is read once the save folder is known, which takes the
    // header the registration pass has just read.
    if (*GetSavePrePend()) HighScore_Load();

    Step("Create Window\n");
    GR_Window_Create(g_GameHeader.windowWidth, g_GameHeader.windowHeight);
    Step("Init Graphics\n");
    if (!InitGraphics()) return;
    Step("IO Init\n");
    IO_Init();
    // The options file's buttons need the table IO_Init has just made.
    if (IniFile* options = Runner_EngineOptions()) IO_ReadVirtualButtons(options);
    Step("Process Messages\n");
    ProcessMessages();
    Step("Splash!\n");
    Step("Start Frame\n");
    GR_D3D_StartFrame();
    Step("Part Create Textures\n");
    Particle_CreateShapeTextures();
    Step("Debug Init Remote Interface\n");
    Debug_InitRemoteInterface(g_CommandLine.debugLink);
    Step("VM Init\n");
    Step("Create Score Form\n");
    Step("Create Load Form\n");
    Step("Create Error Form\n");
    Step("Do The Work\n");
    DoTheWork();
}

bool DoTheWork() {
    StdRand_Seed(STDRAND_GAME_SEED);
    if (!LoadGameData()) {
        LoadFailed();
        return false;
    }
    Variable_InitGlobalFlags();
    g_RunnerConsole->Output("PrepareGame()\n");
    if (!PrepareGame()) return false;
    g_RunnerConsole->Output("Run_Start\n");
    Run_Start();
    return true;
}
