#include <AL/al.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Ogg";

// The in-memory image as a vorbisfile data source; the channel is the handle.
size_t MemoryRead(void* destination, size_t size, size_t count, void* source) {
    SOggChannel* channel = static_cast<SOggChannel*>(source);
    const CAudioSound* sound = channel->sound;
    if (size == 0 || !sound || !sound->ogg_data || channel->read_position >= sound->ogg_data_size) return 0;
    size_t left = sound->ogg_data_size - channel->read_position;
    size_t wanted = count > left / size ? left : size * count;
    std::memcpy(destination, sound->ogg_data + channel->read_position, wanted);
    channel->read_position += wanted;
    return wanted;
}

// Positions outside the image are clamped to it and reported as failures.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    SOggChannel* channel = static_cast<SOggChannel*>(source);
    ogg_int64_t size = channel->sound ? ogg_int64_t(channel->sound->ogg_data_size) : 0;
    ogg_int64_t position;
    switch (whence) {
    case SEEK_SET: position = offset; break;
    case SEEK_CUR: position = ogg_int64_t(channel->read_position) + offset; break;
    case SEEK_END: position = size + offset; break;
    default: return -1;
    }
    if (position < 0) {
        channel->read_position = 0;
        return -1;
    }
    if (position > size) {
        channel->read_position = size_t(size);
        return -1;
    }
    channel->read_position = size_t(position);
    return 0;
}

int MemoryClose(void*) { return 0; }

long MemoryTell(void* source) { return long(static_cast<SOggChannel*>(source)->read_position); }

const ov_callbacks MEMORY_CALLBACKS = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};

OggVorbis_File* NewDecoder() {
    return new (MemoryManager_Alloc(sizeof(OggVorbis_File), TAG, __LINE__, true)) OggVorbis_File();
}

int32_t BytesPerFrame(const vorbis_info* info) { return info && info->channels > 0 ? info->channels * 2 : 2; }

ALenum FormatOf(const vorbis_info* info) { return info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

void UnqueueAll(ALuint source) {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
}

}  // namespace

SOggChannel::SOggChannel() = default;

SOggChannel::~SOggChannel() {
    CloseDecoder();
    if (buffers_made) alDeleteBuffers(2, al_buffers);
    MemoryManager_Free(pcm);
    MemoryManager_Free(decoder);
}

bool SOggChannel::Init(uint32_t sourceName) {
    al_source = sourceName;
    Audio_CheckError("SOggChannel before alGenBuffers");
    alGenBuffers(2, al_buffers);
    Audio_CheckError("SOggChannel alGenBuffers");
    buffers_made = alIsBuffer(al_buffers[0]) && alIsBuffer(al_buffers[1]);
    pcm = static_cast<uint8_t*>(MemoryManager_Alloc(OGG_PCM_BLOCK_SIZE, TAG, __LINE__, true));
    half[0] = pcm;
    half[1] = pcm + OGG_PCM_HALF_SIZE;
    if (!decoder) decoder = NewDecoder();
    return buffers_made;
}

bool SOggChannel::OpenFile(const char* path, COggThread* player) {
    CloseDecoder();
    if (!decoder) decoder = NewDecoder();
    FILE* file = path ? LoadSave_fopenUTF8(path, "rb") : nullptr;
    if (!file) {
        if (player) player->Log("Could not open Ogg file %s\n", path ? path : "");
        return false;
    }
    int error = ov_open(file, decoder, nullptr, 0);
    if (error != 0) {
        std::fclose(file);
        if (player) player->Log("ov_open error %d\n", error);
        return false;
    }
    decoder_open = true;
    return true;
}

int32_t SOggChannel::OpenMemory(COggThread* player) {
    CloseDecoder();
    if (!decoder) decoder = NewDecoder();
    read_position = 0;
    int error = ov_open_callbacks(this, decoder, nullptr, 0, MEMORY_CALLBACKS);
    if (error != 0) {
        if (player) player->Log("ov_open_callbacks error %d\n", error);
        return error;
    }
    decoder_open = true;
    return 0;
}

void SOggChannel::CloseDecoder() {
    if (!decoder_open) return;
    ov_clear(decoder);
    decoder_open = false;
    info = nullptr;
}

void SOggChannel::Start(COggThread* player, bool loop, float startSeconds, bool paused) {
    bool opened = sound && (sound->streamed ? OpenFile(sound->stream_path, player) : OpenMemory(player) == 0);
    if (!opened) {
        // Nothing will ever end this channel otherwise: the voice would stay busy.
        player->ReleaseChannel(*this);
        return;
    }
    state = loop ? OggChannelState::LOOPING : OggChannelState::PLAYING;
    info = ov_info(decoder, -1);
    buffers_finished.store(0, std::memory_order_relaxed);
    alSourcei(al_source, AL_BUFFER, 0);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) player->Log("AL Error %x detaching buffer", error);
    alSourcei(al_source, AL_LOOPING, AL_FALSE);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) player->Log("AL Error %x set looping to false", error);

    start_time = startSeconds > 0.0f ? int32_t(startSeconds * 1000.0f) : 0;
    start_position.store(start_time > 0 ? startSeconds : 0.0f, std::memory_order_relaxed);
    if (start_time > 0) ov_time_seek(decoder, start_time);

    current_half = 0;
    if (FillBuffer(player, al_buffers[0], loop) == 0) {
        // Damaged data often opens and then decodes to nothing at all.
        player->Log("Ogg sound %s gave no samples\n", sound->file_name ? sound->file_name : "");
        Stop();
        player->ReleaseChannel(*this);
        return;
    }
    ALsizei count = FillBuffer(player, al_buffers[1], loop) > 0 ? 2 : 1;
    alSourceQueueBuffers(al_source, count, al_buffers);
    alSourcePlay(al_source);
    // A pause that came before the player got to the play holds from the start.
    if (paused) alSourcePause(al_source);
}

int32_t SOggChannel::FillBuffer(COggThread* player, uint32_t alBuffer, bool loop) {
    uint8_t* target = half[current_half];
    // Whole frames only: the decoder writes nothing into room for less than one.
    int32_t frameBytes = BytesPerFrame(info);
    int32_t capacity = OGG_PCM_HALF_SIZE - OGG_PCM_HALF_SIZE % frameBytes;
    int32_t filled = 0;
    bool rewound = false;
    int32_t sinceRewind = 0;
    while (filled < capacity) {
        int bitstream = 0;
        long got = ov_read(decoder, reinterpret_cast<char*>(target + filled), capacity - filled, &bitstream);
        if (got < 0) {
            player->Log("ov_read error: %d\n", int(got));
            current_half ^= 1;
            return 0;
        }
        if (got == 0) {
            // A stream that decodes to nothing would rewind here for ever.
            if (!loop || (rewound && sinceRewind == 0)) break;
            int error = ov_raw_seek(decoder, 0);
            if (error != 0) {
                player->Log("ov_raw_seek error %d\n", error);
                break;
            }
            rewound = true;
            sinceRewind = 0;
            continue;
        }
        filled += int32_t(got);
        sinceRewind += int32_t(got);
    }
    if (filled > 0) alBufferData(alBuffer, FormatOf(info), target, filled, info ? ALsizei(info->rate) : 0);
    current_half ^= 1;
    return filled;
}

void SOggChannel::Update(COggThread* player, bool loop) {
    ALint processed = 0;
    alGetSourcei(al_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(al_source, 1, &buffer);
        buffers_finished.fetch_add(1, std::memory_order_relaxed);
        if (state == OggChannelState::ENDED) continue;
        if (FillBuffer(player, buffer, loop) == 0)
            state = OggChannelState::ENDED;
        else
            alSourceQueueBuffers(al_source, 1, &buffer);
    }
    ALint sourceState = 0;
    alGetSourcei(al_source, AL_SOURCE_STATE, &sourceState);
    if (sourceState != AL_STOPPED) return;
    if (state == OggChannelState::ENDED) {
        Stop();
        player->ReleaseChannel(*this);
    } else {
        // The queue ran dry before the player refilled it.
        alSourcePlay(al_source);
    }
}

void SOggChannel::Seek(COggThread* player, float seconds) {
    if (!IsOpen()) return;
    ALint sourceState = 0;
    alGetSourcei(al_source, AL_SOURCE_STATE, &sourceState);
    bool wasPaused = sourceState == AL_PAUSED;
    alSourceStop(al_source);
    UnqueueAll(al_source);
    buffers_finished.store(0, std::memory_order_relaxed);
    start_time = seconds > 0.0f ? int32_t(seconds * 1000.0f) : 0;
    start_position.store(seconds > 0.0f ? seconds : 0.0f, std::memory_order_relaxed);
    ov_time_seek(decoder, start_time);
    // A stream that had run out has data again after the new position.
    bool loop = state == OggChannelState::LOOPING;
    state = loop ? OggChannelState::LOOPING : OggChannelState::PLAYING;

    current_half = 0;
    if (FillBuffer(player, al_buffers[0], loop) == 0) {
        Stop();
        player->ReleaseChannel(*this);
        return;
    }
    ALsizei count = FillBuffer(player, al_buffers[1], loop) > 0 ? 2 : 1;
    alSourceQueueBuffers(al_source, count, al_buffers);
    alSourcePlay(al_source);
    alSourcei(al_source, AL_SAMPLE_OFFSET, 0);
    if (wasPaused) alSourcePause(al_source);
}

void SOggChannel::Stop() {
    if (!IsOpen()) {
        CloseDecoder();
        return;
    }
    alSourceStop(al_source);
    UnqueueAll(al_source);
    CloseDecoder();
    state = OggChannelState::CLOSED;
    buffers_finished.store(0, std::memory_order_relaxed);
}
