#include "Sound/Audio_Group.h"

#include <AL/al.h>

#include <cstdio>
#include <mutex>

#include "Code/Value.h"
#include "IO/LoadSave.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Sound/Audio_Voice.h"
#include "Support/Support_Data_Structures.h"

CAudioGroupManager g_AudioGroups;

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Group";
constexpr const char* UNDEFINED_NAME = "<undefined>";
constexpr const char* STATE_NAMES[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};
constexpr const char* NUMBER = nullptr;

// The group file: a container header, then one AUDO chunk whose entry
// offsets count from the start of the file.
constexpr size_t FILE_CHUNK_TAG = 8;
constexpr size_t FILE_CHUNK_SIZE = 12;
constexpr size_t FILE_CHUNK_DATA = 16;

// The loader works on its own group record: the table may be going away
// around it while shutdown waits for it.
int32_t LoadThread(CThread* thread) {
    CAudioGroup* group = static_cast<CAudioGroup*>(thread->argument);
    while (group->PrepareNext()) {
    }
    return 0;
}

// Whether the file holds an AUDO chunk of positive size that ends inside it.
bool IsGroupFile(const uint8_t* image, size_t size, uint32_t* chunkSize) {
    if (size < FILE_CHUNK_DATA) return false;
    if (IFF_ReadU32(image + FILE_CHUNK_TAG) != IFF_TAG_AUDO) return false;
    *chunkSize = IFF_ReadU32(image + FILE_CHUNK_SIZE);
    return *chunkSize > 0 && *chunkSize <= size - FILE_CHUNK_DATA;
}

// The sound loses what the group's file gave it.
void DropSoundData(CAudioSound* sound) {
    sound->FreeBuffer();
    sound->data = nullptr;
    sound->data_size = 0;
    sound->ogg_data = nullptr;
    sound->ogg_data_size = 0;
}

int32_t GroupOf(int32_t soundId) {
    const CAudioSound* sound = Audio_GetSound(soundId);
    return sound ? sound->audio_group : -1;
}

// A voice that finished on an emitter keeps its buffer attached, and OpenAL
// will not delete a buffer that a source still holds.
void DetachGroupBuffers(int32_t index) {
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        const CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && !voice->active && GroupOf(voice->sound_id) == index)
            alSourcei(Audio_Source(voice->source_index), AL_BUFFER, 0);
    }
}

}  // namespace

void* CAudioGroup::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioGroup::operator delete(void* block) { MemoryManager_Free(block); }

CAudioGroup::~CAudioGroup() { Free(); }

void CAudioGroup::SetName(const char* text) {
    MemoryManager_Free(name);
    name = text ? String_Duplicate(text) : nullptr;
}

void CAudioGroup::SetState(int32_t newState) {
    if (newState == state) return;
    state = newState;
    g_RunnerConsole->Output("Audio group %d -> %s\n", index, STATE_NAMES[state]);
}

bool CAudioGroup::StartLoading(bool manual) {
    if (!thread) thread = new (MemoryManager_Alloc(sizeof(CThread), TAG, __LINE__, true)) CThread();
    next_sound = 0;
    if (manual) {
        stepping = true;
        return true;
    }
    return thread->Start(LoadThread, this);
}

int32_t CAudioGroup::GetProgress() {
    if (!thread) return 0;
    std::lock_guard<Mutex> lock(thread->mutex);
    return progress;
}

void CAudioGroup::SoundPrepared() {
    ++prepared_count;
    int32_t percent = sound_count > 0 ? prepared_count * 100 / sound_count : 100;
    std::lock_guard<Mutex> lock(thread->mutex);
    progress = percent;
}

bool CAudioGroup::PrepareNext() {
    if (next_sound >= listed_count) return false;
    sound_list[next_sound++]->Prepare(index);
    SoundPrepared();
    return true;
}

bool CAudioGroup::LoaderFinished() const { return thread && !stepping && !thread->running; }

void CAudioGroup::Free() {
    if (thread) {
        thread->WaitForExit();
        thread->~CThread();
        MemoryManager_Free(thread);
        thread = nullptr;
    }
    MemoryManager_Free(sound_list);
    sound_list = nullptr;
    MemoryManager_Free(image);
    image = nullptr;
    image_size = 0;
    MemoryManager_Free(name);
    name = nullptr;
    sound_count = listed_count = prepared_count = 0;
    stepping = false;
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

bool CAudioGroupManager::Load(int32_t index) {
    if (index == 0) return false;
    CAudioGroup* group = GetGroup(index);
    if (!group || group->sound_count == 0 || group->state != AUDIO_GROUP_UNLOADED) return false;

    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "audiogroup%d.dat", index);
    size_t size = 0;
    uint8_t* image = LoadSave_ReadBundleFile(fileName, &size);
    if (!image) {
        g_RunnerConsole->Output("Failed to load %s\n", fileName);
        return false;
    }
    uint32_t chunkSize = 0;
    if (!IsGroupFile(image, size, &chunkSize)) {
        g_RunnerConsole->Output("Format error loading %s\n", fileName);
        MemoryManager_Free(image);
        return false;
    }
    group->image = image;
    group->image_size = size;
    group->SetState(AUDIO_GROUP_LOADING);
    group->prepared_count = 0;
    group->progress = 0;
    Audio_WAVs(image + FILE_CHUNK_DATA, chunkSize, image, size, index);
    if (!group->StartLoading(m_manual)) {
        // Without a loader the sounds are prepared here, so the group still loads.
        g_RunnerConsole->Output("Error %d creating the loading thread of audio group %d\n",
                                group->thread->last_error, index);
        Audio_PrepareGroup(index);
    }
    return true;
}

bool CAudioGroupManager::Unload(int32_t index) {
    if (index == 0) return false;
    CAudioGroup* group = GetGroup(index);
    if (!group || group->state != AUDIO_GROUP_LOADED) return false;
    group->SetState(AUDIO_GROUP_UNLOADING);
    Audio_GroupStopAll(index);
    return true;
}

bool CAudioGroupManager::IsLoaded(int32_t index) const {
    if (index == 0) return true;
    const CAudioGroup* group = GetGroup(index);
    return group && group->state == AUDIO_GROUP_LOADED;
}

int32_t CAudioGroupManager::GetProgress(int32_t index) const {
    if (index == 0) return 100;
    CAudioGroup* group = GetGroup(index);
    if (!group) return 0;
    if (group->state == AUDIO_GROUP_LOADED) return 100;
    if (group->state == AUDIO_GROUP_LOADING) return group->GetProgress();
    return 0;
}

const char* CAudioGroupManager::GetName(int32_t index) const {
    const CAudioGroup* group = GetGroup(index);
    return group && group->name ? group->name : UNDEFINED_NAME;
}

void CAudioGroupManager::Update() {
    for (int32_t i = 1; i < Count(); ++i) {
        CAudioGroup* group = GetGroup(i);
        if (!group) continue;
        if (group->state == AUDIO_GROUP_UNLOADING && Audio_GroupIsSilent(i)) {
            DetachGroupBuffers(i);
            for (int32_t s = 0; s < group->listed_count; ++s) DropSoundData(group->sound_list[s]);
            MemoryManager_Free(group->image);
            group->image = nullptr;
            group->image_size = 0;
            group->SetState(AUDIO_GROUP_UNLOADED);
        } else if (group->state == AUDIO_GROUP_LOADING && group->LoaderFinished()) {
            group->SetState(AUDIO_GROUP_LOADED);
            int32_t map = CreateDsMap(2, "type", 0.0, "audiogroup_load", "group_id", double(i), NUMBER);
            CreateAsyncEventWithDsMap(map, AUDIO_GROUP_EVENT);
        }
    }
}

void CAudioGroupManager::Destroy() { m_groups.SetLength(0); }

bool CAudioGroupManager::StepLoad(int32_t index) {
    CAudioGroup* group = GetGroup(index);
    if (!group || !group->stepping) return false;
    bool prepared = group->PrepareNext();
    if (group->next_sound >= group->listed_count) group->stepping = false;
    return prepared;
}

bool AudioGroup_Load(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize) {
    g_RunnerConsole->Output("AudioGroup_Load()\n");
    IFF_Reader chunk(data, size);
    IFF_Reader form(container, containerSize);
    uint32_t count = 0;
    if (!chunk.Count(IFF_List::COUNT, 4, &count)) return IFF_Fail(IFF_TAG_AGRP, "its entry list runs past its end");
    g_AudioGroups.Create(0);
    if (count == 0) return true;
    g_AudioGroups.Create(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        chunk.U32(IFF_List::OFFSETS + size_t(i) * 4, &offset);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        if (!form.Record(offset, 4)) return IFF_Fail(IFF_TAG_AGRP, "entry %u lies outside the game data", i);
        form.U32(offset, &nameOffset);
        if (!form.String(nameOffset, &name)) return IFF_Fail(IFF_TAG_AGRP, "the name of entry %u is not a string", i);
        g_AudioGroups.GetGroup(int32_t(i))->SetName(name);
    }
    return true;
}

void Audio_PrepareGroup(int32_t index) {
    CAudioGroup* group = g_AudioGroups.GetGroup(index);
    if (!group) return;
    while (group->PrepareNext()) {
    }
}

bool Audio_GroupIsSilent(int32_t index) {
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        const CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active && GroupOf(voice->sound_id) == index) return false;
    }
    return true;
}

void Audio_GroupSetGain(int32_t index, float gain, int32_t milliseconds) {
    for (int32_t i = 0; i < g_Audio.sounds.Length(); ++i) {
        const CAudioSound* sound = g_Audio.sounds.Get(i);
        if (sound && sound->audio_group == index) Audio_SetGain(i, gain, milliseconds);
    }
}

void Audio_GroupStopAll(int32_t index) {
    if (!Audio_Enabled()) return;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active && GroupOf(voice->sound_id) == index) Audio_StopVoice(voice, false);
    }
}
