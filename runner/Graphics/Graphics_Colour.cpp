#include "Graphics/Graphics_Colour.h"

#include <algorithm>
#include <cmath>

#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_Texture_Quad.h"

uint32_t GR_DrawAlpha = 255;

uint32_t GR_AlphaToByte(float alpha) {
    if (alpha > 1.0f) alpha = 1.0f;
    if (!(alpha > 0.0f)) alpha = 0.0f;
    return uint32_t(alpha * 255.0f);
}

void GR_Draw_Set_Colour(uint32_t colour) { GR_DrawColour = GR_ColourToARGB(colour, GR_DrawAlpha); }

void GR_Draw_Set_Alpha(float alpha) {
    GR_DrawAlpha = GR_AlphaToByte(alpha);
    GR_DrawColour = (GR_DrawColour & 0x00FFFFFFu) | GR_DrawAlpha << 24;
}

uint32_t GR_Draw_Get_Colour() {
    uint32_t c = GR_DrawColour;
    return (c & 0xFF000000u) | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

float GR_Draw_Get_Alpha() { return float(GR_DrawAlpha) / 255.0f; }

void GR_Draw_ResetColour() {
    GR_DrawAlpha = 255;
    GR_DrawColour = 0xFF000000u;
}

uint32_t GR_Make_Colour_Bytes(int32_t red, int32_t green, int32_t blue) {
    return uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16;
}

int32_t Make_Colour_Rgb_Direct(int32_t red, int32_t green, int32_t blue) {
    uint32_t v = ((uint32_t(blue) << 8) + uint32_t(green)) << 8;
    return int32_t(v + uint32_t(red));
}

void Draw_Set_Blend_Mode_Direct(int32_t mode) { GR_D3D_SetBlendMode(mode); }

uint32_t GR_Merge_Colour(uint32_t colour1, uint32_t colour2, float amount) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        float a = float(colour1 >> shift & 0xFF), b = float(colour2 >> shift & 0xFF);
        float mixed = a * (1.0f - amount) + b * amount;
        // Halves round to even, as the colour built-ins always have.
        int32_t channel = int32_t(std::nearbyint(std::clamp(mixed, 0.0f, 255.0f)));
        result |= uint32_t(channel) << shift;
    }
    return result;
}

namespace {

int32_t ChannelByte(float f) {
    float scaled = f * 255.0f + 0.5f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return int32_t(scaled);
}

}  // namespace

uint32_t Colour_HSVToColour(int32_t hue, int32_t saturation, int32_t value) {
    float h = float(hue & 0xFF) * 360.0f / 255.0f;
    if (h >= 360.0f) h = 0.0f;
    float s = float(saturation & 0xFF) / 255.0f, v = float(value & 0xFF) / 255.0f;
    float r = v, g = v, b = v;
    if (s > 0.0f) {
        float sector = h / 60.0f;
        int i = int(sector);
        float f = sector - float(i);
        float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
        switch (i) {
            case 0: r = v, g = t, b = p; break;
            case 1: r = q, g = v, b = p; break;
            case 2: r = p, g = v, b = t; break;
            case 3: r = p, g = q, b = v; break;
            case 4: r = t, g = p, b = v; break;
            default: r = v, g = p, b = q; break;
        }
    }
    return uint32_t(ChannelByte(r)) | uint32_t(ChannelByte(g)) << 8 | uint32_t(ChannelByte(b)) << 16;
}

void Colour_ToHSV(uint32_t colour, int32_t* hue, int32_t* saturation, int32_t* value) {
    // Single precision on the 0..1 scale throughout: the bytes that come out
    // depend on where the halves fall.
    const float r = float(colour & 0xFF) / 255.0f, g = float(colour >> 8 & 0xFF) / 255.0f,
                b = float(colour >> 16 & 0xFF) / 255.0f;
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    const float s = high == 0.0f ? 0.0f : (high - low) / high;
    float h = 0.0f;
    if (s != 0.0f) {
        const float d = high - low;
        if (r == high)
            h = 60.0f * (g - b) / d;
        else if (g != high)
            h = 240.0f + 60.0f * (r - g) / d;
        else
            h = 120.0f + 60.0f * (b - r) / d;
        if (h < 0.0f) h += 360.0f;
    }
    auto toByte = [](float x) {
        const float rounded = x + 0.5f;
        if (!(rounded > 0.0f)) return 0;
        return rounded >= 255.0f ? 255 : int32_t(rounded);
    };
    *hue = toByte(h * 255.0f / 360.0f);
    *saturation = toByte(s * 255.0f);
    *value = toByte(high * 255.0f);
}
