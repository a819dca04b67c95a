#include "Sound/Audio_Buffer.h"

#include "Buffer/Buffer_Manager.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"

int32_t Audio_FreeBufferSound(int32_t id) {
    int32_t slot = id - AUDIO_BUFFER_SOUND_BASE;
    CAudioSound* sound = g_Audio.bufferSounds.Get(slot);
    if (!sound) return 0;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == id) Audio_StopVoice(voice, true);
    }
    // The buffer may have been deleted meanwhile; then nobody counts its users.
    if (IBuffer* buffer = Buffer_Get(sound->source_buffer_id)) buffer->DecInUse();
    delete sound;
    g_Audio.bufferSounds.Set(slot, nullptr);
    return 1;
}
