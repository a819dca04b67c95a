// The sound record of the audio engine: one per sound of the game data, per
// buffer sound, per play queue and per stream. The main thread owns every
// record; a player thread only reads the data fields of the sound it decodes
// (file name, stream path, Ogg image, flags) while its channel is in use.
#pragma once

#include <cstddef>
#include <cstdint>

class CAudioVoice;
class IFF_Reader;

// The kinds of a SOND entry that select the data flags.
namespace AudioSoundKind {
constexpr int32_t STREAMED = 100;          // Ogg file streamed from disk
constexpr int32_t WAV = 101;               // WAV image in one AL buffer
constexpr int32_t COMPRESSED = 102;        // Ogg image decoded while playing
constexpr int32_t DECOMPRESS_ON_LOAD = 103;  // Ogg image decoded whole when prepared
}  // namespace AudioSoundKind

class CAudioSound {
public:
    CAudioSound() = default;
    ~CAudioSound();
    CAudioSound(const CAudioSound&) = delete;
    CAudioSound& operator=(const CAudioSound&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Fills the record from the 36-byte SOND entry at `entryOffset` of the
    // container (already checked to fit); false when its file name is not a
    // string of the container.
    bool LoadFromSOND(const IFF_Reader& container, uint32_t entryOffset);
    // Makes the sound ready to play for a load of `group`.
    void Prepare(int32_t group);
    // Frees the texts and the AL buffer, and forgets the queue voice.
    void Free();
    // Deletes only the AL buffer (a group unloads).
    void FreeBuffer();

    // A sound that plays through an Ogg player.
    bool IsOgg() const { return streamed || compressed; }
    bool HasALBuffer() const { return al_buffer > 0; }

    char* file_name = nullptr;           // owned; names the stream file and the Ogg messages
    float gain = 1.0f;
    float pitch = 1.0f;
    // The bound AUDO entry: the file image after its size word, and its size
    // (checked against the data it came from when bound).
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    int32_t source_buffer_id = 0;        // buffer sounds: the buffer whose bytes were used
    int32_t audo_index = 0;
    int64_t al_buffer = -1;              // the AL buffer name; 0 or below: none
    float fade_step = 0.0f;              // gain added per frame while a fade runs
    float fade_target = 0.0f;            // where the fade ends, exactly: the float steps do not add up to it
    int32_t fade_frames = 0;
    bool streamed = false;
    bool compressed = false;
    bool decompress_on_load = false;
    bool destroyed = false;              // a stream the script destroyed while a voice may use it
    const uint8_t* ogg_data = nullptr;   // the in-memory Ogg image (inside the bound entry)
    uint32_t ogg_data_size = 0;
    char* stream_path = nullptr;         // owned; found on first use of a streamed sound
    float length = 0.0f;                 // seconds; -1 until first asked for (SOND sounds)
    int32_t sample_rate = 0;
    int32_t channels = 1;
    int64_t total_samples = 0;
    float start_position = 0.0f;         // seconds; where every new voice of the sound begins
    int32_t audio_group = 0;
    int32_t queue_format = 0;
    int32_t queue_channels = 0;
    CAudioVoice* queue_voice = nullptr;
    bool is_queue = false;
};
