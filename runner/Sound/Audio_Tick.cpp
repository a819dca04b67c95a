#include "Sound/Audio_Tick.h"

#include <AL/al.h>

#include "IO/LoadSaveFOpen_Async.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Buffer.h"
#include "Sound/Audio_Emitter.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Record.h"
#include "Sound/Audio_Voice.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr int32_t EVENT_AUDIO_PLAYBACK = 74;
// The text of a map entry that holds a number.
constexpr const char* NUMBER = nullptr;

float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// One update of a running fade of a sound or a voice. The last update lands
// on the target itself: summed float steps miss it (a fade to silence would
// end a hair above 0, and "faded out" tests would never hold).
template <typename Fading>
void StepFade(Fading* fading) {
    if (fading->fade_frames <= 0) return;
    --fading->fade_frames;
    fading->gain = Clamp01(fading->fade_frames == 0 ? fading->fade_target : fading->gain + fading->fade_step);
}

void FadeSounds(const AudioSoundArray& table) {
    for (int32_t i = 0; i < table.Length(); ++i) {
        CAudioSound* sound = table.Get(i);
        if (sound) StepFade(sound);
    }
}

void UpdateVoice(CAudioVoice* voice) {
    if (voice->stop_request != 0) {
        ++voice->stop_request;
        if (voice->stop_request == 2)
            Audio_StopVoice(voice, true);
        else if (voice->stop_request > 2)
            voice->stop_request = 0;
        return;
    }
    StepFade(voice);
    if (voice->source_index < 0) return;
    const CAudioSound* sound = Audio_IsOff() ? nullptr : Audio_GetSound(voice->sound_id);
    float gain = voice->gain * (sound ? sound->gain : 1.0f) * (voice->emitter ? voice->emitter->gain : 1.0f);
    alSourcef(Audio_Source(voice->source_index), AL_GAIN, gain);
}

bool StillPlaying(const CAudioVoice* voice) {
    if (!voice->active) return false;
    const CAudioSound* sound = Audio_GetSound(voice->sound_id);
    if (sound && sound->IsOgg()) return true;
    ALint state = AL_INITIAL;
    alGetSourcei(Audio_Source(voice->source_index), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Finished voices leave the emitter; the others follow it.
void UpdateEmitter(CAudioEmitter* emitter) {
    for (int32_t i = 0; i < emitter->voices.Length(); ++i) {
        CAudioVoice* voice = emitter->voices.Get(i);
        if (!voice) continue;
        if (!StillPlaying(voice)) {
            voice->active = false;
            voice->stop_request = 0;
            voice->stopped = false;
            voice->emitter = nullptr;
            emitter->voices.Set(i, nullptr);
            continue;
        }
        ALuint source = Audio_Source(voice->source_index);
        alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
        alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
        if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error updating emitter\n");
    }
}

void UpdateQueues() {
    for (int32_t slot = 0; slot < g_Audio.queues.Length(); ++slot) {
        if (!g_Audio.queues.Get(slot)) continue;
        int32_t queueId = AUDIO_QUEUE_BASE + slot;
        CAudioVoice* queueVoice = nullptr;
        for (int32_t i = 0; i < g_AudioVoices.Length() && !queueVoice; ++i) {
            CAudioVoice* voice = g_AudioVoices.Get(i);
            if (voice && voice->stop_request == 0 && voice->sound_id == queueId) queueVoice = voice;
        }
        Audio_ProcessQueueBuffers(queueVoice, queueId, false);
    }
}

}  // namespace

void Audio_Tick() {
    if (!Audio_IsNewSystem()) return;
    g_AudioGroups.Update();
    if (g_AudioListener) g_AudioListener->Apply();
    Audio_CheckError("Audio_Tick Start");
    g_OggAudio.Update(g_AudioVoices.Items(), g_AudioVoices.Length());

    FadeSounds(g_Audio.sounds);
    FadeSounds(g_Audio.bufferSounds);
    FadeSounds(g_Audio.queues);

    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active) UpdateVoice(voice);
    }
    for (int32_t i = 0; i < g_AudioEmitters.Length(); ++i) {
        CAudioEmitter* emitter = g_AudioEmitters.Get(i);
        if (emitter && emitter->active) UpdateEmitter(emitter);
    }
    Audio_UpdateRecorders();
    UpdateQueues();
    Audio_CheckError("Audio_Tick End");
}

void Audio_ProcessQueueBuffers(CAudioVoice* voice, int32_t queueId, bool shutdown) {
    if (!voice) return;
    ALuint source = Audio_Source(voice->source_index);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint n = 0; n < processed; ++n) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        int32_t bufferId = -1;
        for (int32_t slot = 0; slot < g_Audio.bufferSounds.Length(); ++slot) {
            const CAudioSound* piece = g_Audio.bufferSounds.Get(slot);
            if (piece && piece->al_buffer == int64_t(buffer)) {
                bufferId = piece->source_buffer_id;
                Audio_FreeBufferSound(AUDIO_BUFFER_SOUND_BASE + slot);
                break;
            }
        }
        if (!Audio_IsQueueId(voice->sound_id)) continue;
        int32_t map = CreateDsMap(3, "queue_id", double(queueId), NUMBER, "buffer_id", double(bufferId), NUMBER,
                                  "queue_shutdown", shutdown ? 1.0 : 0.0, NUMBER);
        CreateAsyncEventWithDsMap(map, EVENT_AUDIO_PLAYBACK);
    }
}
