// The audio engine's once-per-frame update, on the main thread.
#pragma once

#include <cstdint>

class CAudioVoice;

void Audio_Tick();
// Unqueues the buffers the voice's source has played, frees the buffer
// sounds that held them and, for a play queue, posts one "Audio Playback"
// event per buffer.
void Audio_ProcessQueueBuffers(CAudioVoice* voice, int32_t queueId, bool shutdown);
