#include "Graphics/Graphics_Primitive.h"

#include <cmath>
#include <utility>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive_Internal.h"
#include "Graphics_API/Graphics_API_Clear.h"

using namespace shape;

float GR_PrimitiveOffsetX = 1.0f;
float GR_PrimitiveOffsetY = 1.0f;

namespace {

constexpr float PI_F = 3.1415927f;
constexpr int32_t TABLE_SIZE = 66;

int32_t g_precision = 24;
float g_cos[TABLE_SIZE];
float g_sin[TABLE_SIZE];

// The tables must exist before any script sets a precision.
const bool g_tablesBuilt = (GR_Draw_SetCirclePrecision(24), true);

}  // namespace

void GR_Draw_Primitives_Init() { GR_Draw_SetCirclePrecision(24); }

void GR_Draw_SetCirclePrecision(int32_t precision) {
    if (precision < 4) precision = 4;
    if (precision > 64) precision = 64;
    g_precision = precision & ~3;
    for (int32_t i = 0; i <= g_precision; ++i) {
        float angle = float(2 * i) * PI_F / float(g_precision);
        g_cos[i] = std::cos(angle);
        g_sin[i] = std::sin(angle);
    }
}

int32_t GR_Draw_GetCirclePrecision() { return g_precision; }

void GR_Draw_Clear(uint32_t colour) {
    GR_Batch_Flush();
    GR_D3D_Clear(colour, 1.0f, 0, 7);
}

void GR_Draw_Clear_Alpha(uint32_t colour, float alpha) {
    GR_Draw_Clear((colour & 0xFFFFFFu) | GR_AlphaToByte(alpha) << 24);
}

void GR_Draw_Point(float x, float y) {
    Put(Colours(PRIMITIVE_POINTLIST, 1)[0], x + GR_PrimitiveOffsetX, y + GR_PrimitiveOffsetY, GR_DrawColour);
}

void GR_Draw_Point_Colour(float x, float y, uint32_t colour) {
    Put(Colours(PRIMITIVE_POINTLIST, 1)[0], x + GR_PrimitiveOffsetX, y + GR_PrimitiveOffsetY,
        GR_Draw_WithAlpha(colour));
}

namespace {

void LineARGB(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    ColourVertex* v = Colours(PRIMITIVE_LINELIST, 2);
    Put(v[0], x1 + GR_PrimitiveOffsetX, y1 + GR_PrimitiveOffsetY, c1);
    Put(v[1], x2 + GR_PrimitiveOffsetX, y2 + GR_PrimitiveOffsetY, c2);
}

void LineWidthARGB(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
    float ax = x1 + GR_PrimitiveOffsetX, ay = y1 + GR_PrimitiveOffsetY;
    float bx = x2 + GR_PrimitiveOffsetX, by = y2 + GR_PrimitiveOffsetY;
    float length = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    if (length == 0.0f) return;
    float dx = (bx - ax) * width / 2.0f / length, dy = (by - ay) * width / 2.0f / length;
    ColourVertex* v = Colours(PRIMITIVE_TRIANGLEFAN, 4);
    Put(v[0], ax - dy, ay + dx, c1);
    Put(v[1], bx - dy, by + dx, c2);
    Put(v[2], bx + dy, by - dx, c2);
    Put(v[3], ax + dy, ay - dx, c1);
}

void TriangleARGB(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2, uint32_t c3,
                  bool outline) {
    if (outline) {
        TexturedVertex* v = Textured(PRIMITIVE_LINESTRIP, 4);
        Put(v[0], x1, y1, c1);
        Put(v[1], x2, y2, c2);
        Put(v[2], x3, y3, c3);
        Put(v[3], x1, y1, c1);
    } else {
        TexturedVertex* v = Textured(PRIMITIVE_TRIANGLELIST, 3);
        Put(v[0], x1, y1, c1);
        Put(v[1], x2, y2, c2);
        Put(v[2], x3, y3, c3);
    }
}

}  // namespace

void GR_Draw_Line(float x1, float y1, float x2, float y2) {
    LineARGB(x1, y1, x2, y2, GR_DrawColour, GR_DrawColour);
}

void GR_Draw_Line_Colour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
    LineARGB(x1, y1, x2, y2, GR_Draw_WithAlpha(colour1), GR_Draw_WithAlpha(colour2));
}

void GR_Draw_Line_Width(float x1, float y1, float x2, float y2, float width) {
    LineWidthARGB(x1, y1, x2, y2, width, GR_DrawColour, GR_DrawColour);
}

void GR_Draw_Line_Width_Colour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                               uint32_t colour2) {
    LineWidthARGB(x1, y1, x2, y2, width, GR_Draw_WithAlpha(colour1), GR_Draw_WithAlpha(colour2));
}

void GR_Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    float ox = GR_PrimitiveOffsetX, oy = GR_PrimitiveOffsetY;
    uint32_t c = GR_DrawColour;
    if (outline) {
        const float corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        TexturedVertex* strip = Textured(PRIMITIVE_LINESTRIP, 5);
        for (int i = 0; i < 5; ++i) Put(strip[i], corners[i][0] + ox, corners[i][1] + oy, c);
        // Line strips leave out their last pixel; the points set the corners.
        TexturedVertex* points = Textured(PRIMITIVE_POINTLIST, 4);
        for (int i = 0; i < 4; ++i) Put(points[i], corners[i][0] + ox, corners[i][1] + oy, c);
        return;
    }
    TexturedVertex* v = Textured(PRIMITIVE_TRIANGLELIST, 6);
    Put(v[0], x1, y1, c);
    Put(v[1], x2 + ox, y1, c);
    Put(v[2], x2 + ox, y2 + oy, c);
    Put(v[3], x2 + ox, y2 + oy, c);
    Put(v[4], x1, y2 + oy, c);
    Put(v[5], x1, y1, c);
}

void GR_Draw_Rectangle_Colour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                              uint32_t colour3, uint32_t colour4, bool outline) {
    x2 += GR_PrimitiveOffsetX;
    y2 += GR_PrimitiveOffsetY;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 == std::floor(x2)) x2 += 0.01f;
    if (y2 == std::floor(y2)) y2 += 0.01f;
    uint32_t c1 = GR_Draw_WithAlpha(colour1), c2 = GR_Draw_WithAlpha(colour2);
    uint32_t c3 = GR_Draw_WithAlpha(colour3), c4 = GR_Draw_WithAlpha(colour4);
    TexturedVertex* v = Textured(outline ? PRIMITIVE_LINESTRIP : PRIMITIVE_TRIANGLEFAN, 5);
    Put(v[0], x1, y1, c1);
    Put(v[1], x2, y1, c2);
    Put(v[2], x2, y2, c3);
    Put(v[3], x1, y2, c4);
    Put(v[4], x1, y1, c1);
}

void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    TriangleARGB(x1, y1, x2, y2, x3, y3, GR_DrawColour, GR_DrawColour, GR_DrawColour, outline);
}

void GR_Draw_Triangle_Colour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                             uint32_t colour2, uint32_t colour3, bool outline) {
    TriangleARGB(x1, y1, x2, y2, x3, y3, GR_Draw_WithAlpha(colour1), GR_Draw_WithAlpha(colour2),
                 GR_Draw_WithAlpha(colour3), outline);
}

void GR_Draw_EllipseARGB(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
    float ax = x1 + GR_PrimitiveOffsetX, ay = y1 + GR_PrimitiveOffsetY;
    float bx = x2 + GR_PrimitiveOffsetX, by = y2 + GR_PrimitiveOffsetY;
    float cx = (ax + bx) / 2.0f, cy = (ay + by) / 2.0f;
    float rx = std::fabs(x1 - x2) / 2.0f, ry = std::fabs(y1 - y2) / 2.0f;
    int32_t n = g_precision;
    if (outline) {
        ColourVertex* v = Colours(PRIMITIVE_LINESTRIP, n + 1);
        for (int32_t i = 0; i <= n; ++i) Put(v[i], g_cos[i] * rx + cx, g_sin[i] * ry + cy, edge);
        return;
    }
    ColourVertex* v = Colours(PRIMITIVE_TRIANGLELIST, n * 3);
    for (int32_t i = 0; i < n; ++i, v += 3) {
        Put(v[0], cx, cy, centre);
        Put(v[1], g_cos[i] * rx + cx, g_sin[i] * ry + cy, edge);
        Put(v[2], g_cos[i + 1] * rx + cx, g_sin[i + 1] * ry + cy, edge);
    }
}

void GR_Draw_Circle(float x, float y, float radius, bool outline) {
    GR_Draw_EllipseARGB(x - radius, y - radius, x + radius, y + radius, GR_DrawColour, GR_DrawColour, outline);
}

void GR_Draw_Circle_Colour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline) {
    GR_Draw_EllipseARGB(x - radius, y - radius, x + radius, y + radius, GR_Draw_WithAlpha(centre),
                        GR_Draw_WithAlpha(edge), outline);
}

void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    GR_Draw_EllipseARGB(x1, y1, x2, y2, GR_DrawColour, GR_DrawColour, outline);
}

void GR_Draw_Ellipse_Colour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
    GR_Draw_EllipseARGB(x1, y1, x2, y2, GR_Draw_WithAlpha(centre), GR_Draw_WithAlpha(edge), outline);
}

void GR_Draw_RoundRectARGB(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre,
                           uint32_t edge, bool outline) {
    x1 += GR_PrimitiveOffsetX;
    x2 += GR_PrimitiveOffsetX;
    y1 += GR_PrimitiveOffsetY;
    y2 += GR_PrimitiveOffsetY;
    float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    if (xrad > w) xrad = w;
    if (yrad > h) yrad = h;
    float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    float hx = w / 2.0f - xrad / 2.0f, hy = h / 2.0f - yrad / 2.0f;
    int32_t n = g_precision;
    TexturedVertex* v = Textured(outline ? PRIMITIVE_LINESTRIP : PRIMITIVE_TRIANGLEFAN, n + 6);
    Put(v[0], cx, cy, centre);
    int32_t k = 1;
    const struct {
        float sx, sy;
        int32_t from, to;
    } arcs[4] = {{1, 1, 0, n / 4}, {-1, 1, n / 4, n / 2}, {-1, -1, n / 2, 3 * n / 4}, {1, -1, 3 * n / 4, n}};
    for (const auto& arc : arcs)
        for (int32_t i = arc.from; i <= arc.to; ++i)
            Put(v[k++], cx + arc.sx * hx + g_cos[i] * xrad / 2.0f, cy + arc.sy * hy + g_sin[i] * yrad / 2.0f, edge);
    v[k] = v[1];
    if (outline) v[0] = v[1];
}

void GR_Draw_RoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, bool outline) {
    GR_Draw_RoundRect_Colour(x1, y1, x2, y2, xrad, yrad, GR_Draw_Get_Colour() & 0xFFFFFF,
                             GR_Draw_Get_Colour() & 0xFFFFFF, outline);
}

void GR_Draw_RoundRect_Colour(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre,
                              uint32_t edge, bool outline) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 == std::floor(x2)) x2 += 0.01f;
    if (y2 == std::floor(y2)) y2 += 0.01f;
    GR_Draw_RoundRectARGB(x1, y1, x2, y2, xrad, yrad, GR_Draw_WithAlpha(centre), GR_Draw_WithAlpha(edge), outline);
}
