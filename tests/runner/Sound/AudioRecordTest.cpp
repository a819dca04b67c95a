// Recording through a capture source the test controls: device lists,
// recorders opened once per device, and captured samples reaching the game
// only once more than a tenth of a second has gathered.
#include "AudioTestFixture.h"

#include <cstring>
#include <map>

#include "Buffer/Buffer_Manager.h"
#include "Function/Function_Audio_Runtime.h"
#include "Sound/Audio_Record.h"

namespace {

constexpr int32_t EVENT_AUDIO_RECORDING = 73;

class FakeCapture final : public AudioCapture {
public:
    struct Device {
        std::string name;
        bool started = false;
        bool closed = false;
        int32_t waiting = 0;
        int16_t next = 0;  // the value of the next sample taken
    };

    std::string names;  // zero-separated, ended by an empty name
    std::vector<std::unique_ptr<Device>> opened;

    const char* DeviceNames() override { return names.c_str(); }
    void* Open(const char* name, uint32_t rate, int32_t format, int32_t ringSamples) override {
        EXPECT_EQ(rate, 16000u);
        EXPECT_EQ(format, AL_FORMAT_MONO16);
        EXPECT_EQ(ringSamples, 32000);
        if (std::strcmp(name, "broken") == 0) return nullptr;
        opened.push_back(std::make_unique<Device>());
        opened.back()->name = name;
        return opened.back().get();
    }
    void Close(void* device) override { static_cast<Device*>(device)->closed = true; }
    void Start(void* device) override { static_cast<Device*>(device)->started = true; }
    void Stop(void* device) override { static_cast<Device*>(device)->started = false; }
    int32_t Available(void* device) override { return static_cast<Device*>(device)->waiting; }
    void Take(void* device, void* out, int32_t samples) override {
        Device* d = static_cast<Device*>(device);
        EXPECT_LE(samples, d->waiting);
        int16_t* target = static_cast<int16_t*>(out);
        for (int32_t i = 0; i < samples; ++i) target[i] = d->next++;
        d->waiting -= samples;
    }
};

class AudioRecordTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Start({WavSound("tone", 0)}, {TestWav(100)});
        m_capture.names = std::string("mic A") + '\0' + "broken" + '\0' + "mic B" + '\0' + '\0';
        Audio_SetCapture(&m_capture);
    }
    void TearDown() override {
        AudioTest::TearDown();
        Audio_SetCapture(nullptr);
        Buffer_FreeAll();
    }

    FakeCapture m_capture;
};

TEST_F(AudioRecordTest, DevicesAreListedAndDescribed) {
    EXPECT_EQ(Audio_GetRecorderCount(), 3);
    int32_t map = Audio_GetRecorderInfo(2);
    ASSERT_GE(map, 0);
    CDS_Map* info = DsMap_Find(map);
    auto get = [info](const char* key) {
        DynValue k = Value_Undefined();
        Value_SetString(&k, key);
        CDS_MapElement* element = info->Find(&k);
        Value_Release(&k);
        return element;
    };
    EXPECT_STREQ(Value_GetStringText(&get("name")->value), "mic B");
    EXPECT_EQ(Value_GetReal(&get("index")->value), 2.0);
    EXPECT_EQ(Value_GetReal(&get("data_format")->value), 4.0);
    EXPECT_EQ(Value_GetReal(&get("sample_rate")->value), 16000.0);
    EXPECT_EQ(Value_GetReal(&get("channels")->value), 0.0);

    struct Case {
        int32_t device;
        const char* message;
    };
    const Case bad[] = {{3, "audio_get_recorder_info: device 3 no longer attached\n"},
                        {4, "audio_get_recorder_info: device 4 not available\n"},
                        {-1, "audio_get_recorder_info: device -1 not available\n"}};
    for (const Case& c : bad) {
        EXPECT_EQ(Audio_GetRecorderInfo(c.device), -1);
        EXPECT_TRUE(Logged(c.message)) << c.message;
    }
}

TEST_F(AudioRecordTest, ADeviceRecordsOnceAtATimeAndStopsForGood) {
    Audio_GetRecorderCount();
    EXPECT_EQ(Audio_StartRecording(0), 0);
    EXPECT_EQ(Audio_StartRecording(2), 1);
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_TRUE(Logged("audio_start_recording: device 0 already recording\n"));
    ASSERT_EQ(m_capture.opened.size(), 2u) << "one device is opened once";
    EXPECT_TRUE(m_capture.opened[0]->started);

    EXPECT_EQ(Audio_StartRecording(1), -1);
    EXPECT_TRUE(Logged("audio_start_recording : Unable to open recording device 'broken'\n"));
    EXPECT_EQ(Audio_FindRecorderByDevice("broken"), -1) << "a device that cannot open leaves no recorder";
    EXPECT_EQ(Audio_StartRecording(3), -1);
    EXPECT_TRUE(Logged("audio_start_recording: device 3 not available\n"));
    EXPECT_EQ(Audio_StartRecording(5), -1);
    EXPECT_TRUE(Logged("audio_start_recording: device 5 out of range\n"));

    EXPECT_EQ(Audio_StopRecording(0), 0);
    EXPECT_TRUE(m_capture.opened[0]->closed);
    EXPECT_FALSE(m_capture.opened[0]->started);
    EXPECT_EQ(Audio_GetRecorder(0), nullptr);
    EXPECT_EQ(Audio_StopRecording(0), -1);
    EXPECT_TRUE(Logged("audio_stop_recording : recorder 0 is not currently recording\n"));
    EXPECT_EQ(Audio_StartRecording(0), 0) << "the empty slot is taken again";
    EXPECT_EQ(m_capture.opened.size(), 3u);
}

TEST_F(AudioRecordTest, SamplesReachTheGameOnceATenthOfASecondHasGathered) {
    Audio_GetRecorderCount();
    ASSERT_EQ(Audio_StartRecording(2), 0);
    FakeCapture::Device* mic = m_capture.opened[0].get();
    DropEvents();
    mic->waiting = 1500;
    Tick();
    EXPECT_TRUE(TakeEvents({}).empty());
    mic->waiting = 1600;
    Tick();
    EXPECT_TRUE(TakeEvents({}).empty()) << "exactly a tenth is not more than a tenth";
    mic->waiting = 1700;
    Tick();
    ASSERT_NE(g_pHttpHead, nullptr);
    ASSERT_EQ(g_pHttpHead->m_pNext, nullptr);
    // The buffer lives until the event has been delivered: read it first.
    int32_t mapId = -1;
    EXPECT_EQ(g_pHttpHead->m_process(g_pHttpHead, g_pHttpHead->m_userData, &mapId), EVENT_AUDIO_RECORDING);
    DynValue key = Value_Undefined();
    Value_SetString(&key, "buffer_id");
    CDS_MapElement* element = DsMap_Find(mapId)->Find(&key);
    Value_Release(&key);
    ASSERT_NE(element, nullptr);
    IBuffer* buffer = Buffer_Get(int32_t(Value_GetReal(&element->value)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->kind, buffer_fast);
    EXPECT_EQ(buffer->usedSize, 3400);
    const int16_t* samples = reinterpret_cast<const int16_t*>(buffer->data);
    EXPECT_EQ(samples[0], 0);
    EXPECT_EQ(samples[1699], 1699);
    EXPECT_EQ(mic->waiting, 0);
    std::vector<Event> events = TakeEvents({"buffer_id", "channel_index", "data_len"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].values[1].second, 0.0);
    EXPECT_EQ(events[0].values[2].second, 3400.0);
}

}  // namespace
