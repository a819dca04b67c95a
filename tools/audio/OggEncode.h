// Ogg Vorbis images made by the tools and the tests themselves (placeholder
// music, test tracks).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// An Ogg Vorbis image encoded now (quality -0.1 to 1.0): `sample(frame,
// channel)` gives each sample, asked for in frame order and, within a
// frame, channel by channel, so a generator may keep state between frames.
std::vector<uint8_t> EncodeOgg(int sampleRate, int channels, int frames,
                               const std::function<float(int frame, int channel)>& sample, float quality = 0.4f);

// An Ogg Vorbis image of a sine tone, every channel the same.
std::vector<uint8_t> EncodeOggSine(int sampleRate, int channels, int frames, double frequency,
                                   double amplitude = 0.5, float quality = 0.4f);
