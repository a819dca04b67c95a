// Ogg Vorbis sounds on their way to OpenAL: whole decoding when a sound is
// prepared, and piecewise decoding on four player threads while it plays.
// Source s is served by player s % 4 as that player's channel s / 4. The
// main thread only posts commands and reads each channel's in-use byte under
// the player's mutex; everything else of a channel belongs to its player.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>

#include "Platform/Mutex.h"
#include "Platform/Platform_Thread.h"

class CAudioSound;
class CAudioVoice;
class COggSyncThread;
class COggThread;
struct OggVorbis_File;
struct vorbis_info;

constexpr int32_t OGG_PLAYER_COUNT = 4;
constexpr int32_t OGG_PCM_HALF_SIZE = 16384;
constexpr int32_t OGG_PCM_BLOCK_SIZE = 2 * OGG_PCM_HALF_SIZE;
constexpr int32_t OGG_LOG_SIZE = 2048;
constexpr int32_t OGG_LOG_MESSAGE_SIZE = 256;
// A player wakes this often (milliseconds) to keep its queues fed.
constexpr int32_t OGG_PLAYER_PERIOD_MS = 16;

// Bits of a channel's pending command. STOP is a value of its own and
// replaces whatever was pending.
namespace OggCommand {
constexpr uint8_t PLAY = 1;
constexpr uint8_t LOOP = 2;
constexpr uint8_t PAUSED = 4;
constexpr uint8_t STOP = 8;
constexpr uint8_t SEEK = 16;
}  // namespace OggCommand

namespace OggChannelState {
constexpr int32_t CLOSED = 0;
constexpr int32_t PLAYING = 1;
constexpr int32_t LOOPING = 2;
constexpr int32_t ENDED = 3;  // a non-looping decode ran out; the source plays what is queued
}  // namespace OggChannelState

// One decoding channel. The players own one per source they serve; one-off
// decoding (sound information) uses one on the stack.
struct SOggChannel {
    SOggChannel();
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    // Binds the source, creates the two AL buffers and the PCM block.
    bool Init(uint32_t sourceName);

    // Open the sound's data; the player (none for silent opening) gets the
    // messages. Failure leaves the decoder closed. OpenMemory gives the
    // decoder's error code, 0 when open.
    bool OpenFile(const char* path, COggThread* player);
    int32_t OpenMemory(COggThread* player);
    // Closes the decoder alone (no AL work).
    void CloseDecoder();

    // Player-thread operations on an Init'ed channel. Positions are seconds;
    // the decoder seeks to whole milliseconds of them.
    void Start(COggThread* player, bool loop, float startSeconds, bool paused);
    // Decodes the next 16384 bytes (fewer at the end of a non-looping stream)
    // into the current half and hands them to the AL buffer; the byte count.
    int32_t FillBuffer(COggThread* player, uint32_t alBuffer, bool loop);
    void Update(COggThread* player, bool loop);
    void Seek(COggThread* player, float seconds);
    void Stop();

    bool IsOpen() const { return state != OggChannelState::CLOSED; }

    OggVorbis_File* decoder = nullptr;  // the vorbisfile state; made on first need
    bool decoder_open = false;
    vorbis_info* info = nullptr;        // of the open stream
    uint8_t* pcm = nullptr;             // OGG_PCM_BLOCK_SIZE bytes
    uint8_t* half[2] = {nullptr, nullptr};
    int32_t current_half = 0;
    uint32_t al_buffers[2] = {0, 0};
    uint32_t al_source = 0;
    int32_t source_index = -1;
    CAudioSound* sound = nullptr;
    size_t read_position = 0;           // into the sound's Ogg image (memory reading)
    int32_t state = OggChannelState::CLOSED;
    bool buffers_made = false;

    // Shared with the main thread: under the player's mutex.
    uint8_t in_use = 0;
    uint8_t pending_command = 0;
    CAudioSound* pending_sound = nullptr;
    int32_t pending_listener = 0;       // the voice's listener mask; kept only
    float pending_position = 0.0f;      // seconds: the pending start or seek position

    // Read by the main thread without the lock for the track position.
    std::atomic<int32_t> buffers_finished{0};
    std::atomic<float> start_position{0.0f};  // seconds: base of the track position

    int32_t start_time = 0;             // milliseconds of the position last started or sought
    float taken_position = 0.0f;        // the pending position as the player took it
    float previous_gain = 1.0f;         // sync groups
    int64_t sample_total = INT64_MAX;   // sync groups
};

// One player: a thread serving every fourth source.
class COggThread {
public:
    COggThread() = default;
    ~COggThread();
    COggThread(const COggThread&) = delete;
    COggThread& operator=(const COggThread&) = delete;

    // Channels for the sources first, first + step, ... (count of them),
    // whose AL names are sourceNames[first + i * step] of sourceCount names.
    // With startThread false no thread runs: the owner pumps RunPass itself.
    bool Create(int32_t firstSource, int32_t step, int32_t count, const uint32_t* sourceNames,
                int32_t sourceCount, bool startThread);
    // Asks the thread to end, waits for it and frees everything.
    void Quit();
    void Free();

    // Main-thread commands (under the mutex).
    void Play(int32_t channel, CAudioSound* sound, bool loop, float startPosition, int32_t listener);
    void Stop(int32_t channel);
    void Seek(int32_t channel, float seconds);
    void SetPaused(int32_t channel, bool paused);
    bool IsInUse(int32_t channel);

    // Appends to the log buffer (under the mutex); FlushLog writes it to the
    // runner console with the player's first source.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FlushLog();

    // One pass of the player: take the commands, service the channels. False
    // once a quit request has been carried out.
    bool RunPass();
    // Passes run so far, and a bounded wait until `count` of them have run
    // (true when they have): how a test follows a player on its thread.
    uint64_t PassCount();
    bool WaitForPasses(uint64_t count, int64_t timeoutMicros);

    // The player lets the channel go: its in-use byte is cleared (under the
    // mutex) unless a new play is pending, and the main thread may free the voice.
    void ReleaseChannel(SOggChannel& channel);

    bool IsRunning() const { return running; }
    bool HasThread() const { return thread_started; }
    int32_t ChannelCount() const { return channel_count; }
    int32_t FirstSource() const { return first_source; }
    SOggChannel* Channel(int32_t index) { return channels + index; }
    Mutex& GetMutex() { return mutex; }

private:
    static int32_t ThreadProc(CThread* thread);
    void CloseAllChannels();

    char log[OGG_LOG_SIZE] = {};
    size_t log_length = 0;
    bool log_pending = false;
    bool quit_request = false;
    bool running = false;
    bool thread_started = false;
    SOggChannel* channels = nullptr;
    int32_t channel_count = 0;
    int32_t first_source = -1;
    uint64_t* command_snapshot = nullptr;  // first byte of each slot used
    uint64_t passes = 0;
    Mutex mutex{"OggMutex"};
    std::condition_variable_any wake;      // quit requests and finished passes
    CThread thread;
};

// The Ogg manager: one per process (g_OggAudio); tests may make their own.
class COggAudio {
public:
    COggAudio() = default;
    ~COggAudio();
    COggAudio(const COggAudio&) = delete;
    COggAudio& operator=(const COggAudio&) = delete;

    // Allocates the players (none started) for sourceCount sources named by
    // sourceNames, which must stay valid until Destroy.
    void CreatePlayers(int32_t playerCount, int32_t sourceCount, const uint32_t* sourceNames);
    // The player serving the source (started on first use) and its channel;
    // none when the source has no channel or the player cannot start.
    COggThread* GetPlayer(int32_t source, int32_t* channel);

    // -1 when the sound cannot be played on that source (no stream file, no
    // channel, no player); else 0. With a sync group (not -1) the sound joins
    // that group instead: its channel in the group, -1 when the group is full.
    int32_t PlaySound(int32_t source, CAudioSound* sound, bool loop, float startPosition,
                      int32_t listener, int32_t syncGroup);
    void StopSound(int32_t source);
    void SetTrackPos(int32_t source, float seconds);
    void PauseSound(int32_t source);
    void ResumeSound(int32_t source);
    SOggChannel* FindChannel(int32_t source, int32_t syncGroup);
    // Length, rate, channels and total samples of a compressed or streamed sound.
    void ReadSoundInfo(CAudioSound* sound);
    // The playing position (seconds) of the Ogg voice on that source: the
    // channel's finished buffers and the source's sample offset past its
    // start position, wrapped for a looping voice and held at the length
    // otherwise.
    float GetTrackPos(int32_t source, CAudioSound* sound, bool loop);

    // Per-frame bookkeeping: player logs to the console, release of voices
    // whose channel has ended, freeing of destroyed streams.
    void Update(CAudioVoice* const* voices, int32_t voiceCount);
    void FlushLogs();
    // Whether the channel of the source is still held by its player.
    bool IsChannelInUse(int32_t source);
    // Channels of running players that hold the stream.
    int32_t CountStreamUsers(const CAudioSound* stream);

    // Ends every player (joining its thread) and frees them.
    void Destroy();

    // Tests: with manual pumping on, players start without a thread and
    // Pump runs one pass of every running player on the calling thread.
    void SetManualPump(bool on) { manual_pump = on; }
    void Pump();

    COggThread* Player(int32_t index) { return index >= 0 && index < player_count ? players + index : nullptr; }
    int32_t PlayerCount() const { return player_count; }
    int32_t SourcesServed() const { return sources_served; }

    int32_t debug_sync_group = -1;

    // Sync groups (Audio_SyncGroup.h). The list holds each group at its
    // index; a deleted group leaves an empty slot that the next one takes.
    int32_t CreateSyncGroup(bool loop);
    void DestroySyncGroup(int32_t group);
    int32_t AddSyncGroup(COggSyncThread* group);
    // Null outside the list or for an empty slot.
    COggSyncThread* GetSyncGroup(int32_t group) const;
    int32_t SyncGroupSlots() const { return sync_group_count; }
    void StartSyncGroup(int32_t group);
    void StopSyncGroup(int32_t group);
    void PauseSyncGroup(int32_t group);
    void ResumeSyncGroup(int32_t group);
    // -1 for a bad group.
    float SyncGroupGetTrackPos(int32_t group);
    bool SyncGroupIsPlaying(int32_t group) const;
    void SetSyncDebug(int32_t group) { debug_sync_group = group; }
    // Per frame: every group's log to the console; groups that have ended
    // are deleted.
    void UpdateSyncGroups();
    void DestroySyncGroups();
    void PumpSyncGroups();

private:
    int32_t AddToSyncGroup(int32_t group, CAudioSound* sound, bool loop, float startPosition, int32_t listener);

    COggSyncThread** sync_groups = nullptr;
    int32_t sync_group_count = 0;
    int32_t sync_group_capacity = 0;
    COggThread* players = nullptr;
    int32_t player_count = 0;
    int32_t source_count = 0;
    int32_t sources_served = 0;
    const uint32_t* source_names = nullptr;
    bool manual_pump = false;
};

extern COggAudio g_OggAudio;

// Decodes a whole Ogg image into a new AL buffer; 0 when nothing could be made.
uint32_t DecompressOgg(CAudioSound* sound);
// Fills the sound's length, rate, channels and total samples from its data;
// false when it cannot be opened.
bool Ogg_ReadSoundInfo(CAudioSound* sound);
