// The sound records: SOND entries and the AUDO chunk of file images.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

// One SOND entry. The kind chooses how the sound's data plays (101 a WAV
// image, 100 a streamed Ogg file, 102 an Ogg image decoded while playing,
// 103 an Ogg image decoded whole when prepared).
struct SoundDesc {
    std::string name;
    int32_t kind = 101;
    std::string type = ".wav";
    std::string fileName;
    uint32_t effects = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
    int32_t group = 0;
    int32_t audioIndex = 0;  // the sound's entry in the AUDO chunk of its group
};
// SOND: a missing sound leaves its slot empty.
void WriteSounds(ContainerWriter& writer, const std::vector<std::optional<SoundDesc>>& sounds);

// AUDO: each entry is the image's byte size and the image; a missing entry
// is the offset 0.
void WriteAudio(ContainerWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& images);

}  // namespace container
