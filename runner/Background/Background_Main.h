// The background table: one CBackground per slot of the BGND chunk, with an
// owned copy of each name; the first of two backgrounds with one name wins.
#pragma once

#include <cstddef>
#include <cstdint>

struct IFF_ChunkContext;
struct TPageEntry;

class CBitmap32;
class IFF_Reader;
class TBitmap;

// A background asset: a whole image, either on a texture page of the game
// data (BGND records) or its own 32-bit picture with a texture made from it
// (backgrounds made at run time). Drawing uses the page entry when there is
// one, else the own texture.
class CBackground {
public:
    CBackground();
    virtual ~CBackground();
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    // Forgets the picture, the page entry and the texture; size and flags 0.
    void Clear();
    // The BGND record at `record` of the container. Its page entry is named
    // by container offset and found when first used, since the entries are
    // read after the backgrounds. False when the record lies past the end.
    bool LoadFromChunk(const IFF_Reader& form, uint32_t record, bool newFormat);

    // The texture-page entry holding the picture; null while it has none.
    TPageEntry* GetPageEntry() const;
    void SetPageEntry(TPageEntry* entry);

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    bool GetTransparent() const { return m_transparent; }
    bool GetSmooth() const { return m_smooth; }
    bool GetPreload() const { return m_preload; }
    // A texture-page handle for a page entry, else the own texture id (−1: none).
    int64_t GetTexture() const;
    int32_t GetTextureId() const { return m_texture; }
    const CBitmap32* GetBitmap() const { return m_bitmap; }

    // Rebuilds the own texture from the picture (none without one).
    void InitTexture();
    void FreeTexture();
    void Assign(const CBackground& other);
    void CreateFromBitmap(TBitmap* bitmap, bool transparent, bool smooth, bool preload, bool keepAlpha);
    void LoadFromPixels(const uint32_t* pixels, int32_t width, int32_t height, bool transparent, bool smooth,
                        bool preload, bool keepAlpha);
    // False when the data does not decode.
    bool LoadFromPNG(const uint8_t* data, size_t length, bool transparent, bool smooth, bool preload, bool keepAlpha);
    bool LoadFromJPEG(const uint8_t* data, size_t length, bool transparent, bool smooth, bool preload, bool keepAlpha);
    bool LoadFromGIF(const uint8_t* data, size_t length, bool transparent, bool smooth, bool preload, bool keepAlpha);
    // The decoder is chosen by the data's first bytes, the others tried
    // after it; "Failed to decode background data in <name>" when none reads it.
    bool LoadFromImageData(const char* fileName, const uint8_t* data, size_t length, bool transparent, bool smooth,
                           bool preload, bool keepAlpha);
    // Reads the file from the save area, else the game's area.
    bool LoadFromFile(const char* fileName, bool transparent, bool smooth, bool preload, bool keepAlpha);
    void CreateColour(int32_t width, int32_t height, uint32_t colour, bool preload);
    void CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind,
                        bool preload);
    // "Both bitmaps need to be duplicated first" unless both own pictures.
    void SetAlphaFromBackground(const CBackground* other);
    // Copies a page-entry picture into an own picture; false when there is
    // one already or the read-back fails.
    bool CreateBitmapFromTexture();

    // Angles in degrees, colours 0xBBGGRR, alpha 0..1; corner colours
    // top-left, top-right, bottom-right, bottom-left.
    void Draw(float x, float y) const;
    void DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha) const;
    void DrawStretched(float x, float y, float width, float height, uint32_t colour, float alpha) const;
    void DrawPart(float left, float top, float width, float height, float x, float y, float xscale, float yscale,
                  uint32_t colour, float alpha) const;
    void DrawGeneral(float left, float top, float width, float height, float x, float y, float xscale, float yscale,
                     float angle, uint32_t colour1, uint32_t colour2, uint32_t colour3, uint32_t colour4,
                     float alpha) const;
    // Page entries tile over the current view; own textures over the area given.
    void DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled, float areaX, float areaY,
                   float areaWidth, float areaHeight, uint32_t colour, float alpha) const;

    // Tile-set fields of the newer data format.
    int32_t GetTileWidth() const { return m_tileWidth; }
    int32_t GetTileHeight() const { return m_tileHeight; }
    int32_t GetTileCount() const { return m_tileCount; }
    int32_t GetFramesPerTile() const { return m_framesPerTile; }
    int32_t GetBorderX() const { return m_borderX; }
    int32_t GetBorderY() const { return m_borderY; }
    int32_t GetTileColumns() const { return m_tileColumns; }
    // The animation table: the tile shown for each tile and frame, index
    // tile × frames per tile + frame; 0 (nothing) outside the table.
    int32_t GetTileId(int64_t index) const;
    // Microseconds each animation frame lasts, from the two words after
    // the tile fields (low word first); 0 when unset.
    int64_t GetFrameTime() const {
        return int64_t(uint64_t(uint32_t(m_extra[0])) | uint64_t(uint32_t(m_extra[1])) << 32);
    }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_transparent = false;
    bool m_smooth = false;
    bool m_preload = false;
    int32_t m_texture = -1;
    CBitmap32* m_bitmap = nullptr;
    TPageEntry* m_pageEntry = nullptr;
    uint32_t m_pageOffset = 0;  // container offset of a game-data entry, 0: none
    int32_t m_tileWidth = 0;
    int32_t m_tileHeight = 0;
    int32_t m_borderX = 0;
    int32_t m_borderY = 0;
    int32_t m_tileColumns = 0;
    int32_t m_framesPerTile = 0;
    int32_t m_tileCount = 0;
    int32_t m_extra[2] = {0, 0};
    const uint8_t* m_tileIds = nullptr;  // inside the game data
};

// Reads the BGND chunk's list of records and their names; replaces the
// table. False, with a "Bad BGND chunk" line and an empty table, when the
// count or a record lies.
bool Background_Load(const IFF_ChunkContext& chunk);

int32_t Background_Count();
bool Background_Exists(int32_t index);
CBackground* Background_Get(int32_t index);
const char* Background_GetName(int32_t index);
int32_t Background_Find(const char* name);

// Appends a slot holding an empty background named "__newbackground<index>".
int32_t Background_AddEmpty();
// Deletes the background of a filled slot and its name; the slot stays
// empty. False for no background.
bool Background_Delete(int32_t index);

// Deletes every background and name and frees the table (before loading).
void Background_Clear();
// The same at shutdown.
void Background_Free();

// Makes the own texture of every background that has a picture (start-up
// and after the device was re-created).
void Background_InitTextures();
