#include "Sound/Audio_Record.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Code/Value.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Main";
constexpr const char* NUMBER = nullptr;
constexpr int32_t BYTES_PER_SAMPLE = 2;
// Samples wait until there is more than this share of a second of them.
constexpr double MINIMUM_SECONDS = 0.1;

void CheckCaptureError(ALCdevice* device, const char* label) {
    ALCenum error = alcGetError(device);
    if (error != ALC_NO_ERROR) g_RunnerConsole->Output("OpenAL error: %d (%s)\n", error, label);
}

class OpenALCapture final : public AudioCapture {
public:
    const char* DeviceNames() override { return alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); }
    void* Open(const char* name, uint32_t rate, int32_t format, int32_t ringSamples) override {
        alcGetError(nullptr);
        ALCdevice* device = alcCaptureOpenDevice(name, rate, ALCenum(format), ringSamples);
        CheckCaptureError(device, "alcCaptureOpenDevice");
        return device;
    }
    void Close(void* device) override { alcCaptureCloseDevice(static_cast<ALCdevice*>(device)); }
    void Start(void* device) override {
        alcCaptureStart(static_cast<ALCdevice*>(device));
        CheckCaptureError(static_cast<ALCdevice*>(device), "alcCaptureStart");
    }
    void Stop(void* device) override { alcCaptureStop(static_cast<ALCdevice*>(device)); }
    int32_t Available(void* device) override {
        ALCint samples = 0;
        alcGetIntegerv(static_cast<ALCdevice*>(device), ALC_CAPTURE_SAMPLES, 1, &samples);
        return samples;
    }
    void Take(void* device, void* out, int32_t samples) override {
        alcCaptureSamples(static_cast<ALCdevice*>(device), out, samples);
    }
};

OpenALCapture g_openALCapture;
AudioCapture* g_capture = &g_openALCapture;

AudioArray<CAudioRecorder> g_recorders;
AudioArray<char> g_captureDevices;

// The first empty slot of the recorder table, appended when there is none.
int32_t FreeRecorderSlot() {
    for (int32_t i = 0; i < g_recorders.Length(); ++i)
        if (!g_recorders.Get(i)) return i;
    return g_recorders.Append(nullptr);
}

// Hands the recorder's waiting samples to the game as a new buffer.
void Collect(int32_t channel, CAudioRecorder* recorder) {
    int32_t samples = g_capture->Available(recorder->device);
    if (samples <= 0 || double(samples) / double(recorder->sample_rate) <= MINIMUM_SECONDS) return;
    int32_t bytes = samples * BYTES_PER_SAMPLE;
    int32_t bufferId = Buffer_Create(bytes, buffer_fast, 1);
    IBuffer* buffer = Buffer_Get(bufferId);
    if (!buffer) return;
    g_capture->Take(recorder->device, buffer->GetData(), samples);
    buffer->usedSize = bytes < buffer->size ? bytes : buffer->size;
    int32_t map = CreateDsMap(3, "buffer_id", double(bufferId), NUMBER, "channel_index", double(channel), NUMBER,
                              "data_len", double(bytes), NUMBER);
    CreateAsyncEventWithDsMapAndBuffer(map, bufferId, AUDIO_RECORD_EVENT);
}

}  // namespace

void* CAudioRecorder::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioRecorder::operator delete(void* block) { MemoryManager_Free(block); }

CAudioRecorder::~CAudioRecorder() {
    if (device) {
        if (recording) g_capture->Stop(device);
        g_capture->Close(device);
    }
    MemoryManager_Free(device_name);
}

void Audio_SetCapture(AudioCapture* capture) { g_capture = capture ? capture : &g_openALCapture; }

void Audio_ClearCaptureDevices() { g_captureDevices.SetLength(0); }

void Audio_AddCaptureDevice(const char* name) { g_captureDevices.Append(String_Duplicate(name)); }

void Audio_EnumerateCaptureDevices() {
    Audio_ClearCaptureDevices();
    const char* names = g_capture->DeviceNames();
    if (!names) return;
    for (const char* name = names; *name; name += std::strlen(name) + 1) Audio_AddCaptureDevice(name);
}

int32_t Audio_GetRecorderCount() {
    Audio_EnumerateCaptureDevices();
    return g_captureDevices.Length();
}

int32_t Audio_GetRecorderInfo(int32_t device) {
    int32_t count = g_captureDevices.Length();
    if (device < 0 || device > count) {
        g_RunnerConsole->Output("audio_get_recorder_info: device %d not available\n", device);
        return -1;
    }
    const char* name = g_captureDevices.Get(device);
    if (!name) {
        g_RunnerConsole->Output("audio_get_recorder_info: device %d no longer attached\n", device);
        return -1;
    }
    return CreateDsMap(5, "name", 0.0, name, "index", double(device), NUMBER, "data_format", double(buffer_s16), NUMBER,
                       "sample_rate", double(AUDIO_RECORD_RATE), NUMBER, "channels", 0.0, NUMBER);
}

int32_t Audio_StartRecording(int32_t device) {
    int32_t count = g_captureDevices.Length();
    if (device < 0 || device > count) {
        g_RunnerConsole->Output("audio_start_recording: device %d out of range\n", device);
        return -1;
    }
    const char* name = g_captureDevices.Get(device);
    if (!name) {
        g_RunnerConsole->Output("audio_start_recording: device %d not available\n", device);
        return -1;
    }
    int32_t channel = Audio_FindRecorderByDevice(name);
    CAudioRecorder* recorder = Audio_GetRecorder(channel);
    if (!recorder) {
        channel = FreeRecorderSlot();
        void* handle = g_capture->Open(name, AUDIO_RECORD_RATE, AL_FORMAT_MONO16, AUDIO_RECORD_RING);
        if (!handle) {
            g_RunnerConsole->Output("audio_start_recording : Unable to open recording device '%s'\n", name);
            return -1;
        }
        recorder = new CAudioRecorder;
        recorder->device = handle;
        recorder->sample_rate = AUDIO_RECORD_RATE;
        recorder->format = AL_FORMAT_MONO16;
        recorder->device_name = String_Duplicate(name);
        g_recorders.Set(channel, recorder);
    } else if (recorder->recording) {
        g_RunnerConsole->Output("audio_start_recording: device %d already recording\n", device);
        return -1;
    }
    g_capture->Start(recorder->device);
    recorder->recording = true;
    return channel;
}

int32_t Audio_StopRecording(int32_t channel) {
    CAudioRecorder* recorder = Audio_GetRecorder(channel);
    if (!recorder || !recorder->recording) {
        g_RunnerConsole->Output("audio_stop_recording : recorder %d is not currently recording\n", channel);
        return -1;
    }
    delete recorder;
    g_recorders.Set(channel, nullptr);
    return 0;
}

CAudioRecorder* Audio_GetRecorder(int32_t channel) { return g_recorders.Get(channel); }

int32_t Audio_FindRecorderByDevice(const char* name) {
    for (int32_t i = 0; i < g_recorders.Length(); ++i) {
        const CAudioRecorder* recorder = g_recorders.Get(i);
        if (recorder && recorder->device_name && name && std::strcmp(recorder->device_name, name) == 0) return i;
    }
    return -1;
}

void Audio_UpdateRecorders() {
    for (int32_t i = 0; i < g_recorders.Length(); ++i) {
        CAudioRecorder* recorder = g_recorders.Get(i);
        if (recorder && recorder->recording) Collect(i, recorder);
    }
}

void Audio_FreeRecorders() {
    g_recorders.SetLength(0);
    Audio_ClearCaptureDevices();
}
