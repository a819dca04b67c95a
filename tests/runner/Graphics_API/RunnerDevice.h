// The runner's own window and device, made as start-up makes them (the main
// window, then the device over it), for suites that draw through the
// renderer. One per suite: making a GL context is the slow part.
#pragma once

#include <cstdint>

#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"

namespace runnerdevice {

inline void Open(int32_t width, int32_t height) {
    GR_GraphicsEnabled = true;
    GR_Window_Create(width, height);
    GR_D3D_Init(width, height, 0);
    GR_GraphicsEnabled = false;
}

inline void Close() {
    GR_Shutdown();
    GR_Window_Destroy();
}

}  // namespace runnerdevice
