// Positional sound: the one listener, the script-owned emitters that carry
// position, falloff, gain and pitch for the voices played on them, and the
// global distance model.
#pragma once

#include <cstdint>

#include "Sound/Audio_Array.h"

class CAudioVoice;

class CAudioListener {
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Pushes position, velocity and orientation to OpenAL (a current context only).
    void Apply() const;

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    // Look-at x, y, z and up x, y, z, in the order AL_ORIENTATION takes them.
    float orientation[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float master_gain = 1.0f;
};
// Created by Audio_Init; null before.
extern CAudioListener* g_AudioListener;

class CAudioEmitter {
public:
    CAudioEmitter();
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Back to the settings of a new emitter.
    void Reset();
    // The voice plays on this emitter from now on and takes its listener mask.
    void AddVoice(CAudioVoice* voice);
    void RemoveVoice(CAudioVoice* voice);

    float x, y, z;
    float vx, vy, vz;
    bool active;
    float falloff_reference;
    float falloff_maximum;
    float falloff_factor;
    float gain;
    float pitch;
    uint32_t listener_mask;
    AudioArray<CAudioVoice, false> voices;  // slots may be empty
};
extern AudioArray<CAudioEmitter> g_AudioEmitters;

// Falloff models: the script's values 0 to 6.
constexpr int32_t AUDIO_FALLOFF_MODEL_COUNT = 7;

void Audio_SetListenerPosition(int32_t listener, float x, float y, float z);
void Audio_SetListenerVelocity(int32_t listener, float vx, float vy, float vz);
void Audio_SetListenerOrientation(int32_t listener, float lookX, float lookY, float lookZ, float upX, float upY,
                                  float upZ);
// Ids of new ds_maps; -1 for a listener other than 0.
int32_t Audio_GetListenerData(int32_t listener);
int32_t Audio_GetListenerInfo(int32_t listener);
int32_t Audio_GetListenerCount();
uint32_t Audio_GetListenerMask();
void Audio_SetListenerMask(uint32_t mask);
void Audio_SetFalloffModel(int32_t model);

// -1 when the new audio system is not in use.
int32_t Audio_CreateEmitter();
void Audio_FreeEmitter(int32_t emitter);
bool Audio_EmitterExists(int32_t emitter);
void Audio_EmitterSetPosition(int32_t emitter, float x, float y, float z);
// Fills (0, 0, 0) for a bad index.
void Audio_EmitterGetPosition(int32_t emitter, float* x, float* y, float* z);
void Audio_EmitterSetVelocity(int32_t emitter, float vx, float vy, float vz);
void Audio_EmitterGetVelocity(int32_t emitter, float* vx, float* vy, float* vz);
void Audio_EmitterSetFalloff(int32_t emitter, float reference, float maximum, float factor);
void Audio_EmitterSetGain(int32_t emitter, float gain);
float Audio_EmitterGetGain(int32_t emitter);
void Audio_EmitterSetPitch(int32_t emitter, float pitch);
float Audio_EmitterGetPitch(int32_t emitter);
void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask);
uint32_t Audio_EmitterGetListenerMask(int32_t emitter);
// Takes every voice off every emitter (shutdown, channel count change).
void Audio_ClearEmitterVoices();
