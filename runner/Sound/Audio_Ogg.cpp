#include "Sound/Audio_Ogg.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "Code/Value.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Sound.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Ogg";
constexpr size_t STREAM_PATH_SIZE = 1024;

}  // namespace

COggAudio g_OggAudio;

COggAudio::~COggAudio() { Destroy(); }

void COggAudio::CreatePlayers(int32_t playerCount, int32_t sourceCount, const uint32_t* sourceNames) {
    Destroy();
    if (playerCount <= 0) return;
    players = static_cast<COggThread*>(
        MemoryManager_Alloc(sizeof(COggThread) * size_t(playerCount), TAG, __LINE__, true));
    for (int32_t i = 0; i < playerCount; ++i) new (players + i) COggThread();
    player_count = playerCount;
    source_count = sourceCount > 0 ? sourceCount : 0;
    sources_served = playerCount * (source_count / playerCount);
    source_names = sourceNames;
}

COggThread* COggAudio::GetPlayer(int32_t source, int32_t* channel) {
    // Sources past the last whole row of players have no channel to play on.
    if (player_count <= 0 || source < 0 || source >= sources_served) return nullptr;
    COggThread* player = players + source % player_count;
    if (!player->IsRunning() &&
        !player->Create(source % player_count, player_count, sources_served / player_count, source_names,
                        source_count, !manual_pump))
        return nullptr;
    if (channel) *channel = source / player_count;
    return player;
}

int32_t COggAudio::PlaySound(int32_t source, CAudioSound* sound, bool loop, float startPosition, int32_t listener,
                             int32_t syncGroup) {
    if (!sound) return -1;
    if (sound->streamed && !sound->stream_path) {
        g_RunnerConsole->Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                                sound->file_name ? sound->file_name : "");
        return -1;
    }
    if (syncGroup != -1) return AddToSyncGroup(syncGroup, sound, loop, startPosition, listener);
    int32_t channel = 0;
    COggThread* player = GetPlayer(source, &channel);
    // Without a player nothing would ever end the voice.
    if (!player) return -1;
    player->Play(channel, sound, loop, startPosition, listener);
    return 0;
}

void COggAudio::StopSound(int32_t source) {
    int32_t channel = 0;
    if (COggThread* player = GetPlayer(source, &channel)) player->Stop(channel);
}

void COggAudio::SetTrackPos(int32_t source, float seconds) {
    int32_t channel = 0;
    if (COggThread* player = GetPlayer(source, &channel)) player->Seek(channel, seconds);
}

void COggAudio::PauseSound(int32_t source) {
    int32_t channel = 0;
    COggThread* player = GetPlayer(source, &channel);
    if (!player) return;
    ALint state = 0;
    alGetSourcei(source_names[source], AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourcePause(source_names[source]);
    else if (state != AL_PAUSED)
        player->SetPaused(channel, true);
}

void COggAudio::ResumeSound(int32_t source) {
    int32_t channel = 0;
    COggThread* player = GetPlayer(source, &channel);
    if (!player) return;
    ALint state = 0;
    alGetSourcei(source_names[source], AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED)
        alSourcePlay(source_names[source]);
    else if (state != AL_PLAYING)
        player->SetPaused(channel, false);
}

SOggChannel* COggAudio::FindChannel(int32_t source, int32_t syncGroup) {
    if (syncGroup != -1 || player_count <= 0 || source < 0 || source >= sources_served) return nullptr;
    COggThread* player = players + source % player_count;
    if (!player->IsRunning()) return nullptr;
    int32_t channel = source / player_count;
    return channel < player->ChannelCount() ? player->Channel(channel) : nullptr;
}

void COggAudio::ReadSoundInfo(CAudioSound* sound) {
    if (!sound) return;
    if (sound->streamed && !sound->stream_path) {
        char path[STREAM_PATH_SIZE];
        if (LoadSave_TranslateBundlePath(path, sizeof path, sound->file_name) && LoadSave_FileExists(path))
            sound->stream_path = String_Duplicate(path);
        if (!sound->stream_path) {
            g_RunnerConsole->Output("can't find file for %s at %s\n", sound->file_name ? sound->file_name : "", path);
            return;
        }
    }
    Ogg_ReadSoundInfo(sound);
}

float COggAudio::GetTrackPos(int32_t source, CAudioSound* sound, bool loop) {
    if (!sound) return 0.0f;
    if (sound->sample_rate <= 0) ReadSoundInfo(sound);
    SOggChannel* channel = FindChannel(source, -1);
    if (!channel || sound->sample_rate <= 0) return 0.0f;
    int64_t framesPerBuffer = OGG_PCM_HALF_SIZE / (std::max(sound->channels, 1) * 2);
    ALint offset = 0;
    alGetSourcei(channel->al_source, AL_SAMPLE_OFFSET, &offset);
    Audio_CheckError("Audio_GetTrackPos");
    int64_t samples = int64_t(channel->buffers_finished.load(std::memory_order_relaxed)) * framesPerBuffer + offset;
    double position = double(samples) / double(sound->sample_rate) +
                      double(channel->start_position.load(std::memory_order_relaxed));
    double length = sound->length;
    if (length > 0.0 && position > length) position = loop ? std::fmod(position, length) : length;
    return float(position);
}

void COggAudio::FlushLogs() {
    for (int32_t i = 0; i < player_count; ++i)
        if (players[i].IsRunning()) players[i].FlushLog();
}

bool COggAudio::IsChannelInUse(int32_t source) {
    if (player_count <= 0 || source < 0 || source >= sources_served) return false;
    COggThread* player = players + source % player_count;
    return player->IsRunning() && player->IsInUse(source / player_count);
}

int32_t COggAudio::CountStreamUsers(const CAudioSound* stream) {
    int32_t users = 0;
    for (int32_t p = 0; p < player_count; ++p) {
        COggThread& player = players[p];
        if (!player.IsRunning()) continue;
        std::lock_guard<Mutex> lock(player.GetMutex());
        for (int32_t c = 0; c < player.ChannelCount(); ++c) {
            const SOggChannel* channel = player.Channel(c);
            if (channel->in_use && (channel->sound == stream || channel->pending_sound == stream)) ++users;
        }
    }
    return users;
}

void COggAudio::Destroy() {
    DestroySyncGroups();
    for (int32_t i = 0; i < player_count; ++i) players[i].~COggThread();
    MemoryManager_Free(players);
    players = nullptr;
    player_count = 0;
    source_count = 0;
    sources_served = 0;
    source_names = nullptr;
}

void COggAudio::Pump() {
    for (int32_t i = 0; i < player_count; ++i)
        if (players[i].IsRunning() && !players[i].HasThread()) players[i].RunPass();
    PumpSyncGroups();
}
