// Sounds made by the tests themselves, and an OpenAL device whose output
// the test renders by hand: nothing plays unless the test renders frames,
// so what a source has played never depends on time.
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "OggEncode.h"

// A RIFF WAVE image of a sine tone: `frames` frames of 8- or 16-bit PCM,
// every channel the same.
std::vector<uint8_t> MakeSineWav(int sampleRate, int channels, int bitsPerSample, int frames, double frequency,
                                 double amplitude = 0.5);

// A loopback device and context, current while the object lives; ALUT is
// initialised over it so file images can become buffers.
class LoopbackAudio {
public:
    explicit LoopbackAudio(int rate = 44100);
    ~LoopbackAudio();
    LoopbackAudio(const LoopbackAudio&) = delete;
    LoopbackAudio& operator=(const LoopbackAudio&) = delete;

    bool Ok() const { return m_context != nullptr; }
    int Rate() const { return m_rate; }
    // Mixes `frames` frames of stereo 32-bit float output, interleaved L R.
    std::vector<float> Render(int frames);
    // The same into the caller's room for frames × 2 samples.
    void Render(float* samples, int frames);
    // The largest absolute sample of a rendering.
    static float Peak(const std::vector<float>& samples);

private:
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    int m_rate;
    bool m_alut = false;
};
