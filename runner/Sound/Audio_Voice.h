// Voices: one playing instance of a sound on one AL source. Voice i of the
// voice table always plays on source i; voice ids come from one counter that
// starts at 400001 and never repeats, so a reused voice gets a new id and an
// old id stops resolving. Everything here runs on the main thread.
#pragma once

#include <cstdint>

#include "Sound/Audio_Array.h"

class CAudioEmitter;
class CAudioSound;

class CAudioVoice {
public:
    CAudioVoice();

    static void* operator new(size_t size);
    static void operator delete(void* block);

    bool loop = false;
    bool active = false;        // in use
    int32_t stop_request = 0;   // 0 none, 1 requested, 2 carried out (the tick counts it)
    bool ogg = false;           // plays through an Ogg player
    bool stopped = false;       // an immediate stop was issued; Ogg voices keep it until the channel ends
    int32_t source_index = -1;
    uint32_t voice_id = 0;
    int32_t sound_id = 0;       // an id of any of the four sound ranges
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    float fade_step = 0.0f;     // gain added per frame while a fade runs
    float fade_target = 0.0f;   // where the fade ends, exactly: the float steps do not add up to it
    int32_t fade_frames = 0;
    int32_t sync_group = -1;
    uint32_t listener_mask;
    CAudioEmitter* emitter = nullptr;
};

using AudioVoiceArray = AudioArray<CAudioVoice>;
// Every voice made so far, at most the voice limit.
extern AudioVoiceArray g_AudioVoices;

// A voice ready to be set up for the sound, reusing, adding or stealing one
// below `priority`; null when none can be had.
CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority);
// The three ways of starting a sound; each gives the voice id, -1 or 0 when
// nothing could start (see the messages on the runner console).
// Frames a change over `milliseconds` takes, counted in the game's frame
// rate: at least one.
int32_t Audio_FadeFrames(int32_t milliseconds);
int32_t Audio_PlaySound(int32_t soundId, double priority, int32_t loop);
int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float falloffReference, float falloffMaximum,
                          float falloffFactor, int32_t loop, double priority);
int32_t Audio_PlaySoundOn(int32_t emitter, int32_t soundId, int32_t loop, double priority);
// Starts the sound's data on the voice's source; false when nothing plays.
bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice);

// An immediate stop, or a stop request carried out by the next two ticks.
void Audio_StopVoice(CAudioVoice* voice, bool immediate);
// Frees the voice for reuse: off its emitter, queue buffers handed back, no
// buffer on its source.
void Audio_ReleaseVoice(CAudioVoice* voice);
// A stop request for a voice id, or for every voice of a sound.
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);

void Audio_PauseVoice(CAudioVoice* voice);
void Audio_ResumeVoice(CAudioVoice* voice);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);

// The active voice without a stop request that has this id, or null.
CAudioVoice* Audio_FindVoice(int32_t voiceId);
// The voice without a stop request that plays the queue, or null.
CAudioVoice* Audio_FindQueueVoice(int32_t queueId);
bool Audio_VoiceIsPlaying(const CAudioVoice* voice);
bool Audio_VoiceIsPaused(const CAudioVoice* voice);

bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
bool Audio_Exists(int32_t id);
// 1 streamed, 0 not, -1 no such sound.
int32_t Audio_GetType(int32_t id);

// Gains and fades over `milliseconds` (frames of the game's rate).
void Audio_SetGain(int32_t id, float gain, int32_t milliseconds);
void Audio_SetVoiceGain(CAudioVoice* voice, float gain, int32_t milliseconds);
float Audio_GetGain(int32_t id);
// The gain the voice's source hears now: sound gain x voice gain x emitter gain.
void Audio_ApplyVoiceGain(CAudioVoice* voice);
void Audio_ApplySoundGain(int32_t soundId);
float Audio_GetSoundGain(int32_t soundId);

// Pitch, clamped to 0.0039..256.
void Audio_SetPitch(int32_t id, float pitch);
float Audio_GetPitch(int32_t id);

// Seconds; -1 when the length cannot be determined.
float Audio_GetLength(int32_t id);
void Audio_SetTrackPos(int32_t id, float seconds);
float Audio_GetTrackPos(int32_t id);

uint32_t Audio_GetSoundListenerMask(int32_t voiceId);
void Audio_SetSoundListenerMask(int32_t voiceId, uint32_t mask);
