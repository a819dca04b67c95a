// The runner's own window and device, made as start-up makes them (the main
// window, then the device over it), for suites that draw through the
// renderer. One per suite: making a GL context is the slow part.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_Text.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"

namespace runnerdevice {

inline void Open(int32_t width, int32_t height) {
    GR_GraphicsEnabled = true;
    GR_Window_Create(width, height);
    GR_D3D_Init(width, height, 0);
    GR_GraphicsEnabled = false;
}

// As shutdown does: the built-in font's texture goes with the device.
inline void Close() {
    GR_Text_Free();
    GR_Shutdown();
    GR_Window_Destroy();
}

// Puts back the 3D state a suite's draws may change: texture repeat, the
// world transform, 3D mode, culling and hidden-surface removal, and the
// marks the projection set-ups leave for the sprite culling and the fog
// range of later suites.
inline void Reset3D() {
    GR_D3D_SetTextureRepeat(false);
    GR_Transform_SetIdentity();
    GR_D3D_Set3DMode(false);
    GR_D3D_SetCulling(false);
    GR_D3D_SetHidden(true);
    GR_CustomOrtho = false;
    GR_ProjectionIsOrtho = false;
    GR_NearPlane = 1.0f;
    GR_FarPlane = 32000.0f;
}

}  // namespace runnerdevice
