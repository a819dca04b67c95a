#include "support/AudioFixtures.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/alut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double TWO_PI = 6.283185307179586;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> MakeSineWav(int sampleRate, int channels, int bitsPerSample, int frames, double frequency,
                                 double amplitude) {
    uint32_t bytesPerSample = uint32_t(bitsPerSample / 8);
    uint32_t dataSize = uint32_t(frames) * uint32_t(channels) * bytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(44 + size_t(dataSize));
    PutTag(out, "RIFF");
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate) * uint32_t(channels) * bytesPerSample);
    Put16(out, uint32_t(channels) * bytesPerSample);
    Put16(out, uint32_t(bitsPerSample));
    PutTag(out, "data");
    Put32(out, dataSize);
    for (int f = 0; f < frames; ++f) {
        double value = amplitude * std::sin(TWO_PI * frequency * f / sampleRate);
        for (int c = 0; c < channels; ++c) {
            if (bitsPerSample == 8)
                out.push_back(uint8_t(std::lround(128.0 + value * 127.0)));
            else
                Put16(out, uint16_t(int16_t(std::lround(value * 32767.0))));
        }
    }
    return out;
}


LoopbackAudio::LoopbackAudio(int rate) : m_rate(rate) {
    m_device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!m_device) return;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, 0};
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context) return;
    alcMakeContextCurrent(m_context);
    m_alut = alutInitWithoutContext(nullptr, nullptr) == AL_TRUE;
}

LoopbackAudio::~LoopbackAudio() {
    if (m_alut) alutExit();
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) alcCloseDevice(m_device);
}

std::vector<float> LoopbackAudio::Render(int frames) {
    std::vector<float> samples(size_t(frames) * 2);
    Render(samples.data(), frames);
    return samples;
}

void LoopbackAudio::Render(float* samples, int frames) {
    if (m_device) alcRenderSamplesSOFT(m_device, samples, frames);
}

float LoopbackAudio::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}
