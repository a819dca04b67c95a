#include "Graphics/Graphics_Texture_Quad.h"

#include <cmath>

#include "Graphics/Graphics_Texture_QuadWriter.h"
#include "Graphics_API/Graphics_API_Batch.h"

bool GR_CornerIdEnabled = false;
uint32_t GR_DrawColour = 0xFF000000u;

using namespace quad;

namespace {

uint32_t AlphaByte(float scaled) {
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return uint32_t(scaled);
}

uint32_t SwapRedBlue(uint32_t colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

uint32_t WhiteWithDrawAlpha() { return 0x00FFFFFFu | (GR_DrawColour & 0xFF000000u); }

// A rectangle (left, top, width, height) of a texture at (x, y), scaled
// and turned about (x, y).
bool DrawTextureRect(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                     float yscale, float angle, float threshold, const uint32_t colours[4]) {
    TextureEntry* entry = GR_Texture_GetEntry(id);
    if (!entry) return false;
    TexturedVertex* out = Reserve(entry->texture, 1);
    Quad q;
    SetRect(q, x, y, 0, 0, width * xscale, height * yscale, angle, threshold);
    SetUV(q, left * entry->texelWidth, top * entry->texelHeight, (left + width) * entry->texelWidth,
          (top + height) * entry->texelHeight);
    for (int c = 0; c < 4; ++c) q.colour[c] = colours[c];
    Write(out, q, ORDER_A, false);
    return true;
}

// Crops a part given in full-frame coordinates to the trimmed image: moves
// (x, y) along the turned axes for what is cut at the left and top, and
// gives the crop offset inside the trimmed image.
void CropPart(const TPageEntry* entry, float left, float top, float& width, float& height, float& x, float& y,
              float xscale, float yscale, float angle, float& cx, float& cy) {
    float cosine = float(std::cos(double(angle)));
    float sine = float(std::sin(double(angle)));
    if (entry->targetX > left) {
        float d = entry->targetX - left;
        width -= d;
        x += std::trunc(d * cosine * xscale);
        y -= std::trunc(d * sine * yscale);
        cx = 0;
    } else {
        cx = left - entry->targetX;
    }
    if (entry->targetY > top) {
        float d = entry->targetY - top;
        height -= d;
        x += std::trunc(d * sine * xscale);
        y += std::trunc(d * cosine * yscale);
        cy = 0;
    } else {
        cy = top - entry->targetY;
    }
}

}  // namespace

namespace quad {

TexturedVertex* Reserve(DeviceTexture* texture, int32_t quads) {
    return static_cast<TexturedVertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, texture, LAYOUT_TEXTURED, 6 * quads));
}

uint32_t ColourRounded(uint32_t colour, float alpha) {
    return AlphaByte(std::floor(alpha * 255.0f + 0.5f)) << 24 | SwapRedBlue(colour);
}

}  // namespace quad

uint32_t MakeColourWithAlpha(uint32_t colour, float alpha) { return AlphaByte(alpha * 255.0f) << 24 | SwapRedBlue(colour); }

bool GR_Texture_Draw(int32_t id, float x, float y) {
    TextureEntry* entry = GR_Texture_GetEntry(id);
    if (!entry) return false;
    TexturedVertex* out = Reserve(entry->texture, 1);
    Quad q;
    SetRect(q, x, y, 0, 0, entry->width, entry->height, 0, ANGLE_THRESHOLD);
    SetUV(q, 0, 0, entry->width * entry->texelWidth, entry->height * entry->texelHeight);
    SetColour(q, WhiteWithDrawAlpha());
    Write(out, q, ORDER_A, true);
    return true;
}

bool GR_TPage_Draw(TPageEntry* entry, float x, float y) {
    TextureEntry* texture = PageTexture(entry);
    if (!texture) return false;
    TexturedVertex* out = Reserve(texture->texture, 1);
    FixEmptyTarget(entry);
    Quad q;
    float left = entry->targetX, top = entry->targetY;
    SetRect(q, x, y, left, top, left + entry->targetWidth, top + entry->targetHeight, 0, ANGLE_THRESHOLD);
    SetUV(q, entry->sourceX * texture->texelWidth, entry->sourceY * texture->texelHeight,
          (entry->sourceX + entry->sourceWidth) * texture->texelWidth,
          (entry->sourceY + entry->sourceHeight) * texture->texelHeight);
    SetColour(q, WhiteWithDrawAlpha());
    Write(out, q, ORDER_A, true);
    return true;
}

bool GR_Texture_DrawExt(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                        float angle, uint32_t colour, float alpha) {
    TextureEntry* entry = GR_Texture_GetEntry(id);
    if (!entry) return false;
    if (entry->width == 0 || entry->height == 0) {
        entry->width = entry->height = 8;
        entry->texelWidth = entry->texelHeight = 0.125f;
    }
    TexturedVertex* out = Reserve(entry->texture, 1);
    Quad q;
    float left = -xorigin * xscale, top = -yorigin * yscale;
    SetRect(q, x, y, left, top, left + entry->width * xscale, top + entry->height * yscale, angle, ANGLE_THRESHOLD);
    SetUV(q, 0, 0, entry->width * entry->texelWidth, entry->height * entry->texelHeight);
    SetColour(q, MakeColourWithAlpha(colour, alpha));
    Write(out, q, ORDER_A, false);
    return true;
}

bool GR_TPage_DrawExt(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha) {
    TextureEntry* texture = PageTexture(entry);
    if (!texture) return false;
    TexturedVertex* out = Reserve(texture->texture, 1);
    FixEmptyTarget(entry);
    Quad q;
    float left = (entry->targetX - xorigin) * xscale;
    float top = (entry->targetY - yorigin) * yscale;
    SetRect(q, x, y, left, top, left + entry->targetWidth * xscale, top + entry->targetHeight * yscale, angle,
            ANGLE_THRESHOLD);
    SetUV(q, entry->sourceX * texture->texelWidth, entry->sourceY * texture->texelHeight,
          (entry->sourceX + entry->sourceWidth) * texture->texelWidth,
          (entry->sourceY + entry->sourceHeight) * texture->texelHeight);
    SetColour(q, MakeColourWithAlpha(colour, alpha));
    Write(out, q, ORDER_A, true);
    return true;
}

bool GR_Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t colour, float alpha) {
    uint32_t c = MakeColourWithAlpha(colour, alpha);
    const uint32_t colours[4] = {c, c, c, c};
    return DrawTextureRect(id, left, top, width, height, x, y, xscale, yscale, angle, ANGLE_THRESHOLD, colours);
}

bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha) {
    const uint32_t colours[4] = {ColourRounded(c1, alpha), ColourRounded(c2, alpha), ColourRounded(c3, alpha),
                                 ColourRounded(c4, alpha)};
    return DrawTextureRect(id, left, top, width, height, x, y, xscale, yscale, angle, ANGLE_THRESHOLD_GENERAL, colours);
}

bool GR_TPage_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                       float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    TextureEntry* texture = PageTexture(entry);
    if (!texture) return false;
    float cx = 0, cy = 0;
    CropPart(entry, left, top, width, height, x, y, xscale, yscale, angle, cx, cy);
    if (cx + width > entry->targetWidth) width = entry->targetWidth - cx;
    if (cy + height > entry->targetHeight) height = entry->targetHeight - cy;
    if (width <= 0 || height <= 0) return true;

    TexturedVertex* out = Reserve(texture->texture, 1);
    Quad q;
    SetRect(q, x, y, 0, 0, width * xscale, height * yscale, angle, ANGLE_THRESHOLD);
    float rx = float(entry->sourceWidth) / float(entry->targetWidth);
    float ry = float(entry->sourceHeight) / float(entry->targetHeight);
    float uL = (entry->sourceX + rx * cx) * texture->texelWidth;
    float vT = (entry->sourceY + ry * cy) * texture->texelHeight;
    SetUV(q, uL, vT, uL + rx * width * texture->texelWidth, vT + ry * height * texture->texelHeight);
    SetColour(q, MakeColourWithAlpha(colour, alpha));
    Write(out, q, ORDER_B, true);
    return true;
}

bool GR_TPage_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                          float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float alpha) {
    TextureEntry* texture = PageTexture(entry);
    if (!texture) return false;
    float cx = 0, cy = 0;
    CropPart(entry, left, top, width, height, x, y, xscale, yscale, angle, cx, cy);
    if (width > entry->targetWidth) width = entry->targetWidth;
    if (height > entry->targetHeight) height = entry->targetHeight;

    Quad q;
    SetRect(q, x, y, 0, 0, width * xscale, height * yscale, angle, ANGLE_THRESHOLD_GENERAL);
    float corners[8];
    for (int c = 0; c < 4; ++c) {
        corners[2 * c] = q.x[c];
        corners[2 * c + 1] = q.y[c];
    }
    const uint32_t colours[4] = {ColourRounded(c1, alpha), ColourRounded(c2, alpha), ColourRounded(c3, alpha),
                                 ColourRounded(c4, alpha)};
    GR_Quad_Write(texture->texture, corners, (entry->sourceX + cx) * texture->texelWidth,
                  (entry->sourceY + cy) * texture->texelHeight, (entry->sourceX + cx + width) * texture->texelWidth,
                  (entry->sourceY + cy + height) * texture->texelHeight, colours);
    return true;
}

bool GR_TPage_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha) {
    TextureEntry* texture = PageTexture(entry);
    if (!texture) return false;
    TexturedVertex* out = Reserve(texture->texture, 1);
    Quad q{{x1, x2, x3, x4}, {y1, y2, y3, y4}, {}, {}, {}};
    SetUV(q, entry->sourceX * texture->texelWidth, entry->sourceY * texture->texelHeight,
          (entry->sourceX + entry->sourceWidth) * texture->texelWidth,
          (entry->sourceY + entry->sourceHeight) * texture->texelHeight);
    SetColour(q, MakeColourWithAlpha(colour, alpha));
    Write(out, q, ORDER_A, true);
    return true;
}

void GR_Quad_Write(DeviceTexture* texture, const float corners[8], float uL, float vT, float uR, float vB,
                   const uint32_t colours[4]) {
    TexturedVertex* out = Reserve(texture, 1);
    Quad q;
    for (int c = 0; c < 4; ++c) {
        q.x[c] = corners[2 * c];
        q.y[c] = corners[2 * c + 1];
        q.colour[c] = colours[c];
    }
    SetUV(q, uL, vT, uR, vB);
    Write(out, q, ORDER_A, true);
}
