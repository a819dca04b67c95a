// The legacy sound table: the sounds of games that do not choose the audio
// engine, read from the SOND and AUDO chunks or added from files while the
// game runs, and played through the sound hardware back end.
#pragma once

#include <cstddef>
#include <cstdint>

class IFF_Reader;

// Sound kinds.
constexpr int32_t SOUND_KIND_NORMAL = 0;
constexpr int32_t SOUND_KIND_MUSIC = 1;
constexpr int32_t SOUND_KIND_3D = 2;
constexpr int32_t SOUND_KIND_MULTIMEDIA = 3;

class CSound {
public:
    CSound() = default;
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    void Reset();
    // The 36-byte SOND entry at `offset` of the container; false when one
    // of its strings lies outside.
    bool LoadFromSOND(const IFF_Reader& form, uint32_t offset);
    // False when the file cannot be read (the record stays reset).
    bool LoadFromFile(const char* path, int32_t kind, bool preload);
    // Loads the sound into the back end on first use.
    int32_t GetHardwareId();
    void Prepare();

    int32_t kind = -1;
    char* extension = nullptr;
    char* fileName = nullptr;
    uint8_t* stream = nullptr;  // the content of a file added while the game runs
    size_t streamSize = 0;
    bool preload = true;
    int32_t effects = 0;
    double volume = 1.0;
    double pan = 0.0;
    int32_t hardwareId = -1;
    const uint8_t* audioData = nullptr;  // the file image of the AUDO entry
    size_t audioSize = 0;
    int32_t audioIndex = -1;

private:
    void Load();
};

// SOND: `size` bytes at `data`; entry and string offsets count from the
// container (`containerSize` bytes at `container`).
bool Sound_Init(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize);
// AUDO: binds every sound to the file image of its audio index.
bool Wave_Init(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize);
// Loads the sounds marked preload; always true.
bool Sound_Prepare();

int32_t Sound_Count();
bool Sound_Exists(int32_t index);
CSound* Sound_Get(int32_t index);
const char* Sound_GetName(int32_t index);
int32_t Sound_Find(const char* name);
int32_t Sound_Add(const char* path, int32_t kind, bool preload);
bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload);
bool Sound_Delete(int32_t index);
void Sound_Clear();
void Sound_Free();

// Plays the sound once or looping, then fades its slot to the sound's
// volume within a frame.
void Sound_Play(CSound* sound, bool loop);
