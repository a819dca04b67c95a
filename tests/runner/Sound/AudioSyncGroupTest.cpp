// Sync groups pumped by hand on the loopback device. The layers are a sound
// and its exact negative: mixed in step they cancel, and a slip of any
// number of samples leaves most of it audible, so silence proves the lock.
#include "AudioTestFixture.h"

#include <cmath>

#include "Sound/Audio_SyncGroup.h"

namespace {

constexpr int RATE = 44100;
constexpr int SHORT_FRAMES = 10000;
constexpr int LONG_FRAMES = 2 * SHORT_FRAMES;
constexpr int STEP = 4096;

// Two tones of 1001 and 1373 cycles per short layer: the sum repeats only
// after a whole short layer, and neighbouring samples differ a lot.
std::vector<uint8_t> Tone(int frames, double sign) {
    return EncodeOgg(
        RATE, 1, frames,
        [sign](int frame, int) {
            double t = 2.0 * M_PI * double(frame % SHORT_FRAMES) / SHORT_FRAMES;
            return float(sign * 0.2 * (std::sin(1001.0 * t) + std::sin(1373.0 * t)));
        },
        1.0f);
}

class AudioSyncGroupTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // 0: the long tone, 1: its negative half as long, 2: a WAV, 3: a
        // streamed sound without a file.
        container::SoundDesc missing = OggSound("missing", 100, 3);
        Start({OggSound("long", 102, 0), OggSound("short", 102, 1), WavSound("wav", 2), missing},
              {Tone(LONG_FRAMES, 1.0), Tone(SHORT_FRAMES, -1.0), TestWav(100), std::nullopt});
    }

    // Renders `frames` in steps, pumping the group after each; the peak.
    float Play(int frames) {
        float peak = 0.0f;
        for (int done = 0; done < frames; done += STEP) {
            peak = std::max(peak, LoopbackAudio::Peak(Render(STEP)));
            Tick();
        }
        return peak;
    }
};

TEST_F(AudioSyncGroupTest, LayersOfDifferentLengthsStaySampleLocked) {
    int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 1);
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(Audio_SyncGroupIsPlaying(group));
    Tick();
    COggSyncThread* record = g_OggAudio.GetSyncGroup(group);
    EXPECT_EQ(State(record->Source()), AL_PLAYING);
    // Three runs of the long layer: six of the short one.
    float peak = Play(3 * LONG_FRAMES);
    EXPECT_LT(peak, 0.02f) << "the layers drifted apart";
    EXPECT_EQ(record->Starvations(), 0);

    Audio_SetGain(1, 0.0f, 0);
    Play(2 * SHORT_FRAMES);
    EXPECT_GT(Play(SHORT_FRAMES), 0.15f) << "one layer alone is heard";
}

TEST_F(AudioSyncGroupTest, ASilentLayerIsNotDecodedAndComesBackInStep) {
    Audio_SetGain(1, 0.0f, 0);
    int32_t group = Audio_CreateSyncGroup(true);
    Audio_PlayInSyncGroup(group, 0);
    Audio_PlayInSyncGroup(group, 1);
    Audio_StartSyncGroup(group);
    Tick();
    COggSyncThread* record = g_OggAudio.GetSyncGroup(group);
    float alone = Play(LONG_FRAMES + 3000);
    EXPECT_GT(alone, 0.15f);
    EXPECT_EQ(record->Channel(1)->buffers_finished.load(), 0) << "the silent layer was skipped";
    EXPECT_GT(record->Channel(0)->buffers_finished.load(), 0);

    Audio_SetGain(1, 1.0f, 0);
    // The next two pieces are already queued; the one after ramps the layer in.
    Play(4 * 8192);
    EXPECT_LT(Play(LONG_FRAMES), 0.1f * alone) << "the layer came back out of step";
    EXPECT_GT(record->Channel(1)->buffers_finished.load(), 0);
}

TEST_F(AudioSyncGroupTest, TheTrackPositionCountsWhatHasBeenHeard) {
    int32_t group = Audio_CreateSyncGroup(true);
    Audio_PlayInSyncGroup(group, 0);
    Audio_StartSyncGroup(group);
    Tick();
    EXPECT_NEAR(Audio_SyncGroupGetTrackPos(group), 0.0, 0.001);
    Play(10 * STEP);
    EXPECT_NEAR(Audio_SyncGroupGetTrackPos(group), 10.0 * STEP / RATE, 0.001);
}

TEST_F(AudioSyncGroupTest, AFullGroupRefusesTheNextSoundAndPlaysTheOthers) {
    ASSERT_EQ(g_OggAudio.SourcesServed(), 128);
    int32_t group = Audio_CreateSyncGroup(false);
    for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), i);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), -1);
    Tick();
    EXPECT_TRUE(Logged("(0): Too many sounds added to sync group, not adding this one.\n"));
    COggSyncThread* record = g_OggAudio.GetSyncGroup(group);
    EXPECT_EQ(record->SoundCount(), 32);
    Audio_StartSyncGroup(group);
    Tick();
    EXPECT_EQ(State(record->Source()), AL_PLAYING);
    EXPECT_GT(Play(STEP), 0.05f);
}

TEST_F(AudioSyncGroupTest, SoundsThatCannotJoinAreRefused) {
    int32_t group = Audio_CreateSyncGroup(false);
    struct Case {
        int32_t sound;
        const char* message;
    };
    const Case cases[] = {
        {2, "Error: cannot play uncompressed sounds in a sync group\n"},
        {99, "Error: no sound exists for soundid 99\n"},
        {3, "COggAudio::PlaySound- could not find audio file for sound missing.ogg\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Audio_PlayInSyncGroup(group, c.sound), -1) << c.message;
        EXPECT_TRUE(Logged(c.message)) << c.message;
    }
    Audio_StartSyncGroup(group);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group)) << "an empty group does not start";
}

TEST_F(AudioSyncGroupTest, StartStopAndDestroy) {
    int32_t group = Audio_CreateSyncGroup(true);
    Audio_PlayInSyncGroup(group, 0);
    Audio_StartSyncGroup(group);
    Tick();
    Audio_StartSyncGroup(group);
    Tick(2);
    const std::string warning = "OggSyncThread already playing, ignoring new play request\n";
    size_t first = Log().find(warning);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(Log().find(warning, first + 1), std::string::npos) << "logged once";
    EXPECT_GT(Play(STEP), 0.1f);

    Audio_StopSyncGroup(group);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    Tick();
    COggSyncThread* record = g_OggAudio.GetSyncGroup(group);
    EXPECT_EQ(State(record->Source()), AL_STOPPED);
    Render(STEP);
    EXPECT_FLOAT_EQ(LoopbackAudio::Peak(Render(STEP)), 0.0f);
    Audio_StartSyncGroup(group);
    Tick();
    EXPECT_NEAR(Audio_SyncGroupGetTrackPos(group), 0.0, 0.001) << "a new start begins at the start";

    Audio_DestroySyncGroup(group);
    EXPECT_FLOAT_EQ(Audio_SyncGroupGetTrackPos(group), -1.0f);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    EXPECT_EQ(Audio_CreateSyncGroup(false), group) << "the empty slot is taken again";
}

TEST_F(AudioSyncGroupTest, AGroupOnItsOwnThreadEndsWhenDestroyed) {
    g_OggAudio.SetManualPump(false);
    int32_t first = Audio_CreateSyncGroup(true);
    int32_t second = Audio_CreateSyncGroup(false);
    ASSERT_TRUE(g_OggAudio.GetSyncGroup(first)->HasThread());
    Audio_PlayInSyncGroup(first, 0);
    Audio_StartSyncGroup(first);
    Audio_DestroySyncGroup(first);
    EXPECT_EQ(g_OggAudio.GetSyncGroup(first), nullptr);
    EXPECT_NE(g_OggAudio.GetSyncGroup(second), nullptr);
    g_OggAudio.Destroy();
    EXPECT_EQ(g_OggAudio.SyncGroupSlots(), 0);
}

}  // namespace
