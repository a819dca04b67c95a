// The content of a vector sprite: a library of items (shapes tessellated
// ahead of time, and bitmaps used as fills) and a timeline of frames whose
// objects place library items with a matrix, a colour transform, a depth
// and an optional clip depth. Coordinates are in twentieths of a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Graphics/Graphics_Matrix.h"

struct DeviceTexture;

// One twentieth: data units to pixels.
constexpr float VECTOR_SCALE = 0.05f;
// The most points one subshape transforms in a draw (indices are 16-bit).
constexpr int32_t VECTOR_MAX_POINTS = 65536;

// The anti-aliasing of vector edges: off, level 1.0 at start; the level is
// kept within 0..1 (draw_enable_swf_aa, draw_set_swf_aa_level).
extern bool GR_VectorAntiAlias;
extern float GR_VectorAntiAliasLevel;
void GR_Vector_SetAntiAliasLevel(float level);

enum VectorFillKind : int32_t { VECTORFILL_SOLID = 1, VECTORFILL_GRADIENT = 2, VECTORFILL_BITMAP = 3 };
enum VectorItemKind : int32_t { VECTORITEM_SHAPE = 1, VECTORITEM_BITMAP = 2 };

struct VectorPoint {
    float x, y;
};

struct VectorStop {
    int32_t ratio;    // 0..255
    uint32_t colour;  // 0xAARRGGBB
};

struct VectorFill {
    int32_t type = 0;  // VectorFillKind; any other type fills nothing
    uint32_t colour = 0;  // solid, 0xAARRGGBB
    int32_t kind = 0;     // gradient: 0 linear, 1 radial; bitmap: 0, 2 repeat, 1, 3 clamp
    Matrix matrix{};      // gradient and bitmap
    std::vector<VectorStop> stops;
    int32_t texture = -1;  // gradient: its own texture
    int32_t bitmap = -1;   // bitmap fill: library index of its bitmap item, −1 none
};

struct VectorSubshape {
    int32_t kept = 0;
    int32_t fill = -1;
    int32_t line = -1;
    std::vector<VectorPoint> points;
    std::vector<uint16_t> pairs;          // 2 per pair, kept
    std::vector<uint16_t> triangles;      // 3 per triangle
    std::vector<VectorPoint> linePoints;
    std::vector<uint16_t> lineTriangles;  // 3 per triangle
    std::vector<uint16_t> edges;          // 2 per fill edge
    std::vector<VectorPoint> offsets;     // one per fill point
    std::vector<uint16_t> lineEdges;      // 2 per line edge
    std::vector<VectorPoint> lineOffsets;
};

struct VectorGroup {
    std::vector<VectorFill> fills;
    std::vector<uint32_t> lineColours;  // 0xAARRGGBB
    std::vector<VectorSubshape> subshapes;
};

struct VectorItem {
    int32_t type = 0;
    int32_t id = 0;
    int32_t kept[4] = {0, 0, 0, 0};
    std::vector<VectorGroup> groups;  // shape
    // Bitmap: its texture (−1 when it did not decode) and decoded size.
    int32_t texture = -1;
    int32_t width = 0, height = 0;
};

struct VectorObject {
    int32_t draw = 0;
    int32_t item = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;
    // Blue, green, red, alpha; multipliers in 8.8 fixed point.
    int32_t multiply[4] = {256, 256, 256, 256};
    int32_t add[4] = {0, 0, 0, 0};
    float kept[4] = {0, 0, 0, 0};  // in pixels
    Matrix matrix{};
};

struct VectorFrame {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // pixels
    std::vector<VectorObject> objects;
};

struct VectorTimeline {
    int32_t kept = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // pixels
    int32_t width = 0, height = 0;
    std::vector<VectorFrame> frames;
    // Run bytes of each collision mask, pointing into the loaded data.
    std::vector<const uint8_t*> maskRuns;
    std::vector<int32_t> maskRunLengths;
};

struct VectorSpriteData {
    int32_t version = 4;
    std::vector<VectorItem> library;
    VectorTimeline timeline;
    int32_t maskObjects = 0;  // the most clip-mask objects of one frame
    // The clip masks active while a frame draws, sized when the data is read.
    std::vector<const VectorObject*> maskStack;
    ~VectorSpriteData();
};

// Reads vector data of `size` bytes; null with `fault` naming the lie when
// a count, length or index does not fit the data. Gradient and bitmap
// textures are made here. The masks' run bytes point into `data`, which
// must outlive their use (SetMasksFromRuns copies them out).
VectorSpriteData* VectorSprite_Read(const uint8_t* data, size_t size, const char** fault);

// The gradient's colour at `ratio` (clamped to 0..255), 0xAARRGGBB.
uint32_t VectorSprite_GradientColour(const VectorFill& gradient, int32_t ratio);
// 256 × 1 (linear) or 64 × 64 (radial) pixels of the gradient; −1 for other kinds.
int32_t VectorSprite_CreateGradientTexture(const VectorFill& gradient);

// 0xAARRGGBB pixels of a bitmap item (kinds 0..9), or null; the caller
// frees them with MemoryManager_Free. Sizes that the bytes cannot fill
// decode nothing.
uint32_t* VectorSprite_DecodeBitmap(int32_t kind, int32_t width, int32_t height, const uint8_t* data,
                                    size_t dataLength, const uint8_t* alpha, size_t alphaLength,
                                    const uint8_t* table, size_t tableLength, const uint8_t* jpegTables,
                                    size_t tablesLength, int32_t* outWidth, int32_t* outHeight);

float Sprite_WrapFloat(float a, float b);
