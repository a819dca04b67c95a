// Whole decoding and sound information of Ogg images.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Code/Value.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"
#include "support/AudioFixtures.h"
#include "support/CapturedConsole.h"

namespace {

constexpr int RATE = 44100;

// Zero crossings of the left channel of interleaved stereo samples.
int CountCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (size_t i = 2; i < samples.size(); i += 2)
        if ((samples[i - 2] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return crossings;
}

class OggDecodeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.Ok()); }

    // A compressed sound over the image; the test keeps the image alive.
    static void Bind(CAudioSound& sound, const std::vector<uint8_t>& image, const char* name) {
        sound.compressed = true;
        sound.ogg_data = image.data();
        sound.ogg_data_size = uint32_t(image.size());
        sound.file_name = String_Duplicate(name);
    }

    static ALint BufferValue(ALuint buffer, ALenum what) {
        ALint value = 0;
        alGetBufferi(buffer, what, &value);
        return value;
    }

    LoopbackAudio device{RATE};
    CapturedConsole console{g_RunnerConsole};
};

struct DecodeCase {
    int channels;
    int rate;
    int frames;
};

TEST_F(OggDecodeTest, DecodesTheWholeImageIntoOneBuffer) {
    const DecodeCase cases[] = {{1, 44100, 22050}, {2, 44100, 30000}, {2, 22050, 5000}};
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.rate << " Hz, " << c.frames << " frames");
        std::vector<uint8_t> image = EncodeOggSine(c.rate, c.channels, c.frames, 441.0, 0.5);
        CAudioSound sound;
        Bind(sound, image, "tone.ogg");
        console.text.clear();

        ALuint buffer = DecompressOgg(&sound);
        ASSERT_NE(buffer, 0u);
        EXPECT_EQ(console.text, "Decoding ogg tone.ogg ...\n");
        EXPECT_EQ(BufferValue(buffer, AL_SIZE), c.frames * c.channels * 2);
        EXPECT_EQ(BufferValue(buffer, AL_CHANNELS), c.channels);
        EXPECT_EQ(BufferValue(buffer, AL_FREQUENCY), c.rate);

        // The samples are the tone: 441 Hz crosses zero 882 times a second.
        ALuint source = 0;
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcePlay(source);
        int rendered = int(int64_t(c.frames) * RATE / c.rate);
        int crossings = CountCrossings(device.Render(rendered));
        EXPECT_NEAR(crossings, 882.0 * rendered / RATE, 3.0);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
    }
}

TEST_F(OggDecodeTest, ImageThatIsNoOggGivesNoBuffer) {
    std::vector<uint8_t> image(4000, 0x41);
    CAudioSound sound;
    Bind(sound, image, "text.ogg");
    EXPECT_EQ(DecompressOgg(&sound), 0u);
    EXPECT_NE(console.text.find("Error -132 opening ogg stream for text.ogg\n"), std::string::npos) << console.text;

    CAudioSound empty;
    console.text.clear();
    EXPECT_EQ(DecompressOgg(&empty), 0u);
    EXPECT_EQ(console.text, "");
}

TEST_F(OggDecodeTest, ReadsTheInformationOfMemoryAndFileSounds) {
    const DecodeCase cases[] = {{1, 22050, 11025}, {2, 44100, 66150}};
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels");
        std::vector<uint8_t> image = EncodeOggSine(c.rate, c.channels, c.frames, 441.0, 0.5);
        float seconds = float(c.frames) / float(c.rate);

        CAudioSound memory;
        Bind(memory, image, "memory.ogg");
        g_OggAudio.ReadSoundInfo(&memory);
        EXPECT_FLOAT_EQ(memory.length, seconds);
        EXPECT_EQ(memory.sample_rate, c.rate);
        EXPECT_EQ(memory.channels, c.channels);
        EXPECT_EQ(memory.total_samples, c.frames);

        std::string path = testing::TempDir() + "ogg_info_" + std::to_string(c.channels) + ".ogg";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(image.data(), 1, image.size(), file);
        std::fclose(file);
        CAudioSound streamed;
        streamed.streamed = true;
        streamed.compressed = true;
        streamed.stream_path = String_Duplicate(path.c_str());
        g_OggAudio.ReadSoundInfo(&streamed);
        EXPECT_FLOAT_EQ(streamed.length, seconds);
        EXPECT_EQ(streamed.sample_rate, c.rate);
        EXPECT_EQ(streamed.total_samples, c.frames);
        std::remove(path.c_str());
    }
}

TEST_F(OggDecodeTest, StreamedSoundWithoutItsFileReadsNothing) {
    CAudioSound sound;
    sound.streamed = true;
    sound.compressed = true;
    sound.file_name = String_Duplicate("no_such_music.ogg");
    sound.length = -1.0f;
    g_OggAudio.ReadSoundInfo(&sound);
    EXPECT_EQ(sound.stream_path, nullptr);
    EXPECT_EQ(sound.length, -1.0f);
    EXPECT_EQ(sound.sample_rate, 0);
    EXPECT_NE(console.text.find("can't find file for no_such_music.ogg at "), std::string::npos) << console.text;
}

}  // namespace
