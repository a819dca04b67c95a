// Drawing one line of a font: a quad per glyph on the font's image, or a
// sprite frame per glyph of a sprite font.
#include <cmath>

#include "Font/Font_Class.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float ANGLE_THRESHOLD = 0.001f;

}  // namespace

bool CFontLF::QuadTexture(DeviceTexture** texture, float* texelWidth, float* texelHeight, float* originX,
                          float* originY) {
    const TPageEntry* entry = GetPageEntry();
    TextureEntry* image = GR_Texture_GetEntry(entry ? entry->texturePage : m_texture);
    if (!image) return false;
    *texture = image->texture;
    *texelWidth = image->texelWidth;
    *texelHeight = image->texelHeight;
    *originX = entry ? entry->sourceX : 0.0f;
    *originY = entry ? entry->sourceY : 0.0f;
    return true;
}

void CFontLF::DrawGlyphQuad(const FontGlyph& glyph, float gx, float gy, float xscale, float yscale, float cosine,
                            float sine, const uint32_t colours[4], bool general) {
    // An atlas without room for the glyph leaves it outside: it only advances.
    if (m_glyphSlots && glyph.x == GLYPH_NOT_CACHED) return;
    DeviceTexture* texture = nullptr;
    float tw = 0, th = 0, ox = 0, oy = 0;
    if (!QuadTexture(&texture, &tw, &th, &ox, &oy)) return;
    // The border widens the quad and its texture rectangle alike, so
    // filtering sees the glyph's transparent edge; only the page image has
    // room for it.
    float border = general ? 0.0f : m_border;
    float uvBorder = GetPageEntry() ? border : 0.0f;
    const float dx[4] = {-border, glyph.width * xscale + border, glyph.width * xscale + border, -border};
    const float dy[4] = {-border, -border, glyph.height * yscale + border, glyph.height * yscale + border};
    float corners[8];
    for (int c = 0; c < 4; ++c) {
        corners[2 * c] = gx + dx[c] * cosine + dy[c] * sine;
        corners[2 * c + 1] = gy - dx[c] * sine + dy[c] * cosine;
    }
    GR_Quad_Write(texture, corners, (ox + glyph.x - uvBorder) * tw, (oy + glyph.y - uvBorder) * th,
                  (ox + glyph.x + glyph.width + uvBorder) * tw, (oy + glyph.y + glyph.height + uvBorder) * th,
                  colours);
}

void CFontLF::DrawLineGeneral(float x, float y, const char16_t* text, float xscale, float yscale, float angle,
                              bool gradient, uint32_t colour, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              float alpha) {
    if (!text || !*text) return;
    float cosine = 1.0f, sine = 0.0f;
    if (std::fabs(angle) >= ANGLE_THRESHOLD) {
        float radians = angle * DEGREES_TO_RADIANS;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    CSprite* sprite = m_sprite >= 0 ? Sprite_Get(m_sprite) : nullptr;
    if (m_sprite >= 0 && !sprite) return;
    float lineWidth = gradient ? float(LineWidth(text)) : 0.0f;
    float before = 0.0f;
    uint32_t plain = MakeColourWithAlpha(colour, alpha);
    for (; *text; ++text) {
        const FontGlyph* glyph = FindGlyph(*text);
        if (!glyph) continue;
        float gx = x + cosine * xscale * glyph->offset;
        float gy = y - sine * xscale * glyph->offset;
        uint32_t corners[4] = {c1, c2, c3, c4};
        if (gradient) {
            float left = lineWidth > 0 ? before / lineWidth : 0.0f;
            float right = lineWidth > 0 ? (before + glyph->advance) / lineWidth : 0.0f;
            corners[0] = GR_Merge_Colour(c1, c2, left);
            corners[1] = GR_Merge_Colour(c1, c2, right);
            corners[2] = GR_Merge_Colour(c4, c3, right);
            corners[3] = GR_Merge_Colour(c4, c3, left);
        }
        if (sprite) {
            if (glyph->character != 32) {
                if (gradient)
                    sprite->DrawGeneral(glyph->width, 0, 0, float(sprite->GetWidth()), float(sprite->GetHeight()), gx,
                                        gy, xscale, yscale, angle, corners[0], corners[1], corners[2], corners[3],
                                        alpha);
                else
                    sprite->DrawExt(glyph->width, gx, gy, xscale, yscale, angle, colour, alpha);
            }
        } else {
            uint32_t vertexColours[4];
            for (int c = 0; c < 4; ++c) vertexColours[c] = gradient ? MakeColourWithAlpha(corners[c], alpha) : plain;
            DrawGlyphQuad(*glyph, gx, gy, xscale, yscale, cosine, sine, vertexColours, gradient);
        }
        before += float(glyph->advance);
        x += cosine * xscale * glyph->advance;
        y -= sine * xscale * glyph->advance;
    }
}

void CFontLF::DrawLine(float x, float y, const char16_t* text, uint32_t colour, float alpha) {
    DrawLineGeneral(x, y, text, m_scaleX, m_scaleY, 0.0f, false, colour, 0, 0, 0, 0, alpha);
}

void CFontLF::DrawLineTransformed(float x, float y, const char16_t* text, float xscale, float yscale, float angle,
                                  uint32_t colour, float alpha) {
    DrawLineGeneral(x, y, text, xscale, yscale, angle, false, colour, 0, 0, 0, 0, alpha);
}

void CFontLF::DrawLineColour(float x, float y, const char16_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha) {
    DrawLineGeneral(x, y, text, m_scaleX, m_scaleY, 0.0f, true, 0, c1, c2, c3, c4, alpha);
}

void CFontLF::DrawLineTransformedColour(float x, float y, const char16_t* text, float xscale, float yscale,
                                        float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                        float alpha) {
    DrawLineGeneral(x, y, text, xscale, yscale, angle, true, 0, c1, c2, c3, c4, alpha);
}
