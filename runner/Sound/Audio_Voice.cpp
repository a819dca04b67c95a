// Finding a voice, starting sounds on it, stopping, releasing and pausing.
#include "Sound/Audio_Voice.h"

#include <AL/al.h>

#include "Code/Value.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Emitter.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Tick.h"

AudioVoiceArray g_AudioVoices;

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Main";
// A stop request makes the voice the first to be stolen.
constexpr float STOP_REQUEST_PRIORITY = -1.0e9f;
constexpr size_t STREAM_PATH_SIZE = 1024;

ALint SourceInt(const CAudioVoice* voice, ALenum parameter, ALint fallback) {
    ALint value = fallback;
    alGetSourcei(Audio_Source(voice->source_index), parameter, &value);
    return value;
}

ALint SourceState(const CAudioVoice* voice) { return SourceInt(voice, AL_SOURCE_STATE, AL_INITIAL); }

// The next voice id; ids never repeat.
uint32_t NextVoiceId() { return g_Audio.nextVoiceId++; }

// The fields every start sets; the listener mask is left to the caller.
void SetUpVoice(CAudioVoice* voice, int32_t soundId, int32_t loop, float priority) {
    voice->voice_id = NextVoiceId();
    voice->sound_id = soundId;
    voice->gain = 1.0f;
    voice->fade_step = 0.0f;
    voice->fade_frames = 0;
    voice->loop = loop > 0;
    voice->priority = priority;
}

// The voice with the lowest priority below `priority` that the new sound may
// take: an Ogg voice only for an Ogg sound. The first of equals wins.
CAudioVoice* StealCandidate(float priority, bool newSoundIsOgg) {
    CAudioVoice* candidate = nullptr;
    float lowest = priority;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (!voice || (voice->ogg && !newSoundIsOgg)) continue;
        if (voice->priority < lowest) {
            lowest = voice->priority;
            candidate = voice;
        }
    }
    return candidate;
}

// A streamed sound finds its file in the game's folder when it first plays.
void FindStreamFile(CAudioSound* sound) {
    if (!sound->streamed || sound->stream_path || !sound->file_name) return;
    char path[STREAM_PATH_SIZE];
    if (LoadSave_TranslateBundlePath(path, sizeof path, sound->file_name) && LoadSave_FileExists(path))
        sound->stream_path = String_Duplicate(path);
}

// The sound a play call names, or null after saying that none exists.
CAudioSound* SoundToPlay(int32_t soundId) {
    CAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) g_RunnerConsole->Output("Error: no sound exists for soundid %d\n", soundId);
    return sound;
}

bool SoundGroupLoaded(int32_t soundId, const CAudioSound* sound) {
    if (g_AudioGroups.IsLoaded(sound->audio_group)) return true;
    g_RunnerConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId), sound->audio_group);
    return false;
}

}  // namespace

CAudioVoice::CAudioVoice() : listener_mask(g_Audio.defaultListenerMask) {}

void* CAudioVoice::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioVoice::operator delete(void* block) { MemoryManager_Free(block); }

CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority) {
    if (Audio_IsOff()) return nullptr;
    const CAudioSound* sound = Audio_GetSound(soundId);
    bool newSoundIsOgg = sound && sound->IsOgg();
    if (Audio_IsQueueId(soundId))
        if (CAudioVoice* voice = Audio_FindQueueVoice(soundId)) return voice;

    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (!voice) continue;
        if (Audio_IsQueueId(voice->sound_id) && SourceInt(voice, AL_BUFFERS_QUEUED, 0) > 0) continue;
        if (!voice->active) return voice;
        if (!voice->ogg) {
            ALint state = SourceState(voice);
            if (state == AL_STOPPED || state == AL_INITIAL) {
                Audio_ReleaseVoice(voice);
                return voice;
            }
        } else if (voice->stopped && newSoundIsOgg && voice->stop_request == 0) {
            if (voice->emitter) voice->emitter->RemoveVoice(voice);
            return voice;
        }
    }

    if (g_AudioVoices.Length() < g_Audio.voiceLimit) {
        CAudioVoice* voice = new CAudioVoice;
        voice->source_index = g_AudioVoices.Length();
        g_AudioVoices.Append(voice);
        return voice;
    }

    CAudioVoice* voice = StealCandidate(priority, newSoundIsOgg);
    if (!voice) return nullptr;
    Audio_StopVoice(voice, true);
    // A stolen Ogg voice stays active until its player lets the channel go:
    // its old stop request and emitter must not reach the new sound.
    voice->stop_request = 0;
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
    return voice;
}

bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice) {
    if (Audio_IsOff() || !sound || !voice) return false;
    ALuint source = Audio_Source(voice->source_index);
    bool started = false;
    if (sound->is_queue) {
        alSourcePlay(source);
        started = true;
    } else if (sound->IsOgg()) {
        FindStreamFile(sound);
        started = g_OggAudio.PlaySound(voice->source_index, sound, voice->loop, sound->start_position,
                                       int32_t(voice->listener_mask), -1) != -1;
    } else if (sound->HasALBuffer()) {
        alSourcei(source, AL_BUFFER, ALint(sound->al_buffer));
        if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error setting sample buffer\n");
        alSourcei(source, AL_LOOPING, voice->loop ? AL_TRUE : AL_FALSE);
        if (sound->start_position > 0.0f) {
            alSourcef(source, AL_SEC_OFFSET, sound->start_position);
            Audio_CheckError("set track position offset failed");
        }
        alSourcePlay(source);
        started = true;
    }
    if (started) {
        voice->stopped = false;
        voice->ogg = sound->IsOgg();
        voice->active = true;
    }
    return started;
}

int32_t Audio_PlaySound(int32_t soundId, double priority, int32_t loop) {
    if (!Audio_Enabled()) return -1;
    CAudioSound* sound = SoundToPlay(soundId);
    if (!sound) return 0;
    if (!SoundGroupLoaded(soundId, sound)) return -1;
    CAudioVoice* voice = Audio_AllocVoice(soundId, float(priority));
    if (!voice) return -1;
    // A playing queue is not started again.
    if (Audio_IsQueueId(soundId) && SourceState(voice) == AL_PLAYING) return -1;
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error before playing sample %d\n", soundId);

    SetUpVoice(voice, soundId, loop, float(priority));
    voice->listener_mask = g_Audio.defaultListenerMask;
    ALuint source = Audio_Source(voice->source_index);
    alSourcef(source, AL_MAX_DISTANCE, AUDIO_NON_POSITIONAL_MAX_DISTANCE);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    Audio_StartVoice(sound, voice);
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error playing simple sound %d\n", soundId);
    return int32_t(voice->voice_id);
}

int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float falloffReference, float falloffMaximum,
                          float falloffFactor, int32_t loop, double priority) {
    if (!Audio_Enabled()) return -1;
    CAudioSound* sound = SoundToPlay(soundId);
    if (!sound) return 0;
    if (!SoundGroupLoaded(soundId, sound)) return 0;
    CAudioVoice* voice = Audio_AllocVoice(soundId, float(priority));
    if (!voice) return -1;

    SetUpVoice(voice, soundId, loop, float(priority));
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error prior to playing sample\n");
    ALuint source = Audio_Source(voice->source_index);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error setting sample buffer\n");
    alSourcef(source, AL_MAX_DISTANCE, falloffMaximum);
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error playing sample\n");
    alSourcef(source, AL_REFERENCE_DISTANCE, falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, falloffFactor);
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error updating sample position\n");
    Audio_StartVoice(sound, voice);
    return int32_t(voice->voice_id);
}

int32_t Audio_PlaySoundOn(int32_t emitterIndex, int32_t soundId, int32_t loop, double priority) {
    if (!Audio_Enabled()) return -1;
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error prior to playing sample 2 %d\n", soundId);
    if (emitterIndex < 0 || emitterIndex >= g_AudioEmitters.Length()) return -1;
    CAudioEmitter* emitter = g_AudioEmitters.Get(emitterIndex);
    if (!emitter || !emitter->active) {
        g_RunnerConsole->Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitterIndex);
        return -1;
    }
    CAudioSound* sound = SoundToPlay(soundId);
    if (!sound) return 0;
    if (!SoundGroupLoaded(soundId, sound)) return 0;
    CAudioVoice* voice = Audio_AllocVoice(soundId, float(priority));
    if (!voice) return -1;

    SetUpVoice(voice, soundId, loop, float(priority));
    emitter->AddVoice(voice);
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error prior to playing sample %d\n", soundId);
    ALuint source = Audio_Source(voice->source_index);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_MAX_DISTANCE, emitter->falloff_maximum);
    alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
    alSourcef(source, AL_PITCH, emitter->pitch * sound->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloff_reference);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloff_factor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    Audio_StartVoice(sound, voice);
    if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error playing sample %d\n", soundId);
    return int32_t(voice->voice_id);
}

void Audio_StopVoice(CAudioVoice* voice, bool immediate) {
    if (Audio_IsOff() || !voice) return;
    if (!voice->active && !Audio_IsQueueId(voice->sound_id)) return;
    ALuint source = Audio_Source(voice->source_index);
    if (!immediate) {
        if (voice->stop_request == 0) {
            voice->stop_request = 1;
            voice->gain = 0.0f;
            voice->priority = STOP_REQUEST_PRIORITY;
            alSourcef(source, AL_GAIN, 0.0f);
        }
        return;
    }
    voice->stopped = true;
    if (voice->ogg) {
        g_OggAudio.StopSound(voice->source_index);
        return;
    }
    alSourceStop(source);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        g_RunnerConsole->Output("Error stopping sound %d error code %d\n", voice->sound_id, error);
    Audio_ReleaseVoice(voice);
}

void Audio_ReleaseVoice(CAudioVoice* voice) {
    if (!voice) return;
    voice->active = false;
    voice->stop_request = 0;
    voice->stopped = false;
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
    Audio_ProcessQueueBuffers(voice, voice->sound_id, true);
    alSourcei(Audio_Source(voice->source_index), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id) {
    if (!Audio_Enabled()) return;
    if (id >= AUDIO_VOICE_BASE) {
        Audio_StopVoice(Audio_FindVoice(id), false);
        return;
    }
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == id && !voice->stopped) Audio_StopVoice(voice, false);
    }
}

void Audio_StopAll(bool immediate) {
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) Audio_StopVoice(g_AudioVoices.Get(i), immediate);
}

void Audio_PauseVoice(CAudioVoice* voice) {
    if (!voice || !voice->active || !Audio_GetSound(voice->sound_id)) return;
    if (voice->ogg) {
        g_OggAudio.PauseSound(voice->source_index);
        return;
    }
    if (SourceState(voice) != AL_PLAYING) return;
    alSourcePause(Audio_Source(voice->source_index));
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) g_RunnerConsole->Output("Error pausing sound %d error code %d\n", voice->sound_id, error);
}

void Audio_ResumeVoice(CAudioVoice* voice) {
    if (!voice || !voice->active || !Audio_GetSound(voice->sound_id)) return;
    if (voice->ogg) {
        g_OggAudio.ResumeSound(voice->source_index);
        return;
    }
    if (SourceState(voice) != AL_PAUSED) return;
    alSourcePlay(Audio_Source(voice->source_index));
    ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        g_RunnerConsole->Output("Error resuming sound %d error code %d\n", voice->sound_id, error);
}

namespace {

// The voice of a voice id, or every voice of a sound id.
template <typename Action>
void ForVoicesOf(int32_t id, Action action) {
    if (id >= AUDIO_VOICE_BASE) {
        if (CAudioVoice* voice = Audio_FindVoice(id)) action(voice);
        return;
    }
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == id) action(voice);
    }
}

}  // namespace

void Audio_PauseSound(int32_t id) {
    if (Audio_Enabled()) ForVoicesOf(id, Audio_PauseVoice);
}

void Audio_ResumeSound(int32_t id) {
    if (Audio_Enabled()) ForVoicesOf(id, Audio_ResumeVoice);
}

CAudioVoice* Audio_FindVoice(int32_t voiceId) {
    if (voiceId < AUDIO_VOICE_BASE) return nullptr;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active && voice->stop_request == 0 && voice->voice_id == uint32_t(voiceId)) return voice;
    }
    return nullptr;
}

CAudioVoice* Audio_FindQueueVoice(int32_t queueId) {
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->stop_request == 0 && voice->sound_id == queueId) return voice;
    }
    return nullptr;
}

bool Audio_VoiceIsPlaying(const CAudioVoice* voice) {
    if (!voice || !voice->active) return false;
    if (voice->ogg) return true;
    ALint state = SourceState(voice);
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_VoiceIsPaused(const CAudioVoice* voice) {
    return voice && voice->active && SourceState(voice) == AL_PAUSED;
}
