// The display-less device the drawing benchmarks draw on: a hidden window
// on the offscreen video driver, the fixed-function state of a fresh
// runner and a pixel projection of the window.
#pragma once

#include <cstdlib>

#include "Graphics_API/GPUState.h"
#include "host/gpu/Gpu.h"
#include "host/window/Window.h"

namespace benchdevice {

// Opens the device unless it is open; false when it cannot be made.
inline bool Open(int width, int height) {
    if (gpu::DeviceExists()) return true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!window::Create("bench", width, height, window::FLAG_HIDDEN, nullptr)) return false;
    if (!gpu::CreateDevice(width, height, nullptr)) return false;
    g_GPUState.Reset();
    g_GPUState.ForceApply();
    float m[16] = {};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    gpu::SetTransform(gpu::TRANSFORM_VIEW, m);
    gpu::SetTransform(gpu::TRANSFORM_WORLD, m);
    m[0] = 2.0f / float(width);
    m[5] = -2.0f / float(height);
    m[12] = -1.0f - 1.0f / float(width);
    m[13] = 1.0f + 1.0f / float(height);
    gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
    return true;
}

}  // namespace benchdevice
