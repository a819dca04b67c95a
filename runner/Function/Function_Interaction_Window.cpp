// The clipboard, window-title and priority built-ins, and the error box.

#include <sys/resource.h>

#include <string>

#include "Function/Function_Dialog.h"
#include "Function/Function_Interaction.h"
#include "IO/IO_Main.h"
#include "Runner/Runner_Error.h"
#include "host/dialogs/Dialogs.h"
#include "host/window/Window.h"

void F_ClipboardHasText(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, dialogs::Current().ClipboardHasText() ? 1.0 : 0.0);
}

void F_ClipboardGetText(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetString(result, dialogs::Current().ClipboardGetText().c_str());
}

void F_ClipboardSetText(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Value_Kind(&args[0]) != VALUE_STRING) {
        Value_SetReal(result, 0.0);
        return;
    }
    const char* text = Value_GetStringText(&args[0]);
    dialogs::Current().ClipboardSetText(text ? text : "");
}

// The caption goes to the window as UTF-8 so non-ASCII titles read right.
void F_SetApplicationTitle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* title = Arg_GetString(args, 0);
    if (window::Exists()) window::SetTitle(title ? title : "");
}

namespace {

void SetPointer(DynValue* result, void* pointer) {
    Value_SetReal(result, 0.0);
    result->ptr = pointer;
    result->flags = 0;
    result->kind = VALUE_PTR;
}

}  // namespace

void F_WindowHandle(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetPointer(result, window::NativeHandle());
}

void F_WindowDevice(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetPointer(result, window::NativeDevice());
}

int Interaction_PriorityNice(int level) {
    switch (level) {
        case -3: return 19;
        case -2: return 10;
        case -1: return 5;
        case 1: return -5;
        case 2:
        case 3: return -10;
        default: return 0;
    }
}

// Raising the priority needs a privilege most players lack; the request is
// then simply refused by the system and the game runs on as it was.
void F_SetProgramPriority(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    setpriority(PRIO_PROCESS, 0, Interaction_PriorityNice(Arg_GetInt32(args, 0)));
}

// Input is cleared only after a box the player saw, so the key that closed
// it does not reach the game; a run that shows nothing keeps its input.
int Interaction_ShowErrorDialog(const ErrorForm& form) {
    const bool shown = &dialogs::Current() != &dialogs::Silent();
    bool abort = dialogs::ShowErrorBox("Code Error", form.text, form.mayContinue);
    if (shown) IO_Clear();
    return abort ? 1 : 0;
}
