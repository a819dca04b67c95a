// The runner's entry: the restart loop around passes that each start a
// game, run its frame loop and shut it down.
#pragma once

#include "Code/Code_Link.h"

// Runs the runner on a UTF-8 command line whose first token is the
// program's path, with the compiled game's link record; returns 0.
int WinMain(const char* commandLine, CompiledGameLink* link);

// The pieces of one pass, for callers that drive the frame loop themselves.
// Starts a pass on the current command line (Main_SetCommandLine): finds the
// game, parses the command line, initialises and runs the start-up sequence.
void Main_BeginPass(CompiledGameLink* link);
// One turn of the frame loop.
void Main_RunFrame();
// Ends the game and the pass, and decides on the next pass (g_Main.restart).
void Main_EndPass();
