// Buffer sounds: sounds made at run time from a binary buffer's bytes.
#pragma once

#include <cstdint>

// Stops every voice playing the buffer sound at once and frees its record;
// 1, or 0 when the id names no buffer sound.
int32_t Audio_FreeBufferSound(int32_t id);
