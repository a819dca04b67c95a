// Gain and pitch of sounds and voices, fades, lengths, track positions and
// the queries on sounds and voices.
#include <AL/al.h>

#include <cmath>

#include "Room/Room_Class.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "Sound/Audio_Emitter.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Voice.h"

namespace {

constexpr float MIN_PITCH = 0.0039f;
constexpr float MAX_PITCH = 256.0f;

float EmitterGain(const CAudioVoice* voice) { return voice->emitter ? voice->emitter->gain : 1.0f; }
float EmitterPitch(const CAudioVoice* voice) { return voice->emitter ? voice->emitter->pitch : 1.0f; }

bool Audible(const CAudioVoice* voice) { return voice->active && voice->stop_request == 0 && voice->source_index >= 0; }

// The sound a sound or voice id stands for.
CAudioSound* SoundOf(int32_t id) {
    if (id >= AUDIO_VOICE_BASE) {
        CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? Audio_GetSound(voice->sound_id) : nullptr;
    }
    return Audio_GetSound(id);
}

// Seconds of the sound's AL buffer; -1 when OpenAL cannot tell.
float BufferLength(const CAudioSound* sound) {
    ALuint buffer = ALuint(sound->al_buffer);
    ALint size = 0, channels = 0, bits = 0, frequency = 0;
    alGetError();
    alGetBufferi(buffer, AL_SIZE, &size);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_BITS, &bits);
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0) return -1.0f;
    int32_t frames = size / channels / (bits / 8);
    return float(frames) / float(frequency);
}

}  // namespace

int32_t Audio_FadeFrames(int32_t milliseconds) {
    // The game's frame rate: the game-speed timer's (to the nearest frame)
    // in game-speed mode, else the room's speed, else 30.
    constexpr int32_t FPS_WITHOUT_ROOM = 30;
    int32_t fps = FPS_WITHOUT_ROOM;
    if (g_GameHeader.newFormat)
        fps = int32_t(std::lround(g_GameSpeedTiming.GetFPS()));
    else if (Run_CurrentRoom)
        fps = Run_CurrentRoom->GetSpeed();
    if (fps <= 0) fps = FPS_WITHOUT_ROOM;
    int32_t frameLength = 1000 / fps;
    if (frameLength < 1) frameLength = 1;
    int32_t frames = milliseconds / frameLength;
    return frames < 1 ? 1 : frames;
}

void Audio_SetGain(int32_t id, float gain, int32_t milliseconds) {
    if (!Audio_Enabled()) return;
    int32_t frames = Audio_FadeFrames(milliseconds);
    if (!(gain > 0.0f)) gain = 0.0f;
    if (id >= AUDIO_VOICE_BASE) {
        Audio_SetVoiceGain(Audio_FindVoice(id), gain, milliseconds);
        return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    if (milliseconds == 0) {
        if (gain != sound->gain || sound->fade_frames > 0) {
            sound->gain = gain;
            sound->fade_step = 0.0f;
            sound->fade_frames = 0;
            Audio_ApplySoundGain(id);
        }
        return;
    }
    sound->fade_step = (gain - sound->gain) / float(frames);
    sound->fade_target = gain;
    sound->fade_frames = frames;
}

void Audio_SetVoiceGain(CAudioVoice* voice, float gain, int32_t milliseconds) {
    if (!Audio_Enabled() || !voice) return;
    if (!(gain > 0.0f)) gain = 0.0f;
    if (milliseconds == 0) {
        voice->gain = gain;
        voice->fade_step = 0.0f;
        voice->fade_frames = 0;
    } else {
        int32_t frames = Audio_FadeFrames(milliseconds);
        voice->fade_step = (gain - voice->gain) / float(frames);
        voice->fade_target = gain;
        voice->fade_frames = frames;
    }
    Audio_ApplyVoiceGain(voice);
}

float Audio_GetGain(int32_t id) {
    if (!Audio_Enabled()) return 0.0f;
    if (id >= AUDIO_VOICE_BASE) {
        CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->gain : 0.0f;
    }
    CAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->gain : 0.0f;
}

void Audio_ApplyVoiceGain(CAudioVoice* voice) {
    if (!voice || !Audible(voice)) return;
    float gain = Audio_GetSoundGain(voice->sound_id) * voice->gain * EmitterGain(voice);
    alSourcef(Audio_Source(voice->source_index), AL_GAIN, gain);
}

void Audio_ApplySoundGain(int32_t soundId) {
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == soundId) Audio_ApplyVoiceGain(voice);
    }
}

float Audio_GetSoundGain(int32_t soundId) {
    const CAudioSound* sound = Audio_GetSound(soundId);
    return sound ? sound->gain : 1.0f;
}

void Audio_SetPitch(int32_t id, float pitch) {
    if (!Audio_Enabled()) return;
    if (!(pitch >= MIN_PITCH)) pitch = MIN_PITCH;
    if (pitch > MAX_PITCH) pitch = MAX_PITCH;
    if (id >= AUDIO_VOICE_BASE) {
        CAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return;
        voice->pitch = pitch;
        alSourcef(Audio_Source(voice->source_index), AL_PITCH, pitch);
        return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    sound->pitch = pitch;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == id && Audible(voice))
            alSourcef(Audio_Source(voice->source_index), AL_PITCH, pitch * EmitterPitch(voice));
    }
}

float Audio_GetPitch(int32_t id) {
    if (!Audio_Enabled()) return 1.0f;
    if (id >= AUDIO_VOICE_BASE) {
        CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->pitch : 1.0f;
    }
    CAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->pitch : 1.0f;
}

float Audio_GetLength(int32_t id) {
    if (!Audio_Enabled()) return -1.0f;
    CAudioSound* sound = SoundOf(id);
    if (!sound) return -1.0f;
    if (sound->length >= 0.0f) return sound->length;
    if (sound->IsOgg()) {
        g_OggAudio.ReadSoundInfo(sound);
        return sound->length;
    }
    if (!sound->HasALBuffer()) return -1.0f;
    float length = BufferLength(sound);
    if (length >= 0.0f) sound->length = length;
    return length;
}

void Audio_SetTrackPos(int32_t id, float seconds) {
    if (!(seconds > 0.0f)) seconds = 0.0f;
    if (Audio_IsQueueId(id)) {
        g_RunnerConsole->Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    if (id < AUDIO_VOICE_BASE) {
        CAudioSound* sound = Audio_GetSound(id);
        if (sound && seconds < Audio_GetLength(id)) sound->start_position = seconds;
        return;
    }
    CAudioVoice* voice = Audio_FindVoice(id);
    if (!voice) return;
    if (voice->ogg) {
        g_OggAudio.SetTrackPos(voice->source_index, seconds);
    } else if (Audio_VoiceIsPlaying(voice)) {
        alSourcef(Audio_Source(voice->source_index), AL_SEC_OFFSET, seconds);
        Audio_CheckError("Set track position failed");
    }
}

float Audio_GetTrackPos(int32_t id) {
    CAudioVoice* voice = nullptr;
    if (id >= AUDIO_VOICE_BASE) {
        voice = Audio_FindVoice(id);
    } else if (Audio_IsQueueId(id)) {
        voice = Audio_FindQueueVoice(id);
    } else {
        CAudioSound* sound = Audio_GetSound(id);
        return sound ? sound->start_position : 0.0f;
    }
    if (!voice) return 0.0f;
    CAudioSound* sound = Audio_GetSound(voice->sound_id);
    if (!sound) return 0.0f;
    if (!voice->ogg) {
        ALfloat offset = 0.0f;
        alGetSourcef(Audio_Source(voice->source_index), AL_SEC_OFFSET, &offset);
        return offset;
    }
    if (voice->stopped) return 0.0f;
    return g_OggAudio.GetTrackPos(voice->source_index, sound, voice->loop);
}

bool Audio_IsPlaying(int32_t id) {
    if (!Audio_Enabled()) return false;
    if (id >= AUDIO_VOICE_BASE) return Audio_VoiceIsPlaying(Audio_FindVoice(id));
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        const CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == id && Audio_VoiceIsPlaying(voice)) return true;
    }
    return false;
}

bool Audio_IsPaused(int32_t id) {
    if (!Audio_Enabled()) return false;
    if (id >= AUDIO_VOICE_BASE) return Audio_VoiceIsPaused(Audio_FindVoice(id));
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        const CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->sound_id == id && Audio_VoiceIsPaused(voice)) return true;
    }
    return false;
}

bool Audio_Exists(int32_t id) {
    if (!Audio_Enabled()) return false;
    if (id >= AUDIO_VOICE_BASE) return Audio_VoiceIsPlaying(Audio_FindVoice(id));
    return id >= 0 && id < g_Audio.sounds.Length() && g_Audio.sounds.Get(id);
}

int32_t Audio_GetType(int32_t id) {
    if (!Audio_Enabled()) return -1;
    const CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return -1;
    return sound->streamed ? 1 : 0;
}

uint32_t Audio_GetSoundListenerMask(int32_t voiceId) {
    if (!Audio_Enabled()) return 1;
    const CAudioVoice* voice = Audio_FindVoice(voiceId);
    return voice ? voice->listener_mask : 1;
}

void Audio_SetSoundListenerMask(int32_t voiceId, uint32_t mask) {
    if (!Audio_Enabled()) return;
    if (CAudioVoice* voice = Audio_FindVoice(voiceId)) voice->listener_mask = mask;
}
