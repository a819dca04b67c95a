// Recording: one recorder per capture device in use, each capturing 16-bit
// mono samples at 16000 Hz. The audio tick collects what the devices have
// captured and hands it to the game as buffers. The capture calls go
// through AudioCapture so that a run without a capture device (and the
// tests) can put a source of their own in OpenAL's place.
#pragma once

#include <cstdint>

#include "Sound/Audio_Array.h"

// The capture calls the recorders make; the default goes to OpenAL.
class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    // The device names as OpenAL lists them: texts separated by zero bytes,
    // ended by an empty text; null when there is no list.
    virtual const char* DeviceNames() = 0;
    // Opens the device for `rate` Hz of `format` with a ring of `ringSamples`;
    // null when it cannot be opened.
    virtual void* Open(const char* name, uint32_t rate, int32_t format, int32_t ringSamples) = 0;
    virtual void Close(void* device) = 0;
    virtual void Start(void* device) = 0;
    virtual void Stop(void* device) = 0;
    // Samples waiting to be taken.
    virtual int32_t Available(void* device) = 0;
    // Moves `samples` waiting samples into `out`.
    virtual void Take(void* device, void* out, int32_t samples) = 0;
};

// The capture calls in use; null puts OpenAL's back.
void Audio_SetCapture(AudioCapture* capture);

constexpr int32_t AUDIO_RECORD_RATE = 16000;
constexpr int32_t AUDIO_RECORD_RING = 32000;
// The asynchronous event that hands recorded samples to the game.
constexpr int32_t AUDIO_RECORD_EVENT = 73;

class CAudioRecorder {
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
    ~CAudioRecorder();

    int32_t sample_rate = AUDIO_RECORD_RATE;
    int32_t format = 0;
    char* device_name = nullptr;  // owned
    bool recording = false;
    void* device = nullptr;
};

// Lists the capture devices again; their number.
int32_t Audio_GetRecorderCount();
void Audio_EnumerateCaptureDevices();
void Audio_ClearCaptureDevices();
void Audio_AddCaptureDevice(const char* name);
// A new map describing the device, or -1.
int32_t Audio_GetRecorderInfo(int32_t device);
// The recorder's channel index, or -1.
int32_t Audio_StartRecording(int32_t device);
// 0, or -1 when that recorder is not recording.
int32_t Audio_StopRecording(int32_t channel);
CAudioRecorder* Audio_GetRecorder(int32_t channel);
// The channel of the recorder of that device, or -1.
int32_t Audio_FindRecorderByDevice(const char* name);

// The audio tick's step: every recorder with more than a tenth of a second
// waiting hands it to the game.
void Audio_UpdateRecorders();
// Stops and closes every recorder and forgets the device list.
void Audio_FreeRecorders();
