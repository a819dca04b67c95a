// The legacy sound path's playback back end over OpenAL and ALUT: every
// loaded sound gets one AL buffer and four AL sources used in turn, volumes
// fade frame by frame, and MP3 and MIDI files go to the music player.
//
// The back end also carries the audio engine: the device and context are
// opened here, and the engine starts, ticks and stops inside them.
#pragma once

#include <AL/al.h>

#include <cstddef>
#include <cstdint>

constexpr int32_t HARDWARE_SOURCE_COUNT = 4;
// Slot kinds: kind 3 (multimedia) is stored as music.
constexpr int32_t HARDWARE_KIND_MUSIC = 1;
constexpr int32_t HARDWARE_KIND_MULTIMEDIA = 3;

struct HardwareSound {
    ALuint buffer = 0;
    ALuint sources[HARDWARE_SOURCE_COUNT] = {};
    int32_t nextSource = 0;
    float volume = 1.0f;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
};

struct HardwareSoundSlot {
    bool inUse;
    int32_t kind;
    HardwareSound* record;  // null when the sound has no AL data
};

class SoundHardware {
public:
    void Init();
    void Quit();
    // A sound from a file image ALUT can read (WAV and the like); null, with
    // the error logged, when it cannot.
    HardwareSound* Load(const uint8_t* bytes, size_t length);
    void Play(HardwareSound* record, bool loop);
    void Stop(HardwareSound* record);
    bool Playing(HardwareSound* record);
    // Reaches a source the next time that source starts or fades.
    void SetMasterVolume(float volume) { m_masterVolume = volume; }
    float MasterVolume() const { return m_masterVolume; }
    // Fades the record (or, for null, the music) to `volume` over `milliseconds`.
    void SetVolume(HardwareSound* record, float volume, int32_t milliseconds);
    void StopMusic();
    void PlayMP3(const char* fileName, bool loop);
    // Plays the MP3 file of the same stem: theme.mid and theme.midi play theme.mp3.
    void PlayMIDI(const char* fileName, bool loop);
    bool PlayingMP3();
    void Tick();
    // Forgets everything, as a new back end starts (master volume 1).
    void Reset() { m_masterVolume = 1.0f; }

private:
    float m_masterVolume = 1.0f;
};
extern SoundHardware g_SoundHardware;

// Opens the default device and its context (nothing with "-noaudio"), empties
// the slot table, then starts the audio engine.
void SoundHW_Init();
// Stops the engine and the music, frees every slot, closes the context and
// the device, then frees the legacy sound table.
void SoundHW_Quit();
// The first free slot, or a new one; slots are never given back.
int32_t SoundHW_AllocSlot(int32_t kind);
// A slot for a file image of the game data (loaded unless it is music).
int32_t SoundHW_LoadFromMemory(const uint8_t* image, size_t size, int32_t kind);
// A slot for the content of a file added while the game runs (always loaded).
int32_t SoundHW_LoadFromStream(const uint8_t* bytes, size_t size, int32_t kind);
void SoundHW_Play(const char* fileName, int32_t slot, bool loop);
void SoundHW_Stop(const char* fileName, int32_t slot);
void SoundHW_StopAll();
bool SoundHW_IsPlaying(const char* fileName, int32_t slot);
void SoundHW_SetVolume(int32_t slot, float volume, int32_t milliseconds);
int32_t SoundHW_SlotCount();
const HardwareSoundSlot* SoundHW_GetSlot(int32_t slot);
// The music volume the player is sent.
float SoundHW_GetMusicVolume();
// The name of the file the music player plays (null when none).
const char* SoundHW_CurrentMusicName();

// Once per frame: fades of the back end, then the audio engine's tick.
void Sound_Tick();
// The "Sound_Prepare" step of game preparation: the back end starts, the
// legacy sounds marked preload load, then the engine prepares its sounds.
// Always true.
bool Sound_PrepareAll();
