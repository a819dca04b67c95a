// Vector sprite data: a library of shapes and bitmaps and a timeline of
// frames placing them. The same bytes are the body of an extended SPRT
// record of kind 1 (SpriteDesc::body) and the content of a ".zqs" file.
// Coordinates are in twentieths of a pixel; colours are given as 0xAARRGGBB
// and written as the bytes red, green, blue, alpha.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace container {

struct VectorPointDesc {
    float x, y;
};

// Six values of a 2D matrix in the data's order a, c, tx, b, d, ty: a point
// maps to (x·a + y·c + tx, x·b + y·d + ty).
using VectorMatrixDesc = std::array<float, 6>;
constexpr VectorMatrixDesc VECTOR_IDENTITY = {1, 0, 0, 0, 1, 0};

struct VectorStopDesc {
    uint8_t ratio;
    uint32_t colour;
};

enum VectorFillType : int32_t { VECTOR_FILL_SOLID = 1, VECTOR_FILL_GRADIENT = 2, VECTOR_FILL_BITMAP = 3 };

struct VectorFillDesc {
    int32_t type = VECTOR_FILL_SOLID;  // any other type is written as its type word alone
    uint32_t colour = 0xFFFFFFFFu;     // solid
    int32_t kind = 0;                  // gradient: 0 linear, 1 radial; bitmap: 0, 2 repeat, 1, 3 clamp
    VectorMatrixDesc matrix = VECTOR_IDENTITY;
    int32_t bitmapId = 0;              // bitmap: the id of a bitmap item
    std::vector<VectorStopDesc> stops; // gradient
};

struct VectorSubshapeDesc {
    int32_t kept = 0;
    int32_t fill = -1;  // index into the group's fills, −1 none
    int32_t line = -1;  // index into the group's line colours, −1 none
    std::vector<VectorPointDesc> points;
    std::vector<std::array<uint16_t, 2>> pairs;
    std::vector<std::array<uint16_t, 3>> triangles;
    std::vector<VectorPointDesc> linePoints;
    std::vector<std::array<uint16_t, 3>> lineTriangles;
    // Version 5 on: the anti-aliased fringe of the fill.
    std::vector<std::array<uint16_t, 2>> edges;
    std::vector<VectorPointDesc> offsets;
    // Version 6 on: the fringe of the line.
    std::vector<std::array<uint16_t, 2>> lineEdges;
    std::vector<VectorPointDesc> lineOffsets;
    // Counts written in place of the real ones (bad-input fixtures), in the
    // order points, pairs, triangles, line points, line triangles, edges,
    // offsets, line edges, line offsets.
    std::array<std::optional<int32_t>, 9> countOverride;
};

struct VectorGroupDesc {
    std::vector<VectorFillDesc> fills;
    std::vector<uint32_t> lineColours;
    std::vector<VectorSubshapeDesc> subshapes;
};

enum VectorItemType : int32_t { VECTOR_ITEM_SHAPE = 1, VECTOR_ITEM_BITMAP = 2 };

struct VectorItemDesc {
    int32_t type = VECTOR_ITEM_SHAPE;
    int32_t id = 0;
    std::array<int32_t, 4> kept = {0, 0, 0, 0};  // shape
    std::vector<VectorGroupDesc> groups;         // shape
    // Bitmap: its kind (0..9) and size, and the encoded data, alpha plane
    // and colour table as they are stored.
    int32_t bitmapKind = 0;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> data, alpha, colourTable;
};

struct VectorObjectDesc {
    int32_t draw = 1;
    int32_t item = 0;  // library index
    int32_t depth = 1;
    int32_t clipDepth = 0;
    std::array<int32_t, 4> multiply = {256, 256, 256, 256};  // red, green, blue, alpha; 8.8 fixed point
    std::array<int32_t, 4> add = {0, 0, 0, 0};               // red, green, blue, alpha
    std::array<float, 4> kept = {0, 0, 0, 0};
    VectorMatrixDesc matrix = VECTOR_IDENTITY;
};

struct VectorFrameDesc {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::vector<VectorObjectDesc> objects;
};

struct VectorSpriteDesc {
    int32_t version = 6;               // 4 writes no version word
    std::vector<uint8_t> jpegTables;
    std::vector<VectorItemDesc> items;
    int32_t timelineKept = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // in twentieths
    int32_t width = 0, height = 0;                 // of the masks
    std::vector<VectorFrameDesc> frames;
    // Run-length bytes of each collision mask (VectorMaskRuns).
    std::vector<std::vector<uint8_t>> masks;
    // Counts written in place of the real ones (bad-input fixtures).
    std::optional<int32_t> itemCountOverride;
    std::optional<int32_t> frameCountOverride;
};

// The data as it is stored; throws std::invalid_argument for arrays the
// version cannot hold.
std::vector<uint8_t> VectorSpriteBytes(const VectorSpriteDesc& sprite);

// A mask of width × height bytes (non-zero = solid) as runs: a byte b stands
// for (b & 0x7F) + 1 pixels of value b >> 7.
std::vector<uint8_t> VectorMaskRuns(const std::vector<uint8_t>& mask);

}  // namespace container
