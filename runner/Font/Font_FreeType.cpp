// Fonts rendered from TrueType files: the glyph metrics are read once, the
// glyph images only when a glyph is first needed, into slots of an atlas
// texture that the least recently assigned glyph gives up.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <climits>
#include <cstring>

#include "Font/Font_Class.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Font/Font_Class";
constexpr int32_t ATLAS_MIN = 512;
constexpr int64_t CELLS_PER_ATLAS = 20;

// 26.6 fixed point to whole pixels, rounded up.
int32_t Ceil64(FT_Pos value) {
    FT_Pos pixels = (value + 63) >> 6;
    return int32_t(std::clamp<FT_Pos>(pixels, INT16_MIN, INT16_MAX));
}
uint16_t Size16(FT_Pos value) { return uint16_t(std::clamp(Ceil64(value), 0, int32_t(INT16_MAX))); }

void* FtAlloc(FT_Memory, long size) { return MM_ALLOC(size_t(size), TAG); }
void FtFree(FT_Memory, void* block) { MemoryManager_Free(block); }
void* FtRealloc(FT_Memory, long, long newSize, void* block) { return MM_REALLOC(block, size_t(newSize), TAG); }

FT_MemoryRec_ g_ftMemory = {nullptr, FtAlloc, FtFree, FtRealloc};
FT_Library g_ftLibrary = nullptr;

FT_Library Library() {
    if (!g_ftLibrary && FT_New_Library(&g_ftMemory, &g_ftLibrary) == 0) FT_Add_Default_Modules(g_ftLibrary);
    return g_ftLibrary;
}

FT_Face Face(const GlyphCache& cache) { return static_cast<FT_Face>(cache.face); }

}  // namespace

bool CFontLF::LoadFace(const char* fileName) {
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(fileName, &size);
    if (!data) data = LoadSave_ReadBundleFile(fileName, &size);
    if (!data || size > size_t(INT32_MAX)) {
        MemoryManager_Free(data);
        g_RunnerConsole->Output("FreeType :: unable to find font file %s\n", fileName);
        return false;
    }
    m_fontData = data;
    m_fontDataSize = int32_t(size);
    FT_Face face = nullptr;
    FT_Library library = Library();
    FT_Error error = library ? FT_New_Memory_Face(library, data, FT_Long(size), 0, &face) : FT_Err_Out_Of_Memory;
    if (error) {
        g_RunnerConsole->Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", unsigned(error),
                                int(error), fileName);
        return false;
    }
    m_cache.face = face;
    error = FT_Set_Char_Size(face, 0, FT_F26Dot6(m_size) * 64, 0, 0);
    if (error) {
        g_RunnerConsole->Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", unsigned(error),
                                int(error));
        return false;
    }
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error) {
        g_RunnerConsole->Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                                unsigned(error), int(error));
        return false;
    }
    return true;
}

bool CFontLF::BuildGlyphs() {
    FT_Face face = Face(m_cache);
    int32_t count = 0;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index))
        if (c <= 0xFFFF) ++count;
    m_glyphs = static_cast<FontGlyph*>(MM_ALLOC_ZERO(sizeof(FontGlyph) * size_t(count + 1), TAG));
    FontGlyph& space = m_glyphs[0];
    space.character = 32;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0)
        space.advance = int16_t(Ceil64(face->glyph->metrics.horiAdvance));
    m_glyphCount = 1;
    // Pairs are kept only among the font's own range: pairing every
    // character of a large face with every earlier one costs seconds.
    bool kerning = FT_HAS_KERNING(face);
    FT_Pos ascender = face->size->metrics.ascender;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) {
        if (c > 0xFFFF) continue;
        FontGlyph& g = m_glyphs[m_glyphCount];
        g.character = uint16_t(c);
        g.x = g.y = GLYPH_NOT_CACHED;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            g.width = Size16(m.width);
            g.height = Size16(m.height + ascender - m.horiBearingY);
            g.advance = int16_t(Ceil64(m.horiAdvance));
            g.offset = int16_t(Ceil64(m.horiBearingX));
        }
        if (kerning && int32_t(c) >= m_first && int32_t(c) <= m_last) {
            FontKerning pairs[256];
            uint16_t n = 0;
            for (int32_t i = 1; i < m_glyphCount; ++i) {
                uint16_t left = m_glyphs[i].character;
                if (left < m_first || left > m_last) continue;
                FT_Vector delta{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), index, FT_KERNING_DEFAULT, &delta) == 0 &&
                    delta.x != 0)
                    pairs[n++] = {int16_t(left), int16_t(Ceil64(delta.x))};
            }
            if (n) {
                g.kerning = static_cast<FontKerning*>(MM_ALLOC(sizeof(FontKerning) * n, TAG));
                std::memcpy(g.kerning, pairs, sizeof(FontKerning) * n);
                g.kerningCount = n;
            }
        }
        ++m_glyphCount;
    }
    SortGlyphs();
    m_height = Ceil64(face->size->metrics.height);
    return true;
}

bool CFontLF::BuildCache() {
    FT_Face face = Face(m_cache);
    GlyphCache& cache = m_cache;
    cache.slotWidth = Ceil64(face->size->metrics.max_advance);
    cache.slotHeight = Ceil64(face->size->metrics.height);
    int64_t cell = int64_t(std::max(cache.slotHeight, 0) + 4) * int64_t(std::max(cache.slotWidth, 0) + 4);
    int64_t side = ATLAS_MIN;
    int64_t limit = GR_D3D_GetMaxTextureSize();
    while (side * side / cell < CELLS_PER_ATLAS && side <= limit) side *= 2;
    // A size whose atlas the device cannot hold would ask for a huge block.
    if (side > limit) {
        g_RunnerConsole->Output("FreeType :: font size %d needs a glyph atlas larger than %d pixels\n", int(m_size),
                                int(limit));
        return false;
    }
    cache.width = cache.height = int32_t(side);
    if (cache.slotWidth <= 0 || cache.slotHeight <= 0 || cache.slotWidth > cache.width - 4 ||
        cache.slotHeight > cache.height - 4)
        cache.slotCount = 0;
    else
        cache.slotCount = ((cache.width - 4) / (cache.slotWidth + cache.spacingX)) *
                          ((cache.height - 4) / (cache.slotHeight + cache.spacingY));
    cache.textureId = GR_Texture_CreateEmpty(cache.width, cache.height, false, false, 0);
    cache.texture = GR_Texture_Get(cache.textureId);
    if (cache.texture && cache.texture->pixels) {
        auto* pixels = reinterpret_cast<uint32_t*>(cache.texture->pixels);
        std::fill(pixels, pixels + size_t(cache.texture->width) * size_t(cache.texture->height), 0x00FFFFFFu);
        GR_D3D_Texture_UpdateRect(cache.texture, 0, 0, cache.texture->width, cache.texture->height);
    }
    if (cache.slotCount > 0) {
        cache.slots = static_cast<GlyphSlot*>(MM_ALLOC_ZERO(sizeof(GlyphSlot) * size_t(cache.slotCount), TAG));
        int32_t x = 2, y = 2;
        for (int32_t i = 0; i < cache.slotCount; ++i) {
            GlyphSlot& slot = cache.slots[i];
            slot.x = x;
            slot.y = y;
            slot.lastUsed = -1;
            slot.previous = i > 0 ? &cache.slots[i - 1] : nullptr;
            slot.next = i + 1 < cache.slotCount ? &cache.slots[i + 1] : nullptr;
            x += cache.slotWidth + cache.spacingX;
            if (x > cache.width - cache.slotWidth) {
                x = 2;
                y += cache.slotHeight + cache.spacingY;
            }
        }
        cache.head = &cache.slots[0];
        cache.tail = &cache.slots[cache.slotCount - 1];
    }
    m_glyphSlots = static_cast<GlyphSlot**>(MM_ALLOC_ZERO(sizeof(GlyphSlot*) * size_t(m_glyphCount), TAG));
    m_texture = cache.textureId;
    return true;
}

void CFontLF::FreeCache() {
    if (m_cache.textureId >= 0) {
        if (m_texture == m_cache.textureId) m_texture = -1;
        GR_Texture_Free(m_cache.textureId);
    }
    if (m_cache.face) FT_Done_Face(Face(m_cache));
    MemoryManager_Free(m_cache.slots);
    MemoryManager_Free(m_glyphSlots);
    m_glyphSlots = nullptr;
    m_cache = GlyphCache{};
}

void CFontLF::CreateFromFile(const char* fileName, int32_t size, bool bold, bool italic, int32_t first,
                             int32_t last) {
    Reset();
    size_t n = std::strlen(fileName);
    m_name = static_cast<char*>(MM_ALLOC(n + 1, TAG));
    std::memcpy(m_name, fileName, n + 1);
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    m_first = std::max(first, 0);
    m_last = std::min(last, 255);
    m_charset = 0;
    m_antialias = 3;
    bool loaded = LoadFace(fileName) && BuildGlyphs() && BuildCache();
    if (!loaded) {
        FreeCache();
        FreeGlyphs();
        m_height = 0;
        if (m_texture < 0) InitTexture();
    }
}

void CFontLF::FetchSlot(FontGlyph* glyph) {
    GlyphCache& cache = m_cache;
    GlyphSlot* slot = cache.tail;
    if (!slot) return;
    if (slot != cache.head) {
        cache.tail = slot->previous;
        cache.tail->next = nullptr;
        slot->previous = nullptr;
        slot->next = cache.head;
        cache.head->previous = slot;
        cache.head = slot;
    }
    if (slot->glyph) {
        if (slot->lastUsed == GR_FrameCounter) GR_Batch_Flush();
        slot->glyph->x = slot->glyph->y = GLYPH_NOT_CACHED;
        m_glyphSlots[slot->glyph - m_glyphs] = nullptr;
    }
    slot->glyph = glyph;
    glyph->x = uint16_t(slot->x);
    glyph->y = uint16_t(slot->y);
    m_glyphSlots[glyph - m_glyphs] = slot;
    DeviceTexture* texture = cache.texture;
    if (!texture || !texture->pixels) return;
    auto* pixels = reinterpret_cast<uint32_t*>(texture->pixels);
    const size_t pitch = size_t(texture->width);
    for (int32_t row = 0; row < cache.slotHeight; ++row)
        std::fill_n(pixels + size_t(slot->y + row) * pitch + size_t(slot->x), cache.slotWidth, 0x00FFFFFFu);
    FT_Face face = Face(cache);
    if (FT_Load_Char(face, glyph->character, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        int32_t top = Ceil64(face->size->metrics.ascender - face->glyph->metrics.horiBearingY);
        int32_t columns = std::min<int32_t>(int32_t(bitmap.width), cache.slotWidth);
        for (int32_t row = 0; row < int32_t(bitmap.rows); ++row) {
            int32_t y = top + row;
            if (y < 0 || y >= cache.slotHeight) continue;
            const uint8_t* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
            uint32_t* target = pixels + size_t(slot->y + y) * pitch + size_t(slot->x);
            for (int32_t x = 0; x < columns; ++x) {
                uint32_t coverage = 0;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    coverage = source[x];
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    coverage = (source[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
                target[x] = 0x00FFFFFFu | coverage << 24;
            }
        }
    }
    GR_D3D_Texture_UpdateRect(texture, slot->x, slot->y, cache.slotWidth, cache.slotHeight);
}
