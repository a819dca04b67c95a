#include "Sound/Sound_Hardware.h"

#include <AL/alut.h>

#include <cstring>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"
#include "Sound/Audio_Tick.h"
#include "Sound/Sound_Legacy.h"
#include "Sound/Sound_MP3.h"

SoundHardware g_SoundHardware;

namespace {

constexpr const char* TAG = "Files/Sound/Sound_Main";

bool g_initialised = false;

HardwareSoundSlot* g_slots = nullptr;
int32_t g_slotCount = 0;

// The music: the name the player plays, the file name of the sound that
// started it (owned copies), and the music volume with its fade.
char* g_musicName = nullptr;
char* g_musicSound = nullptr;
float g_musicVolume = 1.0f;
float g_musicFadeStep = 0.0f;
int32_t g_musicFadeFrames = 0;

void SetOwned(char*& target, const char* text) {
    MemoryManager_Free(target);
    target = text ? String_Duplicate(text) : nullptr;
}

// Logs a pending AL or ALUT error; true when there was one.
bool CheckError() {
    bool failed = false;
    ALenum al = alGetError();
    if (al != AL_NO_ERROR) {
        g_RunnerConsole->Output("AL Error : %08x(%d)\n", unsigned(al), int(al));
        failed = true;
    }
    ALenum alut = alutGetError();
    if (alut != ALUT_ERROR_NO_ERROR) {
        g_RunnerConsole->Output("ALUT Error : %s\n", alutGetErrorString(alut));
        failed = true;
    }
    return failed;
}

void FreeRecord(HardwareSound* record) {
    if (!record) return;
    for (ALuint source : record->sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    alDeleteSources(HARDWARE_SOURCE_COUNT, record->sources);
    alDeleteBuffers(1, &record->buffer);
    delete record;
}

void FreeSlots() {
    for (int32_t i = 0; i < g_slotCount; ++i) FreeRecord(g_slots[i].record);
    MemoryManager_Free(g_slots);
    g_slots = nullptr;
    g_slotCount = 0;
}

HardwareSound* RecordAt(int32_t slot) {
    return slot >= 0 && slot < g_slotCount ? g_slots[slot].record : nullptr;
}


bool EndsWith(const char* name, const char* suffix) {
    size_t n = std::strlen(name);
    size_t m = std::strlen(suffix);
    return n >= m && std::strcmp(name + n - m, suffix) == 0;
}

bool IsCurrentMusic(const char* fileName) {
    return g_musicSound && fileName && std::strcmp(g_musicSound, fileName) == 0;
}

}  // namespace

void SoundHardware::Init() {
    if (Audio_IsOff()) return;
    SetOwned(g_musicName, nullptr);
    if (alutInit(nullptr, nullptr)) {
        g_initialised = true;
    } else {
        // Without a device the game runs silent, as with "-noaudio".
        g_RunnerConsole->Output("ALUT Error : %s\n", alutGetErrorString(alutGetError()));
        Audio_SetNoDevice(true);
    }
}

void SoundHardware::Quit() {
    Audio_Quit();
    // Everything that lives in the context goes before the context does.
    MP3_Quit();
    FreeSlots();
    if (!g_initialised) return;
    alutExit();
    g_initialised = false;
}

HardwareSound* SoundHardware::Load(const uint8_t* bytes, size_t length) {
    if (Audio_IsOff() || !bytes) return nullptr;
    alGetError();
    ALuint buffer = alutCreateBufferFromFileImage(bytes, ALsizei(length));
    if (buffer == AL_NONE) {
        ALenum error = alutGetError();
        g_RunnerConsole->Output("ALUT error on load %08x(%d) : %s\n", unsigned(error), int(error),
                                alutGetErrorString(error));
        return nullptr;
    }
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        g_RunnerConsole->Output("AL error on load %08x(%d)\n", unsigned(error), int(error));
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    HardwareSound* record = new HardwareSound;
    record->buffer = buffer;
    alGenSources(HARDWARE_SOURCE_COUNT, record->sources);
    CheckError();
    for (ALuint source : record->sources) {
        alSourcei(source, AL_BUFFER, ALint(buffer));
        CheckError();
    }
    return record;
}

void SoundHardware::Play(HardwareSound* record, bool loop) {
    if (Audio_IsOff() || !record) return;
    ALuint source = record->sources[record->nextSource];
    record->nextSource = (record->nextSource + 1) % HARDWARE_SOURCE_COUNT;
    alSourcef(source, AL_GAIN, record->volume * m_masterVolume);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void SoundHardware::Stop(HardwareSound* record) {
    if (Audio_IsOff() || !record) return;
    alSourceStopv(HARDWARE_SOURCE_COUNT, record->sources);
}

bool SoundHardware::Playing(HardwareSound* record) {
    if (Audio_IsOff() || !record) return false;
    for (ALuint source : record->sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void SoundHardware::SetVolume(HardwareSound* record, float volume, int32_t milliseconds) {
    if (Audio_IsOff()) return;
    int32_t frames = Audio_FadeFrames(milliseconds);
    if (!record) {
        g_musicFadeStep = (volume - g_musicVolume) / float(frames);
        g_musicFadeFrames = frames;
        return;
    }
    record->fadeStep = (volume - record->volume) / float(frames);
    record->fadeFrames = frames;
}

void SoundHardware::StopMusic() {
    if (Audio_IsOff()) return;
    SetOwned(g_musicName, nullptr);
    MP3_Stop();
}

void SoundHardware::PlayMP3(const char* fileName, bool loop) {
    if (Audio_IsOff()) return;
    if (g_musicName) StopMusic();
    SetOwned(g_musicName, fileName);
    MP3_Play(g_musicName, loop);
}

void SoundHardware::PlayMIDI(const char* fileName, bool loop) {
    if (Audio_IsOff()) return;
    if (g_musicName) StopMusic();
    // The extension, whatever its length, becomes "mp3".
    const char* dot = std::strrchr(fileName, '.');
    size_t stem = dot ? size_t(dot - fileName) + 1 : std::strlen(fileName);
    char* name = static_cast<char*>(MM_ALLOC(stem + 4 + (dot ? 0 : 1), TAG));
    std::memcpy(name, fileName, stem);
    if (!dot) name[stem++] = '.';
    std::memcpy(name + stem, "mp3", 4);
    MemoryManager_Free(g_musicName);
    g_musicName = name;
    MP3_Play(g_musicName, loop);
}

bool SoundHardware::PlayingMP3() { return !Audio_IsOff() && MP3_IsPlaying(); }

void SoundHardware::Tick() {
    if (Audio_IsOff()) return;
    Audio_CheckError("SoundHardware::Tick");
    MP3_Tick();
    for (int32_t i = 0; i < g_slotCount; ++i) {
        HardwareSound* record = g_slots[i].inUse ? g_slots[i].record : nullptr;
        if (!record || record->fadeFrames <= 0) continue;
        record->volume += record->fadeStep;
        if (record->volume < 0.0f) record->volume = 0.0f;
        if (record->volume > 1.0f) record->volume = 1.0f;
        --record->fadeFrames;
        for (ALuint source : record->sources) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) alSourcef(source, AL_GAIN, record->volume * m_masterVolume);
        }
    }
    if (g_musicFadeFrames > 0) {
        --g_musicFadeFrames;
        g_musicVolume += g_musicFadeStep;
        MP3_SetVolume(g_musicVolume);
    }
}

void SoundHW_Init() {
    g_SoundHardware.Reset();
    g_SoundHardware.Init();
    FreeSlots();
    Audio_Init();
}

void SoundHW_Quit() {
    g_SoundHardware.Quit();
    Audio_SetNoDevice(false);
    SetOwned(g_musicName, nullptr);
    SetOwned(g_musicSound, nullptr);
    g_musicVolume = 1.0f;
    g_musicFadeStep = 0.0f;
    g_musicFadeFrames = 0;
    g_SoundHardware.Reset();
    Sound_Free();
}

int32_t SoundHW_AllocSlot(int32_t kind) {
    int32_t slot = 0;
    while (slot < g_slotCount && g_slots[slot].inUse) ++slot;
    if (slot == g_slotCount) {
        MemoryManager_ReallocPtr(g_slots, sizeof(HardwareSoundSlot) * size_t(g_slotCount + 1), TAG, __LINE__);
        ++g_slotCount;
    }
    g_slots[slot] = {true, kind == HARDWARE_KIND_MULTIMEDIA ? HARDWARE_KIND_MUSIC : kind, nullptr};
    return slot;
}

int32_t SoundHW_LoadFromMemory(const uint8_t* image, size_t size, int32_t kind) {
    int32_t slot = SoundHW_AllocSlot(kind);
    if (g_slots[slot].kind != HARDWARE_KIND_MUSIC) g_slots[slot].record = g_SoundHardware.Load(image, size);
    return slot;
}

int32_t SoundHW_LoadFromStream(const uint8_t* bytes, size_t size, int32_t kind) {
    int32_t slot = SoundHW_AllocSlot(kind);
    g_slots[slot].record = g_SoundHardware.Load(bytes, size);
    return slot;
}

void SoundHW_Play(const char* fileName, int32_t slot, bool loop) {
    if (Audio_IsOff()) return;
    const char* name = fileName ? fileName : "";
    if (EndsWith(name, ".mp3")) {
        g_SoundHardware.PlayMP3(name, loop);
        SetOwned(g_musicSound, name);
    } else if (EndsWith(name, ".mid") || EndsWith(name, ".midi")) {
        g_SoundHardware.PlayMIDI(name, loop);
        SetOwned(g_musicSound, name);
    } else {
        g_SoundHardware.Play(RecordAt(slot), loop);
    }
}

void SoundHW_Stop(const char* fileName, int32_t slot) {
    if (IsCurrentMusic(fileName)) {
        g_SoundHardware.StopMusic();
        SetOwned(g_musicSound, nullptr);
        return;
    }
    g_SoundHardware.Stop(RecordAt(slot));
}

void SoundHW_StopAll() {
    if (Audio_IsOff()) return;
    for (int32_t i = 0; i < g_slotCount; ++i) g_SoundHardware.Stop(g_slots[i].record);
    g_SoundHardware.StopMusic();
    SetOwned(g_musicSound, nullptr);
}

bool SoundHW_IsPlaying(const char* fileName, int32_t slot) {
    if (IsCurrentMusic(fileName)) return g_SoundHardware.PlayingMP3();
    return g_SoundHardware.Playing(RecordAt(slot));
}

void SoundHW_SetVolume(int32_t slot, float volume, int32_t milliseconds) {
    if (slot < 0 || slot >= g_slotCount) return;
    if (g_slots[slot].kind == HARDWARE_KIND_MUSIC) {
        g_SoundHardware.SetVolume(nullptr, volume, milliseconds);
        return;
    }
    // A slot without AL data has nothing to fade.
    if (HardwareSound* record = g_slots[slot].record) g_SoundHardware.SetVolume(record, volume, milliseconds);
}

int32_t SoundHW_SlotCount() { return g_slotCount; }

const HardwareSoundSlot* SoundHW_GetSlot(int32_t slot) {
    return slot >= 0 && slot < g_slotCount ? &g_slots[slot] : nullptr;
}

float SoundHW_GetMusicVolume() { return g_musicVolume; }

const char* SoundHW_CurrentMusicName() { return g_musicName; }

void Sound_Tick() {
    if (Audio_IsOff()) return;
    g_SoundHardware.Tick();
    Audio_Tick();
}

bool Sound_PrepareAll() {
    SoundHW_Init();
    Sound_Prepare();
    Audio_Prepare();
    return true;
}
