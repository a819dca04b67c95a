// Audio groups: group files loaded on their thread (or stepped by hand),
// the load's progress and event, unloading once silent, shutdown during a
// load, and group files that lie about themselves.
#include "AudioFilesFixture.h"

#include "ContainerRecords_AudioGroups.h"
#include "Function/Function_Audio_Runtime.h"
#include "Sound/Audio_Group.h"

namespace {

class AudioGroupTest : public AudioFilesTest {
protected:
    // Group 0 has one sound; group 1 `count` WAV sounds whose images are in
    // its file.
    void StartWithGroup(int count, bool writeFile = true) {
        g_AudioGroups.Create(2);
        SoundList sounds = {WavSound("base", 0)};
        ImageList groupImages;
        for (int i = 0; i < count; ++i) {
            container::SoundDesc s = WavSound("g" + std::to_string(i), i);
            s.group = 1;
            sounds.push_back(s);
            groupImages.push_back(TestWav(2000 + 100 * i));
        }
        if (writeFile) WriteGameFile("audiogroup1.dat", container::BuildAudioGroupFile(groupImages));
        Start(sounds, {TestWav(100)});
    }

    static CAudioGroup* Group(int32_t index) { return g_AudioGroups.GetGroup(index); }

    static std::string MapText(int32_t mapId, const char* key) {
        CDS_Map* map = DsMap_Find(mapId);
        DynValue k = Value_Undefined();
        Value_SetString(&k, key);
        CDS_MapElement* element = map ? map->Find(&k) : nullptr;
        Value_Release(&k);
        const char* text = element ? Value_GetStringText(&element->value) : nullptr;
        return text ? text : "";
    }

    // The queued events as (number, "type", "group_id"), taken off the queue.
    static std::vector<std::tuple<int, std::string, double>> TakeGroupEvents() {
        std::vector<std::tuple<int, std::string, double>> events;
        for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext) {
            int32_t mapId = -1;
            int number = r->m_process(r, r->m_userData, &mapId);
            CDS_Map* map = DsMap_Find(mapId);
            DynValue k = Value_Undefined();
            Value_SetString(&k, "group_id");
            CDS_MapElement* id = map ? map->Find(&k) : nullptr;
            Value_Release(&k);
            events.emplace_back(number, MapText(mapId, "type"), id ? Value_GetReal(&id->value) : -1.0);
        }
        DropEvents();
        return events;
    }
};

TEST_F(AudioGroupTest, WithoutGroupsEverySoundIsInTheLoadedGroupZero) {
    Start({WavSound("base", 0)}, {TestWav(100)});
    auto real = [](BuiltinFunction f, double a) {
        DynValue arg = Value_Real(a), result = Value_Undefined();
        f(&result, nullptr, nullptr, 1, &arg);
        return result.real;
    };
    EXPECT_EQ(real(F_AudioGroupIsLoaded, 0), 1.0);
    EXPECT_EQ(real(F_AudioGroupLoad, 1), 0.0);
    EXPECT_EQ(real(F_AudioGroupLoadProgress, 0), 100.0);
    DynValue arg = Value_Real(1), name = Value_Undefined();
    F_AudioGroupName(&name, nullptr, nullptr, 1, &arg);
    EXPECT_STREQ(Value_GetStringText(&name), "<undefined>");
    Value_Release(&name);
}

TEST_F(AudioGroupTest, AGroupLoadsOnItsThreadAndIsAnnouncedInTheNextTick) {
    StartWithGroup(3);
    DropEvents();
    EXPECT_EQ(Audio_PlaySound(1, 1.0, 0), -1) << "not loaded yet";
    ASSERT_TRUE(g_AudioGroups.Load(1));
    EXPECT_EQ(Group(1)->state, AUDIO_GROUP_LOADING);
    EXPECT_FALSE(g_AudioGroups.Load(1)) << "a loading group is not loaded again";
    Group(1)->thread->WaitForExit();
    EXPECT_EQ(g_AudioGroups.GetProgress(1), 100);
    EXPECT_TRUE(TakeGroupEvents().empty()) << "the event waits for the tick";
    EXPECT_FALSE(g_AudioGroups.IsLoaded(1));

    Tick();
    EXPECT_TRUE(g_AudioGroups.IsLoaded(1));
    auto events = TakeGroupEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<0>(events[0]), AUDIO_GROUP_EVENT);
    EXPECT_EQ(std::get<1>(events[0]), "audiogroup_load");
    EXPECT_EQ(std::get<2>(events[0]), 1.0);
    EXPECT_TRUE(Logged("Audio group 1 -> Loading...\n"));
    EXPECT_TRUE(Logged("Audio group 1 -> Loaded\n"));
    EXPECT_FALSE(g_AudioGroups.Load(1)) << "a loaded group is not loaded again";
    for (int32_t i = 1; i <= 3; ++i) EXPECT_TRUE(g_Audio.sounds.Get(i)->HasALBuffer()) << i;
    EXPECT_GT(Audio_PlaySound(3, 1.0, 0), 0);
    Tick();
    EXPECT_TRUE(TakeGroupEvents().empty()) << "one event per load";
}

TEST_F(AudioGroupTest, ProgressFollowsEverySoundPrepared) {
    StartWithGroup(3);
    g_AudioGroups.SetManualLoading(true);
    ASSERT_TRUE(g_AudioGroups.Load(1));
    EXPECT_EQ(g_AudioGroups.GetProgress(1), 0);
    const int expected[] = {33, 66, 100};
    for (int percent : expected) {
        Tick();
        EXPECT_EQ(Group(1)->state, AUDIO_GROUP_LOADING) << "the loader has sounds left";
        ASSERT_TRUE(g_AudioGroups.StepLoad(1));
        EXPECT_EQ(g_AudioGroups.GetProgress(1), percent);
    }
    EXPECT_FALSE(g_AudioGroups.StepLoad(1));
    DropEvents();
    Tick();
    EXPECT_EQ(Group(1)->state, AUDIO_GROUP_LOADED);
    EXPECT_EQ(TakeGroupEvents().size(), 1u);
    g_AudioGroups.SetManualLoading(false);
}

TEST_F(AudioGroupTest, UnloadingWaitsUntilTheGroupIsSilent) {
    StartWithGroup(2);
    g_AudioGroups.SetManualLoading(true);
    ASSERT_TRUE(g_AudioGroups.Load(1));
    while (g_AudioGroups.StepLoad(1)) {
    }
    Tick();
    g_AudioGroups.SetManualLoading(false);
    int32_t music = Audio_PlaySound(2, 1.0, 1);
    CAudioVoice* voice = Voice(music);
    ASSERT_NE(voice, nullptr);
    int32_t other = Audio_PlaySound(0, 1.0, 1);
    // A voice that finished on an emitter still holds its buffer.
    ALuint finishedBuffer = ALuint(g_Audio.sounds.Get(1)->al_buffer);
    ASSERT_GT(Audio_PlaySoundOn(Audio_CreateEmitter(), 1, 0, 1.0), 0);
    Render(8192);
    Tick();

    EXPECT_FALSE(g_AudioGroups.Unload(0));
    ASSERT_TRUE(g_AudioGroups.Unload(1));
    EXPECT_EQ(voice->stop_request, 1) << "the group's voice is asked to stop at once";
    EXPECT_NE(Voice(other), nullptr) << "other groups play on";
    EXPECT_FALSE(g_AudioGroups.Load(1)) << "an unloading group cannot load";
    Tick();
    EXPECT_EQ(Group(1)->state, AUDIO_GROUP_UNLOADING) << "the voice still played when the groups were updated";
    EXPECT_FALSE(voice->active);
    Tick();
    EXPECT_EQ(Group(1)->state, AUDIO_GROUP_UNLOADED);
    EXPECT_EQ(Group(1)->image, nullptr);
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_FALSE(g_Audio.sounds.Get(i)->HasALBuffer());
        EXPECT_EQ(g_Audio.sounds.Get(i)->data, nullptr);
    }
    EXPECT_TRUE(g_Audio.sounds.Get(0)->HasALBuffer());
    EXPECT_FALSE(alIsBuffer(finishedBuffer)) << "the buffer a finished voice held is deleted too";
    EXPECT_TRUE(Logged("Audio group 1 -> Unloaded\n"));
    ASSERT_TRUE(g_AudioGroups.Load(1)) << "it loads again";
    Group(1)->thread->WaitForExit();
    Tick();
    EXPECT_TRUE(g_AudioGroups.IsLoaded(1));
}

TEST_F(AudioGroupTest, ShutdownWhileLoadingWaitsForTheLoader) {
    g_AudioGroups.Create(2);
    SoundList sounds;
    ImageList images;
    // Decoded whole when prepared: slow enough that the loader is still busy.
    for (int i = 0; i < 12; ++i) {
        container::SoundDesc s = OggSound("o" + std::to_string(i), 103, i);
        s.group = 1;
        sounds.push_back(s);
        images.push_back(EncodeOggSine(TEST_RATE, 2, TEST_RATE, 440.0));
    }
    WriteGameFile("audiogroup1.dat", container::BuildAudioGroupFile(images));
    Start(sounds, {});
    ASSERT_TRUE(g_AudioGroups.Load(1));
    Audio_Quit();
    EXPECT_EQ(g_AudioGroups.Count(), 0);
    EXPECT_EQ(g_Audio.sounds.Length(), 0);
}

struct BadFileCase {
    const char* what;
    int32_t group;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;  // null: no file at all
    const char* message;
};

void SetU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

TEST_F(AudioGroupTest, AGroupFileThatCannotBeUsedLeavesTheGroupUnloaded) {
    const BadFileCase cases[] = {
        {"missing", 1, nullptr, "Failed to load audiogroup1.dat\n"},
        {"wrong chunk tag", 2,
         [](std::vector<uint8_t> b) {
             b[8] = 'S';
             return b;
         },
         "Format error loading audiogroup2.dat\n"},
        {"empty chunk", 1,
         [](std::vector<uint8_t> b) {
             SetU32(b, 12, 0);
             return b;
         },
         "Format error loading audiogroup1.dat\n"},
        {"chunk longer than the file", 1,
         [](std::vector<uint8_t> b) {
             SetU32(b, 12, uint32_t(b.size() - 15));
             return b;
         },
         "Format error loading audiogroup1.dat\n"},
        {"cut inside the header", 1,
         [](std::vector<uint8_t> b) {
             b.resize(14);
             return b;
         },
         "Format error loading audiogroup1.dat\n"},
    };
    g_AudioGroups.Create(3);
    container::SoundDesc one = WavSound("one", 0), two = WavSound("two", 0);
    one.group = 1;
    two.group = 2;
    Start({one, two}, {});
    std::vector<uint8_t> good = container::BuildAudioGroupFile({TestWav(100)});
    for (const BadFileCase& c : cases) {
        std::string name = "audiogroup" + std::to_string(c.group) + ".dat";
        std::filesystem::remove(m_game + "/" + name);
        if (c.damage) WriteGameFile(name, c.damage(good));
        EXPECT_FALSE(g_AudioGroups.Load(c.group)) << c.what;
        EXPECT_TRUE(Logged(c.message)) << c.what << "\n" << Log();
        EXPECT_EQ(Group(c.group)->state, AUDIO_GROUP_UNLOADED) << c.what;
        EXPECT_EQ(Group(c.group)->image, nullptr) << c.what;
        std::filesystem::remove(m_game + "/" + name);
    }
}

TEST_F(AudioGroupTest, AnEntryPastTheEndOfTheFileBindsNothing) {
    StartWithGroup(2, false);
    std::vector<uint8_t> file = container::BuildAudioGroupFile({TestWav(100), TestWav(100)});
    // The second entry's size word claims more bytes than the file holds.
    size_t secondEntry = IFF_ReadU32(file.data() + 24);
    SetU32(file, secondEntry, uint32_t(file.size()));
    WriteGameFile("audiogroup1.dat", file);
    g_AudioGroups.SetManualLoading(true);
    ASSERT_TRUE(g_AudioGroups.Load(1));
    while (g_AudioGroups.StepLoad(1)) {
    }
    Tick();
    g_AudioGroups.SetManualLoading(false);
    EXPECT_TRUE(g_AudioGroups.IsLoaded(1)) << "a sound without data still counts as prepared";
    EXPECT_TRUE(g_Audio.sounds.Get(1)->HasALBuffer());
    EXPECT_EQ(g_Audio.sounds.Get(2)->data, nullptr);
    EXPECT_FALSE(g_Audio.sounds.Get(2)->HasALBuffer());
    EXPECT_TRUE(Logged("audio entry 1 lies outside its data"));
}

TEST_F(AudioGroupTest, TheGroupChunkNamesTheGroups) {
    container::ContainerWriter writer;
    container::WriteAudioGroups(writer, {std::string("audiogroup_default"), std::nullopt, std::string("music")});
    std::vector<uint8_t> form = writer.Build();
    size_t at = IFF_Form::FIRST_CHUNK;
    while (IFF_ReadU32(form.data() + at) != IFF_TAG_AGRP) at += IFF_Form::CHUNK_HEADER_SIZE + IFF_ReadU32(form.data() + at + 4);
    uint8_t* chunk = form.data() + at + IFF_Form::CHUNK_HEADER_SIZE;
    uint32_t size = IFF_ReadU32(form.data() + at + 4);
    ASSERT_TRUE(AudioGroup_Load(chunk, size, form.data(), form.size()));
    EXPECT_EQ(g_AudioGroups.Count(), 3);
    EXPECT_STREQ(g_AudioGroups.GetName(0), "audiogroup_default");
    EXPECT_STREQ(g_AudioGroups.GetName(1), "<undefined>");
    EXPECT_STREQ(g_AudioGroups.GetName(2), "music");
    EXPECT_STREQ(g_AudioGroups.GetName(3), "<undefined>");

    IFF_ResetLoadFailed();
    SetU32(form, size_t(chunk - form.data()) + 12, uint32_t(form.size() - 2));
    EXPECT_FALSE(AudioGroup_Load(chunk, size, form.data(), form.size()));
    EXPECT_TRUE(Logged("entry 2 lies outside the game data"));
    IFF_ResetLoadFailed();
}

}  // namespace
