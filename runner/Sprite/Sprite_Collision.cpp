// Per-pixel collision tests of a sprite's masks against another instance, a
// point, a rectangle, an ellipse or a line. Callers have already found the
// bounding boxes overlapping; these look at the pixels of the overlap.
#include <algorithm>
#include <cmath>

#include "Sprite/Sprite_Class.h"

namespace {

// Single precision, as the angles are.
constexpr float PI_F = 3.1415927410125732f;
constexpr float SMALL_ANGLE = 0.0001f;

// How a room pixel lands on a frame: rotated, only scaled, or plain (whole
// pixels). Scales divide, except in the two-instance test, which multiplies
// by their reciprocals.
struct Placement {
    int32_t x, y;
    float originX, originY;
    float xscale, yscale;
    float sine, cosine;
    bool reciprocal;

    Placement(int32_t px, int32_t py, const CSprite& sprite, float sx, float sy, float angle, bool useReciprocal)
        : x(px), y(py), originX(float(sprite.GetOriginX())), originY(float(sprite.GetOriginY())),
          xscale(useReciprocal ? 1.0f / sx : sx), yscale(useReciprocal ? 1.0f / sy : sy), reciprocal(useReciprocal) {
        float theta = -angle * PI_F / 180.0f;
        sine = std::sin(theta);
        cosine = std::cos(theta);
    }

    float Scale(float value, float scale) const { return reciprocal ? value * scale : value / scale; }

    // From the pixel's offset from the instance position.
    void Rotated(float dx, float dy, float* u, float* v) const {
        *u = Scale(dy * sine + dx * cosine, xscale) + originX;
        *v = Scale(dy * cosine - dx * sine, yscale) + originY;
    }
    void Rotated(int64_t px, int64_t py, float* u, float* v) const { Rotated(float(px - x), float(py - y), u, v); }
    void Scaled(int32_t px, int32_t py, float* u, float* v) const {
        *u = Scale(float(int64_t(px) - x), xscale) + originX;
        *v = Scale(float(int64_t(py) - y), yscale) + originY;
    }
};

bool SolidAt(const SpriteMask& mask, int32_t width, int32_t height, int64_t u, int64_t v) {
    if (u < 0 || u >= width || v < 0 || v >= height) return false;
    int64_t at = v * width + u;
    return at < mask.byteCount && mask.bytes[at] != 0;
}

// Rounded down: a pixel left of column 0 misses.
bool SolidFloor(const SpriteMask& mask, int32_t width, int32_t height, float u, float v) {
    if (!(u >= 0.0f && u < float(width) && v >= 0.0f && v < float(height))) return false;
    return SolidAt(mask, width, height, int64_t(u), int64_t(v));
}

// Rounded toward zero: anything above -1 counts as column or row 0.
bool SolidTruncated(const SpriteMask& mask, int32_t width, int32_t height, float u, float v) {
    if (!(u > -1.0f && u < float(width) && v > -1.0f && v < float(height))) return false;
    return SolidAt(mask, width, height, int64_t(u), int64_t(v));
}

struct Span {
    int64_t first, last;
};
Span Overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) { return {std::max(a1, b1), std::min(a2, b2)}; }

}  // namespace

bool CSprite::PreciseCollision(int32_t frame1, const SpriteRect& box1, int32_t x1, int32_t y1, float xscale1,
                               float yscale1, float angle1, CSprite* sprite2, int32_t frame2, const SpriteRect& box2,
                               int32_t x2, int32_t y2, float xscale2, float yscale2, float angle2) {
    if (!sprite2 || m_frameCount <= 0 || sprite2->m_frameCount <= 0) return false;
    const SpriteMask* mask1 = MaskForFrame(frame1);
    const SpriteMask* mask2 = sprite2->MaskForFrame(frame2);
    Placement place1(x1, y1, *this, xscale1, yscale1, angle1, true);
    Placement place2(x2, y2, *sprite2, xscale2, yscale2, angle2, true);
    bool unrotated = angle1 == 0.0f && angle2 == 0.0f;
    bool plain = unrotated && place1.xscale == 1.0f && place1.yscale == 1.0f && place2.xscale == 1.0f &&
                 place2.yscale == 1.0f;
    const CSprite& s1 = *this;
    const CSprite& s2 = *sprite2;

    auto solid = [&](const SpriteMask* mask, const CSprite& sprite, const Placement& place, int32_t i, int32_t j) {
        if (!mask) return true;
        if (plain)
            return SolidAt(*mask, sprite.m_width, sprite.m_height, int64_t(i) - place.x + sprite.m_originX,
                           int64_t(j) - place.y + sprite.m_originY);
        float u, v;
        if (unrotated)
            place.Scaled(i, j, &u, &v);
        else
            place.Rotated(int64_t(i), int64_t(j), &u, &v);
        return SolidTruncated(*mask, sprite.m_width, sprite.m_height, u, v);
    };

    Span columns = Overlap(box1.left, box1.right, box2.left, box2.right);
    Span rows = Overlap(box1.top, box1.bottom, box2.top, box2.bottom);
    for (int64_t i = columns.first; i <= columns.last; ++i)
        for (int64_t j = rows.first; j <= rows.last; ++j)
            if (solid(mask1, s1, place1, int32_t(i), int32_t(j)) && solid(mask2, s2, place2, int32_t(i), int32_t(j)))
                return true;
    return false;
}

bool CSprite::PreciseCollisionPoint(int32_t frame, const SpriteRect&, int32_t x, int32_t y, float xscale,
                                    float yscale, float angle, int32_t px, int32_t py) {
    if (m_frameCount <= 0) return false;
    const SpriteMask* mask = MaskForFrame(frame);
    if (!mask) return true;
    Placement place(x, y, *this, xscale, yscale, angle, false);
    float u, v;
    if (std::fabs(angle) < SMALL_ANGLE)
        place.Scaled(px, py, &u, &v);
    else
        place.Rotated(int64_t(px), int64_t(py), &u, &v);
    return SolidFloor(*mask, m_width, m_height, std::floor(u), std::floor(v));
}

namespace {

// Visits the pixels of the overlap of the instance box and a rectangle,
// columns left to right outside, rows top to bottom inside; `visit` filters
// the pixels (the ellipse). The first solid pixel answers true.
template <class Visit>
bool AnySolidIn(const SpriteMask& mask, const CSprite& sprite, const SpriteRect& box, const SpriteRect& rect,
                int32_t x, int32_t y, float xscale, float yscale, float angle, Visit visit) {
    Placement place(x, y, sprite, xscale, yscale, angle, false);
    bool plain = xscale == 1.0f && yscale == 1.0f && std::fabs(angle) < SMALL_ANGLE;
    int32_t width = sprite.GetWidth();
    int32_t height = sprite.GetHeight();
    Span columns = Overlap(box.left, box.right, rect.left, rect.right);
    Span rows = Overlap(box.top, box.bottom, rect.top, rect.bottom);
    for (int64_t i = columns.first; i <= columns.last; ++i) {
        for (int64_t j = rows.first; j <= rows.last; ++j) {
            if (!visit(i, j)) continue;
            bool hit;
            if (plain) {
                hit = SolidAt(mask, width, height, i - x + sprite.GetOriginX(), j - y + sprite.GetOriginY());
            } else {
                float u, v;
                place.Rotated(i, j, &u, &v);
                hit = SolidFloor(mask, width, height, std::floor(u), std::floor(v));
            }
            if (hit) return true;
        }
    }
    return false;
}

// One axis of the inscribed ellipse: the offset over the half-size. A
// rectangle one pixel thin has a half-size of 0; its ellipse is the centre
// line.
double EllipseAxis(int64_t offset, int64_t half) {
    if (half != 0) return double(offset) / double(half);
    return offset == 0 ? 0.0 : INFINITY;
}

}  // namespace

bool CSprite::PreciseCollisionRectangle(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale,
                                        float yscale, float angle, const SpriteRect& rect) {
    if (m_frameCount <= 0) return false;
    const SpriteMask* mask = MaskForFrame(frame);
    if (!mask) return true;
    return AnySolidIn(*mask, *this, box, rect, x, y, xscale, yscale, angle, [](int64_t, int64_t) { return true; });
}

bool CSprite::PreciseCollisionEllipse(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale,
                                      float yscale, float angle, const SpriteRect& rect) {
    if (m_frameCount <= 0) return false;
    const SpriteMask* mask = MaskForFrame(frame);
    if (!mask) return true;
    int64_t cx = (int64_t(rect.left) + rect.right) / 2;
    int64_t cy = (int64_t(rect.top) + rect.bottom) / 2;
    int64_t hx = (int64_t(rect.right) - rect.left) / 2;
    int64_t hy = (int64_t(rect.bottom) - rect.top) / 2;
    return AnySolidIn(*mask, *this, box, rect, x, y, xscale, yscale, angle, [&](int64_t i, int64_t j) {
        double u = EllipseAxis(i - cx, hx);
        double v = EllipseAxis(j - cy, hy);
        return u * u + v * v <= 1.0;
    });
}

bool CSprite::PreciseCollisionLine(int32_t frame, const SpriteRect& box, int32_t x, int32_t y, float xscale,
                                   float yscale, float angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 || y1 == y2)
        return PreciseCollisionRectangle(frame, box, x, y, xscale, yscale, angle,
                                         {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    if (m_frameCount <= 0) return false;
    const SpriteMask* mask = MaskForFrame(frame);
    if (!mask) return true;
    Placement place(x, y, *this, xscale, yscale, angle, false);
    // The line's pixel, as its offset from the instance position.
    auto hit = [&](float dx, float dy) {
        float u, v;
        place.Rotated(dx, dy, &u, &v);
        return SolidFloor(*mask, m_width, m_height, std::floor(u), std::floor(v));
    };
    if (std::llabs(int64_t(x2) - x1) < std::llabs(int64_t(y2) - y1)) {
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        float run = float(int64_t(x2) - x1);
        float rise = float(int64_t(y2) - y1);
        for (int64_t j = std::max(box.top, y1); j <= std::min(box.bottom, y2); ++j) {
            float lineX = float(x1) + float(j - y1) * run / rise;
            if (hit(lineX - float(x), float(j - y))) return true;
        }
        return false;
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    float run = float(int64_t(x2) - x1);
    float rise = float(int64_t(y2) - y1);
    for (int64_t i = std::max(box.left, x1); i <= std::min(box.right, x2); ++i) {
        float lineY = float(y1) + float(i - x1) * rise / run;
        if (hit(float(i - x), lineY - float(y))) return true;
    }
    return false;
}
