// One open MP3 file of the media layer: decoded a piece at a time and queued
// on its own OpenAL source, so a long piece of music never sits decoded in
// memory. Feeding happens in Update, once per frame.
#pragma once

#include <AL/al.h>

#include <cstddef>
#include <cstdint>

struct mpg123_handle_struct;

class CMediaMp3 {
public:
    // Opens the file at `path` (already inside the game folder); null with
    // the error code when the decoder or the audio context refuses.
    static CMediaMp3* Open(const char* path, uint32_t* error);
    ~CMediaMp3();
    CMediaMp3(const CMediaMp3&) = delete;
    CMediaMp3& operator=(const CMediaMp3&) = delete;

    // Plays from the current position; `repeat` starts over at the end.
    void Play(bool repeat);
    void Pause();
    void Resume();
    // Stops where it is; a later Play goes on from there.
    void Stop();
    // Moves to a position in milliseconds (the start for 0), keeping the
    // playing state.
    void Seek(int64_t milliseconds);
    // 0 silent to 1000 full.
    void SetVolume(int32_t volume);

    // "playing", "paused" or "stopped" (also after the last sample played).
    const char* Mode();
    int64_t LengthMilliseconds() const;

    // Refills the buffers that have played; notices the end of the file.
    void Update();

private:
    static constexpr int BUFFER_COUNT = 4;
    enum class State { Stopped, Playing, Paused };

    CMediaMp3() = default;
    // Decodes the next piece into `buffer`; false when nothing is left.
    bool Fill(ALuint buffer);
    // Stops the source and takes every buffer off it.
    void Halt();

    mpg123_handle_struct* m_decoder = nullptr;
    ALuint m_source = 0;
    ALuint m_buffers[BUFFER_COUNT] = {};
    ALenum m_format = 0;
    long m_rate = 0;
    int m_channels = 0;
    uint8_t* m_scratch = nullptr;
    size_t m_scratchSize = 0;
    State m_state = State::Stopped;
    bool m_repeat = false;
    bool m_atEnd = false;  // the decoder has given its last sample
};
