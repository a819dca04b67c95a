// Streaming a 60 s stereo Ogg sound through a player: the player decodes
// and queues while a loopback device mixes the source, one pump per mixed
// buffer, so the figure is the player's own pace (decoding, AL buffer
// uploads, queue upkeep) plus the mix of one source.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Runner/Runner_Console.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"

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
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 2, RATE, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    std::vector<uint8_t> out;
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(page);

    const int frames = RATE * SECONDS;
    uint32_t noise = 2101988;
    int written = 0;
    bool ended = false;
    while (!ended) {
        if (written < frames) {
            int count = std::min(1024, frames - written);
            float** buffers = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                double t = double(written + i) / RATE;
                double tremolo = 0.75 + 0.25 * std::sin(2.0 * M_PI * 0.5 * t);
                double chord = std::sin(2.0 * M_PI * 220.0 * t) + 0.6 * std::sin(2.0 * M_PI * 277.2 * t) +
                               0.4 * std::sin(2.0 * M_PI * 329.6 * t) + 0.2 * std::sin(2.0 * M_PI * 1760.0 * t);
                noise = noise * 214013u + 2531011u;
                double hiss = (double((noise >> 16) & 0x7FFF) / 16384.0 - 1.0) * 0.05;
                buffers[0][i] = float(0.25 * tremolo * chord + hiss);
                buffers[1][i] = float(0.25 * (1.5 - tremolo) * chord - hiss);
            }
            vorbis_analysis_wrote(&dsp, count);
            written += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    append(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

const std::vector<uint8_t>& Music() {
    static const std::vector<uint8_t> image = EncodeMusic();
    return image;
}

class Loopback {
public:
    Loopback() {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !m_render || !(m_device = open(nullptr))) return;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, RATE, 0};
        m_context = alcCreateContext(m_device, attributes);
        if (m_context) alcMakeContextCurrent(m_context);
    }
    ~Loopback() {
        alcMakeContextCurrent(nullptr);
        if (m_context) alcDestroyContext(m_context);
        if (m_device) alcCloseDevice(m_device);
    }
    bool Ready() const { return m_context != nullptr; }
    void Render(float* samples, int frames) { m_render(m_device, samples, frames); }

private:
    LPALCRENDERSAMPLESSOFT m_render = nullptr;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
};

void BM_StreamSixtySecondsStereo(benchmark::State& state) {
    const std::vector<uint8_t>& image = Music();
    SilentConsole silent;
    tagIConsole* previous = g_RunnerConsole;
    g_RunnerConsole = &silent;
    Loopback device;
    if (!device.Ready()) {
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
