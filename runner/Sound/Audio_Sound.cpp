#include "Sound/Audio_Sound.h"

#include <AL/al.h>
#include <AL/alut.h>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"

namespace {

constexpr const char* TAG = "Files/Sound/Audio_Main";

void FreeText(char*& text) {
    MemoryManager_Free(text);
    text = nullptr;
}

// The data flags of a SOND kind: the older kinds below 100 stream as Ogg.
void SetFlagsFromKind(CAudioSound* sound, int32_t kind) {
    sound->streamed = false;
    sound->compressed = false;
    sound->decompress_on_load = false;
    if (kind == AudioSoundKind::STREAMED || (kind >= 1 && kind <= 99)) {
        sound->streamed = true;
        sound->compressed = true;
    } else if (kind == AudioSoundKind::COMPRESSED) {
        sound->compressed = true;
    } else if (kind == AudioSoundKind::DECOMPRESS_ON_LOAD) {
        sound->decompress_on_load = true;
    }
}

// The WAV image into a new AL buffer; the sound keeps it only when neither
// the loader nor OpenAL reports an error. Rejected data leaves the sound
// silent and says why.
void LoadWave(CAudioSound* sound) {
    alGetError();
    ALuint buffer = alutCreateBufferFromFileImage(sound->data, ALsizei(sound->data_size));
    ALenum alutError = alutGetError();
    ALenum alError = alGetError();
    if (alutError == ALUT_ERROR_NO_ERROR && alError == AL_NO_ERROR && buffer != AL_NONE) {
        sound->al_buffer = buffer;
        return;
    }
    if (buffer != AL_NONE && alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
    const char* reason =
        alutError != ALUT_ERROR_NO_ERROR ? alutGetErrorString(alutError) : "OpenAL rejected the samples";
    g_RunnerConsole->Output("Sound %s cannot be played: %s\n", sound->file_name ? sound->file_name : "", reason);
}

}  // namespace

void* CAudioSound::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void CAudioSound::operator delete(void* block) { MemoryManager_Free(block); }

CAudioSound::~CAudioSound() { Free(); }

bool CAudioSound::LoadFromSOND(const IFF_Reader& container, uint32_t entryOffset) {
    int32_t kind = 0;
    uint32_t fileNameOffset = 0;
    float volume = 1.0f;
    int32_t group = 0;
    int32_t audioIndex = 0;
    container.I32(entryOffset + IFF_Sound::KIND, &kind);
    container.U32(entryOffset + IFF_Sound::FILE_NAME, &fileNameOffset);
    container.F32(entryOffset + IFF_Sound::VOLUME, &volume);
    container.I32(entryOffset + IFF_Sound::GROUP, &group);
    container.I32(entryOffset + IFF_Sound::AUDIO_INDEX, &audioIndex);

    FreeText(file_name);
    FreeText(stream_path);
    const char* fileName = nullptr;
    bool fileNameRead = container.String(fileNameOffset, &fileName);
    file_name = String_Duplicate(fileName);
    gain = volume;
    pitch = 1.0f;
    audo_index = audioIndex;
    fade_step = 0.0f;
    fade_frames = 0;
    data = nullptr;
    data_size = 0;
    al_buffer = 0;
    length = -1.0f;
    sample_rate = 0;
    total_samples = 0;
    channels = 1;
    start_position = 0.0f;
    audio_group = group;
    SetFlagsFromKind(this, kind);
    ogg_data = nullptr;
    ogg_data_size = 0;
    return fileNameRead;
}

void CAudioSound::Prepare(int32_t group) {
    if (Audio_IsOff() || !data) return;
    if (g_AudioGroups.Count() > 0) {
        if (audio_group != group) return;
    } else {
        audio_group = 0;
    }
    if (streamed) {
        FreeText(stream_path);
    } else if (decompress_on_load) {
        ogg_data = data;
        ogg_data_size = data_size;
        al_buffer = DecompressOgg(this);
    } else if (compressed) {
        ogg_data = data;
        ogg_data_size = data_size;
    } else {
        LoadWave(this);
    }
}

void CAudioSound::FreeBuffer() {
    if (al_buffer > 0) {
        ALuint buffer = ALuint(al_buffer);
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
    }
    al_buffer = -1;
}

void CAudioSound::Free() {
    FreeText(file_name);
    FreeText(stream_path);
    FreeBuffer();
    queue_voice = nullptr;
}
