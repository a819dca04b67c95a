#include "Sound/Audio_Queue.h"

#include <AL/al.h>

#include "IO/LoadSaveFOpen_Async.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sound/Audio_BufferSound.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr float QUEUE_PRIORITY = 10.0f;
constexpr int32_t EVENT_AUDIO_PLAYBACK = 74;
constexpr const char* NUMBER = nullptr;

CAudioSound* GetQueue(int32_t queueId) {
    return Audio_IsQueueId(queueId) ? g_Audio.queues.Get(queueId - AUDIO_QUEUE_BASE) : nullptr;
}

// The voice the queue plays on: the one it took before while that voice
// still serves it, else a new one set up for it.
CAudioVoice* QueueVoice(int32_t queueId, CAudioSound* queue) {
    CAudioVoice* voice = queue->queue_voice;
    if (voice && voice->sound_id == queueId) return voice;
    voice = Audio_AllocVoice(queueId, QUEUE_PRIORITY);
    if (!voice) return nullptr;
    voice->voice_id = g_Audio.nextVoiceId++;
    voice->sound_id = queueId;
    voice->gain = 1.0f;
    voice->fade_step = 0.0f;
    voice->fade_frames = 0;
    voice->listener_mask = g_Audio.defaultListenerMask;
    voice->loop = false;
    voice->priority = QUEUE_PRIORITY;
    ALuint source = Audio_Source(voice->source_index);
    alSourcef(source, AL_MAX_DISTANCE, AUDIO_NON_POSITIONAL_MAX_DISTANCE);
    alSourcef(source, AL_GAIN, queue->gain);
    alSourcef(source, AL_PITCH, queue->pitch);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    queue->queue_voice = voice;
    return voice;
}

// The buffer sound that holds the AL buffer is freed; the id of the buffer
// its bytes came from, or -1 when no buffer sound holds it.
int32_t FreePieceOf(ALuint alBuffer) {
    for (int32_t slot = 0; slot < g_Audio.bufferSounds.Length(); ++slot) {
        const CAudioSound* piece = g_Audio.bufferSounds.Get(slot);
        if (piece && piece->al_buffer == int64_t(alBuffer)) {
            int32_t bufferId = piece->source_buffer_id;
            Audio_FreeBufferSound(AUDIO_BUFFER_SOUND_BASE + slot);
            return bufferId;
        }
    }
    return -1;
}

}  // namespace

int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels) {
    if (!Audio_Enabled()) return -1;
    if (channels != AUDIO_CHANNELS_MONO && channels != AUDIO_CHANNELS_STEREO && channels != AUDIO_CHANNELS_3D) {
        ShowErrorMessage("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d", false);
        return -1;
    }
    if (rate < AUDIO_MIN_RATE) rate = AUDIO_MIN_RATE;
    if (format != AUDIO_FORMAT_U8 && format != AUDIO_FORMAT_S16) {
        ShowErrorMessage("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    CAudioSound* queue = new CAudioSound;
    queue->al_buffer = 0;
    queue->channels = 1;
    queue->length = 0.0f;
    queue->sample_rate = rate < AUDIO_MAX_RATE ? rate : AUDIO_MAX_RATE;
    queue->queue_format = format;
    queue->queue_channels = channels;
    queue->is_queue = true;
    int32_t slot = -1;
    for (int32_t i = 0; i < g_Audio.queues.Length() && slot < 0; ++i)
        if (!g_Audio.queues.Get(i)) slot = i;
    if (slot < 0)
        slot = g_Audio.queues.Append(queue);
    else
        g_Audio.queues.Set(slot, queue);
    int32_t id = AUDIO_QUEUE_BASE + slot;
    g_RunnerConsole->Output("create queue %d\n", id);
    return id;
}

int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length) {
    if (!Audio_Enabled()) return -1;
    CAudioSound* queue = GetQueue(queueId);
    if (!queue) {
        g_RunnerConsole->Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    int32_t pieceId =
        Audio_CreateBufferSound(bufferId, queue->queue_format, queue->sample_rate, offset, length, queue->queue_channels);
    CAudioSound* piece = Audio_GetSound(pieceId);
    if (pieceId < AUDIO_BUFFER_SOUND_BASE || !piece) {
        g_RunnerConsole->Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", pieceId);
        return -1;
    }
    CAudioVoice* voice = QueueVoice(queueId, queue);
    if (!voice) {
        // Nothing will ever play or hand back the piece.
        Audio_FreeBufferSound(pieceId);
        return -1;
    }
    ALuint source = Audio_Source(voice->source_index);
    if (piece->HasALBuffer()) {
        ALuint alBuffer = ALuint(piece->al_buffer);
        alSourceQueueBuffers(source, 1, &alBuffer);
        if (alGetError() != AL_NO_ERROR)
            g_RunnerConsole->Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
        alSourcei(source, AL_LOOPING, AL_FALSE);
    }
    if (alGetError() != AL_NO_ERROR)
        g_RunnerConsole->Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
    return int32_t(voice->voice_id);
}

int32_t Audio_FreePlayQueue(int32_t queueId) {
    CAudioSound* queue = GetQueue(queueId);
    if (!queue) return 0;
    CAudioVoice* voice = queue->queue_voice;
    if (voice && voice->sound_id == queueId) {
        ALuint source = Audio_Source(voice->source_index);
        alSourcePlay(source);
        alSourceStop(source);
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        for (ALint i = 0; i < queued; ++i) {
            ALuint alBuffer = 0;
            alSourceUnqueueBuffers(source, 1, &alBuffer);
            int32_t bufferId = FreePieceOf(alBuffer);
            if (!Audio_IsQueueId(voice->sound_id)) continue;
            int32_t map = CreateDsMap(3, "queue_id", double(queueId), NUMBER, "buffer_id", double(bufferId), NUMBER,
                                      "queue_shutdown", 1.0, NUMBER);
            CreateAsyncEventWithDsMap(map, EVENT_AUDIO_PLAYBACK);
        }
        Audio_StopVoice(voice, true);
    }
    delete queue;
    g_Audio.queues.Set(queueId - AUDIO_QUEUE_BASE, nullptr);
    return 1;
}
