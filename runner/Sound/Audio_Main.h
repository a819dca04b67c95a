// The audio engine's core: the sound tables and the id ranges that name
// their records, the SOND and AUDO readers, preparation, the AL sources,
// start-up, the channel count, the master gain and shutdown.
//
// The engine serves a game only when its options ask for the new audio
// system; "-noaudio" turns it off altogether (start-up then clears the new
// audio system flag). Every operation gives its neutral result otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include <AL/al.h>

#include "Sound/Audio_Array.h"
#include "Sound/Audio_Sound.h"

// Id ranges: every audio operation takes one integer id.
constexpr int32_t AUDIO_BUFFER_SOUND_BASE = 100000;
constexpr int32_t AUDIO_QUEUE_BASE = 200000;
constexpr int32_t AUDIO_STREAM_BASE = 300000;
constexpr int32_t AUDIO_VOICE_BASE = 400000;
constexpr uint32_t AUDIO_FIRST_VOICE_ID = 400001;

constexpr int32_t AUDIO_DEFAULT_SOURCE_COUNT = 128;
// The distance given to sources of voices that play without a position.
constexpr float AUDIO_NON_POSITIONAL_MAX_DISTANCE = 100000.0f;

using AudioSoundArray = AudioArray<CAudioSound>;
using AudioNameArray = AudioArray<char>;

// The engine-wide state, one set per process.
struct AudioState {
    AudioSoundArray sounds;         // by SOND index
    AudioNameArray names;           // beside the sounds, owned texts
    AudioSoundArray bufferSounds;   // 100000 + slot
    AudioSoundArray queues;         // 200000 + slot
    AudioSoundArray streams;        // 300000 + slot
    ALuint* sources = nullptr;    // AL source names, sourceCount of them
    int32_t sourceCount = AUDIO_DEFAULT_SOURCE_COUNT;
    int32_t voiceLimit = AUDIO_DEFAULT_SOURCE_COUNT - 1;
    uint32_t defaultListenerMask = 1;
    uint32_t nextVoiceId = AUDIO_FIRST_VOICE_ID;
};
extern AudioState g_Audio;

// "-noaudio" was given, or no audio device could be opened.
bool Audio_IsOff();
void Audio_SetNoDevice(bool missing);
// The new audio system flag (the game options choose it; start-up with
// audio off clears it).
bool Audio_IsNewSystem();
// Neither flag stops the engine.
inline bool Audio_Enabled() { return !Audio_IsOff() && Audio_IsNewSystem(); }

// The SOND chunk (`size` bytes at `data`, string and entry offsets counting
// from `container`, `containerSize` bytes) fills the sound and name tables.
bool Audio_Load(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize);
// Binds the data of every sound of `group` from an AUDO chunk whose entry
// offsets count from `base` (`baseSize` bytes: an entry must lie inside).
bool Audio_WAVs(const uint8_t* data, size_t size, const uint8_t* base, size_t baseSize, int32_t group);
// Hands the sounds to the group table and prepares every sound of group 0.
void Audio_Prepare();

void Audio_Init();
void Audio_CreateSources(int32_t count);
void Audio_SetChannelCount(int32_t count);
void Audio_Quit();

// The record an id of the four sound ranges names; null for a voice id, an
// empty slot or a destroyed stream.
CAudioSound* Audio_GetSound(int32_t id);
// The last sound index whose name is exactly `name`, or -1.
int32_t Audio_Find(const char* name);
const char* Audio_GetName(int32_t id);
int32_t Audio_GetSoundCount();
// Null for an empty slot.
const char* Audio_GetSoundNameAt(int32_t index);
bool Audio_IsQueueId(int32_t id);
bool Audio_IsStreamId(int32_t id);

// The stream table as the Ogg bookkeeping walks it: raw slots (destroyed
// streams included), and freeing one slot's record.
int32_t Audio_GetStreamCount();
CAudioSound* Audio_GetStreamSlot(int32_t slot);
void Audio_FreeStreamSlot(int32_t slot);

void Audio_SetMasterGain(int32_t listener, double gain);
double Audio_GetMasterGain(int32_t listener);

// Logs a pending AL error, with the label when there is one.
void Audio_CheckError(const char* label);
// The AL source name of a source index (0 outside the sources).
ALuint Audio_Source(int32_t sourceIndex);
