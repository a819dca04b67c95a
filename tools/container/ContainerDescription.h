// A small text description of a container, read by `mkcontainer`.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace container {

struct Manifest;

// The description format, as the command's usage text shows it.
extern const char* const DESCRIPTION_FORMAT;

// Builds the container a description describes. Throws
// std::invalid_argument naming the line of the first fault.
std::vector<uint8_t> BuildFromDescription(std::string_view text);
// The same with the records of the game's manifest, which owns the variable,
// object, sprite, sound, room, background, time-line and script chunks.
std::vector<uint8_t> BuildFromDescription(std::string_view text, const Manifest& manifest);

}  // namespace container
