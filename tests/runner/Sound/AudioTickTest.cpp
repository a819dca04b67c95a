// The tick's work that the other tests do not reach: the deferred stop's
// two frames and the hand-back of played queue pieces with their events.
#include "AudioTestFixture.h"

#include <cmath>

namespace {

constexpr int32_t EVENT_AUDIO_PLAYBACK = 74;

class AudioTickTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Start({WavSound("tone", 0)}, {TestWav(TEST_RATE)});
    }

    // A play queue in slot 0 and, per source buffer id, a buffer sound of
    // `frames` frames of 16-bit mono whose AL buffer is queued on the queue's voice.
    CAudioVoice* QueuePieces(const std::vector<int32_t>& sourceBufferIds, int frames) {
        CAudioSound* queue = new CAudioSound;
        queue->is_queue = true;
        queue->sample_rate = TEST_RATE;
        g_Audio.queues.SetLength(1);
        g_Audio.queues.Set(0, queue);
        CAudioVoice* voice = Audio_AllocVoice(AUDIO_QUEUE_BASE, 10.0f);
        voice->sound_id = AUDIO_QUEUE_BASE;
        voice->voice_id = g_Audio.nextVoiceId++;
        queue->queue_voice = voice;
        ALuint source = Audio_Source(voice->source_index);
        std::vector<int16_t> pcm(size_t(frames), 0);
        for (int i = 0; i < frames; ++i) pcm[size_t(i)] = int16_t(8000.0 * std::sin(i * 0.1));
        for (int32_t bufferId : sourceBufferIds) {
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * 2), TEST_RATE);
            CAudioSound* piece = new CAudioSound;
            piece->al_buffer = buffer;
            piece->source_buffer_id = bufferId;
            g_Audio.bufferSounds.Append(piece);
            alSourceQueueBuffers(source, 1, &buffer);
        }
        return voice;
    }
};

TEST_F(AudioTickTest, ADeferredStopTakesOneTickAndTheCounterClears) {
    int32_t id = Audio_PlaySound(0, 1.0, 1);
    CAudioVoice* voice = Voice(id);
    ALuint source = SourceOf(id);
    Audio_StopSound(id);
    Audio_StopSound(id);
    EXPECT_EQ(voice->stop_request, 1) << "a second request changes nothing";
    Tick();
    EXPECT_EQ(State(source), AL_STOPPED);
    EXPECT_EQ(voice->stop_request, 0);
    EXPECT_FALSE(voice->active);
    EXPECT_FLOAT_EQ(LoopbackAudio::Peak(Render(1024)), 0.0f);
}

TEST_F(AudioTickTest, EveryPlayedQueuePieceIsHandedBackWithItsOwnEvent) {
    CAudioVoice* voice = QueuePieces({7, 8, 9}, 200);
    DropEvents();
    EXPECT_GT(Audio_PlaySound(AUDIO_QUEUE_BASE, 10.0, 0), 0);
    EXPECT_EQ(voice->sound_id, AUDIO_QUEUE_BASE);
    Render(4096);
    Tick();
    std::vector<Event> events = TakeEvents({"queue_id", "buffer_id", "queue_shutdown"});
    ASSERT_EQ(events.size(), 3u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].number, EVENT_AUDIO_PLAYBACK);
        EXPECT_EQ(events[i].values[0].second, 200000.0);
        EXPECT_EQ(events[i].values[1].second, 7.0 + double(i));
        EXPECT_EQ(events[i].values[2].second, 0.0);
    }
    for (int32_t slot = 0; slot < g_Audio.bufferSounds.Length(); ++slot)
        EXPECT_EQ(g_Audio.bufferSounds.Get(slot), nullptr) << "played pieces are freed";
    Tick();
    EXPECT_TRUE(TakeEvents({}).empty());
}

TEST_F(AudioTickTest, APieceThatNoBufferSoundHoldsReportsBufferMinusOne) {
    CAudioVoice* voice = QueuePieces({5}, 100);
    // The piece's buffer stays queued; only the record that named it goes.
    g_Audio.bufferSounds.Get(0)->al_buffer = 0;
    delete g_Audio.bufferSounds.Get(0);
    g_Audio.bufferSounds.Set(0, nullptr);
    alSourcePlay(Audio_Source(voice->source_index));
    voice->active = true;
    Render(2048);
    Tick();
    std::vector<Event> events = TakeEvents({"buffer_id"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].values[0].second, -1.0);
}

}  // namespace
