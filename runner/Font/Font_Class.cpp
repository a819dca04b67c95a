#include "Font/Font_Class.h"

#include <algorithm>
#include <cstring>

#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr const char* TAG = "Files/Font/Font_Class";

namespace rec {
constexpr size_t DISPLAY_NAME = 4;
constexpr size_t SIZE = 8;
constexpr size_t BOLD = 12;
constexpr size_t ITALIC = 16;
constexpr size_t RANGE = 20;
constexpr size_t LAST = 24;
constexpr size_t PAGE_ENTRY = 28;
constexpr size_t SCALE_X = 32;
constexpr size_t SCALE_Y = 36;
constexpr size_t COUNT = 40;
constexpr size_t GLYPHS = 44;
constexpr size_t GLYPH_SIZE = 14;
}  // namespace rec

char* CopyText(const char* text) {
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MM_ALLOC(n + 1, TAG));
    std::memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

CFontLF::CFontLF() = default;

CFontLF::~CFontLF() { Reset(); }

void CFontLF::FreeGlyphs() {
    for (int32_t i = 0; i < m_glyphCount; ++i) MemoryManager_Free(m_glyphs[i].kerning);
    MemoryManager_Free(m_glyphs);
    m_glyphs = nullptr;
    m_glyphCount = 0;
}

void CFontLF::Reset() {
    MemoryManager_Free(m_name);
    m_name = nullptr;
    FreeCache();
    MemoryManager_Free(m_fontData);
    m_fontData = nullptr;
    m_fontDataSize = 0;
    FreeTexture();
    MemoryManager_Free(m_coverage);
    m_coverage = nullptr;
    m_coverageWidth = m_coverageHeight = 0;
    if (m_ownsPageEntry) MemoryManager_Free(m_pageEntry);
    m_pageEntry = nullptr;
    m_ownsPageEntry = false;
    m_pageOffset = 0;
    FreeGlyphs();
    m_size = 12;
    m_bold = m_italic = 0;
    m_charset = 0;
    m_antialias = 0;
    m_first = 32;
    m_last = 128;
    m_sprite = -1;
    m_textureWidth = m_textureHeight = 0;
    m_height = 0;
    m_scaleX = m_scaleY = 1.0f;
    m_border = 0.0f;
}

bool CFontLF::LoadFromChunk(const IFF_Reader& form, uint32_t record, const char** fault) {
    Reset();
    uint32_t displayName = 0, range = 0, pageOffset = 0, count = 0;
    int32_t size = 0, bold = 0, italic = 0, last = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    const char* name = nullptr;
    if (!form.U32(record + rec::DISPLAY_NAME, &displayName) || !form.I32(record + rec::SIZE, &size) ||
        !form.I32(record + rec::BOLD, &bold) || !form.I32(record + rec::ITALIC, &italic) ||
        !form.U32(record + rec::RANGE, &range) || !form.I32(record + rec::LAST, &last) ||
        !form.U32(record + rec::PAGE_ENTRY, &pageOffset) || !form.F32(record + rec::SCALE_X, &scaleX) ||
        !form.F32(record + rec::SCALE_Y, &scaleY) || !form.Count(record + rec::COUNT, 4, &count)) {
        *fault = "the record runs past the end of the game data";
        return false;
    }
    if (!form.String(displayName, &name)) {
        *fault = "the display name lies outside the game data";
        return false;
    }
    m_glyphs = static_cast<FontGlyph*>(MM_ALLOC_ZERO(sizeof(FontGlyph) * (count ? count : 1), TAG));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        form.U32(record + rec::GLYPHS + 4 * size_t(i), &at);
        FontGlyph& g = m_glyphs[i];
        int16_t advance = 0, offset = 0;
        if (!form.Record(at, rec::GLYPH_SIZE) || !form.U16(at, &g.character) || !form.U16(at + 2, &g.x) ||
            !form.U16(at + 4, &g.y) || !form.U16(at + 6, &g.width) || !form.U16(at + 8, &g.height) ||
            !form.I16(at + 10, &advance) || !form.I16(at + 12, &offset)) {
            Reset();
            *fault = "a glyph lies outside the game data";
            return false;
        }
        g.advance = advance;
        g.offset = offset;
        ++m_glyphCount;
        m_height = std::max<int32_t>(m_height, g.height);
    }
    m_name = CopyText(name ? name : "");
    m_size = size;
    m_bold = bold != 0;
    m_italic = italic != 0;
    m_first = int32_t(range & 0xFFFF);
    m_charset = int32_t(range >> 16 & 0xFF);
    uint32_t antialias = range >> 24;
    m_antialias = antialias ? int32_t(antialias) - 1 : 0;
    m_last = last;
    m_pageOffset = pageOffset;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // A binary search needs the order; data that breaks it must not hide glyphs.
    SortGlyphs();
    return true;
}

void CFontLF::CreateBuiltin(const uint8_t* table, int32_t first, int32_t last, int32_t texture, int32_t imageWidth,
                            int32_t imageHeight) {
    Reset();
    m_name = CopyText("debug");
    m_size = 10;
    m_antialias = 3;
    m_first = first;
    m_last = last;
    m_border = 0.5f;
    m_texture = texture;
    int32_t count = last - first + 1;
    m_glyphs = static_cast<FontGlyph*>(MM_ALLOC_ZERO(sizeof(FontGlyph) * size_t(count), TAG));
    for (int32_t i = 0; i < count; ++i) {
        FontGlyph& g = m_glyphs[i];
        const uint8_t* row = table + 4 * i;
        g.character = uint16_t(first + i);
        g.x = row[0];
        g.y = row[1];
        g.width = row[2];
        g.height = row[3];
        g.advance = int16_t(row[2]);
        g.offset = 0;
        m_height = std::max<int32_t>(m_height, g.height);
    }
    m_glyphCount = count;
    auto* entry = static_cast<TPageEntry*>(MM_ALLOC_ZERO(sizeof(TPageEntry), TAG));
    entry->sourceWidth = entry->targetWidth = entry->boundingWidth = int16_t(imageWidth);
    entry->sourceHeight = entry->targetHeight = entry->boundingHeight = int16_t(imageHeight);
    entry->texturePage = int16_t(texture);
    m_pageEntry = entry;
    m_ownsPageEntry = true;
    m_textureWidth = imageWidth;
    m_textureHeight = imageHeight;
}

void CFontLF::SortGlyphs() {
    std::stable_sort(m_glyphs, m_glyphs + m_glyphCount,
                     [](const FontGlyph& a, const FontGlyph& b) { return a.character < b.character; });
}

const FontGlyph* CFontLF::GetGlyph(int32_t index) const {
    return index >= 0 && index < m_glyphCount ? &m_glyphs[index] : nullptr;
}

TPageEntry* CFontLF::GetPageEntry() {
    if (!m_pageEntry && m_pageOffset) m_pageEntry = TPage_FromOffset(m_pageOffset);
    return m_pageEntry;
}

int32_t CFontLF::GetTextureWidth() {
    const TPageEntry* entry = GetPageEntry();
    return entry ? entry->sourceWidth : m_textureWidth;
}

int32_t CFontLF::GetTextureHeight() {
    const TPageEntry* entry = GetPageEntry();
    return entry ? entry->sourceHeight : m_textureHeight;
}

FontGlyph* CFontLF::FindGlyph(uint32_t character) {
    auto search = [this](uint32_t c) -> FontGlyph* {
        FontGlyph* end = m_glyphs + m_glyphCount;
        FontGlyph* at = std::lower_bound(m_glyphs, end, c,
                                         [](const FontGlyph& g, uint32_t value) { return g.character < value; });
        return at != end && at->character == c ? at : nullptr;
    };
    FontGlyph* glyph = search(character);
    if (!glyph) glyph = search(FONT_MISSING_CHARACTER);
    if (!glyph || !m_glyphSlots) return glyph;
    if (glyph->x == GLYPH_NOT_CACHED) FetchSlot(glyph);
    GlyphSlot* slot = m_glyphSlots[glyph - m_glyphs];
    if (slot) slot->lastUsed = GR_FrameCounter;
    return glyph;
}

int32_t CFontLF::GlyphAdvance(uint32_t character) {
    const FontGlyph* glyph = FindGlyph(character);
    return glyph ? glyph->advance : 0;
}

int32_t CFontLF::LineWidth(const char16_t* text) {
    int32_t width = 0;
    for (; *text; ++text) width += GlyphAdvance(*text);
    return width;
}

void CFontLF::InitTexture() {
    if (m_sprite >= 0 || !m_name || !*m_name || !m_coverage) return;
    FreeTexture();
    m_texture = GR_Texture_CreateFromCoverage(m_coverageWidth, m_coverageHeight, m_coverage);
    m_textureWidth = m_coverageWidth;
    m_textureHeight = m_coverageHeight;
    if (m_ownsPageEntry) m_pageEntry->texturePage = int16_t(m_texture);
}

void CFontLF::FreeTexture() {
    if (m_texture >= 0 && m_texture != m_cache.textureId) GR_Texture_Free(m_texture);
    m_texture = -1;
}
