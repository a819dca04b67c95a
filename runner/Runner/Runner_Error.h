// The error path of every subsystem and the runtime-error report of game code.
#pragma once

#include <cstdint>

struct ValueString;

// Logs the error, keeps it as the last error and, when fatal, ends the game.
// After a fatal error every later error is ignored.
void ShowErrorMessage(const char* text, bool fatal);
// Composes the report (place of the error, compiled call stack) and shows it.
void ReportRuntimeError(const char* message, bool fatal);

// Fills the error form with the box text of the message and asks the error
// dialog; true when the user chose to abort. Without a dialog nobody can
// answer, and the game goes on.
bool ErrorForm_Show(const char* text, bool mayContinue);

// The error form the error box shows.
struct ErrorForm {
    char* text;  // a memory-manager text, null before the first error box
    bool mayContinue;
};
extern ErrorForm g_ErrorForm;
// Frees the form's text (shutdown).
void ErrorForm_Free();

// The dialog that shows the error form; answers 1 for abort. The dialog
// layer's error box by default; null shows nothing.
using ErrorDialogFunction = int (*)(const ErrorForm& form);
extern ErrorDialogFunction g_ShowErrorDialog;

// The last error's text, as error_last reads it ("" before any).
const char* Error_LastText();
// error_last's assignment: the kept error becomes the string (shared by
// count); the text it replaces is released.
void Error_SetLast(ValueString* text);

extern bool g_ErrorOccurred;
extern bool g_FatalErrorShown;
