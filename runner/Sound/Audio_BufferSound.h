// Buffer sounds (ids from 100000): raw PCM bytes of a binary buffer in an AL
// buffer of their own. A buffer sound holds its buffer: the buffer's use
// count stays raised until the sound is freed.
#pragma once

#include <cstdint>

#include "Sound/Audio_Buffer.h"

// Sample formats and channel layouts as scripts name them.
constexpr int32_t AUDIO_FORMAT_U8 = 1;
constexpr int32_t AUDIO_FORMAT_S16 = 4;
constexpr int32_t AUDIO_CHANNELS_MONO = 0;
constexpr int32_t AUDIO_CHANNELS_STEREO = 1;
constexpr int32_t AUDIO_CHANNELS_3D = 2;
constexpr int32_t AUDIO_MIN_RATE = 1000;
constexpr int32_t AUDIO_MAX_RATE = 48000;

// A buffer sound of `length` bytes (0: up to the used size) from `offset`
// of the buffer; its id, or -1 after saying why none was made.
int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
