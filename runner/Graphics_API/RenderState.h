// The device side of the GPU state block: one render or sampler state, by
// the block's id and value, turned into the device's Direct3D-style state
// and value.
#pragma once

#include <cstdint>

// Ids 0, 14, 19, 22 and 33 and above send nothing; so does every state
// while no device exists.
void GR_D3D_ApplyRenderState(int32_t id, uint32_t value);
// Filters: 0 linear, other point; addressing: 0 wrap, other clamp. A stage
// above 7 sends nothing.
void GR_D3D_ApplySamplerState(int32_t stage, int32_t index, uint32_t value);

// Value maps into the device numbering.
uint32_t GR_D3D_MapBlendFactor(uint32_t value);  // 2..17 as is, else 1 (zero)
uint32_t GR_D3D_MapCullMode(uint32_t value);     // 1 -> 2, 2 -> 3, else 1 (none)
uint32_t GR_D3D_MapFillMode(uint32_t value);     // 1, 2 as is, else 3 (solid)
uint32_t GR_D3D_MapShadeMode(uint32_t value);    // 1 flat, else 2 (Gouraud)
uint32_t GR_D3D_MapFogMode(uint32_t value);      // 0..2 as is, else 3 (linear)
uint32_t GR_D3D_MapCompareFunc(uint32_t value);  // 1..7 as is, else 8 (always)
uint32_t GR_D3D_MapStencilOp(uint32_t value);    // 2..8 as is, else 1 (keep)
