#include "Sound/Audio_Group.h"

#include "Platform/MemoryManager.h"

CAudioGroupManager g_AudioGroups;

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Group";

}  // namespace

void* CAudioGroup::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioGroup::operator delete(void* block) { MemoryManager_Free(block); }

CAudioGroup::~CAudioGroup() {
    MemoryManager_Free(name);
    MemoryManager_Free(sound_list);
}

void CAudioGroupManager::Create(int32_t count) {
    m_groups.SetLength(0);
    m_groups.SetLength(count);
    for (int32_t i = 0; i < count; ++i) {
        CAudioGroup* group = new CAudioGroup;
        group->index = i;
        m_groups.Set(i, group);
    }
}

void CAudioGroupManager::AssignSounds(const AudioSoundArray& sounds) {
    if (Count() == 0) return;
    for (int32_t i = 0; i < sounds.Length(); ++i)
        if (const CAudioSound* sound = sounds.Get(i))
            if (CAudioGroup* group = GetGroup(sound->audio_group)) ++group->sound_count;
    for (int32_t i = 0; i < sounds.Length(); ++i) {
        CAudioSound* sound = sounds.Get(i);
        CAudioGroup* group = sound ? GetGroup(sound->audio_group) : nullptr;
        if (!group) continue;
        if (!group->sound_list)
            group->sound_list = static_cast<CAudioSound**>(
                MemoryManager_Alloc(size_t(group->sound_count) * sizeof(CAudioSound*), TAG, __LINE__, true));
        if (group->listed_count < group->sound_count) group->sound_list[group->listed_count++] = sound;
    }
}

bool CAudioGroupManager::IsLoaded(int32_t index) const {
    if (index == 0) return true;
    const CAudioGroup* group = GetGroup(index);
    return group && group->state == AUDIO_GROUP_LOADED;
}

void CAudioGroupManager::Update() {}

void CAudioGroupManager::Destroy() { m_groups.SetLength(0); }
