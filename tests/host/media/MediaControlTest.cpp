// The media-control layer: file names stay inside the game folder, the CD
// commands answer as on a machine without a drive, and an MP3 made now from
// a tone decodes and plays through OpenAL.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Main/Main_Paths.h"
#include "Runner/Runner_CommandLine.h"
#include "Sound/Sound_CD.h"
#include "Sound/Sound_Hardware.h"
#include "Sound/Sound_MP3.h"
#include "host/media/MediaControl.h"
#include "host/media/Media_Path.h"
#include "support/AudioFixtures.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int RATE = 44100;

// The lame encoder found on the PATH, or empty.
std::string FindEncoder() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t at = 0;
    while (at <= folders.size()) {
        size_t end = folders.find(':', at);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(at, end - at) + "/lame";
        if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return "";
}

bool Encode(const std::string& encoder, const std::string& wav, const std::string& mp3) {
    std::vector<std::string> words{encoder, "--quiet", "-b", "128", wav, mp3};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, encoder.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class MediaControlTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/kt4v_media_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_gameFile = m_folder + "/data.win";
        m_savedGameFile = g_CommandLine.gameFile;
        g_CommandLine.gameFile = m_gameFile.data();
        Main_ForgetGameFileDirectory();
    }
    void TearDown() override {
        Media_Shutdown();
        g_CommandLine.gameFile = m_savedGameFile;
        Main_ForgetGameFileDirectory();
        fs::remove_all(m_folder);
    }

    static uint32_t Send(const std::string& command, std::string* answer = nullptr) {
        char text[256] = "stale";
        uint32_t error = Media_Control()->SendString(command.c_str(), text, sizeof text);
        if (answer) *answer = text;
        return error;
    }
    static std::string Mode(const char* alias) {
        std::string answer;
        EXPECT_EQ(Send(std::string("status ") + alias + " mode", &answer), MEDIA_OK);
        return answer;
    }

    // A tone of `seconds` as an MP3 in the game folder; empty without the
    // encoder.
    std::string MakeMp3(const char* name, double seconds) {
        std::string encoder = FindEncoder();
        if (encoder.empty()) return "";
        std::vector<uint8_t> wav = MakeSineWav(RATE, 2, 16, int(RATE * seconds), 440.0, 0.5);
        std::string wavPath = m_folder + "/tone.wav";
        std::ofstream(wavPath, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), long(wav.size()));
        std::string mp3Path = m_folder + "/" + name;
        return Encode(encoder, wavPath, mp3Path) ? mp3Path : "";
    }

    std::string m_folder;
    std::string m_gameFile;
    char* m_savedGameFile = nullptr;
};

TEST_F(MediaControlTest, FileNamesStayInsideTheGameFolder) {
    fs::create_directories(m_folder + "/Music");
    std::ofstream(m_folder + "/Music/Theme.mp3") << "x";
    const std::string in = m_folder + "/";
    struct Case {
        std::string name;
        std::string resolved;  // empty: refused
    } cases[] = {
        {"Music/Theme.mp3", in + "Music/Theme.mp3"},
        {"music\\theme.mp3", in + "Music/Theme.mp3"},  // separators and case as game files expect
        {"./Music//Theme.mp3", in + "Music/Theme.mp3"},
        {in + "Music/Theme.mp3", in + "Music/Theme.mp3"},
        {"new.mp3", in + "new.mp3"},
        {"../outside.mp3", ""},
        {"Music/../../outside.mp3", ""},
        {"Music/..", ""},
        {"/etc/hosts", ""},
        {m_folder + "x/a.mp3", ""},  // a sibling folder sharing the prefix
        {"", ""},
        {"Music/", in + "Music"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char out[4096];
        bool ok = Media_ResolvePath(c.name.c_str(), out, sizeof out);
        EXPECT_EQ(ok, !c.resolved.empty());
        if (ok) {
            EXPECT_EQ(std::string(out), c.resolved);
        }
    }
    char tiny[8];
    EXPECT_FALSE(Media_ResolvePath("Music/Theme.mp3", tiny, sizeof tiny));

    // A game folder named relative to the working folder: the runner's
    // names carry it in front, and it is not added twice.
    char working[4096];
    ASSERT_NE(getcwd(working, sizeof working), nullptr);
    std::string relativeGame = "kt4v_no_such_folder/game/data.win";
    g_CommandLine.gameFile = relativeGame.data();
    Main_ForgetGameFileDirectory();
    const std::string expected = std::string(working) + "/kt4v_no_such_folder/game/theme.mp3";
    char out[4096];
    ASSERT_TRUE(Media_ResolvePath("kt4v_no_such_folder/game/theme.mp3", out, sizeof out));
    EXPECT_EQ(std::string(out), expected);
    ASSERT_TRUE(Media_ResolvePath("theme.mp3", out, sizeof out));
    EXPECT_EQ(std::string(out), expected);
    EXPECT_FALSE(Media_ResolvePath("kt4v_no_such_folder/game/../theme.mp3", out, sizeof out));
    g_CommandLine.gameFile = m_gameFile.data();
    Main_ForgetGameFileDirectory();
}

TEST_F(MediaControlTest, CommandsTheLayerCannotServeFailWithTheirReason) {
    std::ofstream(m_folder + "/notes.mp3") << "these are not frames of sound";
    struct Case {
        const char* command;
        uint32_t error;
    } cases[] = {
        {"open cdaudio", MEDIA_ERROR_NO_DEVICE},
        {"status cdaudio media present", MEDIA_ERROR_NO_DEVICE},
        {"set cdaudio door open", MEDIA_ERROR_NO_DEVICE},
        {"format cdaudio", MEDIA_ERROR_UNKNOWN_COMMAND},
        {"", MEDIA_ERROR_UNKNOWN_COMMAND},
        {"erase everything", MEDIA_ERROR_UNKNOWN_COMMAND},
        {"play MediaFile1", MEDIA_ERROR_NOT_OPEN},
        {"status MediaFile1 mode", MEDIA_ERROR_NOT_OPEN},
        {"open \"../up.mp3\" type mpegvideo alias M", MEDIA_ERROR_PATH_REFUSED},
        {"open \"/etc/passwd\" type mpegvideo alias M", MEDIA_ERROR_PATH_REFUSED},
        {"open \"missing.mp3\" type mpegvideo alias M", MEDIA_ERROR_FILE_NOT_FOUND},
        {"open \"unclosed.mp3 type mpegvideo alias M", MEDIA_ERROR_BAD_ARGUMENT},
        {"open \"notes.mp3\" type waveaudio alias M", MEDIA_ERROR_BAD_FILE},
        {"open \"notes.mp3\" type mpegvideo shortcut M", MEDIA_ERROR_BAD_ARGUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string answer;
        EXPECT_EQ(Send(c.command, &answer), c.error);
        EXPECT_EQ(answer, "");
        char text[256] = "";
        Media_Control()->ErrorText(c.error, text, sizeof text);
        EXPECT_STRNE(text, "");
    }
    // The CD routines read a machine without a drive.
    EXPECT_FALSE(CD_Present());
    EXPECT_EQ(CD_GetTrackCount(), 0);
    EXPECT_EQ(CD_GetTrackPosition(), 0);
}

TEST_F(MediaControlTest, AnMp3PlaysThroughTheNullDevice) {
    std::string mp3 = MakeMp3("tone.mp3", 1.0);
    if (mp3.empty()) GTEST_SKIP() << "the lame encoder is not installed";
    ALCdevice* device = alcOpenDevice(nullptr);
    ASSERT_NE(device, nullptr);
    ALCcontext* context = alcCreateContext(device, nullptr);
    ASSERT_TRUE(alcMakeContextCurrent(context));
    alGetError();

    std::ofstream(m_folder + "/notes.mp3") << "these are not frames of sound";
    EXPECT_EQ(Send("open \"notes.mp3\" type mpegvideo alias Notes"), MEDIA_ERROR_BAD_FILE);
    EXPECT_EQ(Send("open \"tone.mp3\" type mpegvideo alias MediaFile1"), MEDIA_OK);
    EXPECT_EQ(Send("open \"tone.mp3\" type mpegvideo alias mediafile1"), MEDIA_ERROR_ALIAS_IN_USE);
    EXPECT_EQ(Send("set MediaFile1 time format milliseconds"), MEDIA_OK);
    EXPECT_EQ(Send("set MediaFile1 seek exactly on"), MEDIA_OK);
    std::string length;
    EXPECT_EQ(Send("status MediaFile1 length", &length), MEDIA_OK);
    EXPECT_NEAR(std::atoi(length.c_str()), 1000, 60);
    EXPECT_EQ(Mode("MediaFile1"), "stopped");
    EXPECT_EQ(Send("play MediaFile1"), MEDIA_OK);
    EXPECT_EQ(Send("setaudio MediaFile1 volume to 500"), MEDIA_OK);
    EXPECT_EQ(Mode("MediaFile1"), "playing");
    EXPECT_EQ(Send("pause MediaFile1"), MEDIA_OK);
    EXPECT_EQ(Mode("MediaFile1"), "paused");
    EXPECT_EQ(Send("resume MediaFile1"), MEDIA_OK);
    EXPECT_EQ(Mode("mediafile1"), "playing");
    EXPECT_EQ(Send("seek MediaFile1 to start"), MEDIA_OK);
    EXPECT_EQ(Mode("MediaFile1"), "stopped");
    EXPECT_EQ(Send("play MediaFile1 repeat"), MEDIA_OK);
    Media_Control()->Update();
    EXPECT_EQ(Send("stop MediaFile1"), MEDIA_OK);
    EXPECT_EQ(Mode("MediaFile1"), "stopped");
    EXPECT_EQ(Send("play MediaFile1 twice"), MEDIA_ERROR_BAD_ARGUMENT);
    EXPECT_EQ(Send("close MediaFile1"), MEDIA_OK);
    EXPECT_EQ(Send("status MediaFile1 mode"), MEDIA_ERROR_NOT_OPEN);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);

    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// On a device the test renders by hand, the music is heard, refilled as it
// plays, and reads "stopped" once its last sample has played.
TEST_F(MediaControlTest, AnMp3IsHeardToItsEnd) {
    std::string mp3 = MakeMp3("long.mp3", 3.0);
    if (mp3.empty()) GTEST_SKIP() << "the lame encoder is not installed";
    LoopbackAudio loopback(RATE);
    ASSERT_TRUE(loopback.Ok());
    ASSERT_EQ(Send("open \"long.mp3\" type mpegvideo alias Music"), MEDIA_OK);
    ASSERT_EQ(Send("play Music"), MEDIA_OK);

    constexpr int STEP = RATE / 10;
    int steps = 0;
    float laterPeak = 0.0f;
    while (Mode("Music") == "playing" && steps < 50) {
        std::vector<float> out = loopback.Render(STEP);
        if (steps >= 20 && steps < 28) laterPeak = std::max(laterPeak, LoopbackAudio::Peak(out));
        ++steps;
    }
    EXPECT_GT(laterPeak, 0.2f);  // past the first buffers: decoded while playing
    EXPECT_GE(steps, 29);
    EXPECT_LE(steps, 33);
    EXPECT_EQ(Mode("Music"), "stopped");
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    Media_Shutdown();
}

// The music player over the real layer: a file still playing is closed and
// its alias number used again, one that played to its end stays open and the
// next file takes the next number.
TEST_F(MediaControlTest, MusicAliasesFollowWhatTheFilesAreDoing) {
    if (MakeMp3("a.mp3", 0.5).empty() || MakeMp3("b.mp3", 0.5).empty())
        GTEST_SKIP() << "the lame encoder is not installed";
    bool savedAudio = g_CommandLine.audio;
    g_CommandLine.audio = true;
    {
        LoopbackAudio loopback(RATE);
        ASSERT_TRUE(loopback.Ok());
        g_SoundHardware.PlayMP3("a.mp3", false);
        EXPECT_EQ(MP3_AliasNumber(), 1);
        EXPECT_TRUE(MP3_IsPlaying());
        g_SoundHardware.PlayMP3("b.mp3", false);
        EXPECT_EQ(MP3_AliasNumber(), 1);
        EXPECT_TRUE(MP3_IsPlaying());

        int steps = 0;
        while (MP3_IsPlaying() && steps++ < 20) loopback.Render(RATE / 10);
        EXPECT_FALSE(MP3_IsPlaying());
        g_SoundHardware.PlayMP3("a.mp3", true);
        EXPECT_EQ(MP3_AliasNumber(), 2);
        EXPECT_EQ(Mode("MediaFile1"), "stopped");
        EXPECT_EQ(Mode("MediaFile2"), "playing");
        SoundHW_Quit();
        EXPECT_EQ(Send("status MediaFile1 mode"), MEDIA_ERROR_NOT_OPEN);
    }
    g_CommandLine.audio = savedAudio;
}

}  // namespace
