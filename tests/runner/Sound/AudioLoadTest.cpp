// Sound records read from containers: the SOND and AUDO readers, the data
// flags of each kind, names, id ranges and damaged records.
#include <cstring>

#include "../Runner/LoadTestFixture.h"
#include "AudioTestFixture.h"

namespace {

class AudioLoadTest : public LoadTest {
protected:
    void TearDown() override {
        Audio_Quit();
        LoadTest::TearDown();
    }

    static std::vector<uint8_t> Game(const SoundList& sounds, const ImageList& images,
                                     uint64_t optionFlags = container::OptionsDesc{}.flags) {
        container::ContainerWriter writer;
        container::WriteHeader(writer, {});
        container::OptionsDesc options;
        options.flags = optionFlags;
        container::WriteOptions(writer, options);
        container::WriteSounds(writer, sounds);
        container::WriteAudio(writer, images);
        return writer.Build();
    }
};

TEST_F(AudioLoadTest, KindsChooseTheDataFlags) {
    struct Case {
        int32_t kind;
        bool streamed, compressed, decompressOnLoad;
    } const cases[] = {
        {100, true, true, false},  {101, false, false, false}, {102, false, true, false},
        {103, false, false, true}, {1, true, true, false},     {99, true, true, false},
        {0, false, false, false},  {-5, false, false, false},  {104, false, false, false},
    };
    SoundList sounds;
    for (const Case& c : cases) sounds.push_back(OggSound("s" + std::to_string(c.kind), c.kind, 0));
    ASSERT_TRUE(Load(Game(sounds, {})));
    ASSERT_EQ(Audio_GetSoundCount(), int32_t(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CAudioSound* sound = Audio_GetSound(int32_t(i));
        ASSERT_NE(sound, nullptr);
        SCOPED_TRACE(cases[i].kind);
        EXPECT_EQ(sound->streamed, cases[i].streamed);
        EXPECT_EQ(sound->compressed, cases[i].compressed);
        EXPECT_EQ(sound->decompress_on_load, cases[i].decompressOnLoad);
    }
}

TEST_F(AudioLoadTest, EntriesGiveNamesGainFileNameAndData) {
    container::SoundDesc first = WavSound("sndA", 1, 0.25f);
    first.pitch = 3.0f;
    first.group = 7;  // no AGRP: every sound is in group 0
    std::vector<uint8_t> image = TestWav(100);
    ASSERT_TRUE(Load(Game({first, std::nullopt, WavSound("sndA", 5)}, {TestWav(10), image})));

    ASSERT_EQ(Audio_GetSoundCount(), 3);
    const CAudioSound* a = Audio_GetSound(0);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->file_name, "sndA.wav");
    EXPECT_FLOAT_EQ(a->gain, 0.25f);
    EXPECT_FLOAT_EQ(a->pitch, 1.0f) << "the entry's pitch is not read";
    EXPECT_EQ(a->audio_group, 0);
    EXPECT_FLOAT_EQ(a->length, -1.0f);
    ASSERT_EQ(a->data_size, image.size());
    EXPECT_EQ(std::memcmp(a->data, image.data(), image.size()), 0);

    EXPECT_EQ(Audio_GetSound(1), nullptr) << "an entry offset of 0 leaves the slot empty";
    EXPECT_EQ(Audio_GetSoundNameAt(1), nullptr);
    EXPECT_EQ(Audio_GetSound(2)->data, nullptr) << "an audio index past the AUDO entries binds nothing";

    EXPECT_EQ(Audio_Find("sndA"), 2) << "the last of two equal names";
    EXPECT_EQ(Audio_Find("snda"), -1);
    EXPECT_STREQ(Audio_GetName(0), "sndA");
    EXPECT_STREQ(Audio_GetName(1), "<undefined>");
    EXPECT_STREQ(Audio_GetName(3), "<undefined>");
}

TEST_F(AudioLoadTest, IdsResolveByRange) {
    ASSERT_TRUE(Load(Game({WavSound("a", 0), WavSound("b", 0)}, {TestWav(10)})));
    g_Audio.bufferSounds.SetLength(2);
    g_Audio.bufferSounds.Set(1, new CAudioSound);
    g_Audio.queues.SetLength(1);
    g_Audio.queues.Set(0, new CAudioSound);
    g_Audio.streams.SetLength(2);
    g_Audio.streams.Set(0, new CAudioSound);
    g_Audio.streams.Set(1, new CAudioSound);
    g_Audio.streams.Get(1)->destroyed = true;

    struct Case {
        int32_t id;
        const CAudioSound* expected;
    } const cases[] = {
        {-1, nullptr},
        {0, g_Audio.sounds.Get(0)},
        {1, g_Audio.sounds.Get(1)},
        {2, nullptr},  // the sound count
        {100000, nullptr},
        {100001, g_Audio.bufferSounds.Get(1)},
        {100002, nullptr},
        {200000, g_Audio.queues.Get(0)},
        {300000, g_Audio.streams.Get(0)},
        {300001, nullptr},  // destroyed
        {400001, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Audio_GetSound(c.id), c.expected) << c.id;
    EXPECT_TRUE(Audio_IsQueueId(200000));
    EXPECT_TRUE(Audio_IsQueueId(299999));
    EXPECT_FALSE(Audio_IsQueueId(300000));
    EXPECT_TRUE(Audio_IsStreamId(399999));
    EXPECT_FALSE(Audio_IsStreamId(400000));
}

TEST_F(AudioLoadTest, TheOlderSoundSystemLeavesTheEngineEmpty) {
    uint64_t oldSystem = container::OptionsDesc{}.flags & ~(uint64_t(1) << IFF_Options::BIT_NEW_AUDIO);
    ASSERT_TRUE(Load(Game({WavSound("a", 0)}, {TestWav(10)}, oldSystem)));
    EXPECT_FALSE(Audio_IsNewSystem());
    EXPECT_EQ(Audio_GetSoundCount(), 0);
    EXPECT_STREQ(Audio_GetName(0), "<undefined>");
}

TEST_F(AudioLoadTest, AnEntryOutsideTheGameDataFailsTheLoad) {
    std::vector<uint8_t> bytes = Game({WavSound("a", 0)}, {TestWav(10)});
    SetWord(bytes, ChunkData(bytes, IFF_TAG_SOND) + IFF_List::OFFSETS, uint32_t(bytes.size() - 8));
    EXPECT_FALSE(Load(bytes));
    EXPECT_TRUE(Logged("Bad SOND chunk: entry 0 lies outside the game data"));
}

TEST_F(AudioLoadTest, AnAudioEntryLongerThanItsDataBindsNothingAndSaysSo) {
    std::vector<uint8_t> bytes = Game({WavSound("a", 0), WavSound("b", 1)}, {TestWav(10), TestWav(10)});
    size_t audo = ChunkData(bytes, IFF_TAG_AUDO);
    uint32_t entry = Word(bytes, audo + IFF_List::OFFSETS);
    SetWord(bytes, entry, 0x7FFFFFF0);
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(Audio_GetSound(0)->data, nullptr);
    EXPECT_NE(Audio_GetSound(1)->data, nullptr);
    EXPECT_TRUE(Logged("Sound a.wav: audio entry 0 lies outside its data"));
}

}  // namespace
