// The interaction built-ins: message, question and input dialogs, the
// unsupported message-box styling and menu functions, splash screens and
// the hardware-pin placeholders; the clipboard, window-title and priority
// built-ins of the misc group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define INTERACTION_BUILTIN(name) \
    void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

INTERACTION_BUILTIN(F_ShowMessage);
INTERACTION_BUILTIN(F_ShowQuestion);
INTERACTION_BUILTIN(F_ShowMessageAsync);
INTERACTION_BUILTIN(F_ShowQuestionAsync);
INTERACTION_BUILTIN(F_GetString);
INTERACTION_BUILTIN(F_GetInteger);
INTERACTION_BUILTIN(F_GetStringAsync);
INTERACTION_BUILTIN(F_GetLoginAsync);
INTERACTION_BUILTIN(F_ShowError);

INTERACTION_BUILTIN(F_GetOpenFilename);
INTERACTION_BUILTIN(F_GetSaveFilename);
INTERACTION_BUILTIN(F_GetOpenFilenameExt);
INTERACTION_BUILTIN(F_GetSaveFilenameExt);

INTERACTION_BUILTIN(F_ShowInfo);
INTERACTION_BUILTIN(F_LoadInfo);
INTERACTION_BUILTIN(F_ShowMessageExt);
INTERACTION_BUILTIN(F_ShowMenu);
INTERACTION_BUILTIN(F_ShowMenuPos);
INTERACTION_BUILTIN(F_GetColor);
INTERACTION_BUILTIN(F_GetDirectory);
INTERACTION_BUILTIN(F_GetDirectoryAlt);
INTERACTION_BUILTIN(F_MessageBackground);
INTERACTION_BUILTIN(F_MessageButton);
INTERACTION_BUILTIN(F_MessageAlpha);
INTERACTION_BUILTIN(F_MessageTextFont);
INTERACTION_BUILTIN(F_MessageButtonFont);
INTERACTION_BUILTIN(F_MessageInputFont);
INTERACTION_BUILTIN(F_MessageMouseColor);
INTERACTION_BUILTIN(F_MessageInputColor);
INTERACTION_BUILTIN(F_MessagePosition);
INTERACTION_BUILTIN(F_MessageSize);
INTERACTION_BUILTIN(F_MessageCaption);

// The splash_set_ functions, browser input and hardware pins: accepted, no effect.
INTERACTION_BUILTIN(F_InteractionNoEffect);
INTERACTION_BUILTIN(F_SplashShowVideo);
INTERACTION_BUILTIN(F_SplashShowImage);
INTERACTION_BUILTIN(F_SplashShowText);

INTERACTION_BUILTIN(F_ClipboardHasText);
INTERACTION_BUILTIN(F_ClipboardGetText);
INTERACTION_BUILTIN(F_ClipboardSetText);
INTERACTION_BUILTIN(F_SetApplicationTitle);
INTERACTION_BUILTIN(F_SetProgramPriority);
INTERACTION_BUILTIN(F_WindowHandle);
INTERACTION_BUILTIN(F_WindowDevice);

// The nice value a priority level asks for: -3 idle ... 2 high; 3 asks for
// the same as 2, since a real-time class could starve the whole system.
int Interaction_PriorityNice(int level);

// The error box the runtime-error report opens; 1 for Abort.
struct ErrorForm;
int Interaction_ShowErrorDialog(const ErrorForm& form);
