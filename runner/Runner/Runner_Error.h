// The error path of every subsystem and the runtime-error report of game code.
#pragma once

// Logs the error, keeps it as the last error and, when fatal, ends the game.
void ShowErrorMessage(const char* text, bool fatal);
// Composes the report (place of the error, compiled call stack) and shows it.
void ReportRuntimeError(const char* message, bool fatal);

extern bool g_ErrorOccurred;
extern bool g_FatalErrorShown;
