// The group record and its thread: requests, opening, mixing and feeding
// the group's source.
#include <AL/al.h>
#include <tremor/ivorbisfile.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "Platform/MemoryManager.h"
#include "Platform/Platform_Time.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Sound.h"
#include "Sound/Audio_SyncGroup.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Ogg";
// The mix block holds two halves from its first 128-byte boundary on.
constexpr size_t MIX_BLOCK_SIZE = 32895;
constexpr uintptr_t MIX_ALIGNMENT = 128;
constexpr int32_t SAMPLE_LIMIT = 32767;

using Guard = std::unique_lock<Mutex>;

void UnqueueAll(ALuint source) {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
}

ALint SourceState(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

void* COggSyncThread::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void COggSyncThread::operator delete(void* block) { MemoryManager_Free(block); }

COggSyncThread::~COggSyncThread() { Quit(); }

bool COggSyncThread::Create(int32_t groupIndex, int32_t channelCapacity, bool startThread) {
    group_index = groupIndex;
    capacity = channelCapacity > 0 ? channelCapacity : 0;
    end_flag = quit_request = false;
    stop_request = play_request = pause_request = resume_request = false;
    playing = false;
    used_count = 0;
    mixed_count = 0;
    highest_pending = -1;
    samples_queued = 0;
    position_base = 0;
    channels = static_cast<SOggChannel*>(
        MemoryManager_Alloc(sizeof(SOggChannel) * size_t(capacity > 0 ? capacity : 1), TAG, __LINE__, true));
    for (int32_t i = 0; i < capacity; ++i) {
        SOggChannel* channel = new (channels + i) SOggChannel();
        channel->pcm = static_cast<uint8_t*>(MemoryManager_Alloc(SYNC_PIECE_BYTES, TAG, __LINE__, true));
        channel->half[0] = channel->half[1] = channel->pcm;
        channel->source_index = -1;
    }
    mix_block = static_cast<uint8_t*>(MemoryManager_Alloc(MIX_BLOCK_SIZE, TAG, __LINE__, true));
    uintptr_t aligned = (reinterpret_cast<uintptr_t>(mix_block) + MIX_ALIGNMENT - 1) & ~(MIX_ALIGNMENT - 1);
    mix_half[0] = reinterpret_cast<int16_t*>(aligned);
    mix_half[1] = reinterpret_cast<int16_t*>(aligned + SYNC_PIECE_BYTES);
    alGenSources(1, &source);
    alSourcef(source, AL_GAIN, 0.0f);
    // The mix is heard as it is, wherever the listener stands.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alGenBuffers(2, al_buffers);
    current_half = 0;
    command_snapshot = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(capacity > 0 ? capacity : 1), TAG, __LINE__, true));
    if (!startThread) return true;
    if (!thread.Start(ThreadProc, this)) {
        g_RunnerConsole->Output("Error %d creating ogg thread\n", thread.last_error);
        Free();
        return false;
    }
    thread_created = true;
    return true;
}

void COggSyncThread::Quit() {
    if (!channels) return;
    {
        Guard lock(mutex);
        quit_request = true;
    }
    wake.notify_all();
    if (thread_created) {
        thread.WaitForExit();
        thread_created = false;
    } else {
        RunPass();
    }
    FlushLog();
    Free();
}

void COggSyncThread::Free() {
    for (int32_t i = 0; i < capacity; ++i) channels[i].~SOggChannel();
    MemoryManager_Free(channels);
    channels = nullptr;
    capacity = 0;
    used_count = 0;
    MemoryManager_Free(command_snapshot);
    command_snapshot = nullptr;
    MemoryManager_Free(mix_block);
    mix_block = nullptr;
    mix_half[0] = mix_half[1] = nullptr;
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        source = 0;
    }
    if (al_buffers[0] != 0) {
        alDeleteBuffers(2, al_buffers);
        al_buffers[0] = al_buffers[1] = 0;
    }
    playing = false;
}

int32_t COggSyncThread::AddSound(CAudioSound* sound, bool loopSound, float startSeconds, int32_t value) {
    if (used_count >= capacity) {
        Log("Too many sounds added to sync group, not adding this one.\n");
        return -1;
    }
    int32_t index = used_count++;
    Guard lock(mutex);
    SOggChannel& channel = channels[index];
    channel.pending_command = OggCommand::PLAY | (loopSound ? OggCommand::LOOP : 0);
    channel.pending_position = startSeconds > 0.0f ? startSeconds : 0.0f;
    if (startSeconds > 0.0f) channel.pending_command |= OggCommand::SEEK;
    channel.pending_sound = sound;
    channel.pending_listener = value;
    channel.in_use = 1;
    channel.buffers_finished.store(0, std::memory_order_relaxed);
    return index;
}

void COggSyncThread::Start() {
    Guard lock(mutex);
    if (used_count < 1) return;
    play_request = true;
    playing = true;
}

void COggSyncThread::Stop() {
    Guard lock(mutex);
    stop_request = true;
    playing = false;
}

void COggSyncThread::Pause() {
    Guard lock(mutex);
    pause_request = true;
}

void COggSyncThread::Resume() {
    Guard lock(mutex);
    resume_request = true;
}

void COggSyncThread::Log(const char* format, ...) {
    char message[OGG_LOG_MESSAGE_SIZE];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (length <= 0) return;
    size_t size = std::min(size_t(length), sizeof message - 1);
    Guard lock(mutex);
    size_t room = OGG_LOG_SIZE - 1 - log_length;
    if (size > room) size = room;
    std::memcpy(log + log_length, message, size);
    log_length += size;
    log[log_length] = '\0';
    log_pending = true;
}

void COggSyncThread::FlushLog() {
    Guard lock(mutex);
    if (!log_pending) return;
    g_RunnerConsole->Output("(%d): %s", group_index, log);
    log[0] = '\0';
    log_length = 0;
    log_pending = false;
}

bool COggSyncThread::HasEnded() {
    Guard lock(mutex);
    return end_flag;
}

float COggSyncThread::GetTrackPos() {
    CAudioSound* sound = capacity > 0 ? channels[0].pending_sound : nullptr;
    if (sound && sound->sample_rate <= 0) g_OggAudio.ReadSoundInfo(sound);
    int32_t rate = sound && sound->sample_rate > 0 ? sound->sample_rate : 44100;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return float(double(position_base.load(std::memory_order_relaxed) + offset) / double(rate));
}

bool COggSyncThread::ChannelInUse(const SOggChannel& channel) {
    Guard lock(mutex);
    return channel.in_use != 0;
}

void COggSyncThread::CloseChannel(SOggChannel& channel) {
    channel.CloseDecoder();
    channel.state = OggChannelState::CLOSED;
    channel.buffers_finished.store(0, std::memory_order_relaxed);
    Guard lock(mutex);
    channel.in_use = 0;
}

void COggSyncThread::CloseAllChannels() {
    for (int32_t i = 0; i < capacity; ++i)
        if (channels[i].decoder_open) CloseChannel(channels[i]);
}

void COggSyncThread::StopSource() {
    alSourceStop(source);
    UnqueueAll(source);
}

int64_t COggSyncThread::PieceFrames() const {
    const vorbis_info* info = channels[0].info;
    int32_t count = info && info->channels > 0 ? info->channels : 1;
    return SYNC_PIECE_BYTES / (count * 2);
}

void COggSyncThread::Upload(uint32_t alBuffer) {
    const vorbis_info* info = channels[0].info;
    ALenum format = info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    ALsizei rate = info ? ALsizei(info->rate) : 44100;
    alBufferData(alBuffer, format, mix_half[current_half], SYNC_PIECE_BYTES, rate);
    samples_queued += PieceFrames();
}

void COggSyncThread::MixInto(const int16_t* samples, int32_t bytes, float gainFrom, float gainTo) {
    int32_t count = bytes / 2;
    int16_t* mix = mix_half[current_half];
    for (int32_t i = 0; i < count; ++i) {
        float gain = gainFrom + (float(i) / float(count)) * (gainTo - gainFrom);
        int32_t value = int32_t(gain * float(samples[i]) + float(mix[i]));
        if (value > SAMPLE_LIMIT) value = SAMPLE_LIMIT;
        if (value < -SAMPLE_LIMIT) value = -SAMPLE_LIMIT;
        mix[i] = int16_t(value);
    }
}

int32_t COggSyncThread::DecodeChannel(SOggChannel& channel, bool loopChannel) {
    int32_t frameBytes = channel.info && channel.info->channels > 0 ? channel.info->channels * 2 : 2;
    int32_t room = SYNC_PIECE_BYTES - SYNC_PIECE_BYTES % frameBytes;
    int32_t filled = 0;
    bool rewound = false;
    int32_t sinceRewind = 0;
    while (filled < room) {
        int bitstream = 0;
        long got = ov_read(channel.decoder, reinterpret_cast<char*>(channel.pcm + filled), room - filled, &bitstream);
        if (got < 0) {
            Log("ov_read error: %d\n", int(got));
            return 0;
        }
        if (got == 0) {
            // A stream that decodes to nothing would rewind here for ever.
            if (!loopChannel || (rewound && sinceRewind == 0)) break;
            int error = ov_raw_seek(channel.decoder, 0);
            if (error != 0) {
                Log("ov_raw_seek error %d\n", error);
                break;
            }
            rewound = true;
            sinceRewind = 0;
            continue;
        }
        filled += int32_t(got);
        sinceRewind += int32_t(got);
    }
    float gain = channel.sound->gain;
    MixInto(reinterpret_cast<const int16_t*>(channel.pcm), filled, channel.previous_gain, gain);
    channel.previous_gain = gain;
    return filled;
}

bool COggSyncThread::OpenChannels(int32_t count, int32_t looping, int32_t startMs) {
    for (int32_t i = 0; i < count; ++i) {
        SOggChannel& channel = channels[i];
        CAudioSound* sound = channel.sound;
        if (!sound) continue;
        channel.previous_gain = sound->gain;
        bool opened = sound->streamed ? channel.OpenFile(sound->stream_path, nullptr) : channel.OpenMemory(nullptr) == 0;
        if (!opened) {
            Log("failed to open stream file!");
            return false;
        }
        channel.state = looping;
        channel.info = ov_info(channel.decoder, -1);
        int64_t total = ov_pcm_total(channel.decoder, -1);
        channel.sample_total = total > 0 ? total : INT64_MAX;
        channel.buffers_finished.store(0, std::memory_order_relaxed);
    }
    for (int32_t i = 0; i < count; ++i) {
        SOggChannel& channel = channels[i];
        if (!channel.sound || channel.sound->gain < SYNC_SILENT_GAIN) continue;
        int32_t seekMs = startMs > 0 ? startMs : channel.start_time;
        if (seekMs > 0) ov_time_seek(channel.decoder, seekMs);
        if (DecodeChannel(channel, loop) == 0) CloseChannel(channel);
    }
    return true;
}

void COggSyncThread::MixChannels(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        SOggChannel& channel = channels[i];
        if (!channel.sound || !channel.decoder_open) continue;
        int64_t rem = samples_queued % channel.sample_total;
        if (channel.previous_gain < SYNC_SILENT_GAIN && channel.sound->gain < SYNC_SILENT_GAIN) continue;
        if (!ChannelInUse(channel)) continue;
        channel.buffers_finished.fetch_add(1, std::memory_order_relaxed);
        if (ov_pcm_tell(channel.decoder) != rem) ov_pcm_seek(channel.decoder, rem);
        if (DecodeChannel(channel, loop) == 0) channel.state = OggChannelState::ENDED;
        if (channel.state == OggChannelState::ENDED) CloseChannel(channel);
    }
}

void COggSyncThread::StartPlaying() {
    std::memset(mix_half[0], 0, SYNC_PIECE_BYTES);
    std::memset(mix_half[1], 0, SYNC_PIECE_BYTES);
    samples_queued = 0;
    mixed_count = highest_pending + 1;
    current_half = 0;
    if (!OpenChannels(mixed_count, OggChannelState::LOOPING, 0)) {
        Guard lock(mutex);
        end_flag = true;
        return;
    }
    Upload(al_buffers[0]);
    current_half = 1;
    MixChannels(mixed_count);
    Upload(al_buffers[1]);
    alSourceQueueBuffers(source, 2, al_buffers);
    position_base = 0;
    alSourcePlay(source);
    alSourcef(source, AL_GAIN, 1.0f);
    current_half = 0;
}

void COggSyncThread::Refill(bool restart) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        position_base += PieceFrames();
        std::memset(mix_half[current_half], 0, SYNC_PIECE_BYTES);
        MixChannels(mixed_count);
        Upload(buffer);
        current_half ^= 1;
        alSourceQueueBuffers(source, 1, &buffer);
    }
    if (restart) {
        alSourcePlay(source);
        ++refills_after_starvation;
    }
}

bool COggSyncThread::RunPass() {
    bool ending, stop, play, pause, resume;
    {
        Guard lock(mutex);
        ending = end_flag || quit_request;
        stop = stop_request;
        play = play_request;
        pause = pause_request;
        resume = resume_request;
        stop_request = play_request = pause_request = resume_request = false;
        for (int32_t i = 0; i < capacity; ++i) {
            SOggChannel& channel = channels[i];
            command_snapshot[i] = channel.pending_command;
            if (channel.pending_sound) {
                channel.sound = channel.pending_sound;
                highest_pending = i > highest_pending ? i : highest_pending;
            }
            channel.start_time = int32_t(channel.pending_position * 1000.0f);
            channel.pending_command = 0;
        }
    }
    if (ending) {
        StopSource();
        CloseAllChannels();
        return false;
    }

    if (play) {
        if (SourceState(source) == AL_PLAYING) {
            Log("OggSyncThread already playing, ignoring new play request\n");
            return true;
        }
        StartPlaying();
        if (HasEnded()) return true;
    }
    ALint state = SourceState(source);
    bool restart = false;
    if (stop) {
        StopSource();
        mixed_count = 0;
    } else if (mixed_count > 0 && state == AL_STOPPED) {
        restart = true;
    }
    if (state == AL_PLAYING || restart) Refill(restart);
    state = SourceState(source);
    if (pause && state == AL_PLAYING) alSourcePause(source);
    if (resume && state == AL_PAUSED) alSourcePlay(source);
    return true;
}

int32_t COggSyncThread::ThreadProc(CThread* thread) {
    COggSyncThread* self = static_cast<COggSyncThread*>(thread->argument);
    for (;;) {
        int64_t began = Platform_MonotonicMicros();
        if (!self->RunPass()) break;
        int64_t waitMs = OGG_PLAYER_PERIOD_MS - (Platform_MonotonicMicros() - began) / 1000;
        if (waitMs <= 0) continue;
        Guard lock(self->mutex);
        self->wake.wait_for(lock, std::chrono::milliseconds(waitMs),
                            [self] { return self->quit_request || self->end_flag; });
    }
    return 0;
}
