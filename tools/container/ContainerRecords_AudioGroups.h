// The audio groups: the AGRP chunk of group names, and the group files
// "audiogroup%d.dat" that hold the sound data of every group but group 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

// AGRP: one entry per group holding its name; a missing name is the entry
// offset 0.
void WriteAudioGroups(ContainerWriter& writer, const std::vector<std::optional<std::string>>& names);

// A group file: a FORM header and one AUDO chunk whose entries (the image's
// byte size, then the image) are found by offsets from the start of the file.
std::vector<uint8_t> BuildAudioGroupFile(const std::vector<std::optional<std::vector<uint8_t>>>& images);

}  // namespace container
