// Streaming a 60 s stereo Ogg sound through a player: the player decodes
// and queues while a loopback device mixes the source, one pump per mixed
// buffer, so the figure is the player's own pace (decoding, AL buffer
// uploads, queue upkeep) plus the mix of one source.
#include <AL/al.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Runner/Runner_Console.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"
#include "support/AudioFixtures.h"

namespace {

constexpr int RATE = 44100;
constexpr int SECONDS = 60;
constexpr int SOURCES = 4;
// Frames mixed between two pumps: one queued buffer of stereo PCM.
constexpr int MIX_STEP = OGG_PCM_HALF_SIZE / 4;

class SilentConsole final : public tagIConsole {
public:
    bool Query() override { return true; }
    void Output(const char*, ...) override {}
};

// Music-like content: a chord with a slow tremolo and a little noise, so
// the encoder spends bits the way it does on real music.
std::vector<uint8_t> EncodeMusic() {
    uint32_t noise = 2101988;
    double tremolo = 0.0, chord = 0.0, hiss = 0.0;
    return EncodeOgg(RATE, 2, RATE * SECONDS, [&](int frame, int channel) {
        if (channel == 0) {
            double t = double(frame) / RATE;
            tremolo = 0.75 + 0.25 * std::sin(2.0 * M_PI * 0.5 * t);
            chord = std::sin(2.0 * M_PI * 220.0 * t) + 0.6 * std::sin(2.0 * M_PI * 277.2 * t) +
                    0.4 * std::sin(2.0 * M_PI * 329.6 * t) + 0.2 * std::sin(2.0 * M_PI * 1760.0 * t);
            noise = noise * 214013u + 2531011u;
            hiss = (double((noise >> 16) & 0x7FFF) / 16384.0 - 1.0) * 0.05;
            return float(0.25 * tremolo * chord + hiss);
        }
        return float(0.25 * (1.5 - tremolo) * chord - hiss);
    });
}

const std::vector<uint8_t>& Music() {
    static const std::vector<uint8_t> image = EncodeMusic();
    return image;
}

void BM_StreamSixtySecondsStereo(benchmark::State& state) {
    const std::vector<uint8_t>& image = Music();
    SilentConsole silent;
    tagIConsole* previous = g_RunnerConsole;
    g_RunnerConsole = &silent;
    LoopbackAudio device(RATE);
    if (!device.Ok()) {
        state.SkipWithError("no loopback device");
        g_RunnerConsole = previous;
        return;
    }
    ALuint sources[SOURCES];
    alGenSources(SOURCES, sources);
    COggAudio audio;
    audio.SetManualPump(true);
    audio.CreatePlayers(OGG_PLAYER_COUNT, SOURCES, sources);
    CAudioSound sound;
    sound.compressed = true;
    sound.ogg_data = image.data();
    sound.ogg_data_size = uint32_t(image.size());
    std::vector<float> mix(size_t(MIX_STEP) * 2);

    int64_t frames = 0;
    for (auto _ : state) {
        audio.PlaySound(0, &sound, false, 0.0f, 1, -1);
        do {
            audio.Pump();
            device.Render(mix.data(), MIX_STEP);
        } while (audio.IsChannelInUse(0));
        frames += int64_t(RATE) * SECONDS;
        benchmark::DoNotOptimize(mix.data());
    }
    state.counters["realtime_x"] = benchmark::Counter(double(frames) / RATE, benchmark::Counter::kIsRate);
    state.counters["kB"] = double(image.size()) / 1e3;
    state.SetItemsProcessed(frames);

    audio.Destroy();
    alDeleteSources(SOURCES, sources);
    g_RunnerConsole = previous;
}
BENCHMARK(BM_StreamSixtySecondsStereo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
