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
#include "ContainerRecords_Placeholders.h"

namespace container {

struct ManifestAsset {
    std::string kind;  // object sprite sound room background font shader timeline path
    std::string name;
    int32_t index = 0;
    std::map<std::string, std::string> properties;
};

// A line that belongs to an asset: "audiogroup NAME INDEX", "roombg ROOM
// SLOT BACKGROUND", "roomview ROOM SLOT", "tile ROOM ID BACKGROUND", "place
// ROOM ID OBJECT" and "tilelayer ROOM ID TILESET", each with its keys.
struct ManifestPart {
    std::string kind;
    std::string owner;  // the room; an audio group's own name
    int32_t number = 0;  // slot, id or group number
    std::string named;   // the background, object or tile set; empty for the others
    std::map<std::string, std::string> properties;
    int line = 0;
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
    std::vector<ManifestPart> parts;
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

// Writes the manifest's variables (VARI), objects with their events, sprites
// with placeholder frames and masks, sounds with their audio groups (AGRP,
// AUDO), rooms with their creation code, background slots, views, tiles,
// placed instances and tile layers, backgrounds and tile sets with
// placeholder pictures (TPAG, TXTR), fonts with glyphs drawn from the
// packaged font files, paths, time lines with their moments and scripts in
// the layout the header chooses. The room order stays the header's: a game
// starts where its description says. Throws std::invalid_argument naming
// the asset when the manifest names a kind the writer cannot store, a
// property it cannot read or a value no game could hold (a negative size,
// more than 65,535 frames, a tile cut from outside its background).
// The header's last instance and tile ids are raised past those the rooms
// place.
void WriteManifest(ContainerWriter& writer, HeaderDesc& header, const Manifest& manifest);
// The same, the placeholder pictures joining those the caller put on
// `pages` before; returns the TPAG position of every entry of the pages.
std::vector<size_t> WriteManifest(ContainerWriter& writer, HeaderDesc& header, const Manifest& manifest,
                                  PlaceholderPages& pages);

}  // namespace container
