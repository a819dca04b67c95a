// Buffer sounds and play queues: lengths from the bytes taken, the limits
// of a buffer's data, the table's growth, the buffer's use count, and queue
// pieces handed back one event each.
#include "AudioTestFixture.h"

#include <cmath>
#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Runner/Runner_Error.h"
#include "Sound/Audio_BufferSound.h"
#include "Sound/Audio_Queue.h"
#include "support/ErrorCapture.h"

namespace {

constexpr int32_t EVENT_AUDIO_PLAYBACK = 74;

class AudioBufferSoundTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Start({WavSound("tone", 0)}, {TestWav(100)});
    }
    void TearDown() override {
        AudioTest::TearDown();
        Buffer_FreeAll();
    }

    // A buffer of `bytes` used bytes of a quiet 16-bit ramp.
    static int32_t MakeBuffer(int32_t bytes) {
        int32_t id = Buffer_Create(bytes, buffer_fixed, 1);
        IBuffer* buffer = Buffer_Get(id);
        for (int32_t i = 0; i + 1 < bytes; i += 2) {
            int16_t sample = int16_t(4000.0 * std::sin(i * 0.05));
            std::memcpy(buffer->data + i, &sample, 2);
        }
        buffer->usedSize = bytes;
        return id;
    }

    static ALint BufferSize(int32_t soundId) {
        ALint size = -1;
        alGetBufferi(ALuint(Audio_GetSound(soundId)->al_buffer), AL_SIZE, &size);
        return size;
    }
};

TEST_F(AudioBufferSoundTest, TheLengthFollowsFormatLayoutAndClampedRate) {
    struct Case {
        int32_t format, rate, channels;
        float seconds;
    };
    const Case cases[] = {
        {AUDIO_FORMAT_S16, 16000, AUDIO_CHANNELS_MONO, 1.0f},
        {AUDIO_FORMAT_S16, 16000, AUDIO_CHANNELS_STEREO, 0.5f},
        {AUDIO_FORMAT_S16, 16000, AUDIO_CHANNELS_3D, 1.0f},
        {AUDIO_FORMAT_U8, 16000, AUDIO_CHANNELS_MONO, 2.0f},
        {AUDIO_FORMAT_S16, 500, AUDIO_CHANNELS_MONO, 16.0f},
        {AUDIO_FORMAT_S16, 96000, AUDIO_CHANNELS_MONO, 32000.0f / 2.0f / 48000.0f},
    };
    int32_t buffer = MakeBuffer(32000);
    for (const Case& c : cases) {
        int32_t id = Audio_CreateBufferSound(buffer, c.format, c.rate, 0, 0, c.channels);
        ASSERT_GE(id, AUDIO_BUFFER_SOUND_BASE);
        EXPECT_FLOAT_EQ(Audio_GetLength(id), c.seconds) << c.format << " " << c.rate << " " << c.channels;
        ALint frequency = 0, channels = 0;
        alGetBufferi(ALuint(Audio_GetSound(id)->al_buffer), AL_FREQUENCY, &frequency);
        alGetBufferi(ALuint(Audio_GetSound(id)->al_buffer), AL_CHANNELS, &channels);
        EXPECT_EQ(frequency, std::clamp(c.rate, 1000, 48000));
        EXPECT_EQ(channels, c.channels == AUDIO_CHANNELS_STEREO ? 2 : 1);
        Audio_FreeBufferSound(id);
    }
}

TEST_F(AudioBufferSoundTest, TheBytesTakenStayInsideTheUsedData) {
    int32_t buffer = MakeBuffer(1000);
    Buffer_Get(buffer)->usedSize = 1000;
    int32_t all = Audio_CreateBufferSound(buffer, AUDIO_FORMAT_U8, 8000, 100, 0, AUDIO_CHANNELS_MONO);
    EXPECT_EQ(BufferSize(all), 900);
    int32_t fromStart = Audio_CreateBufferSound(buffer, AUDIO_FORMAT_U8, 8000, -50, 10, AUDIO_CHANNELS_MONO);
    EXPECT_EQ(BufferSize(fromStart), 10);

    const int32_t offsets[][2] = {{900, 200}, {0, 1001}, {10, -5}};
    for (const auto& o : offsets) {
        EXPECT_EQ(Audio_CreateBufferSound(buffer, AUDIO_FORMAT_U8, 8000, o[0], o[1], AUDIO_CHANNELS_MONO), -1);
        std::string message = "audio_create_buffer_sound: not enough data in buffer to create sound with offset " +
                              std::to_string(o[0]) + " length " + std::to_string(o[1]);
        EXPECT_TRUE(Logged(message)) << message;
    }
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 2);
}

TEST_F(AudioBufferSoundTest, BadArgumentsMakeNoSound) {
    int32_t buffer = MakeBuffer(100);
    int32_t empty = Buffer_Create(100, buffer_grow, 1);
    Buffer_Get(empty)->usedSize = 0;
    {
        ErrorCapture capture;
        EXPECT_EQ(Audio_CreateBufferSound(buffer, 2, 8000, 0, 0, 0), -1);
        EXPECT_STREQ(Error_LastText(), "audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)");
        EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 0, 0, 3), -1);
        EXPECT_STREQ(Error_LastText(),
                     "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d");
        EXPECT_EQ(Audio_CreatePlayQueue(4, 8000, 5), -1);
        EXPECT_STREQ(Error_LastText(), "audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d");
        EXPECT_EQ(Audio_CreatePlayQueue(8, 8000, 0), -1);
        EXPECT_STREQ(Error_LastText(), "audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)");
    }
    EXPECT_EQ(Audio_CreateBufferSound(99, 4, 8000, 0, 0, 0), -1);
    EXPECT_TRUE(Logged("audio_create_buffer_sound: Invalid buffer id: 99\n"));
    EXPECT_EQ(Audio_CreateBufferSound(empty, 4, 8000, 0, 0, 0), -1);
    EXPECT_TRUE(Logged("audio_create_buffer_sound: not queueing data, buffer " + std::to_string(empty) + " is empty\n"));
    EXPECT_EQ(Audio_QueueSound(AUDIO_QUEUE_BASE + 3, buffer, 0, 0), -1);
    EXPECT_TRUE(Logged("audio_queue_buffer_sound : Invalid queue id: 200003\n"));
    int32_t queue = Audio_CreatePlayQueue(4, 8000, 0);
    EXPECT_EQ(Audio_QueueSound(queue, empty, 0, 0), -1);
    EXPECT_TRUE(Logged("audio_queue_buffer_sound : Invalid buffer sound id: -1\n"));
    EXPECT_EQ(g_Audio.bufferSounds.Length(), 0);
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 0);
}

TEST_F(AudioBufferSoundTest, TheTableGrowsBySixteenAndFreedSlotsAreReused) {
    int32_t buffer = MakeBuffer(64);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 0, 0, 0), AUDIO_BUFFER_SOUND_BASE + i);
    EXPECT_EQ(g_Audio.bufferSounds.Length(), 16);
    EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 0, 0, 0), 100016);
    EXPECT_EQ(g_Audio.bufferSounds.Length(), 32);
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 17);
    EXPECT_EQ(Audio_FreeBufferSound(100003), 1);
    EXPECT_EQ(Audio_FreeBufferSound(100003), 0);
    EXPECT_EQ(Audio_FreeBufferSound(100040), 0);
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 16);
    EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 0, 0, 0), 100003);
}

TEST_F(AudioBufferSoundTest, FreeingAPlayingBufferSoundSilencesIt) {
    int32_t buffer = MakeBuffer(32000);
    int32_t id = Audio_CreateBufferSound(buffer, 4, 16000, 0, 0, 0);
    int32_t voice = Audio_PlaySound(id, 1.0, 1);
    ASSERT_GT(voice, 0);
    EXPECT_GT(LoopbackAudio::Peak(Render(1024)), 0.01f);
    EXPECT_EQ(Audio_FreeBufferSound(id), 1);
    EXPECT_EQ(Voice(voice), nullptr);
    EXPECT_FLOAT_EQ(LoopbackAudio::Peak(Render(1024)), 0.0f);
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 0);
}

class AudioQueueTest : public AudioBufferSoundTest {
protected:
    // A queue of 16-bit mono at 22050 Hz with one piece from each buffer.
    int32_t QueueOf(const std::vector<int32_t>& buffers) {
        int32_t queue = Audio_CreatePlayQueue(AUDIO_FORMAT_S16, TEST_RATE, AUDIO_CHANNELS_MONO);
        for (int32_t buffer : buffers) EXPECT_GT(Audio_QueueSound(queue, buffer, 0, 0), AUDIO_VOICE_BASE);
        return queue;
    }
};

TEST_F(AudioQueueTest, EachPlayedPieceComesBackWithTheBufferItCameFrom) {
    std::vector<int32_t> buffers = {MakeBuffer(400), MakeBuffer(600), MakeBuffer(800)};
    int32_t queue = QueueOf(buffers);
    EXPECT_TRUE(Logged("create queue " + std::to_string(queue) + "\n"));
    Render(2048);
    Tick();
    EXPECT_TRUE(TakeEvents({}).empty()) << "queueing does not start playback";
    EXPECT_GT(Audio_PlaySound(queue, 1.0, 0), AUDIO_VOICE_BASE);
    // 200 frames at half the output rate, and part of the second piece.
    Render(600);
    Tick();
    std::vector<Event> first = TakeEvents({"queue_id", "buffer_id", "queue_shutdown"});
    ASSERT_EQ(first.size(), 1u) << "the first piece has played";
    EXPECT_EQ(first[0].values[1].second, double(buffers[0]));
    Render(4096);
    Tick();
    std::vector<Event> rest = TakeEvents({"queue_id", "buffer_id", "queue_shutdown"});
    ASSERT_EQ(rest.size(), 2u);
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].number, EVENT_AUDIO_PLAYBACK);
        EXPECT_EQ(rest[i].values[0].second, double(queue));
        EXPECT_EQ(rest[i].values[1].second, double(buffers[i + 1]));
        EXPECT_EQ(rest[i].values[2].second, 0.0);
    }
    for (int32_t buffer : buffers) EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 0) << "played pieces let go of their buffers";
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    EXPECT_TRUE(TakeEvents({}).empty());
}

TEST_F(AudioQueueTest, FreeingAQueueHandsBackItsUnplayedPieces) {
    std::vector<int32_t> buffers = {MakeBuffer(400), MakeBuffer(600)};
    int32_t queue = QueueOf(buffers);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    std::vector<Event> events = TakeEvents({"queue_id", "buffer_id", "queue_shutdown"});
    ASSERT_EQ(events.size(), 2u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].values[0].second, double(queue));
        EXPECT_EQ(events[i].values[1].second, double(buffers[i]));
        EXPECT_EQ(events[i].values[2].second, 1.0);
    }
    EXPECT_EQ(Audio_GetSound(queue), nullptr);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
    for (int32_t buffer : buffers) EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 0);

    int32_t again = QueueOf({buffers[0]});
    EXPECT_EQ(again, queue) << "the freed slot is taken again";
    EXPECT_GT(Audio_PlaySound(again, 1.0, 0), 0);
    Render(1024);
    Tick();
    EXPECT_EQ(TakeEvents({}).size(), 1u) << "a queue in a reused slot plays";
}

TEST_F(AudioQueueTest, TheQueueRateIsKeptInsideItsRange) {
    const int32_t rates[][2] = {{500, 1000}, {22050, 22050}, {96000, 48000}};
    for (const auto& r : rates) {
        int32_t queue = Audio_CreatePlayQueue(AUDIO_FORMAT_S16, r[0], AUDIO_CHANNELS_STEREO);
        EXPECT_EQ(Audio_GetSound(queue)->sample_rate, r[1]);
        EXPECT_EQ(Audio_GetSound(queue)->queue_channels, AUDIO_CHANNELS_STEREO);
        Audio_FreePlayQueue(queue);
    }
}

}  // namespace
