// Streams: the file found in the save folder before the game's folder, and
// a destroyed stream that stops at once and is freed once no player uses it.
#include "AudioFilesFixture.h"

#include "Sound/Audio_Stream.h"

namespace {

class AudioStreamTest : public AudioFilesTest {
protected:
    void SetUp() override {
        AudioFilesTest::SetUp();
        Start({WavSound("tone", 0)}, {TestWav(100)});
    }
};

TEST_F(AudioStreamTest, TheSaveFolderCopyWinsOverTheInstalledOne) {
    std::vector<uint8_t> installed = EncodeOggSine(TEST_RATE, 1, TEST_RATE / 2, 440.0);
    std::vector<uint8_t> saved = EncodeOggSine(TEST_RATE, 2, TEST_RATE, 440.0);
    WriteGameFile("music/both.ogg", installed);
    WriteSaveFile("music/both.ogg", saved);
    WriteGameFile("music/installed.ogg", installed);

    struct Case {
        const char* name;
        std::string folder;
        float seconds;
    };
    const Case cases[] = {{"music/both.ogg", m_save, 1.0f}, {"music/installed.ogg", m_game + "/", 0.5f}};
    for (const Case& c : cases) {
        int32_t id = Audio_CreateStream(c.name);
        ASSERT_GE(id, AUDIO_STREAM_BASE) << c.name;
        EXPECT_TRUE(Logged("create stream " + std::to_string(id) + "\n"));
        const CAudioSound* stream = Audio_GetSound(id);
        EXPECT_EQ(std::string(stream->stream_path), c.folder + c.name);
        EXPECT_TRUE(stream->streamed && stream->compressed);
        EXPECT_NEAR(Audio_GetLength(id), c.seconds, 0.001f) << c.name;
    }
    EXPECT_EQ(Audio_CreateStream("music/none.ogg"), -1);
    EXPECT_TRUE(Logged("audio_create_stream : could not file file 'music/none.ogg'\n"));
}

TEST_F(AudioStreamTest, ADestroyedStreamStopsAndItsIdNamesNothing) {
    WriteGameFile("loop.ogg", EncodeOggSine(TEST_RATE, 1, TEST_RATE, 440.0));
    int32_t id = Audio_CreateStream("loop.ogg");
    int32_t voice = Audio_PlaySound(id, 1.0, 1);
    ASSERT_GT(voice, 0);
    Tick();
    EXPECT_GT(LoopbackAudio::Peak(Render(2048)), 0.01f);

    EXPECT_EQ(Audio_DestroyStream(id), 1);
    EXPECT_EQ(Audio_GetSound(id), nullptr);
    EXPECT_EQ(Audio_PlaySound(id, 1.0, 0), 0) << "nothing plays a destroyed stream";
    EXPECT_EQ(Audio_DestroyStream(id), -1);
    Tick(2);
    EXPECT_FLOAT_EQ(LoopbackAudio::Peak(Render(2048)), 0.0f);
    EXPECT_EQ(g_Audio.streams.Get(id - AUDIO_STREAM_BASE), nullptr) << "freed once its player let go";
    EXPECT_EQ(Audio_CreateStream("loop.ogg"), id) << "the slot is taken again";

    EXPECT_EQ(Audio_DestroyStream(AUDIO_VOICE_BASE + 1), -1);
    EXPECT_TRUE(Logged("audio_destroy_stream : Invalid stream id: 400001\n"));
}

}  // namespace
