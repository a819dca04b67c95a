#include "Sound/Audio_Stream.h"

#include "Code/Value.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"

namespace {

constexpr size_t STREAM_PATH_SIZE = 2048;

// The full path of the file: the save folder's copy first.
bool FindStreamFile(const char* fileName, char* path, size_t size) {
    if (LoadSave_TranslateSavePath(path, size, fileName) && LoadSave_FileExists(path)) return true;
    return LoadSave_TranslateBundlePath(path, size, fileName) && LoadSave_FileExists(path);
}

}  // namespace

int32_t Audio_CreateStream(const char* fileName) {
    if (!Audio_Enabled()) return -1;
    char path[STREAM_PATH_SIZE];
    if (!fileName || !FindStreamFile(fileName, path, sizeof path)) {
        g_RunnerConsole->Output("audio_create_stream : could not file file '%s'\n", fileName ? fileName : "");
        return -1;
    }
    CAudioSound* stream = new CAudioSound;
    stream->al_buffer = 0;
    stream->channels = 1;
    // Unknown until asked for, as for the game's own sounds: read from the file then.
    stream->length = -1.0f;
    stream->streamed = true;
    stream->compressed = true;
    stream->file_name = String_Duplicate(path);
    stream->stream_path = String_Duplicate(path);
    int32_t slot = -1;
    for (int32_t i = 0; i < g_Audio.streams.Length() && slot < 0; ++i)
        if (!g_Audio.streams.Get(i)) slot = i;
    if (slot < 0)
        slot = g_Audio.streams.Append(stream);
    else
        g_Audio.streams.Set(slot, stream);
    int32_t id = AUDIO_STREAM_BASE + slot;
    g_RunnerConsole->Output("create stream %d\n", id);
    return id;
}

int32_t Audio_DestroyStream(int32_t streamId) {
    if (!Audio_IsStreamId(streamId)) {
        g_RunnerConsole->Output("audio_destroy_stream : Invalid stream id: %d\n", streamId);
        return -1;
    }
    CAudioSound* stream = g_Audio.streams.Get(streamId - AUDIO_STREAM_BASE);
    if (!stream || stream->destroyed) return -1;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active && voice->sound_id == streamId) Audio_StopVoice(voice, true);
    }
    stream->destroyed = true;
    return 1;
}
