// The listener, the emitter table and the distance model.
#include "Sound/Audio_Emitter.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"
#include "Support/Support_Data_Structures.h"

CAudioListener* g_AudioListener = nullptr;
AudioArray<CAudioEmitter> g_AudioEmitters;

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Main";
constexpr int32_t EMITTER_TABLE_STEP = 8;
constexpr const char* LISTENER_NAME = "default";
// The text of a map entry that holds a number.
constexpr const char* NUMBER = nullptr;

constexpr ALenum DISTANCE_MODELS[AUDIO_FALLOFF_MODEL_COUNT] = {
    AL_NONE,
    AL_INVERSE_DISTANCE,
    AL_INVERSE_DISTANCE_CLAMPED,
    AL_LINEAR_DISTANCE,
    AL_LINEAR_DISTANCE_CLAMPED,
    AL_EXPONENT_DISTANCE,
    AL_EXPONENT_DISTANCE_CLAMPED,
};

void CheckListener(const char* message) {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) g_RunnerConsole->Output(message, error);
}

// The emitter of an index when the engine serves the game, else null.
CAudioEmitter* EmitterAt(int32_t index) { return Audio_Enabled() ? g_AudioEmitters.Get(index) : nullptr; }

// The voices of the emitter that a change reaches at once.
template <typename Action>
void ForAudibleVoices(CAudioEmitter* emitter, Action action) {
    for (int32_t i = 0; i < emitter->voices.Length(); ++i) {
        CAudioVoice* voice = emitter->voices.Get(i);
        if (voice && voice->active && voice->stop_request == 0 && voice->source_index >= 0) action(voice);
    }
}

}  // namespace

void* CAudioListener::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioListener::operator delete(void* block) { MemoryManager_Free(block); }

void CAudioListener::Apply() const {
    if (!alcGetCurrentContext()) return;
    alListener3f(AL_POSITION, x, y, z);
    CheckListener("Error setting listener position %d\n");
    alListener3f(AL_VELOCITY, vx, vy, vz);
    CheckListener("Error setting listener velocity %d\n");
    alListenerfv(AL_ORIENTATION, orientation);
    CheckListener("Error setting listener orientation %d\n");
}

CAudioEmitter::CAudioEmitter() { Reset(); }

void* CAudioEmitter::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioEmitter::operator delete(void* block) { MemoryManager_Free(block); }

void CAudioEmitter::Reset() {
    x = y = z = 0.0f;
    vx = vy = vz = 0.0f;
    active = false;
    falloff_reference = 100.0f;
    falloff_maximum = 100000.0f;
    falloff_factor = 1.0f;
    gain = 1.0f;
    pitch = 1.0f;
    listener_mask = g_Audio.defaultListenerMask;
}

void CAudioEmitter::AddVoice(CAudioVoice* voice) {
    voice->emitter = this;
    voice->listener_mask = listener_mask;
    for (int32_t i = 0; i < voices.Length(); ++i) {
        CAudioVoice* held = voices.Get(i);
        if (!held || !held->active) {
            voices.Set(i, voice);
            return;
        }
    }
    voices.Append(voice);
}

void CAudioEmitter::RemoveVoice(CAudioVoice* voice) {
    for (int32_t i = 0; i < voices.Length(); ++i) {
        if (voices.Get(i) == voice) {
            voices.Set(i, nullptr);
            break;
        }
    }
    voice->emitter = nullptr;
}

void Audio_SetListenerPosition(int32_t listener, float x, float y, float z) {
    if (!Audio_Enabled() || listener != 0 || !g_AudioListener) return;
    g_AudioListener->x = x;
    g_AudioListener->y = y;
    g_AudioListener->z = z;
}

void Audio_SetListenerVelocity(int32_t listener, float vx, float vy, float vz) {
    if (!Audio_Enabled() || listener != 0 || !g_AudioListener) return;
    g_AudioListener->vx = vx;
    g_AudioListener->vy = vy;
    g_AudioListener->vz = vz;
}

void Audio_SetListenerOrientation(int32_t listener, float lookX, float lookY, float lookZ, float upX, float upY,
                                  float upZ) {
    if (!Audio_Enabled() || listener != 0 || !g_AudioListener) return;
    float* o = g_AudioListener->orientation;
    o[0] = lookX;
    o[1] = lookY;
    o[2] = lookZ;
    o[3] = upX;
    o[4] = upY;
    o[5] = upZ;
}

int32_t Audio_GetListenerData(int32_t listener) {
    if (!Audio_Enabled() || listener != 0 || !g_AudioListener) return -1;
    const CAudioListener& l = *g_AudioListener;
    const float* o = l.orientation;
    return CreateDsMap(12, "x", double(l.x), NUMBER, "y", double(l.y), NUMBER, "z", double(l.z), NUMBER, "vx",
                       double(l.vx), NUMBER, "vy", double(l.vy), NUMBER, "vz", double(l.vz), NUMBER, "lookat_x",
                       double(o[0]), NUMBER, "lookat_y", double(o[1]), NUMBER, "lookat_z", double(o[2]), NUMBER,
                       "up_x", double(o[3]), NUMBER, "up_y", double(o[4]), NUMBER, "up_z", double(o[5]), NUMBER);
}

int32_t Audio_GetListenerInfo(int32_t listener) {
    if (!Audio_Enabled() || listener != 0) return -1;
    return CreateDsMap(3, "name", 0.0, LISTENER_NAME, "mask", double(1u << listener), NUMBER, "index",
                       double(listener), NUMBER);
}

int32_t Audio_GetListenerCount() { return 1; }

uint32_t Audio_GetListenerMask() { return g_Audio.defaultListenerMask; }

void Audio_SetListenerMask(uint32_t mask) {
    if (Audio_Enabled()) g_Audio.defaultListenerMask = mask;
}

void Audio_SetFalloffModel(int32_t model) {
    if (Audio_IsOff()) return;
    if (model < 0 || model >= AUDIO_FALLOFF_MODEL_COUNT) {
        g_RunnerConsole->Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    alDistanceModel(DISTANCE_MODELS[model]);
}

int32_t Audio_CreateEmitter() {
    if (!Audio_Enabled()) return -1;
    for (int32_t i = 0; i < g_AudioEmitters.Length(); ++i) {
        CAudioEmitter* emitter = g_AudioEmitters.Get(i);
        if (!emitter) {
            emitter = new CAudioEmitter;
            g_AudioEmitters.Set(i, emitter);
        }
        if (!emitter->active) {
            emitter->active = true;
            return i;
        }
    }
    int32_t index = g_AudioEmitters.Length();
    g_AudioEmitters.SetLength(index + EMITTER_TABLE_STEP);
    CAudioEmitter* emitter = new CAudioEmitter;
    g_AudioEmitters.Set(index, emitter);
    emitter->active = true;
    return index;
}

void Audio_FreeEmitter(int32_t index) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!emitter) return;
    ForAudibleVoices(emitter, [](CAudioVoice* voice) { Audio_StopSound(int32_t(voice->voice_id)); });
    emitter->active = false;
}

bool Audio_EmitterExists(int32_t index) {
    const CAudioEmitter* emitter = EmitterAt(index);
    return emitter && emitter->active;
}

void Audio_EmitterSetPosition(int32_t index, float x, float y, float z) {
    if (CAudioEmitter* emitter = EmitterAt(index)) {
        emitter->x = x;
        emitter->y = y;
        emitter->z = z;
    }
}

void Audio_EmitterGetPosition(int32_t index, float* x, float* y, float* z) {
    const CAudioEmitter* emitter = EmitterAt(index);
    *x = emitter ? emitter->x : 0.0f;
    *y = emitter ? emitter->y : 0.0f;
    *z = emitter ? emitter->z : 0.0f;
}

void Audio_EmitterSetVelocity(int32_t index, float vx, float vy, float vz) {
    if (CAudioEmitter* emitter = EmitterAt(index)) {
        emitter->vx = vx;
        emitter->vy = vy;
        emitter->vz = vz;
    }
}

void Audio_EmitterGetVelocity(int32_t index, float* vx, float* vy, float* vz) {
    const CAudioEmitter* emitter = EmitterAt(index);
    *vx = emitter ? emitter->vx : 0.0f;
    *vy = emitter ? emitter->vy : 0.0f;
    *vz = emitter ? emitter->vz : 0.0f;
}

void Audio_EmitterSetFalloff(int32_t index, float reference, float maximum, float factor) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!emitter) return;
    emitter->falloff_reference = reference;
    emitter->falloff_maximum = maximum;
    emitter->falloff_factor = factor;
    for (int32_t i = 0; i < emitter->voices.Length(); ++i) {
        CAudioVoice* voice = emitter->voices.Get(i);
        if (!Audio_VoiceIsPlaying(voice)) continue;
        ALuint source = Audio_Source(voice->source_index);
        alSourcef(source, AL_MAX_DISTANCE, maximum);
        alSourcef(source, AL_REFERENCE_DISTANCE, reference);
        alSourcef(source, AL_ROLLOFF_FACTOR, factor);
        if (alGetError() != AL_NO_ERROR) g_RunnerConsole->Output("Error updating emitter\n");
    }
}

void Audio_EmitterSetGain(int32_t index, float gain) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (emitter && gain >= 0.0f) emitter->gain = gain;
}

float Audio_EmitterGetGain(int32_t index) {
    const CAudioEmitter* emitter = EmitterAt(index);
    return emitter ? emitter->gain : 0.0f;
}

void Audio_EmitterSetPitch(int32_t index, float pitch) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!emitter || !(pitch >= 0.0f)) return;
    emitter->pitch = pitch;
    ForAudibleVoices(emitter, [emitter](CAudioVoice* voice) {
        if (const CAudioSound* sound = Audio_GetSound(voice->sound_id))
            alSourcef(Audio_Source(voice->source_index), AL_PITCH, emitter->pitch * sound->pitch);
    });
}

float Audio_EmitterGetPitch(int32_t index) {
    const CAudioEmitter* emitter = EmitterAt(index);
    return emitter ? emitter->pitch : 1.0f;
}

void Audio_EmitterSetListenerMask(int32_t index, uint32_t mask) {
    if (CAudioEmitter* emitter = EmitterAt(index)) emitter->listener_mask = mask;
}

uint32_t Audio_EmitterGetListenerMask(int32_t index) {
    const CAudioEmitter* emitter = EmitterAt(index);
    return emitter ? emitter->listener_mask : 1;
}

void Audio_ClearEmitterVoices() {
    for (int32_t i = 0; i < g_AudioEmitters.Length(); ++i) {
        CAudioEmitter* emitter = g_AudioEmitters.Get(i);
        if (!emitter) continue;
        for (int32_t v = 0; v < emitter->voices.Length(); ++v)
            if (CAudioVoice* voice = emitter->voices.Get(v)) voice->emitter = nullptr;
        emitter->voices.SetLength(0);
    }
}
