#include "Sound/Audio_Overlay.h"

#include <AL/al.h>

#include "Code/Code_Function.h"
#include "Debug/Debug_Overlay.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"
#include "Sound/Audio_SyncGroup.h"

namespace {

ALint SourceInt(ALuint source, ALenum parameter) {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

ALint BufferInt(ALuint buffer, ALenum parameter) {
    ALint value = 0;
    alGetBufferi(buffer, parameter, &value);
    return value;
}

constexpr uint32_t OUTLINE = 0x0FF00000u;
constexpr uint32_t TEXT = 0xFFFFFFFFu;
constexpr uint32_t MARK = 0xFF0000FFu;
constexpr uint32_t SYNC_OUTLINE = 0xFF000000u;
constexpr uint32_t SYNC_AUDIBLE = 0xFF00FF00u;
constexpr uint32_t SYNC_SILENT = 0xFF0000FFu;
constexpr uint32_t SYNC_INITIAL = 0xFF00FFFFu;
constexpr uint32_t SYNC_PAUSED = 0xFFFF0000u;
constexpr uint32_t SYNC_STOPPED = 0xFFFF00FFu;
constexpr int32_t SYNC_DEFAULT_RATE = 44100;
constexpr double SYNC_PIECE = 16384.0;

// The layer's colour: audible or silent, unless the group's source says
// it has not started, is paused or has stopped.
uint32_t LayerColour(ALint state, const CAudioSound* sound) {
    switch (state) {
    case AL_INITIAL: return SYNC_INITIAL;
    case AL_PAUSED: return SYNC_PAUSED;
    case AL_STOPPED: return SYNC_STOPPED;
    default: return sound && sound->gain > SYNC_SILENT_GAIN ? SYNC_AUDIBLE : SYNC_SILENT;
    }
}

}  // namespace

void Audio_SetDebug(bool on) { g_DebugOverlayFlags = on ? OVERLAY_AUDIO : 0; }

void F_AudioDebug(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Audio_SetDebug(Arg_GetBool(args, 0)); }

void Audio_DrawDebug() {
    if (!g_Audio.sources) return;
    const int32_t w3 = Debug_TextWidth("MMM", 3), w5 = Debug_TextWidth("MMMMM", 5),
                  w8 = Debug_TextWidth("MMMMMMMM", 8);
    const int32_t line = Debug_LineHeight();
    float y = 100.0f;
    for (int32_t i = 0; i < g_Audio.sourceCount; ++i) {
        const ALuint source = g_Audio.sources[i];
        if (SourceInt(source, AL_SOURCE_STATE) != AL_PLAYING) continue;
        const ALint buffer = SourceInt(source, AL_BUFFER);
        const ALint queued = SourceInt(source, AL_BUFFERS_QUEUED);
        const ALint offset = SourceInt(source, AL_SAMPLE_OFFSET);
        ALfloat gain = 0.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        const float x1 = float(w8 + 10), x2 = x1 + float(w8), x3 = x2 + float(w3), x4 = x3 + float(w3),
                    x5 = x4 + float(w5);
        Debug_PrintOutlined(10, y, OUTLINE, TEXT, "%d", int32_t(source));
        Debug_PrintOutlined(x1, y, OUTLINE, TEXT, "%d", buffer);
        Debug_PrintOutlined(x2, y, OUTLINE, TEXT, "%d", SourceInt(source, AL_BUFFERS_PROCESSED));
        Debug_PrintOutlined(x3, y, OUTLINE, TEXT, "%d", queued);
        Debug_PrintOutlined(x4, y, OUTLINE, TEXT, "%d", int32_t(gain * 65536.0f));
        Debug_PrintOutlined(x5, y, OUTLINE, TEXT, "%08x", uint32_t(offset));
        float x = x5 + float(w8);
        for (ALint j = 0; j < queued; ++j) {
            Debug_DrawRect(x, y, 100, float(line), 0xFFFFFFFFu);
            Debug_PrintOutlined(x + 40, y, OUTLINE, MARK, "%d", int32_t(j));
            if (j == 0 && buffer != 0) {
                const ALint bits = BufferInt(ALuint(buffer), AL_BITS);
                const ALint channels = BufferInt(ALuint(buffer), AL_CHANNELS);
                const ALint size = BufferInt(ALuint(buffer), AL_SIZE);
                // A buffer reporting no size has no position to mark.
                if (size > 0) {
                    const double at = double(offset) * 100.0 * (double(bits) / 8.0) * double(channels) / double(size);
                    Debug_DrawRect(x + float(at), y, 1, float(line), MARK);
                }
            }
            x += 105.0f;
        }
        y += float(line);
    }
}

void Audio_DrawSyncDebug() {
    const int32_t selected = g_OggAudio.debug_sync_group;
    if (selected == -1) return;
    const int32_t slots = g_OggAudio.SyncGroupSlots();
    COggSyncThread* group = g_OggAudio.GetSyncGroup(selected);
    if (!group) {
        Debug_PrintOutlined(10, 100, SYNC_OUTLINE, TEXT, "Audio Sync Count %d", slots);
        return;
    }
    const float line = float(Debug_LineHeight());
    const int32_t sounds = group->SoundCount();
    Debug_PrintOutlined(10, 100, SYNC_OUTLINE, TEXT, "Audio Sync Count %d Debug %d, %d channels, %d fails", slots,
                        selected, sounds, group->Starvations());

    const ALuint source = group->Source();
    const ALint state = source ? SourceInt(source, AL_SOURCE_STATE) : AL_INITIAL;
    const ALint queued = source ? SourceInt(source, AL_BUFFERS_QUEUED) : 0;
    const ALint offset = source ? SourceInt(source, AL_SAMPLE_OFFSET) : 0;
    SOggChannel* first = group->Channel(0);
    const CAudioSound* firstSound = first ? first->pending_sound : nullptr;
    const int32_t firstChannels = firstSound ? firstSound->channels : 1;
    float y = 100.0f + 2.0f * line;
    float x = 10.0f;
    for (ALint j = 0; j < queued; ++j) {
        Debug_DrawRect(x, y, 100, line, 0xFFFFFFFFu);
        if (j == 0) Debug_DrawRect(x + float(double(offset) * 100.0 * 2.0 * firstChannels / SYNC_PIECE), y, 1, line, MARK);
        x += 105.0f;
    }
    Debug_PrintOutlined(10, y, SYNC_OUTLINE, TEXT, "%d buffers queued", int32_t(queued));

    y += 2.0f * line;
    const float seconds = group->GetTrackPos();
    // Only a group whose source is in a known playing state has counted samples.
    const bool counted = state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED;
    for (int32_t i = 0; i < sounds; ++i) {
        SOggChannel* channel = group->Channel(i);
        if (!channel) break;
        CAudioSound* sound = channel->pending_sound;
        if (sound && sound->sample_rate <= 0) g_OggAudio.ReadSoundInfo(sound);
        const int32_t rate = sound && sound->sample_rate > 0 ? sound->sample_rate : SYNC_DEFAULT_RATE;
        const int64_t total = channel->sample_total == INT64_MAX ? 0 : channel->sample_total;
        const int64_t position = int64_t(double(seconds) * rate);
        Debug_PrintOutlined(10, y, SYNC_OUTLINE, LayerColour(state, sound),
                            "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", i,
                            sound && sound->file_name ? sound->file_name : "NULL",
                            static_cast<long long>(counted ? total : 0), sound ? sound->channels : 1, rate,
                            static_cast<long long>(total), static_cast<long long>(total > 0 ? position % total : 0));
        y += line;
    }
}
