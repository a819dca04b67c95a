// The built-ins of groups, buffer sounds, queues, streams, recording and sync
// groups: the answers they give, and silence while audio is off, except for
// audio_stop_recording.
#include "AudioTestFixture.h"

#include "Function/Function_Audio_Runtime.h"

namespace {

struct BuiltinCase {
    const char* name;
    BuiltinFunction function;
    std::vector<double> arguments;
    double answer;  // with audio on
};

const BuiltinCase BUILTINS[] = {
    {"audio_group_load", F_AudioGroupLoad, {1}, 0},
    {"audio_group_unload", F_AudioGroupUnload, {0}, 0},
    {"audio_group_is_loaded", F_AudioGroupIsLoaded, {0}, 1},
    {"audio_group_load_progress", F_AudioGroupLoadProgress, {0}, 100},
    {"audio_free_buffer_sound", F_AudioFreeBufferSound, {100000}, 0},
    {"audio_free_play_queue", F_AudioFreePlayQueue, {200000}, 0},
    {"audio_queue_sound", F_AudioQueueSound, {200000, 0, 0, 0}, -1},
    {"audio_create_buffer_sound", F_AudioCreateBufferSound, {5, 4, 8000, 0, 0, 0}, -1},
    {"audio_get_recorder_info", F_AudioGetRecorderInfo, {0}, -1},
    {"audio_destroy_stream", F_AudioDestroyStream, {300000}, -1},
    {"audio_destroy_sync_group", F_AudioDestroySyncGroup, {7}, 0},
    {"audio_start_sync_group", F_AudioStartSyncGroup, {7}, 0},
    {"audio_stop_sync_group", F_AudioStopSyncGroup, {7}, 0},
    {"audio_pause_sync_group", F_AudioPauseSyncGroup, {7}, 0},
    {"audio_resume_sync_group", F_AudioResumeSyncGroup, {7}, 0},
    {"audio_sync_group_get_track_pos", F_AudioSyncGroupGetTrackPos, {7}, -1},
    {"audio_sync_group_is_playing", F_AudioSyncGroupIsPlaying, {7}, 0},
    {"audio_play_in_sync_group", F_AudioPlayInSyncGroup, {7, 0}, -1},
};

DynValue Call(BuiltinFunction function, const std::vector<double>& arguments) {
    std::vector<DynValue> args;
    for (double a : arguments) args.push_back(Value_Real(a));
    DynValue result = Value_Undefined();
    function(&result, nullptr, nullptr, int(args.size()), args.data());
    return result;
}

class AudioRuntimeBuiltinTest : public AudioTest {};

TEST_F(AudioRuntimeBuiltinTest, EachAnswersForWhatDoesNotExist) {
    Start({WavSound("tone", 0)}, {TestWav(100)});
    for (const BuiltinCase& c : BUILTINS) {
        DynValue result = Call(c.function, c.arguments);
        ASSERT_EQ(Value_Kind(&result), VALUE_REAL) << c.name;
        EXPECT_EQ(result.real, c.answer) << c.name;
    }
}

TEST_F(AudioRuntimeBuiltinTest, WithAudioOffOnlyStoppingARecorderAnswers) {
    g_CommandLine.audio = false;
    for (const BuiltinCase& c : BUILTINS) {
        DynValue result = Call(c.function, c.arguments);
        EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED) << c.name;
    }
    DynValue result = Call(F_AudioStopRecording, {0});
    ASSERT_EQ(Value_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, -1.0);
    EXPECT_TRUE(Logged("audio_stop_recording : recorder 0 is not currently recording\n"));
}

}  // namespace
