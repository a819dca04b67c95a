// One sprite asset: a run of equally sized frames with an origin, a bounding
// box, a cull radius and optional one-byte-per-pixel collision masks. Frames
// of the game data live on texture-page entries; their packed masks stay in
// the game data until a precise test first needs them.
#pragma once

#include <cstddef>
#include <cstdint>

class IFF_Reader;
struct TPageEntry;
class CBitmap32;
class TBitmap;
class IBitmapLoader;
class CSkeletonSprite;
struct VectorSpriteData;
struct VectorObject;
struct Matrix;

// Inclusive pixel columns and rows.
struct SpriteRect {
    int32_t left, top, right, bottom;
};

// One byte per pixel, row by row; 1 = solid.
struct SpriteMask {
    int32_t byteCount;
    uint8_t* bytes;
};

constexpr int32_t SPRITE_KIND_BITMAP = 0;
constexpr int32_t SPRITE_KIND_VECTOR = 1;
constexpr int32_t SPRITE_KIND_SKELETON = 2;

constexpr int32_t SPRITE_BBOX_AUTOMATIC = 0;
constexpr int32_t SPRITE_BBOX_FULL = 1;
constexpr int32_t SPRITE_BBOX_MANUAL = 2;

// What a record is read against: the asset format of the game header, and
// the container offsets of the texture-page entries (sorted), which the
// frames must name.
struct SpriteLoadContext {
    bool newFormat;
    const uint32_t* pageOffsets;
    uint32_t pageCount;
};

class CSprite {
public:
    CSprite() = default;
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Replaces the contents by the SPRT record at `record` of the container.
    // False, with `fault` naming why and the sprite emptied, when the record
    // lies: a header, frame list or masks past the container's end, a
    // negative size or count, or a frame naming no texture-page entry.
    bool LoadFromChunk(const IFF_Reader& form, uint32_t record, const SpriteLoadContext& context, const char** fault);
    // Releases all contents and restores the defaults of a new sprite.
    void Free();

    // ---- collision masks and bounding box ---------------------------------------------
    // Expands the packed masks of the game data, once.
    void UnpackMasks();
    void FreeMasks();
    void SetPrecise(bool precise);
    // Modes 0 automatic, 1 full image, 2 manual; others are ignored.
    void SetBBoxMode(int32_t mode);
    // Only in manual mode; the box is taken as given.
    void SetBBox(const SpriteRect& box);
    void ComputeBoundingBox();

    // ---- precise tests ------------------------------------------------------------------
    // An instance showing `frame` with its bounding box `box` in room pixels,
    // at (x, y) with scales and an angle in degrees. A sprite without frames
    // never collides; one without masks leaves the answer to the boxes (true).
    bool PreciseCollision(int32_t frame1, const SpriteRect& box1, int32_t x1, int32_t y1, float xscale1, float yscale1,
                          float angle1, CSprite* sprite2, int32_t frame2, const SpriteRect& box2, int32_t x2, int32_t y2,
                          float xscale2, float yscale2, float angle2);
    bool PreciseCollisionPoint(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale, float yscale,
                               float angle, int32_t px, int32_t py);
    bool PreciseCollisionRectangle(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale,
                                   float yscale, float angle, const SpriteRect& rect);
    // The ellipse inscribed in `rect`.
    bool PreciseCollisionEllipse(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale,
                                 float yscale, float angle, const SpriteRect& rect);
    bool PreciseCollisionLine(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale, float yscale,
                              float angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // ---- drawing (Sprite_Draw.cpp) ---------------------------------------------------
    // Frames wrap into the frame count (negative ones from the end); a sprite
    // without frames draws nothing. Angles in degrees, colours 0xBBGGRR,
    // alpha 0..1. Draw, DrawExt and DrawGeneral skip frames the current view
    // cannot show.
    void Draw(int32_t frame, float x, float y);
    void DrawExt(int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                 float alpha);
    // A rectangle of the frame with its top-left corner at (x, y); the origin
    // is not used.
    void DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y, float xscale,
                  float yscale, uint32_t colour, float alpha);
    // Colours per corner: top-left, top-right, bottom-right, bottom-left.
    void DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                     uint32_t colour4, float alpha);
    void DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour, float alpha);
    void DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                   float regionX, float regionY, float regionWidth, float regionHeight, uint32_t colour,
                   float alpha);
    // Corners top-left, top-right, bottom-right, bottom-left; true when drawn.
    bool DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                 uint32_t colour, float alpha);


    // ---- frames made at run time (Sprite_Add.cpp) ------------------------------------
    // Such frames are own 32-bit pictures with own textures and page entries.
    // keepAlpha takes pixels as they are; else the background is removed and
    // edges smoothed as the flags say. Files come from the save area, else
    // the game's area; the decoder follows the data's signature.
    bool LoadFromFile(const char* fileName, int32_t frameCount, bool precise, bool removeBackground, bool smooth,
                      int32_t originX, int32_t originY, bool keepAlpha);
    bool LoadFromImageData(const uint8_t* data, size_t size, int32_t frameCount, bool precise,
                           bool removeBackground, bool smooth, int32_t originX, int32_t originY, bool keepAlpha);
    bool LoadFromPNG(const uint8_t* data, size_t size, int32_t frameCount, bool precise, bool removeBackground,
                     bool smooth, int32_t originX, int32_t originY, bool keepAlpha);
    bool LoadFromJPEG(const uint8_t* data, size_t size, int32_t frameCount, bool precise, bool removeBackground,
                      bool smooth, int32_t originX, int32_t originY, bool keepAlpha);
    bool LoadFromGIF(const uint8_t* data, size_t size, int32_t frameCount, bool precise, bool removeBackground,
                     bool smooth, int32_t originX, int32_t originY, bool keepAlpha);
    bool LoadFromPixels(const uint32_t* pixels, int32_t width, int32_t height, int32_t frameCount, bool precise,
                        bool removeBackground, bool smooth, int32_t originX, int32_t originY, bool keepAlpha);
    // One image cut into `frameCount` equal columns (below 1: one frame).
    void LoadStrip(IBitmapLoader* loader, bool removeBackground, bool smooth, int32_t frameCount, bool keepAlpha);
    void LoadFrames(IBitmapLoader* loader, bool removeBackground, bool smooth);
    void CreateFromBitmap(TBitmap* bitmap, bool precise, bool removeBackground, bool smooth, bool preload,
                          int32_t originX, int32_t originY, bool keepAlpha);
    // The new frame is stretched to the sprite's size.
    void AddFrameFromBitmap(TBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);
    // Appends the other's frames stretched to this size; false (with a
    // runtime error) when either has no own frame pictures.
    bool Merge(const CSprite* other);
    void SetAlphaFromSprite(const CSprite* other);
    // Copies a bitmap sprite; name, index, kind and playback speed stay.
    void Assign(const CSprite* other);
    // A new 32-bit TBitmap copy of an own frame picture, or null.
    TBitmap* GetFrameBitmap(int32_t frame) const;
    // Reads game-data frames back from their pages into own pictures,
    // textures and page entries; false when one cannot be read.
    bool CreateBitmapsFromTextures();
    int32_t GetFrameBitmapCount() const { return m_frameBitmapCount; }
    // The own picture of a frame (not wrapped), or null.
    const CBitmap32* GetFrameBitmapData(int32_t frame) const;
    void SetOrigin(int32_t x, int32_t y);
    // The game's own masks for the frame pictures: kinds 0 precise (alpha in
    // place above the tolerance), 1 rectangle, 2 ellipse, 3 diamond of the
    // box that `mode` gives (2: `box` clamped into the frame). Without
    // separate masks every mask also holds the solid pixels of mask 0.
    // Game-data sprites keep their packed masks.
    void SetCollisionMask(bool separate, int32_t mode, const SpriteRect& box, int32_t kind, uint32_t tolerance);

    // ---- vector sprites (Sprite_Vector_Sprite.cpp, Sprite_Vector_Draw.cpp) -------------
    // Takes vector data of `size` bytes as the frames; false, with `fault`
    // naming why and no vector data kept, for no data or data whose counts,
    // lengths or indices lie (the callers then empty the sprite).
    bool LoadVectorData(const uint8_t* data, size_t size, int32_t originX, int32_t originY, const char** fault);
    // A vector sprite file from the save area, else the game's area.
    bool LoadVectorFile(const char* fileName, int32_t originX, int32_t originY);
    void FreeVectorData();
    // One mask per entry from its run bytes; only for a precise sprite.
    void SetMasksFromRuns(const uint8_t* const* runs, const int32_t* lengths, int32_t count);
    // Angle in degrees, colour 0xBBGGRR, alpha 0..1.
    void DrawVectorFrame(int32_t frame, float originX, float originY, float x, float y, float xscale, float yscale,
                         float angle, uint32_t colour, float alpha);
    void DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                         float regionX, float regionY, float regionWidth, float regionHeight, uint32_t colour,
                         float alpha);
    const VectorSpriteData* GetVectorData() const { return m_vector; }
    bool IsVectorFromGameData() const { return m_vectorFromGameData; }

    // ---- fields --------------------------------------------------------------------------
    int32_t GetBBoxMode() const { return m_bboxMode; }
    const SpriteRect& GetBBox() const { return m_bbox; }
    int32_t GetFrameCount() const { return m_frameCount; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetOriginX() const { return m_originX; }
    int32_t GetOriginY() const { return m_originY; }
    int32_t GetCullRadius() const { return m_cullRadius; }
    bool GetPrecise() const { return m_precise; }
    bool MasksReady() const { return m_masksReady; }
    bool GetTransparent() const { return m_transparent; }
    bool GetSmooth() const { return m_smooth; }
    bool GetPreload() const { return m_preload; }
    bool GetSeparateMasks() const { return m_separateMasks; }
    int32_t GetMaskCount() const { return m_maskCount; }
    // Mask i, or null outside the unpacked masks.
    const SpriteMask* GetMask(int32_t index) const;
    int32_t GetPackedMaskCount() const { return m_packedMaskCount; }
    float GetPlaybackSpeed() const { return m_playbackSpeed; }
    int32_t GetKind() const { return m_kind; }
    // ---- skeleton sprites (Sprite_Skeleton.cpp) --------------------------------------
    CSkeletonSprite* GetSkeleton() const { return m_skeleton; }
    // Takes the skeleton over: the sprite becomes a skeleton sprite with
    // every frame (2147483647).
    void SetSkeleton(CSkeletonSprite* skeleton);
    // The SPRT skeleton block at `at` (its unread word first). Data running
    // past the game data is a fault; a description that does not load leaves
    // a skeleton sprite without frames and a console line.
    bool LoadSkeletonData(const IFF_Reader& form, size_t at, const char** fault);
    void FreeSkeleton();
    // A name ending in ".json" (any case) loads the skeleton of that file and
    // its ".atlas"; false, with nothing changed, for other names and
    // skeletons that do not load.
    bool LoadSkeletonFile(const char* fileName);
    // Whether the frames are texture-page entries of the game data.
    bool HasGameDataEntries() const { return m_pageOffsets != nullptr; }
    // The texture-page entry of a frame (wrapped into the frame count), or
    // null when the frame has none.
    TPageEntry* GetPageEntry(int32_t frame) const;
    // A frame's texture value (wrapped into the frame count): the handle of
    // its game-data page entry, else the texture id of its own picture; -1
    // for a vector sprite or a frame without either.
    int64_t GetTexture(int32_t frame) const;

    // The table's own copy of the name and the index (set by the table).
    const char* GetName() const { return m_name; }
    int32_t GetIndex() const { return m_index; }
    void SetName(const char* name) { m_name = name; }
    void SetIndex(int32_t index) { m_index = index; }

private:
    // A file decoded to 32-bit pixels by `decode` (JPEG or GIF), then cut into frames.
    bool LoadFromDecoded(uint32_t* (*decode)(const uint8_t*, size_t, int32_t*, int32_t*), const uint8_t* data,
                         size_t size, int32_t frameCount, bool precise, bool removeBackground, bool smooth,
                         int32_t originX, int32_t originY, bool keepAlpha);
    bool ReadRecord(const IFF_Reader& form, uint32_t record, const SpriteLoadContext& context, const char** fault);
    bool ReadFrames(const IFF_Reader& form, size_t at, int32_t count, const SpriteLoadContext& context,
                    const char** fault);
    bool ReadMasks(const IFF_Reader& form, size_t at, const char** fault);
    // The mask a test of `frame` uses, unpacking first; null when none is ready.
    const SpriteMask* MaskForFrame(int32_t frame);

    void FreeFrameBitmaps();
    void InitTexture();
    void CreateTexturePageEntries();
    void BuildMasksFromBitmaps();
    // Colours as four bytes blue, green, red, alpha; answers the triangles drawn.
    int32_t DrawVectorObject(const VectorObject& object, const Matrix& world, const Matrix& gradient,
                             const uint8_t colour[4], const uint8_t colourNoAlpha[4], bool antiAlias);
    VectorSpriteData* m_vector = nullptr;
    bool m_vectorFromGameData = false;
    CBitmap32** m_frameBitmaps = nullptr;
    int32_t m_frameBitmapCount = 0;
    int32_t* m_textures = nullptr;
    int32_t m_textureCount = 0;
    TPageEntry* m_ownEntries = nullptr;
    int32_t m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    SpriteRect m_bbox = {0, 0, 0, 0};
    int32_t m_frameCount = 0;
    int32_t m_width = 1;
    int32_t m_height = 1;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_cullRadius = 0;
    bool m_precise = true;
    bool m_masksReady = false;
    bool m_transparent = true;
    bool m_smooth = false;
    bool m_preload = true;
    bool m_separateMasks = true;
    int32_t m_maskCount = 0;
    SpriteMask* m_masks = nullptr;
    // One container offset of a TPAG entry per frame (0: the frame has none).
    // The entries are read after the sprites, so frames name them by offset.
    uint32_t* m_pageOffsets = nullptr;
    const char* m_name = nullptr;  // the table's
    int32_t m_index = 0;
    int32_t m_packedMaskCount = 0;
    const uint8_t* m_packedMasks = nullptr;  // inside the game data
    float m_playbackSpeed = 30.0f;
    int32_t m_kind = SPRITE_KIND_BITMAP;
    CSkeletonSprite* m_skeleton = nullptr;
};

// The largest distance from the origin to a frame corner, each rounded up.
int32_t Sprite_CullRadius(int32_t width, int32_t height, int32_t originX, int32_t originY);
