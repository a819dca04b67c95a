// One hidden window and graphics device for a whole test suite: making a GL
// context is the slowest part of a display-less test, so suites open it in
// SetUpTestSuite and close it in TearDownTestSuite.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gpu/Gpu.h"
#include "host/window/Window.h"

namespace gputest {

inline bool Open(int width, int height) {
    if (gpu::DeviceExists()) return true;
    if (!window::Exists() && !window::Create("test", width, height, window::FLAG_HIDDEN, nullptr)) return false;
    return gpu::CreateDevice(width, height, nullptr);
}

inline void Close() {
    gpu::DestroyDevice();
    window::Destroy();
}

// The 2D projection the renderer uses for a w x h target: y down, origin
// top-left, with its half-pixel shift.
inline void Ortho2D(float m[16], int width, int height) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = 2.0f / float(width);
    m[5] = -2.0f / float(height);
    m[10] = 1.0f;
    m[12] = -1.0f - 1.0f / float(width);
    m[13] = 1.0f + 1.0f / float(height);
    m[15] = 1.0f;
}

inline void Identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Draws in target pixels: identity view and world, the renderer's 2D
// projection for a w x h target.
inline void Use2DTransforms(int width, int height) {
    float m[16];
    Identity(m);
    gpu::SetTransform(gpu::TRANSFORM_VIEW, m);
    gpu::SetTransform(gpu::TRANSFORM_WORLD, m);
    Ortho2D(m, width, height);
    gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
}

// Pixels of the current target as 0xAARRGGBB words, top row first.
inline std::vector<uint32_t> ReadAll(int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    gpu::ReadTarget(0, 0, width, height, pixels.data());
    return pixels;
}

// One pixel of the back buffer as a 0xAARRGGBB word.
inline uint32_t BackPixel(int x, int y) {
    uint32_t p = 0;
    gpu::ReadBackBuffer(x, y, 1, 1, &p);
    return p;
}

}  // namespace gputest
