// Placeholder pictures for assets that have no art yet: each sprite frame,
// each tile of a tile set and each background gets a colour of its own, so
// a pixel read tells which one was drawn, and fonts get glyphs drawn from a
// packaged font file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Fonts.h"

namespace container {

// The colour of placeholder number `n` (a sprite frame, a tile of a tile
// set), 0xAARRGGBB: red is n's low byte, green its high byte, blue 0xC0.
constexpr uint32_t PlaceholderColour(int32_t n) {
    return 0xFF0000C0u | (uint32_t(n) & 0xFFu) << 16 | (uint32_t(n) >> 8 & 0xFFu) << 8;
}

// A picture, 0xAARRGGBB, top row first.
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Texture pages packed row by row, and their entries.
class PlaceholderPages {
public:
    // Pictures of the caller's own for the named sprite (its frames) or
    // background (one picture), drawn in place of placeholders.
    void SetArt(const std::string& asset, std::vector<Picture> pictures) { m_art[asset] = std::move(pictures); }
    // The asset's own pictures; null when it has none.
    const std::vector<Picture>* Art(const std::string& asset) const {
        auto found = m_art.find(asset);
        return found == m_art.end() ? nullptr : &found->second;
    }

    // A picture of one colour drawn at width x height: one texel on the
    // page, ringed by its own colour so filtering never reaches another.
    // The entry's position in the entry list.
    size_t AddFill(uint32_t colour, int32_t width, int32_t height);
    // A picture as it is (0xAARRGGBB, top row first).
    size_t AddPicture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
    bool Empty() const { return m_entries.empty(); }
    // Writes TPAG and TXTR; the positions of the entries in the TPAG chunk,
    // in the order they were added.
    std::vector<size_t> Write(ContainerWriter& writer) const;

private:
    struct Placed {
        int32_t page, x, y;
    };
    Placed Place(int32_t width, int32_t height);
    void Put(const Placed& at, int32_t width, int32_t height, const uint32_t* pixels);

    struct Page {
        int32_t width, height;
        std::vector<uint32_t> pixels;
        int32_t x = 0, y = 0, rowHeight = 0;
    };
    std::vector<Page> m_pages;
    std::vector<TexturePageEntryDesc> m_entries;
    std::map<std::string, std::vector<Picture>> m_art;
};

// A tile set's picture: tile n (in rows of `columns`, each tile ringed by
// `borderX`, `borderY` pixels of its own colour) in PlaceholderColour(n).
std::vector<uint32_t> TileSetPicture(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight,
                                     int32_t borderX, int32_t borderY, int32_t columns, int32_t count);

// The glyphs of characters first … last of the font file `path` at `size`
// points, drawn white on a picture of their own. Throws
// std::invalid_argument naming `what` when the file cannot be read.
struct FontPicture : Picture {
    std::vector<FontGlyphDesc> glyphs;  // positions on the picture
};
FontPicture DrawFont(const std::string& what, const std::string& path, int32_t size, int32_t first, int32_t last);

}  // namespace container
