// The main thread's message pump. Until a window exists the only message is
// the quit request, which stops the frame loop.
#pragma once

// Handles every pending message; a pending quit stops the frame loop.
void ProcessMessages();
// Asks the pump to stop the frame loop (a fatal error, the end of a pass).
void PostQuitToMainWindow();
// Forgets a quit request that no pump took (the start of a pass).
void Messages_Reset();
