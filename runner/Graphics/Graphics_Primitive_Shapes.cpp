// Composite shapes: arrows, bevelled buttons and health bars.
#include <cmath>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Primitive_Internal.h"

using namespace shape;

void GR_Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return;
    if (size > length) size = length;
    float ax = size * dx / length, ay = size * dy / length;
    uint32_t c = GR_DrawColour;
    ColourVertex* line = Colours(PRIMITIVE_LINELIST, 2);
    Put(line[0], x1 + GR_PrimitiveOffsetX, y1 + GR_PrimitiveOffsetY, c);
    Put(line[1], x2 + GR_PrimitiveOffsetX, y2 + GR_PrimitiveOffsetY, c);
    TexturedVertex* head = Textured(PRIMITIVE_TRIANGLELIST, 3);
    Put(head[0], x2 - ax - ay / 3.0f, y2 - ay + ax / 3.0f, c);
    Put(head[1], x2, y2, c);
    Put(head[2], x2 - ax + ay / 3.0f, y2 - ay - ax / 3.0f, c);
}

void GR_Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    uint32_t light = GR_Draw_WithAlpha(0xFFFFFF), dark = GR_Draw_WithAlpha(0x808080);
    uint32_t first = up ? light : dark, second = up ? dark : light;
    TexturedVertex* v = Textured(PRIMITIVE_TRIANGLELIST, 3);
    Put(v[0], x1, y1, first);
    Put(v[1], x2, y1, first);
    Put(v[2], x1, y2, first);
    v = Textured(PRIMITIVE_TRIANGLELIST, 3);
    Put(v[0], x1, y2, second);
    Put(v[1], x2, y1, second);
    Put(v[2], x2, y2, second);
    GR_Draw_Rectangle(x1 + 2.0f, y1 + 2.0f, x2 - 2.0f, y2 - 2.0f, false);
}

namespace {

uint32_t Blend(uint32_t c1, uint32_t c2, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        float mixed = float(c1 >> shift & 0xFF) * (1.0f - t) + float(c2 >> shift & 0xFF) * t;
        result |= uint32_t(std::lround(mixed)) << shift;
    }
    return result;
}

void Box(float x1, float y1, float x2, float y2, uint32_t colour, bool outline) {
    GR_Draw_Rectangle_Colour(x1, y1, x2, y2, colour, colour, colour, colour, outline);
}

}  // namespace

void GR_Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                       uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder) {
    if (showBack) {
        Box(x1, y1, x2, y2, back, false);
        if (showBorder) Box(x1, y1, x2, y2, 0, true);
    }
    if (amount < 0.0f) amount = 0.0f;
    if (amount > 100.0f) amount = 100.0f;
    if (amount == 0.0f) return;
    float f = amount / 100.0f;
    float bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
    switch (direction) {
        case 1: bx1 = x2 - (x2 - x1) * f; break;
        case 2: by2 = y1 + (y2 - y1) * f; break;
        case 3: by1 = y2 - (y2 - y1) * f; break;
        default: bx2 = x1 + (x2 - x1) * f; break;
    }
    uint32_t colour = amount > 50.0f ? Blend(midColour, maxColour, (amount - 50.0f) / 50.0f)
                                     : Blend(minColour, midColour, amount / 50.0f);
    Box(bx1, by1, bx2, by2, colour, false);
    if (showBorder) Box(bx1, by1, bx2, by2, 0, true);
}
