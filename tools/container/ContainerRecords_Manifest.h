// The game's merged asset manifest (written by tools/gen/gen_link.py) as the
// records of a container, so a container built from it names every variable
// and asset the compiled game names, at the slots and indices it was built
// with.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ContainerRecords.h"

namespace container {

struct ManifestAsset {
    std::string kind;  // object sprite sound room background font shader timeline path
    std::string name;
    int32_t index = 0;
    std::map<std::string, std::string> properties;
};

struct ManifestScript {
    std::string name;
    int32_t index = 0;
    int32_t codeId = 0;
};

// An object event, a time-line moment or a room's creation code, and the
// entry of the code table that runs it.
struct ManifestEvent {
    std::string object;
    std::string event;  // Create Destroy Alarm Step Collision ... (the function name's word)
    int32_t number = 0;
    int32_t codeId = 0;
};

struct ManifestMoment {
    std::string timeLine;
    int32_t number = 0;
    int32_t time = 0;
    int32_t codeId = 0;
};

struct Manifest {
    int32_t globalSlots = 0;
    int32_t instanceSlots = 0;
    std::vector<std::pair<std::string, int32_t>> globals;    // name, slot
    std::vector<std::pair<std::string, int32_t>> instances;  // name, slot
    std::vector<ManifestAsset> assets;
    std::vector<ManifestScript> scripts;
    int32_t codeCount = 0;
    std::vector<std::pair<int32_t, std::string>> code;  // code id, function name
    std::vector<ManifestEvent> events;
    std::vector<ManifestMoment> moments;
    std::vector<std::pair<std::string, int32_t>> roomCode;  // room, code id
};

// Reads a merged manifest. Throws std::invalid_argument naming the line of
// the first fault.
Manifest ReadManifest(std::string_view text);

// Writes the manifest's variables (VARI), objects with their events, sprites,
// sounds, rooms with their creation code, backgrounds, fonts, time lines with
// their moments and scripts in the layout the header chooses. The
// room order stays the header's: a game starts where its description says.
// Throws std::invalid_argument when the manifest names a kind the writer
// cannot store or a property it cannot read.
void WriteManifest(ContainerWriter& writer, const HeaderDesc& header, const Manifest& manifest);

}  // namespace container
