// Textured quads: whole textures or rectangles of them, and texture-page
// entries, plain, scaled and rotated, cropped, with four corner colours, on
// four free corners, or tiled. Every quad is written straight into the open
// vertex batch as six vertices of a triangle list (the whole-texture tiler
// writes one triangle fan per tile).
//
// Colours are the engine's 0xBBGGRR values; angles are radians, counter-
// clockwise on the screen. Every member returns false, drawing nothing, for
// an invalid texture id or entry.
#pragma once

#include <cstdint>

struct DeviceTexture;
struct TPageEntry;

// The 24-byte vertex of textured drawing.
struct TexturedVertex {
    float x, y, z;
    uint32_t colour;  // 0xAARRGGBB
    float u, v;
};
static_assert(sizeof(TexturedVertex) == 24);

// shader_enable_corner_id: the low bits of red and blue carry each vertex's
// place in its quad.
extern bool GR_CornerIdEnabled;
// The current draw colour, 0xAARRGGBB (opaque black at start).
extern uint32_t GR_DrawColour;

// Colour 0xBBGGRR and alpha 0..1 as a vertex colour: red and blue swapped,
// alpha × 255 truncated and clamped.
uint32_t MakeColourWithAlpha(uint32_t colour, float alpha);

bool GR_Texture_Draw(int32_t id, float x, float y);
bool GR_TPage_Draw(TPageEntry* entry, float x, float y);

bool GR_Texture_DrawExt(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                        float angle, uint32_t colour, float alpha);
bool GR_TPage_DrawExt(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha);

bool GR_Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t colour, float alpha);
// The part is given in full-frame coordinates and cropped to the trimmed
// image; true without drawing when nothing of it is left.
bool GR_TPage_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                       float xscale, float yscale, float angle, uint32_t colour, float alpha);

// c1..c4: top-left, top-right, bottom-right, bottom-left.
bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha);
bool GR_TPage_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                          float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float alpha);

// Corners top-left, top-right, bottom-right, bottom-left.
bool GR_TPage_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha);

// Tiles repeated over an area; one draw call per tile.
bool GR_Texture_DrawTiled(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                          bool htiled, bool vtiled, float areaX, float areaY, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha);
// Tiles repeated over the current view bounds.
bool GR_TPage_DrawTiled(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                        bool htiled, bool vtiled, uint32_t colour, float alpha);

// The raw quad writer: corners (x, y pairs) top-left, top-right,
// bottom-right, bottom-left; colours per corner, already 0xAARRGGBB.
void GR_Quad_Write(DeviceTexture* texture, const float corners[8], float uL, float vT, float uR, float vB,
                   const uint32_t colours[4]);
