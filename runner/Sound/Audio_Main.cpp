#include "Sound/Audio_Main.h"

#include <AL/al.h>

#include <cstdlib>
#include <cstring>

#include "Code/Value.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_Options.h"
#include "Sound/Audio_Emitter.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Record.h"
#include "Sound/Audio_Voice.h"

AudioState g_Audio;

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Main";
constexpr const char* UNDEFINED_NAME = "<undefined>";

// Detaches every source's buffer and deletes the sources.
void DeleteSources() {
    if (g_Audio.sources) {
        for (int32_t i = 0; i < g_Audio.sourceCount; ++i) alSourcei(g_Audio.sources[i], AL_BUFFER, 0);
        alDeleteSources(g_Audio.sourceCount, g_Audio.sources);
    }
    MemoryManager_Free(g_Audio.sources);
    g_Audio.sources = nullptr;
}

// A process that ends in the middle of a game may still have players and
// group loaders using the sound tables: they end before any table goes.
void EndPlayersAtExit() {
    g_AudioGroups.Destroy();
    g_OggAudio.Destroy();
}

void EmptySoundTables() {
    g_Audio.sounds.SetLength(0);
    g_Audio.names.SetLength(0);
    g_Audio.bufferSounds.SetLength(0);
    g_Audio.queues.SetLength(0);
    g_Audio.streams.SetLength(0);
}

// The image of the sound's AUDO entry (its index already checked against
// the entry count), or null: no entry, or one that does not lie inside its
// data (that sound stays silent and says so).
const uint8_t* EntryImage(const IFF_Reader& chunk, const IFF_Reader& base, const CAudioSound* sound, uint32_t* size) {
    int32_t index = sound->audo_index;
    uint32_t offset = 0;
    chunk.U32(IFF_List::OFFSETS + size_t(index) * 4, &offset);
    if (offset == 0) return nullptr;
    uint32_t length = 0;
    if (!base.U32(offset + IFF_Audio::ENTRY_SIZE_WORD, &length) ||
        !base.Fits(size_t(offset) + IFF_Audio::ENTRY_IMAGE, length)) {
        g_RunnerConsole->Output("Sound %s: audio entry %d lies outside its data\n",
                                sound->file_name ? sound->file_name : "", index);
        return nullptr;
    }
    *size = length;
    return base.Data() + offset + IFF_Audio::ENTRY_IMAGE;
}

}  // namespace

namespace {

bool g_noDevice = false;

}  // namespace

bool Audio_IsOff() { return !g_CommandLine.audio || g_noDevice; }
void Audio_SetNoDevice(bool missing) { g_noDevice = missing; }
bool Audio_IsNewSystem() { return g_GameOptions.newAudio; }

bool Audio_Load(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize) {
    g_RunnerConsole->Output("Audio_Load()\n");
    IFF_Reader chunk(data, size);
    IFF_Reader form(container, containerSize);
    uint32_t count = 0;
    if (!chunk.Count(IFF_List::COUNT, 4, &count)) return IFF_Fail(IFF_TAG_SOND, "its entry list runs past its end");
    g_Audio.sounds.SetLength(0);
    g_Audio.names.SetLength(0);
    g_Audio.sounds.SetLength(int32_t(count));
    g_Audio.names.SetLength(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        chunk.U32(IFF_List::OFFSETS + size_t(i) * 4, &offset);
        if (offset == 0) continue;
        if (!form.Record(offset, IFF_Sound::ENTRY_SIZE))
            return IFF_Fail(IFF_TAG_SOND, "entry %u lies outside the game data", i);
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        form.U32(offset + IFF_Sound::NAME, &nameOffset);
        if (!form.String(nameOffset, &name)) return IFF_Fail(IFF_TAG_SOND, "the name of entry %u is not a string", i);
        CAudioSound* sound = new CAudioSound;
        g_Audio.sounds.Set(int32_t(i), sound);
        if (!sound->LoadFromSOND(form, offset))
            return IFF_Fail(IFF_TAG_SOND, "the file name of entry %u is not a string", i);
        g_Audio.names.Set(int32_t(i), String_Duplicate(name ? name : ""));
    }
    return true;
}

bool Audio_WAVs(const uint8_t* data, size_t size, const uint8_t* base, size_t baseSize, int32_t group) {
    g_RunnerConsole->Output("Audio_WAVs()\n");
    IFF_Reader chunk(data, size);
    IFF_Reader baseView(base, baseSize);
    uint32_t count = 0;
    if (!chunk.Count(IFF_List::COUNT, 4, &count)) count = 0;
    for (int32_t i = 0; i < g_Audio.sounds.Length(); ++i) {
        CAudioSound* sound = g_Audio.sounds.Get(i);
        if (!sound) continue;
        if (g_AudioGroups.Count() == 0) sound->audio_group = 0;
        if (sound->audio_group != group) continue;
        int32_t index = sound->audo_index;
        if (index < 0 || uint32_t(index) >= count) continue;
        uint32_t length = 0;
        sound->data = EntryImage(chunk, baseView, sound, &length);
        sound->data_size = sound->data ? length : 0;
    }
    return true;
}

void Audio_Prepare() {
    if (!Audio_Enabled()) return;
    g_AudioGroups.AssignSounds(g_Audio.sounds);
    for (int32_t i = 0; i < g_Audio.sounds.Length(); ++i)
        if (CAudioSound* sound = g_Audio.sounds.Get(i)) sound->Prepare(0);
}

void Audio_Init() {
    if (Audio_IsOff()) {
        g_GameOptions.newAudio = false;
        return;
    }
    if (!Audio_IsNewSystem()) return;
    if (!g_AudioListener) g_AudioListener = new CAudioListener;
    Audio_CreateSources(g_Audio.voiceLimit + 1);
    alDistanceModel(AL_INVERSE_DISTANCE);
    CAudioListener& listener = *g_AudioListener;
    listener.x = listener.y = listener.z = 0.0f;
    const float orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    std::memcpy(listener.orientation, orientation, sizeof orientation);
    Audio_CheckError("Audio_Init");
}

void Audio_CreateSources(int32_t count) {
    // Registered after every table was made, so it runs before they go.
    [[maybe_unused]] static const bool endAtExit = std::atexit(EndPlayersAtExit) == 0;
    g_Audio.sourceCount = count;
    g_Audio.sources = static_cast<ALuint*>(MemoryManager_Alloc(size_t(count) * sizeof(ALuint), TAG, __LINE__, true));
    alGetError();
    alGenSources(count, g_Audio.sources);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) g_RunnerConsole->Output("Error creating audio sources %d\n", error);
    g_OggAudio.CreatePlayers(OGG_PLAYER_COUNT, count, g_Audio.sources);
    g_Audio.voiceLimit = count;
    Audio_CheckError("Audio_CreateSources");
}

void Audio_SetChannelCount(int32_t count) {
    if (!Audio_IsNewSystem()) return;
    if (count < 2) count = 2;
    // Each Ogg player serves every fourth source: a count that is a
    // multiple of 4 gives every source a channel.
    count = (count + 3) / 4 * 4;
    if (count == g_Audio.sourceCount) return;
    g_RunnerConsole->Output("Audio setting channel count to %d\n", count);
    Audio_StopAll(true);
    g_OggAudio.Destroy();
    DeleteSources();
    Audio_ClearEmitterVoices();
    g_AudioVoices.SetLength(0);
    Audio_CreateSources(count);
}

void Audio_Quit() {
    // Keyed on what start-up made, not on the flags, so nothing made is lost.
    if (g_Audio.sources) {
        Audio_StopAll(true);
        g_OggAudio.Destroy();
        Audio_ClearEmitterVoices();
        DeleteSources();
        g_AudioVoices.SetLength(0);
        // The next pass starts from the built-in source count again.
        g_Audio.sourceCount = AUDIO_DEFAULT_SOURCE_COUNT;
        g_Audio.voiceLimit = AUDIO_DEFAULT_SOURCE_COUNT - 1;
    }
    Audio_FreeRecorders();
    g_AudioGroups.Destroy();
    // Records of a pass with audio off still point into the game data.
    EmptySoundTables();
}

CAudioSound* Audio_GetSound(int32_t id) {
    if (id >= 0 && id <= g_Audio.sounds.Length()) return g_Audio.sounds.Get(id);
    int32_t slot = id - AUDIO_BUFFER_SOUND_BASE;
    if (slot >= 0 && slot < g_Audio.bufferSounds.Length()) return g_Audio.bufferSounds.Get(slot);
    slot = id - AUDIO_QUEUE_BASE;
    if (slot >= 0 && slot < g_Audio.queues.Length()) return g_Audio.queues.Get(slot);
    slot = id - AUDIO_STREAM_BASE;
    if (slot >= 0 && slot < g_Audio.streams.Length()) {
        CAudioSound* stream = g_Audio.streams.Get(slot);
        return stream && !stream->destroyed ? stream : nullptr;
    }
    return nullptr;
}

int32_t Audio_Find(const char* name) {
    if (!name) return -1;
    int32_t found = -1;
    for (int32_t i = 0; i < g_Audio.names.Length(); ++i) {
        const char* entry = g_Audio.names.Get(i);
        if (entry && std::strcmp(entry, name) == 0) found = i;
    }
    return found;
}

const char* Audio_GetName(int32_t id) {
    if (!Audio_IsNewSystem()) return UNDEFINED_NAME;
    if (id >= AUDIO_VOICE_BASE) {
        CAudioVoice* voice = Audio_FindVoice(id);
        id = voice ? voice->sound_id : -1;
    }
    const char* name = g_Audio.names.Get(id);
    return name ? name : UNDEFINED_NAME;
}

int32_t Audio_GetSoundCount() { return g_Audio.names.Length(); }
const char* Audio_GetSoundNameAt(int32_t index) { return g_Audio.names.Get(index); }

bool Audio_IsQueueId(int32_t id) { return id >= AUDIO_QUEUE_BASE && id < AUDIO_STREAM_BASE; }
bool Audio_IsStreamId(int32_t id) { return id >= AUDIO_STREAM_BASE && id < AUDIO_VOICE_BASE; }

int32_t Audio_GetStreamCount() { return g_Audio.streams.Length(); }
CAudioSound* Audio_GetStreamSlot(int32_t slot) { return g_Audio.streams.Get(slot); }
void Audio_FreeStreamSlot(int32_t slot) {
    delete g_Audio.streams.Get(slot);
    g_Audio.streams.Set(slot, nullptr);
}

void Audio_SetMasterGain(int32_t listener, double gain) {
    if (!Audio_Enabled() || listener != 0 || !g_AudioListener) return;
    g_AudioListener->master_gain = gain > 0.0 ? float(gain) : 0.0f;
    alListenerf(AL_GAIN, g_AudioListener->master_gain);
}

double Audio_GetMasterGain(int32_t listener) {
    if (listener != 0) return 0.0;
    return g_AudioListener ? g_AudioListener->master_gain : 1.0;
}

void Audio_CheckError(const char* label) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    if (label)
        g_RunnerConsole->Output("OpenAL error: %d (%s)\n", error, label);
    else
        g_RunnerConsole->Output("OpenAL error: %d\n", error);
}

ALuint Audio_Source(int32_t sourceIndex) {
    return g_Audio.sources && sourceIndex >= 0 && sourceIndex < g_Audio.sourceCount ? g_Audio.sources[sourceIndex] : 0;
}
