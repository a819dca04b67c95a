// Debug output of the "Misc.." group: messages to the game console, the
// overlay's frame-rate line and marks in the allocation log.

#include <cstring>

#include "Code/Code_Link.h"
#include "Debug/Debug_Overlay.h"
#include "Function/Function_Misc.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

void ShowDebugMessage(DynValue* value) {
    if (!g_GameConsole || !value) return;
    if (Value_Kind(value) == VALUE_STRING && value->str && value->str->text) {
        g_GameConsole->Output("%s\n", value->str->text);
        return;
    }
    char* text = Value_ToNewText(value);
    g_GameConsole->Output("%s\n", text ? text : "");
    Code_Free(text);
}

void F_ShowDebugMessage(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1) return;
    ShowDebugMessage(&args[0]);
}

void F_ShowDebugOverlay(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Arg_GetBool(args, 0))
        g_DebugOverlayFlags |= OVERLAY_FPS;
    else
        g_DebugOverlayFlags &= ~OVERLAY_FPS;
}

void F_DebugEvent(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* text = Arg_GetString(args, 0);
    if (!text) return;
    // The text is logged as it stands: it is the game's, never a format.
    MemoryManager_LogEvent("%s", text);
    if (std::strncmp(text, "DumpMemory", 6) == 0) MemoryManager_PrintTotal();
}
