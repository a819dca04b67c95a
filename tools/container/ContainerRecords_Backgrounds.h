// BGND: backgrounds with their flags and the texture-page entry of their
// picture; in the newer format optionally the tile-set fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

struct BackgroundTileSetDesc {
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t borderX = 0, borderY = 0;
    int32_t columns = 0;
    int32_t framesPerTile = 0;
    int32_t tileCount = 0;
    int32_t extra[2] = {0, 0};
    std::vector<int32_t> tileIds;  // framesPerTile × tileCount
};

struct BackgroundDesc {
    std::string name;
    bool transparent = false;
    bool smooth = false;
    bool preload = true;
    std::optional<size_t> pageEntry;  // position in the TPAG chunk
    // Written only in the newer format; without it the record says version 0.
    std::optional<BackgroundTileSetDesc> tileSet;
};

// The slot of each background (a missing one writes the offset 0). Returns
// the position of each record in the BGND chunk (missing ones: 0).
std::vector<size_t> WriteBackgrounds(ContainerWriter& writer, const std::vector<std::optional<BackgroundDesc>>& backgrounds,
                                     bool newFormat);

}  // namespace container
