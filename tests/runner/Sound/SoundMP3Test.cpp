// The music player's command strings: alias numbering, stopping, volume and
// the console lines of failed commands, seen by a recording media layer.
#include "Function/Function_Sound.h"
#include "Main/Main_Paths.h"
#include "Sound/Sound_MP3.h"
#include "SoundLegacyFixture.h"

namespace {

using legacy::Sound;
using legacy::Wav;
using Commands = std::vector<std::string>;

std::string Path(const char* name) { return std::string(GetGameFileDirectory()) + name; }

Commands OpenAndPlay(const char* name, int alias, bool loop = false) {
    std::string n = std::to_string(alias);
    return {"open \"" + Path(name) + "\" type mpegvideo alias MediaFile" + n,
            "set MediaFile" + n + " time format milliseconds", "set MediaFile" + n + " seek exactly on",
            "play MediaFile" + n + (loop ? " repeat" : ""), "setaudio MediaFile" + n + " volume to 1000"};
}

Commands StopAndClose(int alias) {
    std::string n = std::to_string(alias);
    return {"status MediaFile" + n + " mode", "seek MediaFile" + n + " to start", "stop MediaFile" + n,
            "close MediaFile" + n};
}

Commands Join(Commands a, const Commands& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SoundMP3Test : public SoundLegacyTest {
protected:
    void SetUp() override {
        SoundLegacyTest::SetUp();
        SetRoomSpeed(30);
        Load({Sound("musA", "a.mp3", SOUND_KIND_MUSIC, 0), Sound("musB", "b.mp3", SOUND_KIND_MUSIC, 0),
              Sound("musC", "c.mid", SOUND_KIND_MULTIMEDIA, 0)},
             {Wav()});
    }
};

TEST_F(SoundMP3Test, APlayingFileIsClosedAndItsAliasNumberUsedAgain) {
    Call(F_SoundLoop, {0});
    EXPECT_EQ(m_media.Take(), OpenAndPlay("a.mp3", 1, true));
    m_media.answers["status MediaFile1 mode"] = "playing";
    Call(F_SoundPlay, {1});
    EXPECT_EQ(m_media.Take(), Join(StopAndClose(1), OpenAndPlay("b.mp3", 1)));
    EXPECT_EQ(MP3_AliasNumber(), 1);
}

TEST_F(SoundMP3Test, AFileThatPlayedToItsEndStaysOpenAndTheNextTakesANewAlias) {
    Call(F_SoundPlay, {0});
    m_media.Take();
    m_media.answers["status MediaFile1 mode"] = "stopped";
    Call(F_SoundPlay, {1});
    EXPECT_EQ(m_media.Take(), Join({"status MediaFile1 mode"}, OpenAndPlay("b.mp3", 2)));
    m_media.answers["status MediaFile2 mode"] = "Paused";  // the mode is read without case
    Call(F_SoundPlay, {2});
    EXPECT_EQ(m_media.Take(), Join(StopAndClose(2), OpenAndPlay("c.mp3", 1)));
}

TEST_F(SoundMP3Test, StoppingOnlyTheCurrentMusicStopsThePlayer) {
    Call(F_SoundPlay, {0});
    m_media.answers["status MediaFile1 mode"] = "playing";
    m_media.Take();
    DynValue playing = Call(F_SoundIsPlaying, {0});
    EXPECT_EQ(playing.real, 1.0);
    playing = Call(F_SoundIsPlaying, {1});
    EXPECT_EQ(playing.real, 0.0);
    EXPECT_EQ(m_media.Take(), Commands{"status MediaFile1 mode"});

    Call(F_SoundStop, {1});  // not the current music: only its silent slot
    EXPECT_EQ(m_media.Take(), Commands{});
    Call(F_SoundStop, {0});
    EXPECT_EQ(m_media.Take(), StopAndClose(1));
    EXPECT_EQ(MP3_AliasNumber(), 0);
    EXPECT_EQ(SoundHW_CurrentMusicName(), nullptr);
}

TEST_F(SoundMP3Test, MusicVolumeFadesFrameByFrameInThousandths) {
    Call(F_SoundPlay, {0});
    m_media.Take();
    Call(F_SoundVolume, {0, 0.5});
    Sound_Tick();
    EXPECT_EQ(m_media.Take(), Commands{"setaudio MediaFile1 volume to 500"});
    Call(F_SoundFade, {0, 0.0, 100});  // three frames at 30 a second
    Sound_Tick();
    Sound_Tick();
    Sound_Tick();
    Sound_Tick();
    Commands sent = m_media.Take();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "setaudio MediaFile1 volume to 333");
    EXPECT_EQ(sent[2], "setaudio MediaFile1 volume to 0");
    // The next file starts at the music volume.
    Call(F_SoundPlay, {1});
    EXPECT_EQ(m_media.Take().back(), "setaudio MediaFile2 volume to 0");
}

TEST_F(SoundMP3Test, FailedCommandsAreLoggedAndTheSequenceGoesOn) {
    Commands expected = OpenAndPlay("a.mp3", 1);
    m_media.failing.insert(expected[0]);
    m_media.failing.insert(expected[3]);
    m_media.failing.insert(expected[4]);
    Call(F_SoundPlay, {0});
    EXPECT_EQ(m_media.Take(), expected);
    std::string error = " - error " + std::to_string(RecordingMedia::FAILURE) + "\n";
    EXPECT_TRUE(Logged("error opening mp3 file " + Path("a.mp3") + error));
    EXPECT_TRUE(Logged("error playing file for " + Path("a.mp3") + error));
    EXPECT_TRUE(Logged("error setting mp3 volume to 1(1000)" + error));

    m_media.failing.insert("status MediaFile1 mode");
    DynValue playing = Call(F_SoundIsPlaying, {0});
    EXPECT_EQ(playing.real, 0.0);
    EXPECT_TRUE(Logged("error getting mp3 status" + error));
}

TEST_F(SoundMP3Test, AudioOffSendsNothing) {
    g_CommandLine.audio = false;
    Call(F_SoundPlay, {0});
    SoundHW_Play("a.mp3", 0, false);
    EXPECT_EQ(m_media.Take(), Commands{});
}

}  // namespace
