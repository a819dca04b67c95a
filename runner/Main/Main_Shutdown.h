// The end of one pass of the restart loop, in this order: Runner_Finish,
// Runner_Shutdown, Runner_PrepareRestart, Runner_ResetGlobals.
#pragma once

void Runner_Finish();
// Frees every subsystem in a fixed order.
void Runner_Shutdown();
// Sets up the next pass when a game switch was requested, or when this game
// was started with "-exit" and ends normally; otherwise the loop ends.
void Runner_PrepareRestart();
// Frees the texts and state of the pass.
void Runner_ResetGlobals();
