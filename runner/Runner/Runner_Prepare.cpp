// The graphics step of start-up and the preparation chain that turns the
// loaded records into runnable ones. A subsystem that the runner does not
// have yet has nothing to prepare: its step succeeds.
#include "Background/Background_Main.h"
#include "Code/Code_Constant.h"
#include "Extension/Extension_Main.h"
#include "Object/Object_Load.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Main.h"
#include "Sound/Sound_Hardware.h"
#include "Timeline/Timeline_Main.h"

namespace {

struct PrepareStep {
    const char* log;
    bool (*run)();        // null: nothing to prepare
    const char* failure;  // null: the step cannot fail
};

const PrepareStep PREPARE_STEPS[] = {
    {"Extension_Prepare() \n", Extension_Prepare, "Failed to prepare extension packages."},
    {"Code_Constant_Prepare() \n", Code_Constant_Prepare, "Failed to define the constants."},
    {"Script_Prepare() \n", Script_Prepare, "Failed to compile the scripts."},
    {"TimeLine_Prepare() \n", TimeLine_Prepare, "Failed to compile the actions in the time lines."},
    {"Object_Prepare() \n", Object_Prepare, "Failed to compile the actions in the objects."},
    {"Room_Prepare() \n", nullptr, nullptr},
    {"Sound_Prepare() \n", Sound_PrepareAll, "Failed to prepare the sounds."},
};

}  // namespace

bool InitGraphics() {
    g_RunnerConsole->Output("GR_D3D_Init()\n");
    if (!GR_D3D_Init(g_GameHeader.windowWidth, g_GameHeader.windowHeight, g_GameHeader.infoFlags)) return false;
    g_RunnerConsole->Output("Background_InitTextures()\n");
    Background_InitTextures();
    g_RunnerConsole->Output("Sprite_InitTextures()\n");
    g_RunnerConsole->Output("Font_InitTextures()\n");
    return true;
}

bool PrepareGame() {
    for (const PrepareStep& step : PREPARE_STEPS) {
        g_RunnerConsole->Output("%s", step.log);
        if (step.run && !step.run()) {
            g_RunnerConsole->Output("%s\n", step.failure);
            return false;
        }
    }
    g_RunnerConsole->Output("InitGraphics() \n");
    g_RunnerConsole->Output("Finished PrepareGame() \n");
    return true;
}
