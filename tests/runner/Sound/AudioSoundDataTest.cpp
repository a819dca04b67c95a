// What each kind of sound data becomes when prepared and played: WAV images
// in AL buffers (damaged ones silent with a message), Ogg images decoded
// whole or by the players, and the rule that keeps Ogg voices for Ogg sounds.
#include "AudioTestFixture.h"

namespace {

constexpr int OGG_RATE = 22050;

std::vector<uint8_t> OggSecond() { return EncodeOggSine(OGG_RATE, 1, OGG_RATE, 441.0); }

class AudioSoundDataTest : public AudioTest {};

TEST_F(AudioSoundDataTest, DamagedWavDataLeavesTheSoundSilentWithAMessage) {
    std::vector<uint8_t> good = TestWav(1000);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 44 + 500);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 44);
    std::vector<uint8_t> garbage(600, 0x5A);
    std::vector<uint8_t> badFormat = good;
    badFormat[22] = 0;  // no channels
    std::vector<uint8_t> hugeChunk = good;
    IFF_WriteU32(hugeChunk.data() + 16, 0xFFFFFFF0u);  // the fmt chunk's size
    const std::vector<uint8_t>* images[] = {&truncated, &headerOnly, &garbage, &badFormat, &hugeChunk};

    SoundList sounds{WavSound("good", 0)};
    ImageList data{good};
    for (size_t i = 0; i < std::size(images); ++i) {
        sounds.push_back(WavSound("bad" + std::to_string(i), int32_t(i + 1)));
        data.push_back(*images[i]);
    }
    Start(sounds, data);
    EXPECT_TRUE(g_Audio.sounds.Get(0)->HasALBuffer());
    for (size_t i = 0; i < std::size(images); ++i) {
        SCOPED_TRACE(i);
        int32_t index = int32_t(i + 1);
        EXPECT_FALSE(g_Audio.sounds.Get(index)->HasALBuffer());
        EXPECT_TRUE(Logged("Sound bad" + std::to_string(i) + ".wav cannot be played: "));
        int32_t id = Audio_PlaySound(index, 1.0, 0);
        EXPECT_GT(id, 0) << "the voice has an id but does not sound";
        EXPECT_FALSE(Audio_IsPlaying(id));
        EXPECT_FLOAT_EQ(Audio_GetLength(index), -1.0f);
    }
    EXPECT_FLOAT_EQ(LoopbackAudio::Peak(Render(1024)), 0.0f);
    EXPECT_GT(Audio_PlaySound(0, 1.0, 0), 0);
    EXPECT_GT(LoopbackAudio::Peak(Render(1024)), 0.1f) << "the good sound still plays";
}

TEST_F(AudioSoundDataTest, AnOggImageDecodedOnLoadPlaysLikeAWav) {
    Start({OggSound("whole", 103, 0)}, {OggSecond()});
    const CAudioSound* sound = g_Audio.sounds.Get(0);
    EXPECT_TRUE(sound->HasALBuffer());
    EXPECT_NEAR(Audio_GetLength(0), 1.0f, 0.01f);
    int32_t id = Audio_PlaySound(0, 1.0, 0);
    EXPECT_FALSE(Voice(id)->ogg);
    EXPECT_GT(LoopbackAudio::Peak(Render(2048)), 0.1f);
}

TEST_F(AudioSoundDataTest, AnOggImageDecodedWhilePlayingGoesThroughItsPlayer) {
    Start({OggSound("music", 102, 0)}, {OggSecond()});
    const CAudioSound* sound = g_Audio.sounds.Get(0);
    EXPECT_FALSE(sound->HasALBuffer());
    EXPECT_NE(sound->ogg_data, nullptr);
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    CAudioVoice* voice = Voice(id);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->ogg);
    EXPECT_TRUE(Audio_IsPlaying(id));
    Tick();
    EXPECT_GT(LoopbackAudio::Peak(Render(4096)), 0.1f);
    EXPECT_NEAR(Audio_GetLength(id), 1.0f, 0.01f);

    Audio_StopVoice(voice, true);
    EXPECT_TRUE(voice->active) << "the voice waits for its player to let the channel go";
    EXPECT_TRUE(voice->stopped);
    Tick();
    EXPECT_FALSE(voice->active);
}

TEST_F(AudioSoundDataTest, AStopRequestOnAnOggVoiceEndsWithItsChannel) {
    Start({OggSound("music", 102, 0)}, {OggSecond()});
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    CAudioVoice* voice = Voice(id);
    Tick();
    Audio_StopSound(id);
    EXPECT_FALSE(Audio_IsPlaying(id));
    Tick(2);
    EXPECT_FALSE(voice->active);
    EXPECT_EQ(voice->stop_request, 0);
}

TEST_F(AudioSoundDataTest, OggVoicesAreStolenOnlyForOggSounds) {
    Start({OggSound("music", 102, 0), WavSound("shot", 1)}, {OggSecond(), TestWav(1000)});
    UseChannels(4);
    std::vector<int32_t> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(Audio_PlaySound(0, 1.0, 1));
    Tick();
    EXPECT_EQ(Audio_PlaySound(1, 100.0, 0), -1) << "a WAV sound never takes an Ogg voice";
    int32_t stealer = Audio_PlaySound(0, 100.0, 1);
    ASSERT_GT(stealer, 0);
    CAudioVoice* voice = Voice(stealer);
    EXPECT_EQ(voice->source_index, 0);
    EXPECT_EQ(voice->stop_request, 0);
    Tick();
    EXPECT_TRUE(voice->active);
    EXPECT_TRUE(Audio_IsPlaying(stealer));
}

TEST_F(AudioSoundDataTest, AStolenOggVoiceLeavesItsEmitterAndItsStopRequest) {
    Start({OggSound("music", 102, 0)}, {OggSecond()});
    UseChannels(4);
    int32_t emitter = Audio_CreateEmitter();
    int32_t onEmitter = Audio_PlaySoundOn(emitter, 0, 1, 1.0);
    for (int i = 0; i < 3; ++i) Audio_PlaySound(0, 1.0, 1);
    Tick();
    Audio_StopSound(onEmitter);
    int32_t stealer = Audio_PlaySound(0, 2.0, 1);
    CAudioVoice* voice = Voice(stealer);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->source_index, 0);
    EXPECT_EQ(voice->emitter, nullptr);
    Tick(3);
    EXPECT_TRUE(Audio_IsPlaying(stealer)) << "the old stop request must not stop the new sound";
    Audio_EmitterSetPosition(emitter, 500, 0, 0);
    Tick();
    float p[3] = {};
    alGetSource3f(Audio_Source(0), AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0], 0.0f) << "the old emitter no longer moves the source";
}

TEST_F(AudioSoundDataTest, AStreamedSoundWithoutItsFileDoesNotStart) {
    Start({OggSound("missing_stream", 100, 0)}, {OggSecond()});
    int32_t id = Audio_PlaySound(0, 1.0, 0);
    EXPECT_GT(id, 0);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_TRUE(Logged("COggAudio::PlaySound- could not find audio file for sound missing_stream.ogg\n"));
}

TEST_F(AudioSoundDataTest, DamagedOggDataSaysSoAndTheOtherSoundsPlayOn) {
    std::vector<uint8_t> ogg = OggSecond();
    std::vector<uint8_t> garbage(4000, 0x33);
    std::vector<uint8_t> truncated(ogg.begin(), ogg.begin() + ogg.size() * 2 / 3);
    Start({OggSound("garbage", 102, 0), OggSound("truncated", 102, 1), OggSound("good", 102, 2)},
          {garbage, truncated, ogg});
    Audio_PlaySound(0, 1.0, 0);
    Audio_PlaySound(1, 1.0, 1);
    Tick(3);
    Render(44100);
    Tick(3);
    EXPECT_TRUE(Logged("ov_open_callbacks error")) << Log();
    int32_t good = Audio_PlaySound(2, 1.0, 1);
    Tick();
    EXPECT_GT(LoopbackAudio::Peak(Render(4096)), 0.1f);
    EXPECT_TRUE(Audio_IsPlaying(good));
}

}  // namespace
