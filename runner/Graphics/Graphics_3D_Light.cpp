#include "Graphics/Graphics_3D_Light.h"

#include <cmath>

#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Runner/Runner_Error.h"
#include "host/gpu/Gpu.h"

LightTableData LightTable = {{}, {}, {}, {}, {}, 0xFFFFFFFFu, 0};

namespace {

constexpr char INDEX_ERROR[] = "Light index out of range - must be between 0 and 7 (inclusive)";

bool ValidIndex(int32_t index) {
    if (uint32_t(index) < uint32_t(LIGHT_COUNT)) return true;
    ReportRuntimeError(INDEX_ERROR, false);
    return false;
}

// A script colour (0xBBGGRR) as red, green, blue in 0..1, then alpha.
void ToChannels(float* out, uint32_t colour, float alpha) {
    out[0] = float(colour & 0xFF) / 255.0f;
    out[1] = float((colour >> 8) & 0xFF) / 255.0f;
    out[2] = float((colour >> 16) & 0xFF) / 255.0f;
    out[3] = alpha;
}

void SetColour(int32_t index, uint32_t colour) { ToChannels(LightTable.colour[index], colour, 1.0f); }

void Diffuse(gpu::Light* light, uint32_t colour) { ToChannels(light->diffuse, colour, 0.0f); }

}  // namespace

void LightTable_Reset() { LightTable = {{}, {}, {}, {}, {}, 0xFFFFFFFFu, 0}; }

// Light changes reach the device at once, so vertices already queued are
// drawn under the lights they were queued with.
void GR_D3D_SetAmbientLight(uint32_t colour) {
    GR_Batch_Flush();
    gpu::Material material;
    for (float& c : material.ambient) c = 1.0f;
    gpu::SetMaterial(material);
    const uint32_t swapped = (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
    gpu::SetRenderState(gpu::RS_AMBIENT, swapped);
}

void GR_D3D_SetDirectionalLight(int32_t slot, float dx, float dy, float dz, uint32_t colour) {
    GR_Batch_Flush();
    gpu::Light light;
    light.type = gpu::LIGHT_DIRECTIONAL;
    light.direction[0] = dx;
    light.direction[1] = dy;
    light.direction[2] = dz;
    Diffuse(&light, colour);
    gpu::SetLight(slot & 7, light);
}

void GR_D3D_SetPointLight(int32_t slot, float x, float y, float z, float range, uint32_t colour) {
    GR_Batch_Flush();
    gpu::Light light;
    light.type = gpu::LIGHT_POINT;
    light.position[0] = x;
    light.position[1] = y;
    light.position[2] = z;
    light.range = range;
    light.attenuation0 = 1.0f;
    light.attenuation1 = range > 0.0f ? 1.0f / range : 0.0f;
    Diffuse(&light, colour);
    gpu::SetLight(slot & 7, light);
}

void GR_D3D_EnableLight(int32_t slot, bool on) {
    GR_Batch_Flush();
    gpu::EnableLight(slot & 7, on);
}

void Light_DefineAmbient(uint32_t colour) {
    LightTable.ambient = colour;
    GR_D3D_SetAmbientLight(colour);
}

void Light_DefineDirection(int32_t index, float dx, float dy, float dz, uint32_t colour) {
    if (!ValidIndex(index)) return;
    // A direction of no length stays zero instead of becoming not-a-number.
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
    dx *= inverse;
    dy *= inverse;
    dz *= inverse;
    float* d = LightTable.direction[index];
    d[0] = -dx;
    d[1] = -dy;
    d[2] = -dz;
    d[3] = 1.0f;
    for (float& v : LightTable.positionRange[index]) v = 0.0f;
    SetColour(index, colour);
    LightTable.kind[index] = LIGHT_KIND_DIRECTIONAL;
    GR_D3D_SetDirectionalLight(index, dx, dy, dz, colour);
}

void Light_DefinePoint(int32_t index, float x, float y, float z, float range, uint32_t colour) {
    if (!ValidIndex(index)) return;
    float* p = LightTable.positionRange[index];
    p[0] = x;
    p[1] = y;
    p[2] = z;
    p[3] = range;
    LightTable.kind[index] = LIGHT_KIND_POINT;
    for (float& v : LightTable.direction[index]) v = 0.0f;
    SetColour(index, colour);
    GR_D3D_SetPointLight(index, x, y, z, range, colour);
}

void Light_Enable(int32_t index, bool on) {
    if (!ValidIndex(index)) return;
    LightTable.enabled[index] = on ? 1.0f : 0.0f;
    GR_D3D_EnableLight(index, on);
}

void Light_SetLighting(bool on) {
    LightTable.lighting = on ? 1 : 0;
    GR_D3D_SetLighting(on);
}
