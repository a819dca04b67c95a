// Drawing one frame of a sprite. Bitmap frames are texture-page quads and
// vector frames go to the vector renderer; skeleton sprites pose and draw
// the skeleton of the instance being drawn (Sprite_Skeleton.cpp).
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Runner/Runner_Console.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Skeleton.h"

#include <cmath>

namespace {

constexpr float PI_F = 3.1415927410125732f;

int32_t WrapFrame(int32_t frame, int32_t count) {
    int32_t f = frame % count;
    return f < 0 ? f + count : f;
}

// Whether a frame at (x, y) reaching r vertically and rx horizontally can
// show in the current view; through a camera that is not plain 2D anything
// may show.
bool InView(float x, float y, double r, double rx) {
    const ViewBounds& b = GR_D3D_GetWorldViewBounds();
    return (double(b.top) - double(y) <= r && double(y) - double(b.bottom) <= r && double(b.left) - double(x) <= rx &&
            double(x) - double(b.right) <= rx) ||
           GR_Camera_ActiveIsNot2D();
}

float Radians(float degrees) { return degrees * PI_F / 180.0f; }

void Failed(const CSprite* sprite) {
    g_RunnerConsole->Output("Error attempting to draw sprite %s\n", sprite->GetName() ? sprite->GetName() : "");
}

}  // namespace

void CSprite::Draw(int32_t frame, float x, float y) {
    if (m_frameCount <= 0) return;
    int32_t f = WrapFrame(frame, m_frameCount);
    if (m_kind == SPRITE_KIND_SKELETON) {
        if (m_skeleton) m_skeleton->DrawForInstance(f, x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, 1.0f);
        return;
    }
    if (!GR_CustomOrtho && !InView(x, y, m_cullRadius, m_cullRadius)) return;
    if (m_kind == SPRITE_KIND_VECTOR) {
        DrawVectorFrame(f, float(m_originX), float(m_originY), x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, 1.0f);
        return;
    }
    if (m_kind != SPRITE_KIND_BITMAP) return;
    if (!GR_TPage_Draw(GetPageEntry(f), x - float(m_originX), y - float(m_originY))) Failed(this);
}

void CSprite::DrawExt(int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                      float alpha) {
    if (m_frameCount <= 0) return;
    int32_t f = WrapFrame(frame, m_frameCount);
    if (m_kind == SPRITE_KIND_SKELETON) {
        if (m_skeleton) m_skeleton->DrawForInstance(f, x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (!GR_3DMode && !GR_CustomOrtho) {
        double r = std::fmax(std::fabs(double(m_cullRadius) * xscale), std::fabs(double(m_cullRadius) * yscale));
        if (!InView(x, y, r, r)) return;
    }
    if (m_kind == SPRITE_KIND_VECTOR) {
        DrawVectorFrame(f, float(m_originX), float(m_originY), x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (m_kind != SPRITE_KIND_BITMAP) return;
    if (!GR_TPage_DrawExt(GetPageEntry(f), float(m_originX), float(m_originY), x, y, xscale, yscale, Radians(angle),
                          colour, alpha))
        Failed(this);
}

void CSprite::DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y,
                       float xscale, float yscale, uint32_t colour, float alpha) {
    if (m_frameCount <= 0 || m_kind != SPRITE_KIND_BITMAP) return;
    int32_t f = WrapFrame(frame, m_frameCount);
    if (!GR_TPage_DrawPart(GetPageEntry(f), left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha))
        Failed(this);
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y,
                          float xscale, float yscale, float angle, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, float alpha) {
    if (m_frameCount <= 0) return;
    int32_t f = WrapFrame(frame, m_frameCount);
    if (!GR_CustomOrtho && !InView(x, y, std::fabs(double(m_cullRadius) * yscale),
                                   std::fabs(double(m_cullRadius) * xscale)))
        return;
    if (m_kind != SPRITE_KIND_BITMAP) return;
    if (!GR_TPage_DrawGeneral(GetPageEntry(f), left, top, width, height, x, y, xscale, yscale, Radians(angle),
                              colour1, colour2, colour3, colour4, alpha))
        Failed(this);
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour,
                            float alpha) {
    if (m_frameCount <= 0 || (m_kind != SPRITE_KIND_BITMAP && m_kind != SPRITE_KIND_VECTOR)) return;
    if (width <= 0.0f || height <= 0.0f || m_width <= 0 || m_height <= 0) return;
    int32_t f = WrapFrame(frame, m_frameCount);
    float xscale = width / float(m_width), yscale = height / float(m_height);
    if (m_kind == SPRITE_KIND_VECTOR) {
        DrawVectorFrame(f, 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha);
        return;
    }
    if (!GR_TPage_DrawExt(GetPageEntry(f), 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha)) Failed(this);
}

void CSprite::DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                        float regionX, float regionY, float regionWidth, float regionHeight, uint32_t colour,
                        float alpha) {
    if (m_frameCount <= 0) return;
    int32_t f = WrapFrame(frame, m_frameCount);
    if (m_kind == SPRITE_KIND_VECTOR) {
        DrawVectorTiled(f, x, y, xscale, yscale, htiled, vtiled, regionX, regionY, regionWidth, regionHeight, colour,
                        alpha);
        return;
    }
    // Page entries tile over the current view, which is the region every
    // caller passes.
    if (m_kind != SPRITE_KIND_BITMAP) return;
    if (!GR_TPage_DrawTiled(GetPageEntry(f), float(m_originX), float(m_originY), x, y, xscale, yscale, htiled,
                            vtiled, colour, alpha))
        Failed(this);
}

bool CSprite::DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha) {
    if (m_frameCount <= 0 || m_kind != SPRITE_KIND_BITMAP) return false;
    int32_t f = WrapFrame(frame, m_frameCount);
    if (GR_TPage_DrawPos(GetPageEntry(f), x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha)) return true;
    Failed(this);
    return false;
}
