// The runner's in-memory picture of 32-bit pixels: own pictures of run-time
// backgrounds and sprite frames, colour and gradient fills, and the source
// of textures made at run time. Pixel words are 0xAARRGGBB (B, G, R, A in
// memory), rows top first; a pixel is transparent when its alpha is 0.
// Colours given to the fills are the engine's 0x00BBGGRR.
#pragma once

#include <cstdint>

class TBitmap;

// Inclusive pixel columns and rows.
struct Bitmap32Rect {
    int32_t left, top, right, bottom;
};

class CBitmap32 {
public:
    CBitmap32(const CBitmap32& other);
    // The w × h rectangle at (x, y); invalid unless it lies inside a valid source.
    CBitmap32(const CBitmap32& other, int32_t x, int32_t y, int32_t w, int32_t h);
    // Filled with an opaque colour; sizes below 1 become 1. Pictures of 2 GiB
    // or more are never made: such a request gives an invalid picture.
    CBitmap32(int32_t w, int32_t h, uint32_t colour);
    // Converts any format; every pixel comes out opaque.
    CBitmap32(TBitmap* bitmap, bool removeBackground, bool smooth);
    // keepAlpha: a raw copy of a 32-bit bitmap, alpha included (other
    // formats give an invalid picture); else the converting form.
    CBitmap32(TBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);
    // Gradient kinds 0 horizontal, 1 vertical, 2 rectangle, 3 ellipse,
    // 4 double horizontal, 5 double vertical; other kinds stay black.
    CBitmap32(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind);
    virtual ~CBitmap32();
    CBitmap32& operator=(const CBitmap32&) = delete;

    void Assign(const CBitmap32& other);
    // The bottom-left pixel's colour becomes transparent wherever it occurs.
    void RemoveBackground();
    void BleedColours();
    // Opaque pixels around each transparent one lose 32 of alpha.
    void SmoothEdges();
    // Alpha becomes at most the other's grey level, over the common area.
    void SetAlphaFromBitmap(const CBitmap32* other);
    void Stretch(int32_t w, int32_t h);
    // A zero-filled memory-manager block the caller frees; widened to every
    // pixel with alpha when valid ({width − 1, height − 1, 0, 0} if none).
    Bitmap32Rect* GetOpaqueBounds() const;
    // A new 32-bit TBitmap the caller deletes; null when invalid.
    TBitmap* ToTBitmap() const;

    bool IsValid() const { return m_valid; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetByteSize() const { return m_byteSize; }
    uint32_t* GetPixels() const { return m_pixels; }

private:
    CBitmap32() = default;
    bool Allocate(int32_t w, int32_t h);
    void ReadConverted(TBitmap* bitmap);
    void ReadRaw(TBitmap* bitmap);
    void FreePixels();

    bool m_valid = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_byteSize = 0;
    uint32_t* m_pixels = nullptr;
};

// Per channel c1 × (1 − t) + c2 × t rounded (ties to even); 0x00BBGGRR.
uint32_t ColourMix(uint32_t colour1, uint32_t colour2, double t);
