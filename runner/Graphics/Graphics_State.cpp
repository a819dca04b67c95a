#include "Graphics/Graphics_State.h"

#include <bit>

#include "Graphics/Graphics_3D.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "host/gpu/Gpu.h"

FogSettings GR_FogSettings = {false, 0, 0.0f, 1.0f};

namespace {

struct StageSettings {
    uint8_t interpolation;
    uint8_t repeat;
};
StageSettings g_stages[GPU_SAMPLER_STAGES] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}};
bool g_hidden = true;
bool g_perspective = true;

constexpr int32_t FOG_TABLE = 1;
constexpr uint32_t FOG_LINEAR = 3;

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

uint32_t SwapRedBlue(uint32_t colour) {
    return (colour & 0x00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

void SetFilter(int32_t stage, bool on) {
    g_stages[stage].interpolation = on;
    g_GPUState.SetSamplerState(stage, GPUSAMPLER_MAGFILTER, on ? 0 : 1);
    g_GPUState.SetSamplerState(stage, GPUSAMPLER_MINFILTER, on ? 0 : 1);
}

void SetRepeat(int32_t stage, bool on) {
    g_stages[stage].repeat = on;
    g_GPUState.SetSamplerState(stage, GPUSAMPLER_ADDRESSU, on ? 0 : 1);
    g_GPUState.SetSamplerState(stage, GPUSAMPLER_ADDRESSV, on ? 0 : 1);
}

bool ValidStage(int32_t stage) { return stage >= 0 && stage < GPU_SAMPLER_STAGES; }

void UpdateDepthTest() { g_GPUState.SetState(GPUSTATE_ZENABLE, GR_3DMode && g_hidden ? 1 : 0); }

}  // namespace

void GR_D3D_SetBlendMode(int32_t mode) {
    switch (mode) {
    case 1:
        GR_D3D_SetBlendModeExt(gpu::BLEND_SRCALPHA, gpu::BLEND_ONE);
        break;
    case 2:
        GR_D3D_SetBlendModeExt(gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCCOLOR);
        break;
    case 3:
        GR_D3D_SetBlendModeExt(gpu::BLEND_ZERO, gpu::BLEND_INVSRCCOLOR);
        break;
    default:
        GR_D3D_SetBlendModeExt(gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCALPHA);
        break;
    }
}

void GR_D3D_SetBlendModeExt(int32_t source, int32_t destination) {
    g_GPUState.SetState(GPUSTATE_SRCBLEND, uint32_t(source));
    g_GPUState.SetState(GPUSTATE_SRCBLENDALPHA, uint32_t(source));
    g_GPUState.SetState(GPUSTATE_DESTBLEND, uint32_t(destination));
    g_GPUState.SetState(GPUSTATE_DESTBLENDALPHA, uint32_t(destination));
}

void GR_D3D_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha) {
    g_GPUState.SetState(GPUSTATE_COLORWRITEENABLE,
                        uint32_t(red) | uint32_t(green) << 1 | uint32_t(blue) << 2 | uint32_t(alpha) << 3);
}

void GR_D3D_SetAlphaTest(bool on) {
    if (gpu::DeviceExists()) g_GPUState.SetState(GPUSTATE_ALPHATESTENABLE, on);
}

bool GR_D3D_GetAlphaTest() { return g_GPUState.GetState(GPUSTATE_ALPHATESTENABLE) != 0; }

void GR_D3D_SetAlphaTestRef(int32_t value) { g_GPUState.SetState(GPUSTATE_ALPHAREF, uint32_t(value)); }

int32_t GR_D3D_GetAlphaTestRef() { return int32_t(g_GPUState.GetState(GPUSTATE_ALPHAREF)); }

void GR_D3D_SetPerspective(bool on) { g_perspective = on; }

bool GR_D3D_GetPerspective() { return g_perspective; }

void GR_D3D_SetCulling(bool on) { g_GPUState.SetState(GPUSTATE_CULLMODE, on ? 2 : 0); }

void GR_D3D_SetHidden(bool on) {
    g_hidden = on;
    UpdateDepthTest();
}

bool GR_D3D_GetHidden() { return g_hidden; }

void GR_D3D_SetLighting(bool on) { g_GPUState.SetState(GPUSTATE_LIGHTING, on); }

void GR_D3D_SetShading(bool smooth) { g_GPUState.SetState(GPUSTATE_SHADEMODE, smooth ? 2 : 1); }

void GR_D3D_SetZWriteEnable(bool on) { g_GPUState.SetState(GPUSTATE_ZWRITEENABLE, on); }

// The device's shader fogs every pixel, so a device always has table fog.
int32_t GR_D3D_GetFogMode() { return gpu::DeviceExists() ? FOG_TABLE : 0; }

void GR_D3D_SetFog(bool on, uint32_t colour, int32_t start, int32_t end) {
    GR_FogSettings.enabled = on;
    GR_FogSettings.colour = 0xFF000000u | SwapRedBlue(colour);
    GR_FogSettings.start = float(int16_t(start));
    GR_FogSettings.end = float(int16_t(end));
    bool supported = GR_D3D_GetFogMode() == FOG_TABLE;
    if (!supported) GR_FogSettings.enabled = false;
    if (!on || !supported) {
        g_GPUState.SetState(GPUSTATE_FOGENABLE, 0);
        return;
    }
    g_GPUState.SetState(GPUSTATE_FOGENABLE, 1);
    g_GPUState.SetState(GPUSTATE_FOGTABLEMODE, FOG_LINEAR);
    g_GPUState.SetState(GPUSTATE_FOGCOLOR, GR_FogSettings.colour);
    GR_D3D_UpdateFogRange();
}

void GR_D3D_UpdateFogRange() {
    float start = GR_FogSettings.start, end = GR_FogSettings.end;
    if (GR_ProjectionIsOrtho) {
        float n = GR_NearPlane, f = GR_FarPlane;
        start = (start - n) / (f - n);
        end = (end - n) / (f - n);
    }
    g_GPUState.SetState(GPUSTATE_FOGSTART, FloatBits(start));
    g_GPUState.SetState(GPUSTATE_FOGEND, FloatBits(end));
}

void GR_D3D_SetTextureInterpolation(bool on) {
    for (int32_t stage = 0; stage < GPU_SAMPLER_STAGES; ++stage) SetFilter(stage, on);
}

void GR_D3D_SetTextureInterpolationExt(int32_t stage, bool on) {
    if (ValidStage(stage)) SetFilter(stage, on);
}

bool GR_D3D_GetTextureInterpolation() { return g_stages[0].interpolation != 0; }

void GR_D3D_SetTextureRepeat(bool on) {
    for (int32_t stage = 0; stage < GPU_SAMPLER_STAGES; ++stage) SetRepeat(stage, on);
}

void GR_D3D_SetTextureRepeatExt(int32_t stage, bool on) {
    if (ValidStage(stage)) SetRepeat(stage, on);
}

bool GR_D3D_GetTextureRepeat() { return g_stages[0].repeat != 0; }

void GR_D3D_SetTextureBlending(bool on) {
    GR_Batch_Flush();
    if (gpu::DeviceExists()) gpu::SetTextureStageModulate(on);
}

void GR_D3D_ResetStateSettings() {
    for (StageSettings& stage : g_stages) stage = {1, 0};
    GR_FogSettings = {false, 0, 0.0f, 1.0f};
    g_hidden = true;
    g_perspective = true;
}

void GR_D3D_RestoreStateSettings() {
    UpdateDepthTest();
    // The stored colour is in the device form; swapping red and blue again
    // gives back the script colour the setter takes.
    GR_D3D_SetFog(GR_FogSettings.enabled, SwapRedBlue(GR_FogSettings.colour), int32_t(GR_FogSettings.start),
                  int32_t(GR_FogSettings.end));
    SetFilter(0, g_stages[0].interpolation != 0);
    GR_D3D_SetTextureBlending(true);
    SetRepeat(0, g_stages[0].repeat != 0);
}
