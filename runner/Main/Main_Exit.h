// The one road by which the runner ends the process. A test harness can put
// a recorded stop in its place; the routine then returns to its caller.
#pragma once

using ExitHandler = void (*)(int code);

void Runner_Exit(int code);
// Null restores the default, which flushes the consoles and leaves the process.
void Runner_SetExitHandler(ExitHandler handler);
