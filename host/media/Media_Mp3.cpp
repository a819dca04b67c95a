#include "host/media/Media_Mp3.h"

#include <AL/alc.h>
#include <mpg123.h>

#include <cstdio>

#include "host/media/MediaControl.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Sound/MediaPlayer";
// Frames per queued buffer: about a third of a second at 44.1 kHz, so four
// buffers outlast several slow frames.
constexpr size_t FRAMES_PER_BUFFER = 16384;
constexpr int32_t FULL_VOLUME = 1000;

bool DecoderReady() {
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

bool FileExists(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

CMediaMp3* CMediaMp3::Open(const char* path, uint32_t* error) {
    if (!FileExists(path)) {
        *error = MEDIA_ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    if (!alcGetCurrentContext()) {
        *error = MEDIA_ERROR_NO_AUDIO;
        return nullptr;
    }
    *error = MEDIA_ERROR_BAD_FILE;
    if (!DecoderReady()) return nullptr;
    int code = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &code);
    if (!decoder) return nullptr;
    CMediaMp3* player = new CMediaMp3;
    player->m_decoder = decoder;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(decoder, path) != MPG123_OK || mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK ||
        (channels != 1 && channels != 2) || rate <= 0) {
        delete player;
        return nullptr;
    }
    // Whatever the file holds, the decoder hands out 16-bit samples, which
    // every OpenAL takes.
    mpg123_format_none(decoder);
    if (mpg123_format(decoder, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) {
        delete player;
        return nullptr;
    }
    mpg123_scan(decoder);
    player->m_rate = rate;
    player->m_channels = channels;
    player->m_format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    player->m_scratchSize = FRAMES_PER_BUFFER * size_t(channels) * sizeof(int16_t);
    player->m_scratch = static_cast<uint8_t*>(MM_ALLOC(player->m_scratchSize, TAG));

    alGetError();
    alGenSources(1, &player->m_source);
    if (alGetError() != AL_NO_ERROR) {
        player->m_source = 0;
        *error = MEDIA_ERROR_NO_AUDIO;
        delete player;
        return nullptr;
    }
    alGenBuffers(BUFFER_COUNT, player->m_buffers);
    if (alGetError() != AL_NO_ERROR) {
        for (ALuint& b : player->m_buffers) b = 0;
        *error = MEDIA_ERROR_NO_AUDIO;
        delete player;
        return nullptr;
    }
    // Music plays where the listener is, whatever the listener does.
    alSourcei(player->m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(player->m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    *error = MEDIA_OK;
    return player;
}

CMediaMp3::~CMediaMp3() {
    if (m_source) {
        Halt();
        alDeleteSources(1, &m_source);
    }
    if (m_buffers[0]) alDeleteBuffers(BUFFER_COUNT, m_buffers);
    if (m_decoder) {
        mpg123_close(m_decoder);
        mpg123_delete(m_decoder);
    }
    MemoryManager_Free(m_scratch);
}

bool CMediaMp3::Fill(ALuint buffer) {
    size_t total = 0;
    bool wrapped = false;
    while (!m_atEnd && total < m_scratchSize) {
        size_t done = 0;
        int code = mpg123_read(m_decoder, m_scratch + total, m_scratchSize - total, &done);
        total += done;
        if (done > 0) wrapped = false;
        if (code == MPG123_OK || code == MPG123_NEW_FORMAT) continue;
        // Starting over twice without a sample in between: the file has none.
        if (code == MPG123_DONE && m_repeat && !wrapped) {
            wrapped = true;
            mpg123_seek(m_decoder, 0, SEEK_SET);
            continue;
        }
        m_atEnd = true;
    }
    if (total == 0) return false;
    alBufferData(buffer, m_format, m_scratch, ALsizei(total), ALsizei(m_rate));
    return true;
}

void CMediaMp3::Halt() {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
}

void CMediaMp3::Play(bool repeat) {
    m_repeat = repeat;
    if (m_state == State::Paused) {
        Resume();
        return;
    }
    if (m_state == State::Playing) return;
    Halt();
    // A file that played to its end plays again from its start.
    if (m_atEnd) Seek(0);
    int queued = 0;
    for (ALuint buffer : m_buffers) {
        if (!Fill(buffer)) break;
        alSourceQueueBuffers(m_source, 1, &buffer);
        ++queued;
    }
    if (queued == 0) return;
    alSourcePlay(m_source);
    m_state = State::Playing;
}

void CMediaMp3::Pause() {
    if (m_state != State::Playing) return;
    alSourcePause(m_source);
    m_state = State::Paused;
}

void CMediaMp3::Resume() {
    if (m_state != State::Paused) return;
    alSourcePlay(m_source);
    m_state = State::Playing;
}

void CMediaMp3::Stop() {
    Halt();
    m_state = State::Stopped;
}

void CMediaMp3::Seek(int64_t milliseconds) {
    Stop();
    if (milliseconds < 0) milliseconds = 0;
    mpg123_seek(m_decoder, off_t(milliseconds * m_rate / 1000), SEEK_SET);
    m_atEnd = false;
}

void CMediaMp3::SetVolume(int32_t volume) {
    if (volume < 0) volume = 0;
    if (volume > FULL_VOLUME) volume = FULL_VOLUME;
    alSourcef(m_source, AL_GAIN, float(volume) / float(FULL_VOLUME));
}

const char* CMediaMp3::Mode() {
    Update();
    switch (m_state) {
    case State::Playing: return "playing";
    case State::Paused: return "paused";
    case State::Stopped: break;
    }
    return "stopped";
}

int64_t CMediaMp3::LengthMilliseconds() const {
    off_t frames = mpg123_length(m_decoder);
    return frames > 0 && m_rate > 0 ? int64_t(frames) * 1000 / m_rate : 0;
}

void CMediaMp3::Update() {
    if (m_state != State::Playing) return;
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        if (Fill(buffer)) alSourceQueueBuffers(m_source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        m_state = State::Stopped;
        return;
    }
    // The source ran dry between two updates: it goes on with what is queued.
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(m_source);
}
