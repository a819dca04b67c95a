// The records of the manifest's assets, one kind at a time, with their
// placeholder pictures added to the pages as they are made. Page entries are
// named by their position in the pages' entry list until the pages are
// written (ResolvePageEntries turns them into TPAG positions).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_Fonts.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Paths.h"
#include "ContainerRecords_Placeholders.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerRecords_Shaders.h"
#include "ContainerRecords_Sounds.h"
#include "ContainerRecords_Sprites.h"

namespace container {

// Where the writer finds a font's face= file.
constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";

SpriteDesc BuildSprite(const ManifestAsset& asset, bool newFormat, PlaceholderPages& pages);
BackgroundDesc BuildBackground(const ManifestAsset& asset, bool newFormat, PlaceholderPages& pages);
// Plain sounds add a silent image to `audio` (their group's data).
SoundDesc BuildSound(const ManifestAsset& asset, const std::map<std::string, int32_t>& audioGroups,
                     std::vector<std::optional<std::vector<uint8_t>>>& audio);
FontDesc BuildFont(const ManifestAsset& asset, PlaceholderPages& pages);
PathDesc BuildPath(const ManifestAsset& asset);
RoomDesc BuildRoom(const ManifestAsset& asset, const HeaderDesc& header);
// The GLSL pair of source=BASE (BASE.vsh, BASE.fsh); without the key a
// shader without texts, which the runner never compiles.
ShaderDesc BuildShader(const ManifestAsset& asset);

// The names of the assets of one kind, by index.
struct ManifestIndices {
    std::map<std::string, int32_t> objects, sprites, backgrounds, rooms, audioGroups;
};
// Puts the roombg, roomview, tile, place and tilelayer lines into their
// rooms. `backgrounds` gives each background's size, for the tiles cut
// from it. Returns the highest instance and tile ids placed.
struct PlacedIds {
    int32_t instance = 0, tile = 0;
};
PlacedIds AddRoomParts(const Manifest& manifest, const ManifestIndices& indices, const HeaderDesc& header,
                       const std::vector<std::optional<BackgroundDesc>>& backgrounds,
                       const std::vector<std::pair<int32_t, int32_t>>& backgroundSizes,
                       std::vector<std::optional<RoomDesc>>& rooms);

}  // namespace container
