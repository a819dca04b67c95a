// The Ogg players: playing, looping, positions, pausing, seeking and bad data,
// pumped by hand on a loopback device whose samples the test renders.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Code/Value.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"
#include "Sound/Audio_Voice.h"
#include "support/AudioFixtures.h"
#include "support/CapturedConsole.h"

namespace {

constexpr int RATE = 44100;
constexpr int SOURCES = 8;
// Frames rendered between two pumps: well below one queued buffer.
constexpr int STEP = 1024;

// Removes one page from the middle of the stream: a hole in the audio.
void DropMiddlePage(std::vector<uint8_t>& image) {
    std::vector<size_t> pages;
    for (size_t at = 0; at + 4 <= image.size(); ++at)
        if (std::memcmp(&image[at], "OggS", 4) == 0) pages.push_back(at);
    size_t middle = pages.size() / 2;
    if (middle < 3 || middle + 1 >= pages.size()) return;
    image.erase(image.begin() + ptrdiff_t(pages[middle]), image.begin() + ptrdiff_t(pages[middle + 1]));
}

class OggPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.Ok());
        alGenSources(SOURCES, sources);
        audio.SetManualPump(true);
        audio.CreatePlayers(OGG_PLAYER_COUNT, SOURCES, sources);
    }

    void TearDown() override {
        audio.Destroy();
        alDeleteSources(SOURCES, sources);
    }

    std::unique_ptr<CAudioSound> Compressed(const std::vector<uint8_t>& image) {
        auto sound = std::make_unique<CAudioSound>();
        sound->compressed = true;
        sound->ogg_data = image.data();
        sound->ogg_data_size = uint32_t(image.size());
        sound->file_name = String_Duplicate("tone.ogg");
        audio.ReadSoundInfo(sound.get());
        return sound;
    }

    // Renders the frames in steps, pumping the players before each step the
    // way their threads would between two mixes.
    std::vector<float> PlayFor(int frames) {
        std::vector<float> out;
        for (int done = 0; done < frames; done += STEP) {
            audio.Pump();
            std::vector<float> part = device.Render(std::min(STEP, frames - done));
            out.insert(out.end(), part.begin(), part.end());
        }
        audio.Pump();
        return out;
    }

    // What OpenAL itself makes of the whole decoded sound on a spare source.
    std::vector<float> Reference(CAudioSound* sound, bool loop, int frames) {
        ALuint buffer = DecompressOgg(sound);
        ALuint source = sources[SOURCES - 1];
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        std::vector<float> out = device.Render(frames);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteBuffers(1, &buffer);
        // Let any fade-out of the stop pass before the next rendering.
        device.Render(STEP);
        return out;
    }

    ALint SourceValue(int source, ALenum what) {
        ALint value = 0;
        alGetSourcei(sources[source], what, &value);
        return value;
    }

    LoopbackAudio device{RATE};
    ALuint sources[SOURCES] = {};
    COggAudio audio;
    CapturedConsole console{g_RunnerConsole};
};

TEST_F(OggPlayerTest, SourceIsServedByItsPlayerAndChannel) {
    struct Case {
        int source, player, channel;
    };
    const Case cases[] = {{0, 0, 0}, {3, 3, 0}, {5, 1, 1}, {6, 2, 1}, {7, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        int32_t channel = -1;
        COggThread* player = audio.GetPlayer(c.source, &channel);
        ASSERT_EQ(player, audio.Player(c.player));
        EXPECT_EQ(channel, c.channel);
        EXPECT_EQ(player->ChannelCount(), 2);
        EXPECT_EQ(player->Channel(channel)->source_index, c.source);
        EXPECT_EQ(player->Channel(channel)->al_source, sources[c.source]);
    }
}

TEST_F(OggPlayerTest, SourcesPastTheLastWholeRowCannotPlay) {
    audio.CreatePlayers(OGG_PLAYER_COUNT, 6, sources);
    std::vector<uint8_t> image = EncodeOggSine(RATE, 1, 3000, 441.0, 0.5);
    auto sound = Compressed(image);
    EXPECT_EQ(audio.SourcesServed(), 4);
    EXPECT_EQ(audio.PlaySound(3, sound.get(), false, 0.0f, 1, -1), 0);
    EXPECT_EQ(audio.PlaySound(4, sound.get(), false, 0.0f, 1, -1), -1);
    EXPECT_EQ(audio.PlaySound(5, sound.get(), false, 0.0f, 1, -1), -1);
    EXPECT_EQ(audio.FindChannel(5, -1), nullptr);
}

struct StreamCase {
    const char* name;
    int channels;
    int frames;
    bool loop;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class OggStreamOutputTest : public OggPlayerTest, public ::testing::WithParamInterface<StreamCase> {};

// The streamed samples are exactly those of the whole decoded sound, across
// every wrap of a loop and up to the end of a sound that does not loop.
TEST_P(OggStreamOutputTest, MatchesTheWholeDecodedSound) {
    const StreamCase& c = GetParam();
    std::vector<uint8_t> image = EncodeOggSine(RATE, c.channels, c.frames, 441.0, 0.5);
    auto sound = Compressed(image);
    int frames = std::max(3 * c.frames, 20000);
    std::vector<float> expected = Reference(sound.get(), c.loop, frames);

    ASSERT_EQ(audio.PlaySound(0, sound.get(), c.loop, 0.0f, 1, -1), 0);
    std::vector<float> streamed = PlayFor(frames);

    ASSERT_EQ(streamed.size(), expected.size());
    size_t mismatches = 0;
    size_t first = 0;
    for (size_t i = 0; i < streamed.size(); ++i)
        if (std::fabs(streamed[i] - expected[i]) > 1e-6f && mismatches++ == 0) first = i;
    EXPECT_EQ(mismatches, 0u) << "first difference at frame " << first / 2;
    EXPECT_EQ(audio.IsChannelInUse(0), c.loop);
}

INSTANTIATE_TEST_SUITE_P(Streams, OggStreamOutputTest,
                         ::testing::Values(StreamCase{"StereoLoop", 2, 10000, true},
                                           // Shorter than one half: several repetitions per buffer.
                                           StreamCase{"ShortMonoLoop", 1, 3000, true},
                                           StreamCase{"StereoOnce", 2, 10000, false},
                                           StreamCase{"ShortMonoOnce", 1, 3000, false}),
                         [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

TEST_F(OggPlayerTest, SoundThatFitsOneBufferQueuesOneAndFreesItsChannelAtTheEnd) {
    std::vector<uint8_t> image = EncodeOggSine(RATE, 1, 3000, 441.0, 0.5);
    auto sound = Compressed(image);
    ASSERT_EQ(audio.PlaySound(5, sound.get(), false, 0.0f, 1, -1), 0);
    EXPECT_TRUE(audio.IsChannelInUse(5));
    audio.Pump();
    EXPECT_EQ(SourceValue(5, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(SourceValue(5, AL_SOURCE_STATE), AL_PLAYING);

    PlayFor(2000);
    EXPECT_TRUE(audio.IsChannelInUse(5));
    PlayFor(2000);
    EXPECT_FALSE(audio.IsChannelInUse(5));
    EXPECT_FALSE(audio.FindChannel(5, -1)->IsOpen());
    EXPECT_EQ(SourceValue(5, AL_BUFFERS_QUEUED), 0);
}

TEST_F(OggPlayerTest, TrackPositionFollowsThePlayedSamples) {
    struct Case {
        bool loop;
        float start;
        int frames;
    };
    const Case cases[] = {{true, 0.0f, 5000}, {true, 0.0f, 25000}, {true, 0.1f, 25000}, {false, 0.1f, 3000},
                          {false, 0.0f, 9500}};
    std::vector<uint8_t> image = EncodeOggSine(RATE, 2, 10000, 441.0, 0.5);
    auto sound = Compressed(image);
    double length = 10000.0 / RATE;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " start " << c.start << " frames " << c.frames);
        ASSERT_EQ(audio.PlaySound(2, sound.get(), c.loop, c.start, 1, -1), 0);
        PlayFor(c.frames);
        double played = c.start + double(c.frames) / RATE;
        double expected = played <= length ? played : c.loop ? std::fmod(played, length) : length;
        EXPECT_NEAR(audio.GetTrackPos(2, sound.get(), c.loop), expected, 1e-4);
        audio.StopSound(2);
        audio.Pump();
    }
}

TEST_F(OggPlayerTest, SeekOnAPausedChannelKeepsItPausedAtTheNewPosition) {
    std::vector<uint8_t> image = EncodeOggSine(RATE, 2, 20000, 441.0, 0.5);
    auto sound = Compressed(image);
    ASSERT_EQ(audio.PlaySound(1, sound.get(), true, 0.0f, 1, -1), 0);
    PlayFor(5000);

    audio.PauseSound(1);
    EXPECT_EQ(SourceValue(1, AL_SOURCE_STATE), AL_PAUSED);
    audio.SetTrackPos(1, 0.3f);
    audio.Pump();
    EXPECT_EQ(SourceValue(1, AL_SOURCE_STATE), AL_PAUSED);
    EXPECT_NEAR(audio.GetTrackPos(1, sound.get(), true), 0.3, 1e-4);
    PlayFor(3000);
    EXPECT_NEAR(audio.GetTrackPos(1, sound.get(), true), 0.3, 1e-4);

    audio.ResumeSound(1);
    EXPECT_EQ(SourceValue(1, AL_SOURCE_STATE), AL_PLAYING);
    PlayFor(3000);
    EXPECT_NEAR(audio.GetTrackPos(1, sound.get(), true), 0.3 + 3000.0 / RATE, 1e-4);
}

TEST_F(OggPlayerTest, PauseBeforeThePlayerStartsHoldsTheSoundAtItsStart) {
    std::vector<uint8_t> image = EncodeOggSine(RATE, 1, 20000, 441.0, 0.5);
    auto sound = Compressed(image);
    ASSERT_EQ(audio.PlaySound(4, sound.get(), false, 0.0f, 1, -1), 0);
    audio.PauseSound(4);
    EXPECT_EQ(audio.FindChannel(4, -1)->pending_command & OggCommand::PAUSED, OggCommand::PAUSED);

    std::vector<float> out = PlayFor(3000);
    EXPECT_EQ(SourceValue(4, AL_SOURCE_STATE), AL_PAUSED);
    EXPECT_FLOAT_EQ(audio.GetTrackPos(4, sound.get(), false), 0.0f);
    for (float sample : out) ASSERT_EQ(sample, 0.0f);

    audio.ResumeSound(4);
    EXPECT_EQ(SourceValue(4, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(OggPlayerTest, StopEndsTheChannelEvenWithASeekPostedAfterIt) {
    std::vector<uint8_t> image = EncodeOggSine(RATE, 2, 20000, 441.0, 0.5);
    auto sound = Compressed(image);
    ASSERT_EQ(audio.PlaySound(6, sound.get(), true, 0.0f, 1, -1), 0);
    PlayFor(2000);
    audio.StopSound(6);
    audio.SetTrackPos(6, 0.2f);
    audio.Pump();
    EXPECT_FALSE(audio.IsChannelInUse(6));
    EXPECT_FALSE(audio.FindChannel(6, -1)->IsOpen());
    EXPECT_EQ(SourceValue(6, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(OggPlayerTest, NewPlayReplacesTheSoundOnItsChannel) {
    std::vector<uint8_t> first = EncodeOggSine(RATE, 2, 20000, 441.0, 0.5);
    std::vector<uint8_t> second = EncodeOggSine(RATE, 1, 3000, 441.0, 0.5);
    auto long_sound = Compressed(first);
    auto short_sound = Compressed(second);
    ASSERT_EQ(audio.PlaySound(0, long_sound.get(), true, 0.0f, 1, -1), 0);
    PlayFor(5000);
    ASSERT_EQ(audio.PlaySound(0, short_sound.get(), false, 0.0f, 1, -1), 0);
    PlayFor(1000);
    EXPECT_EQ(audio.FindChannel(0, -1)->sound, short_sound.get());
    EXPECT_NEAR(audio.GetTrackPos(0, short_sound.get(), false), 1000.0 / RATE, 1e-4);
    PlayFor(3000);
    EXPECT_FALSE(audio.IsChannelInUse(0));
}

// The frame's bookkeeping frees the voices whose channel has ended and the
// destroyed streams that no channel holds any more.
TEST_F(OggPlayerTest, BookkeepingReleasesEndedVoicesAndUnusedStreams) {
    ALuint* engineSources = g_Audio.sources;
    g_Audio.sources = sources;
    std::vector<uint8_t> image = EncodeOggSine(RATE, 1, 3000, 441.0, 0.5);
    auto makeStream = [&image] {
        CAudioSound* stream = new CAudioSound();
        stream->compressed = true;
        stream->ogg_data = image.data();
        stream->ogg_data_size = uint32_t(image.size());
        stream->destroyed = true;
        return stream;
    };
    CAudioSound* held = makeStream();
    CAudioSound* loose = makeStream();
    g_Audio.streams.Append(held);
    g_Audio.streams.Append(loose);

    CAudioVoice voices[4];
    CAudioVoice* table[4] = {&voices[0], &voices[1], &voices[2], &voices[3]};
    for (int i = 0; i < 4; ++i) voices[i].source_index = i;
    voices[0].active = voices[0].ogg = true;  // loops on
    voices[1].active = voices[1].ogg = true;  // ends
    voices[2].active = true;                  // not an Ogg voice
    ASSERT_EQ(audio.PlaySound(0, held, true, 0.0f, 1, -1), 0);
    auto once = Compressed(image);
    ASSERT_EQ(audio.PlaySound(1, once.get(), false, 0.0f, 1, -1), 0);

    audio.Update(table, 4);
    EXPECT_TRUE(voices[0].active);
    EXPECT_TRUE(voices[1].active);
    EXPECT_TRUE(voices[2].active);
    EXPECT_EQ(g_Audio.streams.Get(0), held);
    EXPECT_EQ(g_Audio.streams.Get(1), nullptr);

    PlayFor(4000);
    audio.Update(table, 4);
    EXPECT_TRUE(voices[0].active);
    EXPECT_FALSE(voices[1].active);
    EXPECT_TRUE(voices[2].active);
    EXPECT_EQ(g_Audio.streams.Get(0), held);

    audio.StopSound(0);
    audio.Pump();
    audio.Update(table, 4);
    EXPECT_FALSE(voices[0].active);
    EXPECT_EQ(g_Audio.streams.Get(0), nullptr);

    g_Audio.streams.SetLength(0);
    g_Audio.sources = engineSources;
}

struct BadCase {
    const char* name;
    bool loop;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class OggBadDataTest : public OggPlayerTest, public ::testing::WithParamInterface<BadCase> {};

// Bad data ends the sound with a message, and the player goes on serving.
TEST_P(OggBadDataTest, EndsTheSoundWithAMessage) {
    const BadCase& c = GetParam();
    std::string name = c.name;
    int frames = name == "MissingPage" ? 441000 : name == "NoSamples" ? 0 : 88200;
    std::vector<uint8_t> image = EncodeOggSine(RATE, 1, frames, 441.0, 0.5);
    auto sound = std::make_unique<CAudioSound>();
    sound->file_name = String_Duplicate("bad.ogg");
    sound->compressed = true;
    if (name == "MissingFile") {
        sound->streamed = true;
        sound->stream_path = String_Duplicate((testing::TempDir() + "no_such_stream.ogg").c_str());
    } else if (name == "NotOgg") {
        std::fill(image.begin(), image.end(), uint8_t(0x41));
    } else if (name == "MissingPage") {
        DropMiddlePage(image);
    } else if (name == "Truncated") {
        image.resize(image.size() / 3);
    }
    sound->ogg_data = image.data();
    sound->ogg_data_size = uint32_t(image.size());

    ASSERT_EQ(audio.PlaySound(1, sound.get(), c.loop, 0.0f, 1, -1), 0);
    for (int i = 0; i < 100 && audio.IsChannelInUse(1); ++i) PlayFor(STEP * 8);
    EXPECT_FALSE(audio.IsChannelInUse(1));
    audio.FlushLogs();
    if (*c.message) {
        EXPECT_NE(console.text.find(c.message), std::string::npos) << console.text;
    }

    std::vector<uint8_t> good = EncodeOggSine(RATE, 1, 3000, 441.0, 0.5);
    auto next = Compressed(good);
    ASSERT_EQ(audio.PlaySound(1, next.get(), false, 0.0f, 1, -1), 0);
    audio.Pump();
    EXPECT_EQ(SourceValue(1, AL_SOURCE_STATE), AL_PLAYING);
    PlayFor(4000);
    EXPECT_FALSE(audio.IsChannelInUse(1));
}

INSTANTIATE_TEST_SUITE_P(Data, OggBadDataTest,
                         ::testing::Values(BadCase{"MissingFile", false, "(1): Could not open Ogg file "},
                                           BadCase{"NotOgg", true, "(1): ov_open_callbacks error -132\n"},
                                           BadCase{"MissingPage", true, "(1): ov_read error: -3\n"},
                                           BadCase{"NoSamples", true, "(1): Ogg sound bad.ogg gave no samples\n"},
                                           // A cut at a page looks like a shorter sound: it just ends.
                                           BadCase{"Truncated", false, ""}),
                         [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(OggPlayerTest, WholeDecodingOfADamagedImageKeepsTheDecodedPart) {
    std::vector<uint8_t> image = EncodeOggSine(RATE, 2, 441000, 441.0, 0.5);
    DropMiddlePage(image);
    auto sound = Compressed(image);

    ALuint buffer = DecompressOgg(sound.get());
    ASSERT_NE(buffer, 0u) << console.text;
    EXPECT_NE(console.text.find("ov_read error: -3\n"), std::string::npos) << console.text;
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, 1764000);
    std::string message = "Ogg unexpected decompressed size: " + std::to_string(size) + " (expected: 1764000)\n";
    EXPECT_NE(console.text.find(message), std::string::npos) << console.text;
    alDeleteBuffers(1, &buffer);
}

// The four players on their own threads: every source plays and ends, a bad
// sound on each player first leaves the threads serving, and shutdown joins
// them. The test waits for passes of the players, never for time.
TEST_F(OggPlayerTest, FourPlayerThreadsServeEverySource) {
    audio.Destroy();
    audio.SetManualPump(false);
    audio.CreatePlayers(OGG_PLAYER_COUNT, SOURCES, sources);
    constexpr int64_t BOUND = 20'000'000;
    auto waitAll = [this] {
        for (int p = 0; p < OGG_PLAYER_COUNT; ++p) {
            COggThread* player = audio.Player(p);
            ASSERT_TRUE(player->WaitForPasses(player->PassCount() + 2, BOUND));
        }
    };

    std::vector<uint8_t> garbage(2000, 0x41);
    auto bad = Compressed(garbage);
    for (int source = 0; source < OGG_PLAYER_COUNT; ++source)
        ASSERT_EQ(audio.PlaySound(source, bad.get(), false, 0.0f, 1, -1), 0);
    for (int p = 0; p < OGG_PLAYER_COUNT; ++p) EXPECT_TRUE(audio.Player(p)->HasThread());
    waitAll();
    for (int source = 0; source < OGG_PLAYER_COUNT; ++source) EXPECT_FALSE(audio.IsChannelInUse(source));
    audio.FlushLogs();
    for (int p = 0; p < OGG_PLAYER_COUNT; ++p)
        EXPECT_NE(console.text.find("(" + std::to_string(p) + "): ov_open_callbacks error"), std::string::npos);

    std::vector<uint8_t> image = EncodeOggSine(RATE, 1, 3000, 441.0, 0.5);
    auto sound = Compressed(image);
    for (int source = 0; source < SOURCES - 1; ++source)
        ASSERT_EQ(audio.PlaySound(source, sound.get(), false, 0.0f, 1, -1), 0);
    waitAll();
    for (int source = 0; source < SOURCES - 1; ++source) EXPECT_EQ(SourceValue(source, AL_SOURCE_STATE), AL_PLAYING);
    for (int step = 0; step < 4; ++step) {
        device.Render(STEP);
        waitAll();
    }
    for (int source = 0; source < SOURCES - 1; ++source) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(audio.IsChannelInUse(source));
    }

    ASSERT_EQ(audio.PlaySound(2, sound.get(), true, 0.0f, 1, -1), 0);
    waitAll();
    EXPECT_TRUE(audio.IsChannelInUse(2));
    audio.Destroy();
    EXPECT_EQ(audio.Player(0), nullptr);
}

}  // namespace
