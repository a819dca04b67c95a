// What the quad members share: corner geometry, the three vertex orders,
// corner ids and the colour conversions.
#pragma once

#include <cmath>
#include <cstdint>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"

namespace quad {

enum Corner : uint8_t { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_RIGHT = 2, BOTTOM_LEFT = 3 };

constexpr uint8_t ORDER_A[6] = {TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, TOP_LEFT};
constexpr uint8_t ORDER_B[6] = {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT};
constexpr uint8_t ORDER_C[6] = {BOTTOM_LEFT, TOP_LEFT, TOP_RIGHT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT};

// A vertex's place in its quad, whatever the order: 0, 1, 2, 2, 3, 0 in the
// lowest bits of blue (1) and red (2).
constexpr uint32_t CORNER_ID_MASK = 0x00010001u;
constexpr uint32_t CORNER_ID_BITS[6] = {0, 0x1, 0x10000, 0x10000, 0x10001, 0};

// The 24-byte layout, given by its size.
constexpr int32_t LAYOUT_TEXTURED = 24;

constexpr float ANGLE_THRESHOLD = 0.001f;
constexpr float ANGLE_THRESHOLD_GENERAL = 0.01f;

struct Quad {
    float x[4], y[4];
    float u[4], v[4];
    uint32_t colour[4];
};

// A rectangle of offsets from (x, y), turned about (x, y) when the angle
// reaches the threshold.
inline void SetRect(Quad& q, float x, float y, float left, float top, float right, float bottom, float angle,
                    float threshold) {
    const float dx[4] = {left, right, right, left};
    const float dy[4] = {top, top, bottom, bottom};
    if (std::fabs(angle) < threshold) {
        for (int c = 0; c < 4; ++c) {
            q.x[c] = x + dx[c];
            q.y[c] = y + dy[c];
        }
        return;
    }
    float cosine = float(std::cos(double(angle)));
    float sine = float(std::sin(double(angle)));
    for (int c = 0; c < 4; ++c) {
        q.x[c] = x + dx[c] * cosine + dy[c] * sine;
        q.y[c] = y - dx[c] * sine + dy[c] * cosine;
    }
}

inline void SetUV(Quad& q, float uL, float vT, float uR, float vB) {
    q.u[TOP_LEFT] = uL, q.v[TOP_LEFT] = vT;
    q.u[TOP_RIGHT] = uR, q.v[TOP_RIGHT] = vT;
    q.u[BOTTOM_RIGHT] = uR, q.v[BOTTOM_RIGHT] = vB;
    q.u[BOTTOM_LEFT] = uL, q.v[BOTTOM_LEFT] = vB;
}

inline void SetColour(Quad& q, uint32_t colour) {
    for (uint32_t& c : q.colour) c = colour;
}

inline void Write(TexturedVertex* out, const Quad& q, const uint8_t order[6], bool cornerIds) {
    bool ids = cornerIds && GR_CornerIdEnabled;
    float z = GR_Depth;
    for (int k = 0; k < 6; ++k) {
        uint8_t c = order[k];
        uint32_t colour = ids ? (q.colour[c] & ~CORNER_ID_MASK) | CORNER_ID_BITS[k] : q.colour[c];
        out[k] = TexturedVertex{q.x[c], q.y[c], z, colour, q.u[c], q.v[c]};
    }
}

// Room for `quads` quads of six list vertices in the open batch.
TexturedVertex* Reserve(DeviceTexture* texture, int32_t quads);

// Colour 0xBBGGRR and alpha × 255 rounded to the nearest whole number.
uint32_t ColourRounded(uint32_t colour, float alpha);

// The texture entry of a page entry, or null when either is invalid.
inline TextureEntry* PageTexture(const TPageEntry* entry) {
    return entry ? GR_Texture_GetEntry(entry->texturePage) : nullptr;
}

// A target width or height of 0 is drawn, and kept, as 1.
inline void FixEmptyTarget(TPageEntry* entry) {
    if (entry->targetWidth == 0) entry->targetWidth = 1;
    if (entry->targetHeight == 0) entry->targetHeight = 1;
}

}  // namespace quad
