// The sync group list of the Ogg manager and the operations scripts reach.
#include "Sound/Audio_SyncGroup.h"

#include "Code/Value.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Ogg";
constexpr int32_t LIST_STEP = 8;
constexpr size_t STREAM_PATH_SIZE = 1024;
// The listener value a sound of a sync group is posted with.
constexpr int32_t SYNC_LISTENER_VALUE = 1;
constexpr uint32_t DEBUG_OVERLAY_SYNC_GROUP = 0x20;

}  // namespace

int32_t COggAudio::CreateSyncGroup(bool loopGroup) {
    COggSyncThread* group = new COggSyncThread;
    group->mixing = true;
    group->loop = loopGroup;
    int32_t index = AddSyncGroup(group);
    group->Create(index, sources_served / OGG_PLAYER_COUNT, !manual_pump);
    Audio_CheckError("Audio_CreateSyncGroup");
    return index;
}

int32_t COggAudio::AddSyncGroup(COggSyncThread* group) {
    for (int32_t i = 0; i < sync_group_count; ++i) {
        if (!sync_groups[i]) {
            sync_groups[i] = group;
            return i;
        }
    }
    if (sync_group_count == sync_group_capacity) {
        sync_group_capacity += LIST_STEP;
        MemoryManager_ReallocPtr(sync_groups, size_t(sync_group_capacity) * sizeof(COggSyncThread*), TAG, __LINE__);
    }
    sync_groups[sync_group_count] = group;
    return sync_group_count++;
}

COggSyncThread* COggAudio::GetSyncGroup(int32_t group) const {
    return group >= 0 && group < sync_group_count ? sync_groups[group] : nullptr;
}

void COggAudio::DestroySyncGroup(int32_t group) {
    COggSyncThread* record = GetSyncGroup(group);
    if (!record) return;
    delete record;
    sync_groups[group] = nullptr;
}

int32_t COggAudio::AddToSyncGroup(int32_t group, CAudioSound* sound, bool loop, float startPosition,
                                  int32_t listener) {
    COggSyncThread* record = GetSyncGroup(group);
    return record ? record->AddSound(sound, loop, startPosition, listener) : 0;
}

void COggAudio::StartSyncGroup(int32_t group) {
    if (COggSyncThread* record = GetSyncGroup(group)) record->Start();
}

void COggAudio::StopSyncGroup(int32_t group) {
    if (COggSyncThread* record = GetSyncGroup(group)) record->Stop();
}

void COggAudio::PauseSyncGroup(int32_t group) {
    if (COggSyncThread* record = GetSyncGroup(group)) record->Pause();
}

void COggAudio::ResumeSyncGroup(int32_t group) {
    if (COggSyncThread* record = GetSyncGroup(group)) record->Resume();
}

float COggAudio::SyncGroupGetTrackPos(int32_t group) {
    COggSyncThread* record = GetSyncGroup(group);
    return record ? record->GetTrackPos() : -1.0f;
}

bool COggAudio::SyncGroupIsPlaying(int32_t group) const {
    const COggSyncThread* record = GetSyncGroup(group);
    return record && record->IsPlaying();
}

void COggAudio::UpdateSyncGroups() {
    for (int32_t i = 0; i < sync_group_count; ++i) {
        COggSyncThread* group = sync_groups[i];
        if (!group) continue;
        group->FlushLog();
        if (group->HasEnded()) DestroySyncGroup(i);
    }
}

void COggAudio::DestroySyncGroups() {
    for (int32_t i = 0; i < sync_group_count; ++i) DestroySyncGroup(i);
    MemoryManager_Free(sync_groups);
    sync_groups = nullptr;
    sync_group_count = 0;
    sync_group_capacity = 0;
}

void COggAudio::PumpSyncGroups() {
    for (int32_t i = 0; i < sync_group_count; ++i)
        if (sync_groups[i] && !sync_groups[i]->HasThread()) sync_groups[i]->RunPass();
}

int32_t Audio_CreateSyncGroup(bool loop) {
    if (!Audio_Enabled()) return -1;
    return g_OggAudio.CreateSyncGroup(loop);
}

void Audio_DestroySyncGroup(int32_t group) {
    if (Audio_Enabled()) g_OggAudio.DestroySyncGroup(group);
}

int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId) {
    if (!Audio_Enabled()) return -1;
    CAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        g_RunnerConsole->Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->IsOgg()) {
        g_RunnerConsole->Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!g_AudioGroups.IsLoaded(sound->audio_group)) {
        g_RunnerConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId), sound->audio_group);
        return -1;
    }
    if (sound->streamed && !sound->stream_path && sound->file_name) {
        char path[STREAM_PATH_SIZE];
        if (LoadSave_TranslateBundlePath(path, sizeof path, sound->file_name) && LoadSave_FileExists(path))
            sound->stream_path = String_Duplicate(path);
    }
    return g_OggAudio.PlaySound(-1, sound, false, 0.0f, SYNC_LISTENER_VALUE, group);
}

void Audio_StartSyncGroup(int32_t group) {
    if (Audio_Enabled()) g_OggAudio.StartSyncGroup(group);
}

void Audio_StopSyncGroup(int32_t group) {
    if (Audio_Enabled()) g_OggAudio.StopSyncGroup(group);
}

void Audio_PauseSyncGroup(int32_t group) {
    if (Audio_Enabled()) g_OggAudio.PauseSyncGroup(group);
}

void Audio_ResumeSyncGroup(int32_t group) {
    if (Audio_Enabled()) g_OggAudio.ResumeSyncGroup(group);
}

float Audio_SyncGroupGetTrackPos(int32_t group) {
    if (!Audio_Enabled()) return -1.0f;
    return g_OggAudio.SyncGroupGetTrackPos(group);
}

bool Audio_SyncGroupIsPlaying(int32_t group) {
    if (!Audio_Enabled()) return false;
    return g_OggAudio.SyncGroupIsPlaying(group);
}

void Audio_SyncGroupDebug(int32_t group) {
    g_CommandLine.debugOverlayFlags = group == -1 ? 0 : DEBUG_OVERLAY_SYNC_GROUP;
    g_OggAudio.SetSyncDebug(group);
}
