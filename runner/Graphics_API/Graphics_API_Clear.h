// Clearing the current render targets, and releasing the device at the end.
#pragma once

#include <cstdint>

// Clears the bound targets: colour 0xAABBGGRR; flags bit 0 colour, bit 1
// depth, bit 2 stencil. Nothing without a device, without flags, or outside
// an open scene.
void GR_D3D_Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags);
// The scene is closed (device start-up).
void GR_D3D_ResetFrameState();
// Releases the device.
void GR_D3D_Release();
