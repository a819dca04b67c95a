// Audio groups: every sound belongs to one; group 0 lives in the game data
// and is always loaded. An empty group table means every sound is in group 0.
// This is the part of the group table the engine core stands on: the
// records, their states and the sound lists; loading group files comes
// with the group built-ins.
#pragma once

#include <cstdint>

#include "Sound/Audio_Main.h"

enum AudioGroupState : int32_t {
    AUDIO_GROUP_UNLOADED = 0,
    AUDIO_GROUP_LOADING = 1,
    AUDIO_GROUP_LOADED = 2,
    AUDIO_GROUP_UNLOADING = 3,
};

class CAudioGroup {
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
    ~CAudioGroup();

    int32_t state = AUDIO_GROUP_UNLOADED;
    int32_t index = 0;
    int32_t sound_count = 0;
    int32_t listed_count = 0;
    char* name = nullptr;                // owned
    CAudioSound** sound_list = nullptr;  // not owned; sound_count entries
};

class CAudioGroupManager {
public:
    // A table of `count` groups, each Unloaded with its index.
    void Create(int32_t count);
    int32_t Count() const { return m_groups.Length(); }
    CAudioGroup* GetGroup(int32_t index) const { return m_groups.Get(index); }
    // Gives every group the sounds of the table that name it.
    void AssignSounds(const AudioSoundArray& sounds);
    // Group 0, and any group in state Loaded.
    bool IsLoaded(int32_t index) const;
    // The per-frame step of the audio tick.
    void Update();
    void Destroy();

private:
    AudioArray<CAudioGroup> m_groups;
};
extern CAudioGroupManager g_AudioGroups;
