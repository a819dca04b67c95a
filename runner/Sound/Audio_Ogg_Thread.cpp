#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "Platform/MemoryManager.h"
#include "Platform/Platform_Time.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Ogg.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Ogg";

using Guard = std::unique_lock<Mutex>;

}  // namespace

COggThread::~COggThread() { Quit(); }

bool COggThread::Create(int32_t firstSource, int32_t step, int32_t count, const uint32_t* sourceNames,
                        int32_t sourceCount, bool startThread) {
    if (running || count <= 0 || step <= 0 || firstSource < 0 || !sourceNames) return false;
    if (int64_t(firstSource) + int64_t(step) * (count - 1) >= sourceCount) return false;

    void* block = MemoryManager_Alloc(sizeof(SOggChannel) * size_t(count), TAG, __LINE__, true);
    channels = static_cast<SOggChannel*>(block);
    for (int32_t i = 0; i < count; ++i) new (channels + i) SOggChannel();
    channel_count = count;
    log[0] = '\0';
    log_length = 0;
    log_pending = false;
    quit_request = false;
    passes = 0;
    first_source = firstSource;
    for (int32_t i = 0; i < count; ++i) {
        int32_t source = firstSource + i * step;
        channels[i].Init(sourceNames[source]);
        channels[i].source_index = source;
    }
    command_snapshot = static_cast<uint64_t*>(MemoryManager_Alloc(sizeof(uint64_t) * size_t(count), TAG, __LINE__, true));

    if (startThread) {
        if (!thread.Start(ThreadProc, this)) {
            Log("Error %d creating ogg thread\n", thread.last_error);
            FlushLog();
            Free();
            return false;
        }
        thread_started = true;
    }
    running = true;
    return true;
}

void COggThread::Quit() {
    if (!running) return;
    {
        Guard lock(mutex);
        quit_request = true;
    }
    wake.notify_all();
    if (thread_started) {
        thread.WaitForExit();
        thread_started = false;
    } else {
        RunPass();
    }
    Free();
}

void COggThread::Free() {
    for (int32_t i = 0; i < channel_count; ++i) channels[i].~SOggChannel();
    MemoryManager_Free(channels);
    channels = nullptr;
    channel_count = 0;
    MemoryManager_Free(command_snapshot);
    command_snapshot = nullptr;
    running = false;
}

void COggThread::Play(int32_t channel, CAudioSound* sound, bool loop, float startPosition, int32_t listener) {
    if (channel < 0 || channel >= channel_count) return;
    Guard lock(mutex);
    SOggChannel& target = channels[channel];
    target.pending_command = OggCommand::PLAY | (loop ? OggCommand::LOOP : 0);
    if (startPosition > 0.0f) {
        target.pending_command |= OggCommand::SEEK;
        target.pending_position = startPosition;
    } else {
        target.pending_position = 0.0f;
    }
    target.pending_sound = sound;
    target.pending_listener = listener;
    target.in_use = 1;
    target.buffers_finished.store(0, std::memory_order_relaxed);
}

void COggThread::Stop(int32_t channel) {
    if (channel < 0 || channel >= channel_count) return;
    Guard lock(mutex);
    channels[channel].pending_command = OggCommand::STOP;
}

void COggThread::Seek(int32_t channel, float seconds) {
    if (channel < 0 || channel >= channel_count) return;
    Guard lock(mutex);
    SOggChannel& target = channels[channel];
    // A pending stop stays a stop: there is nothing left to reposition.
    if (target.pending_command & OggCommand::STOP) return;
    target.pending_command |= OggCommand::SEEK;
    target.pending_position = seconds;
}

void COggThread::SetPaused(int32_t channel, bool paused) {
    if (channel < 0 || channel >= channel_count) return;
    Guard lock(mutex);
    SOggChannel& target = channels[channel];
    if (!(target.pending_command & OggCommand::PLAY)) return;
    if (paused)
        target.pending_command |= OggCommand::PAUSED;
    else
        target.pending_command &= uint8_t(~OggCommand::PAUSED);
}

bool COggThread::IsInUse(int32_t channel) {
    if (channel < 0 || channel >= channel_count) return false;
    Guard lock(mutex);
    return channels[channel].in_use != 0;
}

void COggThread::ReleaseChannel(SOggChannel& channel) {
    Guard lock(mutex);
    // A play posted meanwhile keeps the channel for its voice.
    if (!(channel.pending_command & OggCommand::PLAY)) channel.in_use = 0;
}

void COggThread::Log(const char* format, ...) {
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

void COggThread::FlushLog() {
    Guard lock(mutex);
    if (!log_pending) return;
    if (g_RunnerConsole) g_RunnerConsole->Output("(%d): %s", first_source, log);
    log[0] = '\0';
    log_length = 0;
    log_pending = false;
}

bool COggThread::RunPass() {
    bool quit;
    {
        Guard lock(mutex);
        quit = quit_request;
        for (int32_t i = 0; i < channel_count; ++i) {
            SOggChannel& channel = channels[i];
            uint8_t command = channel.pending_command;
            command_snapshot[i] = command;
            if (command == 0) continue;
            if (command & OggCommand::PLAY) {
                channel.sound = channel.pending_sound;
                channel.pending_sound = nullptr;
            }
            channel.taken_position = channel.pending_position;
            channel.pending_command = 0;
        }
    }
    if (quit) {
        CloseAllChannels();
        return false;
    }

    for (int32_t i = 0; i < channel_count; ++i) {
        SOggChannel& channel = channels[i];
        uint8_t command = uint8_t(command_snapshot[i]);
        if (command == 0 && !channel.IsOpen()) continue;
        if (command & (OggCommand::PLAY | OggCommand::STOP)) {
            if (channel.IsOpen()) channel.Stop();
            if (command & OggCommand::STOP) ReleaseChannel(channel);
        }
        if (command & OggCommand::PLAY) {
            float start = (command & OggCommand::SEEK) ? channel.taken_position : 0.0f;
            channel.Start(this, (command & OggCommand::LOOP) != 0, start, (command & OggCommand::PAUSED) != 0);
        } else if ((command & OggCommand::SEEK) && !(command & OggCommand::STOP)) {
            channel.Seek(this, channel.taken_position);
        }
        if (channel.IsOpen()) channel.Update(this, channel.state == OggChannelState::LOOPING);
    }

    {
        Guard lock(mutex);
        ++passes;
    }
    wake.notify_all();
    return true;
}

void COggThread::CloseAllChannels() {
    for (int32_t i = 0; i < channel_count; ++i) {
        SOggChannel& channel = channels[i];
        channel.Stop();
        Guard lock(mutex);
        channel.in_use = 0;
    }
}

uint64_t COggThread::PassCount() {
    Guard lock(mutex);
    return passes;
}

bool COggThread::WaitForPasses(uint64_t count, int64_t timeoutMicros) {
    Guard lock(mutex);
    return wake.wait_for(lock, std::chrono::microseconds(timeoutMicros), [&] { return passes >= count || !running; }) &&
           passes >= count;
}

int32_t COggThread::ThreadProc(CThread* thread) {
    COggThread* self = static_cast<COggThread*>(thread->argument);
    for (;;) {
        int64_t began = Platform_MonotonicMicros();
        if (!self->RunPass()) break;
        int64_t spentMs = (Platform_MonotonicMicros() - began) / 1000;
        int64_t waitMs = OGG_PLAYER_PERIOD_MS - spentMs;
        if (waitMs <= 0) continue;
        Guard lock(self->mutex);
        self->wake.wait_for(lock, std::chrono::milliseconds(waitMs), [self] { return self->quit_request; });
    }
    return 0;
}
