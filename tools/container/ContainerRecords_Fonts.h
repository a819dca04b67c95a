// FONT: fonts with their glyph records, then the code-page table that ends
// the chunk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

struct FontGlyphDesc {
    uint16_t character = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    int16_t advance = 0, offset = 0;
};

struct FontDesc {
    std::string name;
    std::string displayName;
    int32_t size = 12;
    bool bold = false;
    bool italic = false;
    uint16_t first = 32;
    uint8_t charset = 0;
    int32_t antialias = 1;  // written as level + 1
    int32_t last = 127;
    std::optional<size_t> pageEntry;  // position in the TPAG chunk
    float scaleX = 1.0f, scaleY = 1.0f;
    std::vector<FontGlyphDesc> glyphs;
};

// The slot of each font (a missing one writes the offset 0) and the 256
// character codes of the code-page table (byte value i gives i when empty).
// Returns the position of each record in the FONT chunk (missing ones: 0).
std::vector<size_t> WriteFonts(ContainerWriter& writer, const std::vector<std::optional<FontDesc>>& fonts,
                               const std::vector<uint16_t>& codePage = {});

}  // namespace container
