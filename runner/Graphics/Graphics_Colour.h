// The current draw colour and alpha that 2D drawing uses, and the colour
// arithmetic of the colour built-ins. Script colours are 0xBBGGRR; the draw
// colour (GR_DrawColour, Graphics_Texture_Quad.h) is 0xAARRGGBB.
#pragma once

#include <cstdint>

// The alpha byte kept beside the draw colour (255 at start).
extern uint32_t GR_DrawAlpha;

// Colour 0xBBGGRR with an alpha byte as 0xAARRGGBB.
inline uint32_t GR_ColourToARGB(uint32_t colour, uint32_t alphaByte) {
    return alphaByte << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
// Alpha 0..1 as a byte: clamped, then × 255 truncated.
uint32_t GR_AlphaToByte(float alpha);

void GR_Draw_Set_Colour(uint32_t colour);
void GR_Draw_Set_Alpha(float alpha);
// The draw colour as 0xBBGGRR with the alpha byte still in the top bits.
uint32_t GR_Draw_Get_Colour();
float GR_Draw_Get_Alpha();
// Opaque black (game end and restart).
void GR_Draw_ResetColour();
// A colour value with the current alpha, as a vertex colour.
inline uint32_t GR_Draw_WithAlpha(uint32_t colour) { return GR_ColourToARGB(colour, GR_DrawAlpha); }

uint32_t GR_Make_Colour_Bytes(int32_t red, int32_t green, int32_t blue);
// ((b << 8) + g) << 8 + r without masking, wrapping like the 32-bit original.
int32_t Make_Colour_Rgb_Direct(int32_t red, int32_t green, int32_t blue);
// The blend-mode setter as compiled code calls it.
void Draw_Set_Blend_Mode_Direct(int32_t mode);
// Per channel c1 × (1 − amount) + c2 × amount, rounded; no alpha byte.
uint32_t GR_Merge_Colour(uint32_t colour1, uint32_t colour2, float amount);
// Hue, saturation and value bytes to a colour value.
uint32_t Colour_HSVToColour(int32_t hue, int32_t saturation, int32_t value);
// The hue, saturation and value bytes of a colour value.
void Colour_ToHSV(uint32_t colour, int32_t* hue, int32_t* saturation, int32_t* value);
