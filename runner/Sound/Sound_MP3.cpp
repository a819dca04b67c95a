#include "Sound/Sound_MP3.h"

#include <strings.h>

#include <cstdio>

#include "Main/Main_Paths.h"
#include "Runner/Runner_Console.h"
#include "Sound/Sound_Hardware.h"
#include "host/media/MediaControl.h"

namespace {

constexpr size_t PATH_SIZE = 1024;
constexpr size_t COMMAND_SIZE = PATH_SIZE + 64;
constexpr size_t ERROR_TEXT_SIZE = 1024;
constexpr size_t STATUS_SIZE = 1024;
constexpr float MCI_FULL_VOLUME = 1000.0f;

int32_t g_alias = 0;

uint32_t SendText(const char* command, char* answer, size_t answerSize) {
    return Media_Control()->SendString(command, answer, answerSize);
}

void ErrorText(uint32_t error, char* text) { Media_Control()->ErrorText(error, text, ERROR_TEXT_SIZE); }

// Runs `command`; a failure prints `failure` with the subject (when given)
// and the error text.
void Run(const char* command, const char* failure, const char* subject) {
    uint32_t error = SendText(command, nullptr, 0);
    if (error == 0) return;
    char text[ERROR_TEXT_SIZE];
    ErrorText(error, text);
    if (subject) g_RunnerConsole->Output(failure, subject, text);
    else g_RunnerConsole->Output(failure, text);
}

// The mode of the open file; empty when the query fails.
void Mode(char (&answer)[STATUS_SIZE]) {
    char command[COMMAND_SIZE];
    std::snprintf(command, sizeof command, "status MediaFile%d mode", g_alias);
    uint32_t error = SendText(command, answer, sizeof answer);
    if (error == 0) return;
    answer[0] = '\0';
    char text[ERROR_TEXT_SIZE];
    ErrorText(error, text);
    g_RunnerConsole->Output("error getting mp3 status - %s\n", text);
}

}  // namespace

void MP3_Play(const char* fileName, bool loop) {
    if (!fileName) return;
    char path[PATH_SIZE];
    int length = fileName[0] == '\\' || fileName[0] == '/'
                     ? std::snprintf(path, sizeof path, "%s", fileName)
                     : std::snprintf(path, sizeof path, "%s%s", GetGameFileDirectory(), fileName);
    // A cut path would name some other file.
    if (length < 0 || size_t(length) >= sizeof path) {
        g_RunnerConsole->Output("error opening mp3 file %s - %s\n", fileName, "the path is too long");
        return;
    }
    ++g_alias;
    char command[COMMAND_SIZE];
    std::snprintf(command, sizeof command, "open \"%s\" type mpegvideo alias MediaFile%d", path, g_alias);
    Run(command, "error opening mp3 file %s - %s\n", path);
    std::snprintf(command, sizeof command, "set MediaFile%d time format milliseconds", g_alias);
    Run(command, "error opening set file time format for %s - %s\n", path);
    std::snprintf(command, sizeof command, "set MediaFile%d seek exactly on", g_alias);
    Run(command, "error opening set file seek exactly for %s - %s\n", path);
    std::snprintf(command, sizeof command, loop ? "play MediaFile%d repeat" : "play MediaFile%d", g_alias);
    Run(command, "error playing file for %s - %s\n", path);
    MP3_SetVolume(SoundHW_GetMusicVolume());
}

void MP3_Stop() {
    if (g_alias == 0 || !MP3_IsPlayingOrPaused()) return;
    char command[COMMAND_SIZE];
    std::snprintf(command, sizeof command, "seek MediaFile%d to start", g_alias);
    Run(command, "error stopping mp3 file seeking - %s\n", nullptr);
    std::snprintf(command, sizeof command, "stop MediaFile%d", g_alias);
    Run(command, "error stopping mp3 - %s\n", nullptr);
    std::snprintf(command, sizeof command, "close MediaFile%d", g_alias);
    Run(command, "error closing mp3 - %s\n", nullptr);
    g_alias = 0;
}

bool MP3_IsPlaying() {
    char answer[STATUS_SIZE];
    Mode(answer);
    return strcasecmp(answer, "playing") == 0;
}

bool MP3_IsPlayingOrPaused() {
    char answer[STATUS_SIZE];
    Mode(answer);
    return strcasecmp(answer, "playing") == 0 || strcasecmp(answer, "paused") == 0;
}

void MP3_SetVolume(float volume) {
    if (g_alias == 0) return;
    int32_t level = int32_t(volume * MCI_FULL_VOLUME);
    char command[COMMAND_SIZE];
    std::snprintf(command, sizeof command, "setaudio MediaFile%d volume to %d", g_alias, level);
    uint32_t error = SendText(command, nullptr, 0);
    if (error == 0) return;
    char text[ERROR_TEXT_SIZE];
    ErrorText(error, text);
    g_RunnerConsole->Output("error setting mp3 volume to %g(%d) - %s\n", double(volume), level, text);
}

void MP3_Tick() { Media_Control()->Update(); }

void MP3_Quit() {
    MP3_Stop();
    Media_Shutdown();
    g_alias = 0;
}

int32_t MP3_AliasNumber() { return g_alias; }
