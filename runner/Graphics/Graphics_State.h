// The renderer's state setters over the GPU state block: blend modes, the
// colour write mask, alpha testing, the fixed-function 3D switches (depth
// test and writes, culling, lighting, shading, fog) and texture filtering,
// repeat and blending, with the settings kept beside the block.
#pragma once

#include <cstdint>

// Blend modes 0 normal, 1 add, 2 max, 3 subtract; other values are normal.
void GR_D3D_SetBlendMode(int32_t mode);
// Blend factors in the device numbering (1 zero ... 11 source alpha saturated).
void GR_D3D_SetBlendModeExt(int32_t source, int32_t destination);
void GR_D3D_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha);

// Ignored while no device exists.
void GR_D3D_SetAlphaTest(bool on);
bool GR_D3D_GetAlphaTest();
void GR_D3D_SetAlphaTestRef(int32_t value);
int32_t GR_D3D_GetAlphaTestRef();

// The flag only; the next view set-up reads it.
void GR_D3D_SetPerspective(bool on);
bool GR_D3D_GetPerspective();
// Culls counter-clockwise faces when on.
void GR_D3D_SetCulling(bool on);
// Hidden-surface removal: the depth test is on only in 3D mode with this on.
void GR_D3D_SetHidden(bool on);
bool GR_D3D_GetHidden();
void GR_D3D_SetLighting(bool on);
void GR_D3D_SetShading(bool smooth);
void GR_D3D_SetZWriteEnable(bool on);

// Fog as the block last set it; the colour in the device form 0xAARRGGBB,
// start and end as whole numbers of 16 bits.
struct FogSettings {
    bool enabled;
    uint32_t colour;
    float start;
    float end;
};
extern FogSettings GR_FogSettings;

// The device's fog support: 1 table fog, 0 none (no device).
int32_t GR_D3D_GetFogMode();
// colour is a script colour 0xBBGGRR. Without fog support fog stays off.
void GR_D3D_SetFog(bool on, uint32_t colour, int32_t start, int32_t end);
// Sends fog start and end for the current projection: normalised by the
// depth range under an orthographic projection, as they are otherwise.
void GR_D3D_UpdateFogRange();

void GR_D3D_SetTextureInterpolation(bool on);
// Stages 0..7; others are ignored.
void GR_D3D_SetTextureInterpolationExt(int32_t stage, bool on);
bool GR_D3D_GetTextureInterpolation();
void GR_D3D_SetTextureRepeat(bool on);
void GR_D3D_SetTextureRepeatExt(int32_t stage, bool on);
bool GR_D3D_GetTextureRepeat();
// Stage 0 modulates the texture by the vertex colour when on, takes the
// texture alone when off. Flushes the batch first.
void GR_D3D_SetTextureBlending(bool on);

// The settings kept beside the block back to their start values:
// interpolation on and repeat off on every stage, fog off (0, 0, 1),
// hidden-surface removal and perspective on.
void GR_D3D_ResetStateSettings();
// After a device reset: the depth test from 3D mode and the hidden flag,
// fog from its stored values, and interpolation, blending (on) and repeat
// of stage 0 again.
void GR_D3D_RestoreStateSettings();
