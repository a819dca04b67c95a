// One font: glyph rectangles of an image with their advances and offsets,
// and the image itself. Game-data fonts lie on a texture page, the built-in
// "debug" font on its own image, fonts added from a TrueType file render
// their glyphs on demand into an atlas, and sprite fonts draw sprite frames.
#pragma once

#include <cstddef>
#include <cstdint>

class IFF_Reader;
struct TPageEntry;
struct DeviceTexture;
struct GlyphSlot;

struct FontKerning {
    int16_t other;   // the character on the left
    int16_t amount;
};

struct FontGlyph {
    uint16_t character;
    uint16_t x, y;           // in the font's image; 0xFFFF while an atlas glyph is not in the atlas
    uint16_t width, height;  // a sprite font keeps the frame index in width
    int16_t advance;
    int16_t offset;
    uint16_t kerningCount;
    FontKerning* kerning;
};

// The atlas of a font rendered from a TrueType file: slots in a list from
// the most to the least recently assigned.
struct GlyphSlot {
    GlyphSlot* next;
    GlyphSlot* previous;
    FontGlyph* glyph;
    int32_t x, y;
    int64_t lastUsed;  // frame number
};

struct GlyphCache {
    GlyphSlot* head = nullptr;
    GlyphSlot* tail = nullptr;
    GlyphSlot* slots = nullptr;  // the block holding every slot
    DeviceTexture* texture = nullptr;
    int32_t textureId = -1;
    int32_t slotCount = 0;
    void* face = nullptr;  // the FreeType face
    int32_t slotWidth = 0, slotHeight = 0;
    int32_t width = 0, height = 0;
    int32_t spacingX = 2, spacingY = 2;
};

constexpr uint16_t GLYPH_NOT_CACHED = 0xFFFF;
// A white vertical rectangle: drawn for characters a font lacks.
constexpr uint16_t FONT_MISSING_CHARACTER = 9647;

class CFontLF {
public:
    CFontLF();
    virtual ~CFontLF();
    CFontLF(const CFontLF&) = delete;
    CFontLF& operator=(const CFontLF&) = delete;

    // Fills the font from the FONT record at `record` of the container.
    // False, with `fault` naming why and the font reset, when the record or
    // one of its glyphs lies outside the container.
    bool LoadFromChunk(const IFF_Reader& form, uint32_t record, const char** fault);
    // The "debug" font: glyphs of {x, y, width, height} bytes for
    // characters first..last on the texture `texture`.
    void CreateBuiltin(const uint8_t* table, int32_t first, int32_t last, int32_t texture, int32_t imageWidth,
                       int32_t imageHeight);
    // A font rendered from a TrueType file of the save folder or the game
    // folder. A failure prints its reason and leaves a font without glyphs.
    void CreateFromFile(const char* fileName, int32_t size, bool bold, bool italic, int32_t first, int32_t last);
    // Glyphs drawn as the frames of a sprite; a missing sprite leaves the
    // font empty.
    void CreateFromSprite(int32_t sprite, const char* characters, bool proportional, int32_t separation);

    // The glyph of a character, else that of FONT_MISSING_CHARACTER, else
    // null. An atlas glyph is brought into the atlas.
    FontGlyph* FindGlyph(uint32_t character);
    int32_t GlyphAdvance(uint32_t character);
    // Sum of the unscaled advances of a 0-ended UTF-16 text.
    int32_t LineWidth(const char16_t* text);

    // One line each; colours are 0xBBGGRR, alpha 0..1, angles in degrees.
    void DrawLine(float x, float y, const char16_t* text, uint32_t colour, float alpha);
    void DrawLineTransformed(float x, float y, const char16_t* text, float xscale, float yscale, float angle,
                             uint32_t colour, float alpha);
    void DrawLineColour(float x, float y, const char16_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha);
    void DrawLineTransformedColour(float x, float y, const char16_t* text, float xscale, float yscale, float angle,
                                   uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);

    const char* GetName() const { return m_name ? m_name : ""; }
    int32_t GetSize() const { return m_size; }
    bool GetBold() const { return m_bold != 0; }
    bool GetItalic() const { return m_italic != 0; }
    int32_t GetFirst() const { return m_first; }
    int32_t GetLast() const { return m_last; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetCharset() const { return m_charset; }
    int32_t GetAntialias() const { return m_antialias; }
    int32_t GetSprite() const { return m_sprite; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    float GetBorder() const { return m_border; }
    int32_t GetGlyphCount() const { return m_glyphCount; }
    const FontGlyph* GetGlyph(int32_t index) const;
    int32_t GetTextureWidth();
    int32_t GetTextureHeight();
    // The page entry when there is one, else null and the own texture id.
    TPageEntry* GetPageEntry();
    int32_t GetOwnTexture() const { return m_texture; }
    const GlyphCache& GetCache() const { return m_cache; }

    // Remakes the own texture of a named, non-sprite font from its coverage
    // bitmap; FreeTexture frees it.
    void InitTexture();
    void FreeTexture();
    void Reset();

private:
    void FreeGlyphs();
    bool LoadFace(const char* fileName);
    bool BuildGlyphs();
    bool BuildCache();
    void FreeCache();
    void FetchSlot(FontGlyph* glyph);
    void SortGlyphs();
    // The texture the quads of a glyph use and the texel sizes.
    bool QuadTexture(DeviceTexture** texture, float* texelWidth, float* texelHeight, float* originX,
                     float* originY);
    void DrawGlyphQuad(const FontGlyph& glyph, float gx, float gy, float xscale, float yscale, float cosine,
                       float sine, const uint32_t colours[4], bool general);
    void DrawLineGeneral(float x, float y, const char16_t* text, float xscale, float yscale, float angle,
                         bool gradient, uint32_t colour, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         float alpha);

    char* m_name = nullptr;
    int32_t m_size = 12;
    uint8_t m_bold = 0, m_italic = 0;
    int32_t m_charset = 0;
    int32_t m_antialias = 0;
    int32_t m_first = 32, m_last = 128;
    int32_t m_sprite = -1;
    int32_t m_textureWidth = 0, m_textureHeight = 0;
    int32_t m_height = 0;
    uint8_t* m_coverage = nullptr;
    int32_t m_coverageWidth = 0, m_coverageHeight = 0;
    int32_t m_texture = -1;
    // Game-data fonts name their entry by container offset: the entries are
    // read after the fonts.
    uint32_t m_pageOffset = 0;
    TPageEntry* m_pageEntry = nullptr;
    bool m_ownsPageEntry = false;
    int32_t m_glyphCount = 0;
    FontGlyph* m_glyphs = nullptr;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_border = 0.0f;
    uint8_t* m_fontData = nullptr;
    int32_t m_fontDataSize = 0;
    GlyphCache m_cache;
    GlyphSlot** m_glyphSlots = nullptr;
};
