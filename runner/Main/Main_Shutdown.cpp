#include "Main/Main_Shutdown.h"

#include <cstdio>

#include "Background/Background_Main.h"
#include "Code/Code_Constant.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "Font/Font_Main.h"
#include "Function/Function_Service.h"
#include "Function/Function_Steam.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics/Graphics_Text.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/HighScore.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave_Area.h"
#include "Main/Main_Messages.h"
#include "Main/Main_Paths.h"
#include "Main/Main_State.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Lists.h"
#include "Object/ZqObjectBase.h"
#include "Path/Path_Main.h"
#include "Platform/Platform_Routines.h"
#include "Room/Room_Main.h"
#include "Run/Run_State.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Script/Script_Main.h"
#include "Sound/Sound_Hardware.h"
#include "Particle/Particle_Main.h"
#include "Sprite/Sprite_Main.h"
#include "Timeline/Timeline_Main.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

constexpr size_t RESTART_COMMAND_LINE_SIZE = 4096;

}  // namespace

void Runner_Finish() {
    IO_End();
    SoundHW_Quit();
}

void Runner_Shutdown() {
    AchievementCache_Flush();
    Steam_Shutdown();
    HighScore_Save();
    Code_Function_Free();
    Code_Main_Shutdown();
    Code_Variable_Shutdown();
    RoomTable_Free();
    InstanceHash_Clear(1);
    ObjectLists_Free();
    Object_FreeAll();
    TimeLine_Shutdown();
    Script_FreeAll();
    Particle_Shutdown();
    Sprite_Free();
    Background_Free();
    Path_Init();
    Font_Free();
    Variable_BuiltIn_Free();
    Code_Constant_Free();
    Runner_FreeGameData();
    Platform_ShutdownHook();
    GR_Text_Free();
    Shader_FreeAll();
    GR_Shutdown();
    GR_Window_Destroy();
}

void Runner_PrepareRestart() {
    char line[RESTART_COMMAND_LINE_SIZE];
    if (Runner_GameSwitchRequested()) {
        const GameSwitchRequest& request = Runner_GameSwitch();
        const char* returnGame = request.returnGame && *request.returnGame ? request.returnGame : nullptr;
        int n = returnGame ? std::snprintf(line, sizeof line, "-game \"%s\" -exit \"%s\"", request.game, returnGame)
                           : std::snprintf(line, sizeof line, "-game \"%s\"", request.game);
        // A command line that does not fit would name a different game.
        if (n > 0 && size_t(n) < sizeof line) {
            if (!g_Headless) std::printf("%s\n", line);
            Main_SetCommandLine(line);
            g_ReturnGameOnError = true;
            g_Main.restart = true;
        }
        Runner_ClearGameSwitch();
        Main_ForgetSavePrePend();
        return;
    }
    const char* exitGame = g_CommandLine.exitGame;
    if (exitGame && *exitGame) {
        int n = std::snprintf(line, sizeof line, "-game \"%s\"", exitGame);
        if (n > 0 && size_t(n) < sizeof line) {
            g_FatalErrorShown = false;
            Main_SetCommandLine(line);
            g_ReturnGameOnError = false;
            g_Main.restart = true;
        }
        CommandLine_SetExitGame(nullptr);
        Main_ForgetSavePrePend();
        SaveArea_Reset();
    }
}

void Runner_ResetGlobals() {
    Run_FreeCaptions();
    CommandLine_SetGameFile(nullptr);
    Main_ForgetGameFileDirectory();
    SaveArea_SetProgramDirectory(nullptr);
    ErrorForm_Free();
    if (GlobalInstance) {
        ZqObjectBase_Free(GlobalInstance);
        GlobalInstance = nullptr;
    }
    g_CompiledGameLink = nullptr;
    Messages_Reset();
}
