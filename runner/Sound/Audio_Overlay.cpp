#include "Sound/Audio_Overlay.h"

#include <AL/al.h>

#include "Code/Code_Function.h"
#include "Debug/Debug_Overlay.h"
#include "Sound/Audio_Main.h"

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
