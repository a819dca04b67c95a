// Audio groups: every sound belongs to one; group 0 lives in the game data
// and is always loaded. Every other group keeps its sound data in a file of
// its own, "audiogroup%d.dat", which the game loads and unloads while it
// runs. A load reads the file on the main thread, then prepares the group's
// sounds on a loading thread; the first frame after that thread has ended
// announces the load. An unload waits until no voice plays a sound of the
// group. An empty group table means every sound is in group 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Platform_Thread.h"
#include "Sound/Audio_Main.h"

enum AudioGroupState : int32_t {
    AUDIO_GROUP_UNLOADED = 0,
    AUDIO_GROUP_LOADING = 1,
    AUDIO_GROUP_LOADED = 2,
    AUDIO_GROUP_UNLOADING = 3,
};

// The asynchronous event that announces a finished load.
constexpr int32_t AUDIO_GROUP_EVENT = 72;

class CAudioGroup {
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
    ~CAudioGroup();

    void SetName(const char* text);
    // Stores a changed state and logs it with the state's name.
    void SetState(int32_t newState);
    // Starts the loading thread (made on the first load and kept); with
    // `manual` set no thread runs and the owner steps the load itself.
    bool StartLoading(bool manual);
    // The load's progress in percent, read under the loading thread's lock.
    int32_t GetProgress();
    // One more sound prepared: the progress follows.
    void SoundPrepared();
    // Prepares the next sound of the load; false once every one is done.
    bool PrepareNext();
    // Whether a load has been started and its loader has finished.
    bool LoaderFinished() const;
    // Waits for the loading thread, then frees everything the group owns.
    void Free();

    int32_t state = AUDIO_GROUP_UNLOADED;
    int32_t index = 0;
    int32_t sound_count = 0;
    int32_t listed_count = 0;
    int32_t prepared_count = 0;
    int32_t progress = 0;                // guarded by the loading thread's mutex
    uint8_t* image = nullptr;            // owned: the group file while loaded
    size_t image_size = 0;
    char* name = nullptr;                // owned
    CThread* thread = nullptr;           // owned; made on the first load
    CAudioSound** sound_list = nullptr;  // not owned; sound_count entries
    int32_t next_sound = 0;              // the loader's place in sound_list
    bool stepping = false;               // a load stepped by hand has sounds left
};

class CAudioGroupManager {
public:
    // A table of `count` groups, each Unloaded with its index.
    void Create(int32_t count);
    int32_t Count() const { return m_groups.Length(); }
    CAudioGroup* GetGroup(int32_t index) const { return m_groups.Get(index); }
    // Gives every group the sounds of the table that name it.
    void AssignSounds(const AudioSoundArray& sounds);
    // Reads the group's file and starts its loading thread; false when the
    // group cannot be loaded now or its file cannot be used.
    bool Load(int32_t index);
    // Asks every voice of the group to stop; the group unloads once silent.
    bool Unload(int32_t index);
    // Group 0, and any group in state Loaded.
    bool IsLoaded(int32_t index) const;
    int32_t GetProgress(int32_t index) const;
    // The group's name, or "<undefined>".
    const char* GetName(int32_t index) const;
    // The per-frame step of the audio tick: finished loads and unloads.
    void Update();
    // Waits for every loading thread, then frees every group.
    void Destroy();

    // Tests: with manual loading on, a load starts no thread and
    // StepLoad prepares one sound of the group per call (false when none was left).
    void SetManualLoading(bool on) { m_manual = on; }
    bool StepLoad(int32_t index);

private:
    AudioArray<CAudioGroup> m_groups;
    bool m_manual = false;
};
extern CAudioGroupManager g_AudioGroups;

// The AGRP chunk: the group table with each group's name (string offsets
// counting from `container`). Only read for the new audio system.
bool AudioGroup_Load(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize);

// Prepares every sound of the group the load has not prepared yet.
void Audio_PrepareGroup(int32_t index);
// No active voice plays a sound of the group.
bool Audio_GroupIsSilent(int32_t index);
// Audio_SetGain on every sound of the group.
void Audio_GroupSetGain(int32_t index, float gain, int32_t milliseconds);
// A stop request for every active voice of a sound of the group.
void Audio_GroupStopAll(int32_t index);
