// Recording the per-step input into a file of fixed-size frames, and playing
// such a file back in place of the live input.

#include <cstdio>
#include <cstring>

#include "IO/IO_Main.h"
#include "IO/IO_RecordFrame.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"

namespace {

struct RecordState {
    IO_RecordMode mode = IO_RecordMode::Off;
    FILE* file = nullptr;
};

RecordState g_Record;

const char* FileName() { return g_CommandLine.inputFile ? g_CommandLine.inputFile : ""; }

// Playback stops here for good; the last frame that was read stays.
void StopPlayback(const char* why) {
    g_RunnerConsole->Output("Input playback stopped: \"%s\" %s\n", FileName(), why);
    IO_CloseRecordFile();
}

}  // namespace

IO_RecordMode IO_GetRecordMode() { return g_Record.mode; }

void IO_OpenRecordFile() {
    IO_CloseRecordFile();
    g_Record.mode = IO_RecordMode::Off;
    if (!g_CommandLine.recordInput && !g_CommandLine.playbackInput) return;
    g_Record.mode = g_CommandLine.playbackInput ? IO_RecordMode::Playback : IO_RecordMode::Record;
    if (!g_CommandLine.inputFile) return;
    g_Record.file = LoadSave_fopenUTF8(g_CommandLine.inputFile, g_Record.mode == IO_RecordMode::Playback ? "rb" : "w+b");
    if (g_Record.file) std::setvbuf(g_Record.file, nullptr, _IONBF, 0);
}

void IO_CloseRecordFile() {
    if (g_Record.file) std::fclose(g_Record.file);
    g_Record.file = nullptr;
}

void IO_PlaybackStep() {
    if (!g_Record.file) return;
    uint8_t frame[IO_FRAME_BYTES];
    size_t got = std::fread(frame, 1, sizeof frame, g_Record.file);
    if (got == 0) {
        IO_CloseRecordFile();
        return;
    }
    if (got < sizeof frame) {
        StopPlayback("ends inside a frame");
        return;
    }
    if (!IO_DecodeFrame(frame, &g_IOStep)) StopPlayback("is not an input recording");
}

void IO_RecordStep() {
    if (!g_Record.file) return;
    uint8_t frame[IO_FRAME_BYTES];
    IO_EncodeFrame(g_IOStep, frame);
    if (std::fwrite(frame, 1, sizeof frame, g_Record.file) == sizeof frame && std::fflush(g_Record.file) == 0) return;
    g_RunnerConsole->Output("Input recording stopped: \"%s\" could not be written\n", FileName());
    IO_CloseRecordFile();
}
