#include "Main/Main_Messages.h"

#include "Graphics_API/Graphics_API_Window.h"
#include "Main/Main_Terminate.h"
#include "Run/Run_State.h"

namespace {
bool g_quitPosted = false;
}  // namespace

void ProcessMessages() {
    GR_Window_ProcessMessages();
    if (Main_TakeTerminationRequest()) g_quitPosted = true;
    if (!g_quitPosted) return;
    g_quitPosted = false;
    Run_Running = 0;
}

void PostQuitToMainWindow() { g_quitPosted = true; }

void Messages_Reset() { g_quitPosted = false; }
