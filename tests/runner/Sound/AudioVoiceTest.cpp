// Voices: ids, set-up, reuse, stealing, stops, pauses, fades, pitch, track
// positions and the queries, on WAV sounds over a loopback device.
#include "AudioTestFixture.h"

namespace {

constexpr int ONE_SECOND = TEST_RATE;

class AudioVoiceTest : public AudioTest {
protected:
    // Sound 0 "snd" (gain 0.5, one second), sound 1 "other" (a short blip).
    void StartTwoSounds() {
        Start({WavSound("snd", 0, 0.5f), WavSound("other", 1)}, {TestWav(ONE_SECOND), TestWav(100)});
    }
};

TEST_F(AudioVoiceTest, VoicesTakeIdsFromTheCounterAndPlayWithoutPosition) {
    StartTwoSounds();
    int32_t first = Audio_PlaySound(0, 1.0, 0);
    int32_t second = Audio_PlaySound(0, 1.0, 1);
    EXPECT_EQ(first, 400001);
    EXPECT_EQ(second, 400002);
    ASSERT_NE(Voice(first), nullptr);
    EXPECT_EQ(Voice(first)->source_index, 0);
    EXPECT_EQ(Voice(second)->source_index, 1);
    EXPECT_TRUE(Voice(second)->loop);

    ALuint source = SourceOf(first);
    EXPECT_EQ(State(source), AL_PLAYING);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.5f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_MAX_DISTANCE), 100000.0f);
    ALint relative = 0;
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE);
    EXPECT_GT(LoopbackAudio::Peak(Render(2048)), 0.1f);
    EXPECT_TRUE(Audio_IsPlaying(first));
    EXPECT_TRUE(Audio_IsPlaying(0));
    EXPECT_TRUE(Audio_Exists(first));
    EXPECT_STREQ(Audio_GetName(first), "snd");
}

TEST_F(AudioVoiceTest, MissingSoundsAndAnEngineOffGiveTheirNeutralIds) {
    StartTwoSounds();
    EXPECT_EQ(Audio_PlaySound(7, 1.0, 0), 0);
    EXPECT_TRUE(Logged("Error: no sound exists for soundid 7\n"));
    EXPECT_EQ(Audio_PlaySoundAt(100000, 0, 0, 0, 100, 1000, 1, 0, 1.0), 0);
    g_GameOptions.newAudio = false;
    EXPECT_EQ(Audio_PlaySound(0, 1.0, 0), -1);
    EXPECT_EQ(Audio_PlaySoundAt(0, 0, 0, 0, 100, 1000, 1, 0, 1.0), -1);
    EXPECT_EQ(g_AudioVoices.Length(), 0);
}

TEST_F(AudioVoiceTest, AFullTableStealsOnlyBelowTheAskedPriority) {
    StartTwoSounds();
    UseChannels(4);
    std::vector<int32_t> ids;
    for (float priority : {5.0f, 3.0f, 5.0f, 3.0f}) ids.push_back(Audio_PlaySound(0, priority, 1));

    EXPECT_EQ(Audio_PlaySound(1, 3.0, 0), -1) << "equal priority is never stolen";
    EXPECT_EQ(Audio_PlaySound(1, 2.0, 0), -1);
    int32_t stealer = Audio_PlaySound(1, 4.0, 0);
    ASSERT_GT(stealer, 0);
    EXPECT_EQ(Voice(stealer)->source_index, 1) << "the first voice of the lowest priority";
    EXPECT_EQ(Voice(ids[1]), nullptr) << "the stolen voice's id names nothing any more";
    int32_t next = Audio_PlaySound(1, 6.0, 0);
    EXPECT_EQ(Voice(next)->source_index, 3);
    int32_t last = Audio_PlaySound(1, 6.0, 0);
    EXPECT_EQ(Voice(last)->source_index, 1) << "then the stealer of priority 4";
    EXPECT_EQ(g_AudioVoices.Length(), 4);
}

TEST_F(AudioVoiceTest, AFinishedVoiceIsReusedBeforeTheTableGrows) {
    StartTwoSounds();
    int32_t blip = Audio_PlaySound(1, 1.0, 0);
    ALuint source = SourceOf(blip);
    Render(4096);
    EXPECT_EQ(State(source), AL_STOPPED);
    int32_t again = Audio_PlaySound(0, 1.0, 0);
    EXPECT_EQ(Voice(again)->source_index, 0);
    EXPECT_EQ(g_AudioVoices.Length(), 1);
}

TEST_F(AudioVoiceTest, AStopRequestSilencesAtOnceAndStopsOnTheNextTick) {
    StartTwoSounds();
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    ALuint source = SourceOf(id);
    CAudioVoice* voice = Voice(id);
    Audio_StopSound(id);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.0f);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_EQ(Voice(id), nullptr);
    EXPECT_EQ(State(source), AL_PLAYING);
    EXPECT_FLOAT_EQ(voice->priority, -1.0e9f);
    Tick();
    EXPECT_NE(State(source), AL_PLAYING);
    EXPECT_FALSE(voice->active);
    EXPECT_EQ(voice->stop_request, 0);
}

TEST_F(AudioVoiceTest, StoppingASoundRequestsAStopOfEachOfItsVoices) {
    StartTwoSounds();
    int32_t a = Audio_PlaySound(0, 1.0, 1);
    int32_t b = Audio_PlaySound(0, 1.0, 1);
    int32_t other = Audio_PlaySound(1, 1.0, 1);
    CAudioVoice* voiceA = Voice(a);
    CAudioVoice* voiceB = Voice(b);
    Audio_StopSound(0);
    EXPECT_EQ(voiceA->stop_request, 1);
    EXPECT_EQ(voiceB->stop_request, 1);
    EXPECT_NE(Voice(other), nullptr);
    Audio_StopAll(true);
    EXPECT_FALSE(voiceA->active);
    EXPECT_EQ(Voice(other), nullptr);
}

TEST_F(AudioVoiceTest, PauseAndResumeByVoiceOrSound) {
    StartTwoSounds();
    int32_t a = Audio_PlaySound(0, 1.0, 1);
    int32_t b = Audio_PlaySound(0, 1.0, 1);
    Audio_PauseSound(a);
    EXPECT_EQ(State(SourceOf(a)), AL_PAUSED);
    EXPECT_EQ(State(SourceOf(b)), AL_PLAYING);
    EXPECT_TRUE(Audio_IsPaused(a));
    EXPECT_TRUE(Audio_IsPlaying(a)) << "a paused voice still plays";
    Audio_PauseSound(0);
    EXPECT_EQ(State(SourceOf(b)), AL_PAUSED);
    EXPECT_FLOAT_EQ(LoopbackAudio::Peak(Render(1024)), 0.0f);
    Audio_ResumeSound(0);
    EXPECT_EQ(State(SourceOf(a)), AL_PLAYING);
    EXPECT_EQ(State(SourceOf(b)), AL_PLAYING);
    EXPECT_FALSE(Audio_IsPaused(0));
}

TEST_F(AudioVoiceTest, FadesLastFramesOfTheGamesRate) {
    StartTwoSounds();
    struct Case {
        int32_t roomSpeed;  // 0: no room
        int32_t milliseconds;
        int32_t frames;
    } const cases[] = {
        {30, 1000, 30}, {60, 1000, 62}, {30, 1, 1}, {0, 100, 3}, {1000, 5, 5}, {30, -50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roomSpeed * 100000 + c.milliseconds);
        SetRoomSpeed(c.roomSpeed);
        Audio_SetGain(0, 0.0f, 0);
        Audio_SetGain(0, 1.0f, c.milliseconds);
        EXPECT_EQ(g_Audio.sounds.Get(0)->fade_frames, c.frames);
        Tick(c.frames - 1);
        EXPECT_LT(Audio_GetGain(0), 1.0f);
        Tick(2);
        EXPECT_NEAR(Audio_GetGain(0), 1.0f, 1e-5);
        EXPECT_EQ(g_Audio.sounds.Get(0)->fade_frames, 0);
    }
}

// Summed float steps end a hair off the target (a fade to silence from 0.8
// over 3000 ms ended at 1.26e-6), so a faded-out track never read as silent.
TEST_F(AudioVoiceTest, AFadeEndsExactlyOnItsTarget) {
    StartTwoSounds();
    SetRoomSpeed(60);
    struct Case {
        float from, to;
        int32_t milliseconds;
    } const cases[] = {{0.8f, 0.0f, 3000}, {0.4f, 0.0f, 1000}, {0.0f, 0.7f, 3000}, {0.3f, 0.9f, 250}};
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 1000 + c.to);
        Audio_SetGain(0, c.from, 0);
        Audio_SetGain(id, c.from, 0);
        Audio_SetGain(0, c.to, c.milliseconds);
        Audio_SetGain(id, c.to, c.milliseconds);
        Tick(g_Audio.sounds.Get(0)->fade_frames);
        EXPECT_EQ(Audio_GetGain(0), c.to);
        EXPECT_EQ(Audio_GetGain(id), c.to);
    }
}

TEST_F(AudioVoiceTest, FadesStopAtOneWhileADirectGainMayPassIt) {
    StartTwoSounds();
    SetRoomSpeed(30);
    Audio_SetGain(0, 0.2f, 0);
    Audio_SetGain(0, 2.0f, 1000);
    Tick(30);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 1.0f);
    Audio_SetGain(0, 2.0f, 0);
    Tick(3);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 2.0f);
    Audio_SetGain(0, -4.0f, 0);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.0f);
}

TEST_F(AudioVoiceTest, TheSourceHearsSoundGainTimesVoiceGain) {
    StartTwoSounds();
    SetRoomSpeed(30);
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    ALuint source = SourceOf(id);
    Audio_SetGain(id, 0.4f, 0);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.2f);
    Audio_SetGain(id, 1.0f, 100);  // 3 frames
    Tick();
    EXPECT_NEAR(Audio_GetGain(id), 0.6f, 1e-5);
    EXPECT_NEAR(SourceFloat(source, AL_GAIN), 0.3f, 1e-5);
    Audio_SetGain(0, 1.0f, 0);
    Tick(2);
    EXPECT_NEAR(SourceFloat(source, AL_GAIN), 1.0f, 1e-5);
}

TEST_F(AudioVoiceTest, PitchIsClampedAndReachesTheSources) {
    StartTwoSounds();
    struct Case {
        float asked, stored;
    } const cases[] = {{0.001f, 0.0039f}, {1000.0f, 256.0f}, {0.5f, 0.5f}, {-3.0f, 0.0039f}, {256.0f, 256.0f}};
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Audio_SetPitch(0, c.asked);
        EXPECT_FLOAT_EQ(Audio_GetPitch(0), c.stored);
        EXPECT_FLOAT_EQ(SourceFloat(SourceOf(id), AL_PITCH), c.stored);
        Audio_SetPitch(id, c.asked);
        EXPECT_FLOAT_EQ(Audio_GetPitch(id), c.stored);
    }
    EXPECT_FLOAT_EQ(Audio_GetPitch(7), 1.0f);
}

TEST_F(AudioVoiceTest, TrackPositionsOfSoundsAndVoices) {
    StartTwoSounds();
    EXPECT_FLOAT_EQ(Audio_GetLength(0), 1.0f);
    Audio_SetTrackPos(0, 1.0f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(0), 0.0f) << "the length itself is past the end";
    Audio_SetTrackPos(0, 0.5f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(0), 0.5f);
    int32_t id = Audio_PlaySound(0, 1.0, 0);
    EXPECT_NEAR(Audio_GetTrackPos(id), 0.5f, 1e-3) << "a new voice begins at the sound's start position";
    Audio_SetTrackPos(id, 0.25f);
    EXPECT_NEAR(Audio_GetTrackPos(id), 0.25f, 1e-3);
    Audio_SetTrackPos(0, -2.0f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(0), 0.0f);
    Audio_SetTrackPos(200000, 0.1f);
    EXPECT_TRUE(Logged("Error: audio_sound_set_track_position not supported on sound queues.\n"));
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(400999), 0.0f);
}

TEST_F(AudioVoiceTest, QueriesOnSoundAndVoiceIds) {
    container::SoundDesc streamed = OggSound("music", 100, 2);
    Start({WavSound("snd", 0), WavSound("other", 1), streamed}, {TestWav(ONE_SECOND), TestWav(100)});
    EXPECT_EQ(Audio_GetType(0), 0);
    EXPECT_EQ(Audio_GetType(2), 1);
    EXPECT_EQ(Audio_GetType(3), -1);
    EXPECT_TRUE(Audio_Exists(2));
    EXPECT_FALSE(Audio_Exists(3));
    EXPECT_FALSE(Audio_Exists(100000));

    EXPECT_EQ(Audio_GetListenerMask(), 1u);
    Audio_SetListenerMask(6);
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    EXPECT_EQ(Audio_GetSoundListenerMask(id), 6u);
    Audio_SetSoundListenerMask(id, 0x80000001u);
    EXPECT_EQ(Audio_GetSoundListenerMask(id), 0x80000001u);
    EXPECT_EQ(Audio_GetSoundListenerMask(0), 1u);
    Audio_StopSound(id);
    EXPECT_FALSE(Audio_Exists(id));
    EXPECT_STREQ(Audio_GetName(id), "<undefined>");
}

TEST_F(AudioVoiceTest, TheChannelCountRoundsUpToAMultipleOfFour) {
    StartTwoSounds();
    EXPECT_EQ(g_Audio.sourceCount, 128);
    EXPECT_EQ(g_Audio.voiceLimit, 128);
    int32_t playing = Audio_PlaySound(0, 1.0, 1);
    struct Case {
        int32_t asked, sources;
        bool rebuilt;
    } const cases[] = {
        {5, 8, true}, {5, 8, false}, {8, 8, false}, {6, 8, false}, {1, 4, true},
        {2, 4, false}, {3, 4, false}, {9, 12, true}, {-7, 4, true}, {128, 128, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        size_t logged = Log().size();
        Audio_SetChannelCount(c.asked);
        EXPECT_EQ(g_Audio.sourceCount, c.sources);
        EXPECT_EQ(g_Audio.voiceLimit, c.sources);
        EXPECT_EQ(g_OggAudio.SourcesServed(), c.sources);
        bool rebuilt = Log().find("Audio setting channel count to", logged) != std::string::npos;
        EXPECT_EQ(rebuilt, c.rebuilt);
    }
    EXPECT_EQ(Voice(playing), nullptr);
    EXPECT_EQ(g_AudioVoices.Length(), 0);
    for (int32_t i = 0; i < g_Audio.sourceCount; ++i) EXPECT_TRUE(alIsSource(g_Audio.sources[i]));
}

TEST_F(AudioVoiceTest, MasterGainIsStoredForListenerZeroOnly) {
    StartTwoSounds();
    EXPECT_DOUBLE_EQ(Audio_GetMasterGain(0), 1.0);
    Audio_SetMasterGain(0, -1.0);
    EXPECT_DOUBLE_EQ(Audio_GetMasterGain(0), 0.0);
    float listenerGain = -1.0f;
    alGetListenerf(AL_GAIN, &listenerGain);
    EXPECT_FLOAT_EQ(listenerGain, 0.0f);
    Audio_SetMasterGain(0, 0.5);
    Audio_SetMasterGain(1, 0.7);
    EXPECT_DOUBLE_EQ(Audio_GetMasterGain(0), 0.5);
    EXPECT_DOUBLE_EQ(Audio_GetMasterGain(1), 0.0);
}

TEST_F(AudioVoiceTest, WithAudioOffTheEngineStartsNothingAndAnswersNeutrally) {
    g_CommandLine.audio = false;
    StartTwoSounds();
    EXPECT_FALSE(Audio_IsNewSystem());
    EXPECT_EQ(g_Audio.sources, nullptr);
    EXPECT_EQ(Audio_PlaySound(0, 1.0, 0), -1);
    EXPECT_EQ(Audio_GetType(0), -1);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.0f);
    EXPECT_FLOAT_EQ(Audio_GetPitch(0), 1.0f);
    EXPECT_FLOAT_EQ(Audio_GetLength(0), -1.0f);
    EXPECT_STREQ(Audio_GetName(0), "<undefined>");
    EXPECT_EQ(Audio_CreateEmitter(), -1);
    EXPECT_EQ(g_Audio.sounds.Get(0)->al_buffer, 0) << "nothing is prepared";
}

TEST_F(AudioVoiceTest, ASoundOfAnUnloadedGroupDoesNotPlay) {
    g_AudioGroups.Create(2);
    container::SoundDesc grouped = WavSound("grouped", 1);
    grouped.group = 1;
    Start({WavSound("snd", 0), grouped}, {TestWav(100), TestWav(100)});
    EXPECT_GT(Audio_PlaySound(0, 1.0, 0), 0);
    EXPECT_EQ(Audio_PlaySound(1, 1.0, 0), -1);
    EXPECT_TRUE(Logged("grouped: Audio Group 1 is not loaded\n"));
    EXPECT_EQ(Audio_PlaySoundAt(1, 0, 0, 0, 100, 1000, 1, 0, 1.0), 0);
    int32_t emitter = Audio_CreateEmitter();
    EXPECT_EQ(Audio_PlaySoundOn(emitter, 1, 0, 1.0), 0);
    EXPECT_EQ(g_Audio.sounds.Get(1)->al_buffer, 0) << "group 1's sounds wait for their group";
}

}  // namespace
