#include "Sound/Audio_BufferSound.h"

#include <AL/al.h>

#include "Buffer/Buffer_Manager.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sound/Audio_Main.h"

namespace {

// How much the table grows when it is full.
constexpr int32_t TABLE_STEP = 16;

ALenum OpenALFormat(int32_t format, bool stereo) {
    if (format == AUDIO_FORMAT_U8) return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

int32_t FreeSlot() {
    AudioSoundArray& table = g_Audio.bufferSounds;
    for (int32_t i = 0; i < table.Length(); ++i)
        if (!table.Get(i)) return i;
    int32_t slot = table.Length();
    table.SetLength(slot + TABLE_STEP);
    return slot;
}

}  // namespace

int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels) {
    if (!Audio_Enabled()) return -1;
    if (format != AUDIO_FORMAT_U8 && format != AUDIO_FORMAT_S16) {
        ShowErrorMessage("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferId);
    if (!buffer) {
        g_RunnerConsole->Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    int32_t used = buffer->GetUsedSize();
    if (used == 0) {
        g_RunnerConsole->Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferId);
        return -1;
    }
    if (rate < AUDIO_MIN_RATE) rate = AUDIO_MIN_RATE;
    if (rate > AUDIO_MAX_RATE) rate = AUDIO_MAX_RATE;
    if (channels != AUDIO_CHANNELS_MONO && channels != AUDIO_CHANNELS_STEREO && channels != AUDIO_CHANNELS_3D) {
        ShowErrorMessage("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d", false);
        return -1;
    }
    if (offset < 0) offset = 0;
    // A negative length would reach before the offset.
    if (length < 0 || int64_t(offset) + length > used) {
        g_RunnerConsole->Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d", offset,
            length);
        return -1;
    }
    if (length == 0) length = used - offset;

    int32_t slot = FreeSlot();
    CAudioSound* sound = new CAudioSound;
    g_Audio.bufferSounds.Set(slot, sound);
    bool stereo = channels == AUDIO_CHANNELS_STEREO;
    ALuint alBuffer = 0;
    alGenBuffers(1, &alBuffer);
    Audio_CheckError("Audio_CreateBufferSound(1)");
    alBufferData(alBuffer, OpenALFormat(format, stereo), buffer->GetData() + offset, length, rate);
    Audio_CheckError("Audio_CreateBufferSound(2)");

    int32_t bytesPerSample = format == AUDIO_FORMAT_U8 ? 1 : 2;
    sound->al_buffer = alBuffer;
    sound->channels = stereo ? 2 : 1;
    sound->length = float(double(length) / double(sound->channels * bytesPerSample) / double(rate));
    sound->source_buffer_id = bufferId;
    buffer->IncInUse();
    return AUDIO_BUFFER_SOUND_BASE + slot;
}
