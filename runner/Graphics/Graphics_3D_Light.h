// The eight fixed-function lights and the ambient light: what scripts
// defined (the table the shader uniforms are filled from as well) and the
// device's lights kept in step with it.
#pragma once

#include <cstdint>

constexpr int32_t LIGHT_COUNT = 8;
constexpr int32_t LIGHT_KIND_DIRECTIONAL = 0;
constexpr int32_t LIGHT_KIND_POINT = 1;

struct LightTableData {
    int32_t kind[LIGHT_COUNT];
    float positionRange[LIGHT_COUNT][4];  // point lights: x, y, z, range
    float enabled[LIGHT_COUNT];           // 1.0 or 0.0
    float colour[LIGHT_COUNT][4];         // red, green, blue, alpha in 0..1
    float direction[LIGHT_COUNT][4];      // directional: towards the light, then 1.0
    uint32_t ambient;                     // as the script gave it (0xBBGGRR)
    uint8_t lighting;
};
extern LightTableData LightTable;

// Back to the start values: nothing defined, ambient all bits set, lighting off.
void LightTable_Reset();

// Each takes the slot & 7. Colours are script colours (0xBBGGRR); the
// device gets its lights as the table describes them.
void GR_D3D_SetAmbientLight(uint32_t colour);
void GR_D3D_SetDirectionalLight(int32_t slot, float dx, float dy, float dz, uint32_t colour);
void GR_D3D_SetPointLight(int32_t slot, float x, float y, float z, float range, uint32_t colour);
void GR_D3D_EnableLight(int32_t slot, bool on);

// The script-facing definitions: an index outside 0..7 is a runtime error
// and changes nothing. Defining a light does not enable it.
void Light_DefineAmbient(uint32_t colour);
void Light_DefineDirection(int32_t index, float dx, float dy, float dz, uint32_t colour);
void Light_DefinePoint(int32_t index, float x, float y, float z, float range, uint32_t colour);
void Light_Enable(int32_t index, bool on);
// The lighting switch of the table and of the GPU state block.
void Light_SetLighting(bool on);
