#include "ContainerRecords_Placeholders.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "ContainerRecords_Textures.h"

namespace container {

namespace {

// Entries address pages with 16-bit values.
constexpr int32_t PAGE_SIZE = 2048;
constexpr int32_t MAX_PAGE_SIZE = 16384;

}  // namespace

PlaceholderPages::Placed PlaceholderPages::Place(int32_t width, int32_t height) {
    if (width > MAX_PAGE_SIZE || height > MAX_PAGE_SIZE)
        throw std::invalid_argument("a placeholder picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is larger than a texture page");
    if (!m_pages.empty()) {
        Page& page = m_pages.back();
        if (page.x + width > page.width) {
            page.x = 0;
            page.y += page.rowHeight;
            page.rowHeight = 0;
        }
        if (page.x + width <= page.width && page.y + height <= page.height) {
            Placed at{int32_t(m_pages.size() - 1), page.x, page.y};
            page.x += width;
            page.rowHeight = std::max(page.rowHeight, height);
            return at;
        }
    }
    const int32_t side = std::max({PAGE_SIZE, width, height});
    m_pages.push_back(Page{side, side, {}});
    Page& page = m_pages.back();
    page.x = width;
    page.rowHeight = height;
    return Placed{int32_t(m_pages.size() - 1), 0, 0};
}

void PlaceholderPages::Put(const Placed& at, int32_t width, int32_t height, const uint32_t* pixels) {
    Page& page = m_pages[size_t(at.page)];
    // Pages grow to the rows in use: most hold a few texels.
    const size_t rows = size_t(at.y + height);
    if (page.pixels.size() < rows * size_t(page.width)) page.pixels.resize(rows * size_t(page.width), 0);
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(pixels + size_t(y) * size_t(width), width,
                    page.pixels.begin() + ptrdiff_t(size_t(at.y + y) * size_t(page.width) + size_t(at.x)));
}

size_t PlaceholderPages::AddFill(uint32_t colour, int32_t width, int32_t height) {
    const Placed at = Place(3, 3);
    const std::vector<uint32_t> block(9, colour);
    Put(at, 3, 3, block.data());
    const auto w = int16_t(width), h = int16_t(height);
    m_entries.push_back({int16_t(at.x + 1), int16_t(at.y + 1), 1, 1, 0, 0, w, h, w, h, int16_t(at.page)});
    return m_entries.size() - 1;
}

size_t PlaceholderPages::AddPicture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    const Placed at = Place(width, height);
    Put(at, width, height, pixels.data());
    const auto w = int16_t(width), h = int16_t(height);
    m_entries.push_back({int16_t(at.x), int16_t(at.y), w, h, 0, 0, w, h, w, h, int16_t(at.page)});
    return m_entries.size() - 1;
}

std::vector<size_t> PlaceholderPages::Write(ContainerWriter& writer) const {
    std::vector<size_t> positions = WriteTexturePageEntries(writer, m_entries);
    std::vector<TexturePageDesc> pages;
    for (const Page& page : m_pages) {
        const int32_t height = int32_t(page.pixels.size() / size_t(page.width));
        pages.push_back(TexturePageDesc{0, page.width, height, page.pixels, {}});
    }
    WriteTexturePages(writer, pages);
    return positions;
}

std::vector<uint32_t> TileSetPicture(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight,
                                     int32_t borderX, int32_t borderY, int32_t columns, int32_t count) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    const int32_t cellWidth = tileWidth + 2 * borderX, cellHeight = tileHeight + 2 * borderY;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t column = x / cellWidth, row = y / cellHeight;
            const int32_t tile = row * columns + column;
            if (column < columns && tile < count) pixels[size_t(y) * size_t(width) + size_t(x)] = PlaceholderColour(tile);
        }
    return pixels;
}

FontPicture DrawFont(const std::string& what, const std::string& path, int32_t size, int32_t first, int32_t last) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::invalid_argument(what + ": the font library cannot start");
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::invalid_argument(what + ": the font file " + path + " cannot be read");
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, FT_Done_Face);
    // Points at 96 dots per inch, as the runner sizes fonts it adds.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 96, 96);
    const int32_t ascender = int32_t((face->size->metrics.ascender + 63) / 64);
    const int32_t lineHeight = int32_t((face->size->metrics.height + 63) / 64);

    // Glyphs side by side in rows of at most 1024 pixels.
    constexpr int32_t ROW = 1024;
    FontPicture picture;
    struct Drawn {
        FontGlyphDesc glyph;
        std::vector<uint8_t> coverage;
        int32_t top = 0, bitmapWidth = 0, bitmapRows = 0;
    };
    std::vector<Drawn> drawn;
    int32_t x = 0, y = 0;
    for (int32_t c = first; c <= last; ++c) {
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Drawn d;
        d.bitmapWidth = int32_t(slot->bitmap.width);
        d.bitmapRows = int32_t(slot->bitmap.rows);
        d.top = ascender - slot->bitmap_top;
        for (int32_t r = 0; r < d.bitmapRows; ++r)
            for (int32_t i = 0; i < d.bitmapWidth; ++i) d.coverage.push_back(slot->bitmap.buffer[r * slot->bitmap.pitch + i]);
        const int32_t width = std::max(1, d.bitmapWidth);
        if (x + width > ROW) {
            x = 0;
            y += lineHeight + 1;
        }
        d.glyph = FontGlyphDesc{uint16_t(c),           uint16_t(x), uint16_t(y), uint16_t(width), uint16_t(lineHeight),
                                int16_t(slot->advance.x / 64), int16_t(slot->bitmap_left)};
        x += width + 1;
        drawn.push_back(std::move(d));
    }
    picture.width = y == 0 ? std::max(1, x) : ROW;
    picture.height = y + lineHeight + 1;
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0x00FFFFFFu);
    for (const Drawn& d : drawn) {
        for (int32_t r = 0; r < d.bitmapRows; ++r) {
            const int32_t py = d.glyph.y + d.top + r;
            if (py < d.glyph.y || py >= d.glyph.y + lineHeight) continue;
            for (int32_t i = 0; i < d.bitmapWidth; ++i)
                picture.pixels[size_t(py) * size_t(picture.width) + size_t(d.glyph.x + i)] =
                    uint32_t(d.coverage[size_t(r * d.bitmapWidth + i)]) << 24 | 0x00FFFFFFu;
        }
        picture.glyphs.push_back(d.glyph);
    }
    return picture;
}

}  // namespace container
