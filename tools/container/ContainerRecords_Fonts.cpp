#include "ContainerRecords_Fonts.h"

#include "ContainerRecords.h"

namespace container {

std::vector<size_t> WriteFonts(ContainerWriter& writer, const std::vector<std::optional<FontDesc>>& fonts,
                               const std::vector<uint16_t>& codePage) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_FONT);
    std::vector<size_t> slots = BeginList(chunk, fonts.size());
    std::vector<size_t> records(fonts.size(), 0);
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (!fonts[i]) continue;
        const FontDesc& font = *fonts[i];
        records[i] = chunk.String(font.name);
        chunk.String(font.displayName);
        chunk.I32(font.size);
        chunk.U32(font.bold ? 1 : 0);
        chunk.U32(font.italic ? 1 : 0);
        chunk.U32(uint32_t(font.first) | uint32_t(font.charset) << 16 | uint32_t(uint8_t(font.antialias + 1)) << 24);
        chunk.I32(font.last);
        if (font.pageEntry)
            chunk.Ref(IFF_TAG_TPAG, *font.pageEntry);
        else
            chunk.U32(0);
        chunk.F32(font.scaleX);
        chunk.F32(font.scaleY);
        chunk.U32(uint32_t(font.glyphs.size()));
        std::vector<size_t> glyphSlots;
        for (size_t g = 0; g < font.glyphs.size(); ++g) glyphSlots.push_back(chunk.U32(0));
        for (size_t g = 0; g < font.glyphs.size(); ++g) {
            const FontGlyphDesc& glyph = font.glyphs[g];
            size_t at = chunk.U16(glyph.character);
            chunk.U16(glyph.x);
            chunk.U16(glyph.y);
            chunk.U16(glyph.width);
            chunk.U16(glyph.height);
            chunk.I16(glyph.advance);
            chunk.I16(glyph.offset);
            chunk.U16(0);
            chunk.SetRef(glyphSlots[g], IFF_TAG_FONT, at);
        }
        chunk.SetRef(slots[i], IFF_TAG_FONT, records[i]);
    }
    for (int32_t b = 0; b < 256; ++b) chunk.U16(size_t(b) < codePage.size() ? codePage[size_t(b)] : uint16_t(b));
    return records;
}

}  // namespace container
