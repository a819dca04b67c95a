// The audio views of the debug overlay: one line per playing source with
// its buffers, drawn when the overlay's audio bit is set.
#pragma once

#include <cstdint>

// audio_debug: the overlay shows the source view alone, or nothing.
void Audio_SetDebug(bool on);
// The source view, from y 100 down.
void Audio_DrawDebug();

class CInstance;
struct DynValue;
// audio_debug(on)
void F_AudioDebug(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
