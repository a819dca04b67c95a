// The legacy sound table and its back end: which path reads the sound
// chunks, the four sources used in turn, volume fades counted in frames, and
// the hand-over of music files to the media layer.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Function/Function_Sound.h"
#include "Main/Main_Paths.h"
#include "Sound/Audio_Main.h"
#include "SoundLegacyFixture.h"

namespace {

using legacy::Sound;
using legacy::Wav;

TEST_F(SoundLegacyTest, ChunksFillTheLegacyTableOnlyWithoutTheNewSystem) {
    Load({Sound("sndA", "a.wav", 0, 0, 0.75f, true), std::nullopt, Sound("sndB", "b.wav", 0, 1)}, {Wav(), Wav()});
    ASSERT_EQ(Sound_Count(), 3);
    EXPECT_EQ(Audio_GetSoundCount(), 0);
    EXPECT_STREQ(Sound_GetName(0), "sndA");
    EXPECT_STREQ(Sound_GetName(1), "<undefined>");
    EXPECT_EQ(Sound_Find("sndB"), 2);
    CSound* a = Sound_Get(0);
    EXPECT_STREQ(a->fileName, "a.wav");
    EXPECT_STREQ(a->extension, ".wav");
    EXPECT_DOUBLE_EQ(a->volume, 0.75);
    EXPECT_TRUE(a->preload);
    EXPECT_GE(a->hardwareId, 0);  // loaded while prepared
    EXPECT_NE(Record(0), nullptr);
    EXPECT_EQ(Sound_Get(2)->hardwareId, -1);  // waits for its first use

    SoundHW_Quit();
    g_GameOptions.newAudio = true;
    Load({Sound("sndA", "a.wav", 0, 0)}, {Wav()});
    EXPECT_EQ(Sound_Count(), 0);
    EXPECT_EQ(Audio_GetSoundCount(), 1);
}

TEST_F(SoundLegacyTest, AnUnreadableImageLeavesASilentSlot) {
    Load({Sound("snd", "s.wav", 0, 0, 1.0f, true)}, {std::vector<uint8_t>{'n', 'o', 'p', 'e'}});
    EXPECT_TRUE(Logged("ALUT error on load "));
    ASSERT_GE(Sound_Get(0)->hardwareId, 0);
    EXPECT_EQ(Record(0), nullptr);
    Call(F_SoundPlay, {0});
    Call(F_SoundFade, {0, 0.5, 100});
    Sound_Tick();
    DynValue playing = Call(F_SoundIsPlaying, {0});
    EXPECT_EQ(playing.real, 0.0);
}

TEST_F(SoundLegacyTest, OverlappingPlaysTakeTheFourSourcesInTurn) {
    Load({Sound("snd", "s.wav", 0, 0)}, {Wav()});
    for (int i = 0; i < HARDWARE_SOURCE_COUNT; ++i) {
        Call(F_SoundPlay, {0});
        Render(2000);
    }
    HardwareSound* record = Record(0);
    ASSERT_NE(record, nullptr);
    ALint offsets[HARDWARE_SOURCE_COUNT];
    for (int i = 0; i < HARDWARE_SOURCE_COUNT; ++i) {
        EXPECT_EQ(State(record->sources[i]), AL_PLAYING) << i;
        alGetSourcei(record->sources[i], AL_SAMPLE_OFFSET, &offsets[i]);
    }
    EXPECT_GT(offsets[0], offsets[3]);

    // The fifth play starts the first source over.
    Call(F_SoundPlay, {0});
    ALint restarted = -1;
    alGetSourcei(record->sources[0], AL_SAMPLE_OFFSET, &restarted);
    EXPECT_LT(restarted, offsets[3]);
    EXPECT_EQ(record->nextSource, 1);
    DynValue playing = Call(F_SoundIsPlaying, {0});
    EXPECT_EQ(playing.real, 1.0);

    Call(F_SoundStopAll, {});
    for (ALuint source : record->sources) EXPECT_NE(State(source), AL_PLAYING);
    playing = Call(F_SoundIsPlaying, {0});
    EXPECT_EQ(playing.real, 0.0);
}

struct FadeCase {
    int32_t roomSpeed;  // 0: no room
    int32_t milliseconds;
    int ticks;
};

TEST_F(SoundLegacyTest, FadesTakeTheirTimeInWholeFrames) {
    const FadeCase cases[] = {
        {30, 1, 1},       // 33 ms a frame: no frame at all still takes one
        {30, 0, 1},
        {60, 1000, 62},   // 16 ms a frame
        {0, 100, 3},      // without a room, 30 frames a second
        {25, 1000, 25},
    };
    Load({Sound("snd", "s.wav", 0, 0)}, {Wav()});
    Call(F_SoundPlay, {0});
    HardwareSound* record = Record(0);
    ASSERT_NE(record, nullptr);
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roomSpeed << " fps, " << c.milliseconds << " ms");
        SetRoomSpeed(c.roomSpeed);
        record->volume = 1.0f;
        record->fadeFrames = 0;
        Call(F_SoundFade, {0, 0.0, double(c.milliseconds)});
        for (int i = 1; i < c.ticks; ++i) Sound_Tick();
        EXPECT_GT(record->volume, 0.01f);
        EXPECT_EQ(record->fadeFrames, 1);
        Sound_Tick();
        EXPECT_NEAR(record->volume, 0.0f, 1e-5f);
        EXPECT_EQ(record->fadeFrames, 0);
        // The stored volume is not the fade's.
        EXPECT_DOUBLE_EQ(Sound_Get(0)->volume, 1.0);
    }
}

TEST_F(SoundLegacyTest, StoredVolumeWinsOverAFadeWhenPlayedAgain) {
    SetRoomSpeed(30);
    Load({Sound("snd", "s.wav", 0, 0)}, {Wav()});
    Call(F_SoundVolume, {0, 0.5});  // not loaded yet: the load applies it
    Call(F_SoundPlay, {0});
    HardwareSound* record = Record(0);
    ASSERT_NE(record, nullptr);
    Sound_Tick();
    EXPECT_FLOAT_EQ(Gain(record->sources[0]), 0.5f);

    Call(F_SoundStop, {0});
    Call(F_SoundFade, {0, 0.2, 0});
    Sound_Tick();
    EXPECT_FLOAT_EQ(record->volume, 0.2f);
    EXPECT_FLOAT_EQ(Gain(record->sources[0]), 0.5f);  // a silent source keeps its gain

    Call(F_SoundPlay, {0});
    EXPECT_FLOAT_EQ(Gain(record->sources[1]), 0.2f);
    Sound_Tick();
    EXPECT_FLOAT_EQ(Gain(record->sources[1]), 0.5f);

    // The master volume reaches a source when it starts.
    Call(F_SoundGlobalVolume, {0.5});
    Call(F_SoundPlay, {0});
    EXPECT_FLOAT_EQ(Gain(record->sources[2]), 0.25f);
}

struct GateCase {
    const char* label;
    bool newSystem;
    bool audioOn;
    BuiltinFunction function;
    std::vector<double> arguments;
    bool raises;
    ValueKind result;
};

TEST_F(SoundLegacyTest, EachFamilyStandsAsideWhenItsPathIsNotChosen) {
    const GateCase cases[] = {
        {"new system: play does nothing", true, true, F_SoundPlay, {0}, false, VALUE_UNDEFINED},
        {"new system: is-playing answers nothing", true, true, F_SoundIsPlaying, {0}, false, VALUE_UNDEFINED},
        {"new system: echo stands aside", true, true, F_SoundEffectEcho, {0, 1, 2, 3, 4, 5}, false, VALUE_UNDEFINED},
        {"new system: velocity finds no sound", true, true, F_Sound3DSetSoundVelocity, {7, 1, 2, 3}, true,
         VALUE_UNDEFINED},
        {"new system: cone finds no sound", true, true, F_Sound3DSetSoundCone, {7, 1, 2, 3, 4, 5, 6}, true,
         VALUE_UNDEFINED},
        {"audio off: velocity stands aside", false, false, F_Sound3DSetSoundVelocity, {0, 1, 2, 3}, false,
         VALUE_UNDEFINED},
        {"audio off: play stands aside", false, false, F_SoundPlay, {7}, false, VALUE_UNDEFINED},
        {"legacy: missing sound", false, true, F_SoundPlay, {7}, true, VALUE_UNDEFINED},
        {"legacy: missing sound to fade", false, true, F_SoundFade, {7, 0, 10}, true, VALUE_UNDEFINED},
        {"legacy: missing sound to gargle", false, true, F_SoundEffectGargle, {7, 1, 2}, true, VALUE_UNDEFINED},
        {"legacy: a missing sound is not playing", false, true, F_SoundIsPlaying, {7}, false, VALUE_REAL},
        {"legacy: effects load the sound", false, true, F_SoundEffectReverb, {0, 1, 2, 3, 4}, false,
         VALUE_UNDEFINED},
    };
    Load({Sound("snd", "s.wav", 0, 0)}, {Wav()});
    CapturedConsole errors(g_GameConsole);
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.label);
        g_GameOptions.newAudio = c.newSystem;
        g_CommandLine.audio = c.audioOn;
        errors.text.clear();
        DynValue result = Call(c.function, c.arguments);
        EXPECT_EQ(errors.text.find("Sound does not exist.") != std::string::npos, c.raises);
        EXPECT_EQ(Value_Kind(&result), c.result);
    }
    g_GameOptions.newAudio = false;
    g_CommandLine.audio = true;
    EXPECT_GE(Sound_Get(0)->hardwareId, 0);
}

TEST_F(SoundLegacyTest, MusicFilesPlayUnderTheirMp3Names) {
    struct NameCase {
        const char* fileName;
        const char* played;  // null: not music
    } cases[] = {
        {"theme.mp3", "theme.mp3"},
        {"theme.mid", "theme.mp3"},
        {"theme.midi", "theme.mp3"},
        {"theme.MID", nullptr},  // the suffixes are matched with case
        {"mid", nullptr},
    };
    SoundList sounds;
    for (const NameCase& c : cases) sounds.push_back(Sound("snd", c.fileName, SOUND_KIND_MUSIC, 0));
    Load(sounds, {Wav()});
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].fileName);
        m_media.Take();
        Call(F_SoundPlay, {double(i)});
        std::vector<std::string> sent = m_media.Take();
        std::string open;
        for (const std::string& command : sent)
            if (command.rfind("open ", 0) == 0) open = command;
        if (!cases[i].played) {
            EXPECT_EQ(open, "");
            continue;
        }
        EXPECT_NE(open.find(std::string("\"") + GetGameFileDirectory() + cases[i].played + "\""), std::string::npos);
        EXPECT_STREQ(SoundHW_CurrentMusicName(), cases[i].played);
    }
}

}  // namespace

namespace {

TEST_F(SoundLegacyTest, SoundsAddedFromFilesKeepTheirSlotsEvenWhenMissing) {
    Load({Sound("snd", "s.wav", 0, 0)}, {Wav()});
    char folder[] = "/tmp/kt4v_sound_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/Added.wav";
    std::vector<uint8_t> wav = Wav();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(wav.data(), 1, wav.size(), f);
    std::fclose(f);

    int32_t added = Sound_Add(path.c_str(), SOUND_KIND_NORMAL, true);
    ASSERT_EQ(added, 1);
    EXPECT_STREQ(Sound_GetName(added), path.c_str());
    EXPECT_STREQ(Sound_Get(added)->fileName, "Added.wav");
    EXPECT_STREQ(Sound_Get(added)->extension, ".wav");
    EXPECT_NE(Record(added), nullptr);  // preloaded from its bytes
    Call(F_SoundPlay, {double(added)});
    EXPECT_EQ(State(Record(added)->sources[0]), AL_PLAYING);

    EXPECT_EQ(Sound_Add((std::string(folder) + "/missing.wav").c_str(), SOUND_KIND_NORMAL, true), -1);
    EXPECT_EQ(Sound_Count(), 3);
    EXPECT_TRUE(Sound_Exists(2));
    EXPECT_EQ(Sound_Get(2)->kind, -1);

    EXPECT_FALSE(Sound_Replace(0, "/nonexistent/x.wav", SOUND_KIND_NORMAL, false));
    EXPECT_TRUE(Sound_Exists(0));
    EXPECT_FALSE(Sound_Replace(9, path.c_str(), SOUND_KIND_NORMAL, false));
    EXPECT_TRUE(Sound_Replace(0, path.c_str(), SOUND_KIND_NORMAL, false));
    EXPECT_EQ(Sound_Get(0)->hardwareId, -1);

    EXPECT_TRUE(Sound_Delete(0));
    EXPECT_FALSE(Sound_Delete(0));
    EXPECT_STREQ(Sound_GetName(0), "<undefined>");
    EXPECT_EQ(Sound_Find(path.c_str()), 1);
    std::remove(path.c_str());
    rmdir(folder);
}

}  // namespace
