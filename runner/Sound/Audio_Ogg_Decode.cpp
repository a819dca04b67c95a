#include <AL/al.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <climits>

#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Ogg";
// One read asks the decoder for at most this many bytes.
constexpr int32_t DECODE_STEP = 1 << 20;

}  // namespace

uint32_t DecompressOgg(CAudioSound* sound) {
    if (!sound || !sound->ogg_data || sound->ogg_data_size == 0) return 0;
    const char* name = sound->file_name ? sound->file_name : "";
    g_RunnerConsole->Output("Decoding ogg %s ...\n", name);

    SOggChannel channel;
    channel.sound = sound;
    if (int32_t error = channel.OpenMemory(nullptr); error != 0) {
        g_RunnerConsole->Output("Error %d opening ogg stream for %s\n", error, name);
        return 0;
    }
    const vorbis_info* info = ov_info(channel.decoder, -1);
    bool mono = info->channels == 1;
    ALenum format = mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    int64_t bytesPerFrame = mono ? 2 : 4;
    int64_t total = ov_pcm_total(channel.decoder, -1);
    int64_t expected = total > 0 ? total * bytesPerFrame : 0;
    // AL takes at most INT_MAX bytes; a damaged header may claim anything.
    if (expected <= 0 || expected > INT_MAX) {
        g_RunnerConsole->Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                                int32_t(std::clamp<int64_t>(expected, INT_MIN, INT_MAX)), name);
        return 0;
    }
    uint8_t* block = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(expected), TAG, __LINE__, false));

    int64_t decoded = 0;
    while (decoded < expected) {
        int bitstream = 0;
        int32_t ask = int32_t(std::min<int64_t>(expected - decoded, DECODE_STEP));
        long got = ov_read(channel.decoder, reinterpret_cast<char*>(block + decoded), ask, &bitstream);
        if (got < 1) {
            if (got < 0) g_RunnerConsole->Output("ov_read error: %d\n", int(got));
            break;
        }
        decoded += got;
    }
    if (decoded != expected)
        g_RunnerConsole->Output("Ogg unexpected decompressed size: %d (expected: %d)\n", int32_t(decoded),
                                int32_t(expected));

    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, block, ALsizei(decoded), ALsizei(info->rate));
    Audio_CheckError("DecompressOgg: alBufferData");
    MemoryManager_Free(block);
    channel.CloseDecoder();
    return buffer;
}

bool Ogg_ReadSoundInfo(CAudioSound* sound) {
    if (!sound) return false;
    SOggChannel channel;
    channel.sound = sound;
    bool opened = sound->streamed ? channel.OpenFile(sound->stream_path, nullptr) : channel.OpenMemory(nullptr) == 0;
    if (!opened) return false;
    const vorbis_info* info = ov_info(channel.decoder, -1);
    int64_t total = ov_pcm_total(channel.decoder, -1);
    sound->sample_rate = int32_t(info->rate);
    sound->channels = info->channels;
    sound->total_samples = total > 0 ? total : 0;
    sound->length = total > 0 && info->rate > 0 ? float(double(total) / double(info->rate)) : 0.0f;
    channel.CloseDecoder();
    return true;
}
