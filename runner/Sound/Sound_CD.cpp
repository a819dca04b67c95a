#include "Sound/Sound_CD.h"

#include <cstdio>
#include <cstring>

#include "Code/Code_NumberParse.h"
#include "host/media/MediaControl.h"

namespace {

// One answer buffer serves every CD command, so a failed query leaves the
// previous answer in place.
constexpr size_t ANSWER_SIZE = 20;
constexpr size_t COMMAND_SIZE = 256;
constexpr int32_t MS_PER_MINUTE = 60000;
constexpr int32_t MS_PER_SECOND = 1000;

char g_answer[ANSWER_SIZE];

void Send(const char* command) { Media_Control()->SendString(command, g_answer, ANSWER_SIZE); }

int32_t AnswerNumber() { return Number_ParseInt32(g_answer); }

// The number formed by `count` characters of the answer from `at`.
int32_t AnswerDigits(size_t at, size_t count) {
    char digits[ANSWER_SIZE] = {};
    std::memcpy(digits, g_answer + at, count);
    return Number_ParseInt32(digits);
}

void SetTmsf() { Send("set cdaudio time format tmsf wait"); }

}  // namespace

void CD_Init() {
    Send("close cdaudio");
    Send("open cdaudio");
}

bool CD_Present() {
    Send("open cdaudio");
    Send("status cdaudio media present");
    return std::strcmp(g_answer, "true") == 0;
}

int32_t CD_GetTrackCount() {
    Send("open cdaudio");
    if (!CD_Present()) return 0;
    Send("status cdaudio number of tracks");
    return AnswerNumber();
}

bool CD_Playing() {
    Send("open cdaudio");
    if (!CD_Present()) return false;
    Send("status cdaudio mode");
    return std::strcmp(g_answer, "playing") == 0;
}

bool CD_Paused() {
    Send("open cdaudio");
    if (!CD_Present()) return false;
    Send("status cdaudio mode");
    return std::strcmp(g_answer, "paused") == 0 || std::strcmp(g_answer, "stopped") == 0;
}

int32_t CD_GetTrack() {
    Send("open cdaudio");
    SetTmsf();
    if (!CD_Present()) return 0;
    Send("status cdaudio position");
    return AnswerDigits(0, std::strlen(g_answer) < 2 ? std::strlen(g_answer) : 2);
}

int32_t CD_GetTrackPosition() {
    Send("open cdaudio");
    SetTmsf();
    if (!CD_Present()) return 0;
    Send("status cdaudio position");
    size_t length = std::strlen(g_answer);
    int32_t minutes = length >= 5 ? AnswerDigits(3, 2) : 0;
    int32_t seconds = length >= 8 ? AnswerDigits(6, 2) : 0;
    return (minutes * 60 + seconds) * MS_PER_SECOND;
}

int32_t CD_GetLength() {
    Send("open cdaudio");
    Send("set cdaudio time format ms wait");
    int32_t length = 0;
    if (CD_Present()) {
        Send("status cdaudio length wait");
        length = AnswerNumber();
    }
    SetTmsf();
    return length;
}

int32_t CD_GetTrackLength(int32_t track) {
    Send("open cdaudio");
    if (track < 1 || track > CD_GetTrackCount()) return 0;
    Send("set cdaudio time format milliseconds wait");
    int32_t length = 0;
    if (CD_Present()) {
        char command[COMMAND_SIZE];
        std::snprintf(command, sizeof command, "status cdaudio length track %d", track);
        Send(command);
        length = AnswerNumber();
    }
    SetTmsf();
    return length;
}

int32_t CD_GetPosition() {
    Send("open cdaudio");
    Send("set cdaudio time format milliseconds wait");
    int32_t position = 0;
    if (CD_Present()) {
        Send("status cdaudio position");
        position = AnswerNumber();
    }
    SetTmsf();
    return position;
}

void CD_Play(int32_t first, int32_t last) {
    if (!CD_Present()) return;
    SetTmsf();
    if (last < first) return;
    if (first < 1) first = 1;
    char command[COMMAND_SIZE];
    if (last < CD_GetTrackCount())
        std::snprintf(command, sizeof command, "play cdaudio from %d to %d", first, last + 1);
    else
        std::snprintf(command, sizeof command, "play cdaudio from %d", first);
    Send(command);
}

void CD_Stop() {
    if (CD_Present()) Send("stop cdaudio");
}

void CD_Pause() {
    if (CD_Present()) Send("pause cdaudio");
}

void CD_Resume() {
    if (CD_Present()) Send("play cdaudio");
}

void CD_SetPosition(int32_t milliseconds) {
    if (!CD_Present()) return;
    Send("set cdaudio time format milliseconds wait");
    char command[COMMAND_SIZE];
    std::snprintf(command, sizeof command, CD_Playing() ? "play cdaudio from %d" : "seek cdaudio to %d", milliseconds);
    Send(command);
    Send("set cdaudio time format tmsf");
}

void CD_SetTrackPosition(int32_t milliseconds) {
    if (!CD_Present()) return;
    int32_t track = CD_GetTrack();
    if (track <= 0) return;
    char position[64];
    std::snprintf(position, sizeof position, "%d:%d:%d", track, milliseconds / MS_PER_MINUTE,
                  (milliseconds % MS_PER_MINUTE) / MS_PER_SECOND);
    SetTmsf();
    char command[COMMAND_SIZE];
    std::snprintf(command, sizeof command, "%s%s", CD_Playing() ? "play cdaudio from " : "seek cdaudio to ", position);
    Send(command);
    Send("set cdaudio time format tmsf");
}

void CD_OpenDoor() {
    Send("open cdaudio");
    Send("set cdaudio door open");
}

void CD_CloseDoor() {
    Send("open cdaudio");
    Send("set cdaudio door closed");
}

void MCI_Command(const char* command, char* answer) {
    std::memset(answer, 0, MCI_ANSWER_SIZE);
    Media_Control()->SendString(command, answer, MCI_ANSWER_SIZE - 1);
}
