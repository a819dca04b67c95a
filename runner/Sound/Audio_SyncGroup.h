// Sync groups: several Ogg sounds (the layers of one piece of music) decoded
// by one thread and mixed sample by sample into one 16-bit stream on a source
// of the group's own, so the layers never drift apart and each layer's gain
// can change while it plays. Every piece of the mix starts each layer at the
// group's position modulo that layer's length: a shorter layer starts over,
// and a layer that was silent (and not decoded) comes back in step.
//
// The main thread posts requests and sounds under the group's mutex; the
// group's thread owns the channels, the mix and the source.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>

#include "Platform/Mutex.h"
#include "Platform/Platform_Thread.h"
#include "Sound/Audio_Ogg.h"

// Bytes of one piece of the mix.
constexpr int32_t SYNC_PIECE_BYTES = OGG_PCM_HALF_SIZE;
// A layer quieter than this is not decoded.
constexpr float SYNC_SILENT_GAIN = 0.01f;

class COggSyncThread {
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
    COggSyncThread() = default;
    ~COggSyncThread();
    COggSyncThread(const COggSyncThread&) = delete;
    COggSyncThread& operator=(const COggSyncThread&) = delete;

    // Channels for `capacity` sounds, the mix, the group's source and its two
    // buffers, and the thread (none with `startThread` clear: the owner
    // pumps RunPass). False when the thread could not start; nothing is
    // left allocated then.
    bool Create(int32_t groupIndex, int32_t capacity, bool startThread);
    // Asks the thread to end, waits for it and frees everything.
    void Quit();
    void Free();

    // The sound takes the next channel; its channel number, or -1 when the
    // group is full.
    int32_t AddSound(CAudioSound* sound, bool loop, float startSeconds, int32_t value);
    void Start();
    void Stop();
    void Pause();
    void Resume();

    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the pending log text to the runner console.
    void FlushLog();

    // One pass of the group: take the requests, mix, keep the source fed.
    // False once the group has ended.
    bool RunPass();
    // The group could not open its channels (or was asked to quit).
    bool HasEnded();
    bool HasThread() const { return thread_created; }

    // Seconds played: samples before the first piece still queued, plus the
    // source's offset into the queue, at channel 0's rate.
    float GetTrackPos();
    bool IsPlaying() const { return playing; }
    int32_t SoundCount() const { return used_count; }
    int32_t Capacity() const { return capacity; }
    int32_t Starvations() const { return refills_after_starvation; }
    uint32_t Source() const { return source; }
    SOggChannel* Channel(int32_t index) { return index >= 0 && index < capacity ? channels + index : nullptr; }

private:
    static int32_t ThreadProc(CThread* thread);
    bool OpenChannels(int32_t count, int32_t looping, int32_t startMs);
    void MixChannels(int32_t count);
    // Decodes one piece of the channel into the current mix half; the bytes.
    int32_t DecodeChannel(SOggChannel& channel, bool loop);
    void MixInto(const int16_t* samples, int32_t bytes, float gainFrom, float gainTo);
    void CloseChannel(SOggChannel& channel);
    void CloseAllChannels();
    // Puts the current mix half into the AL buffer.
    void Upload(uint32_t alBuffer);
    int64_t PieceFrames() const;
    void StartPlaying();
    void Refill(bool restart);
    void StopSource();
    bool ChannelInUse(const SOggChannel& channel);

    char log[OGG_LOG_SIZE] = {};
    size_t log_length = 0;
    bool log_pending = false;
    bool end_flag = false;
    bool quit_request = false;
    bool thread_created = false;
    SOggChannel* channels = nullptr;
    int32_t capacity = 0;
    int32_t used_count = 0;
    int32_t group_index = -1;
    int64_t samples_queued = 0;
    std::atomic<int64_t> position_base{0};
    int32_t refills_after_starvation = 0;
    uint8_t* command_snapshot = nullptr;
    Mutex mutex{"OggMutex"};
    CThread thread;
    std::condition_variable_any wake;
    bool stop_request = false;
    bool play_request = false;
    bool pause_request = false;
    bool resume_request = false;
    bool mixing = true;
    bool loop = false;
    bool playing = false;
    uint8_t* mix_block = nullptr;
    int16_t* mix_half[2] = {nullptr, nullptr};
    uint32_t al_buffers[2] = {0, 0};
    uint32_t source = 0;
    int32_t current_half = 0;
    // The group thread's own: channels mixed since the last start.
    int32_t mixed_count = 0;
    int32_t highest_pending = -1;

    friend class COggAudio;
};

// The script-facing operations; each does nothing (or gives its answer for
// a missing group) while audio is off or the older sound system serves the game.
int32_t Audio_CreateSyncGroup(bool loop);
void Audio_DestroySyncGroup(int32_t group);
// The channel given to the sound, or -1 after saying why it cannot join.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
// Seconds, -1 for a group that does not exist.
float Audio_SyncGroupGetTrackPos(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
// Chooses the group the debug overlay shows (-1 hides the audio views).
void Audio_SyncGroupDebug(int32_t group);
