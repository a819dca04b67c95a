// The audio views of the debug overlay: one line per playing source with
// its buffers, drawn when the overlay's audio bit is set, and the state of
// one sync group with a line per layer, drawn with the sync-group bit.
#pragma once

#include <cstdint>

// audio_debug: the overlay shows the source view alone, or nothing.
void Audio_SetDebug(bool on);
// The source view, from y 100 down.
void Audio_DrawDebug();
// The view of the sync group audio_sync_group_debug chose, from y 100 down.
void Audio_DrawSyncDebug();

class CInstance;
struct DynValue;
// audio_debug(on)
void F_AudioDebug(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
