// One display-less device for a suite that draws whole frames, and the
// small pieces those frames are made of: untextured coloured rectangles,
// solid-colour textures and texture-page entries over them, and pixel probes
// of the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Run/Run_FrameTick.h"
#include "host/gpu/Gpu.h"
#include "host/gpu/GpuTestDevice.h"

namespace drawpass {

constexpr int W = 32, H = 24;

// Vertex colours and pixels, 0xAARRGGBB.
constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu, WHITE = 0xFFFFFFFFu,
                   BLACK = 0xFF000000u, YELLOW = 0xFFFFFF00u, CYAN = 0xFF00FFFFu;

// A colour value 0xBBGGRR of an opaque pixel colour.
constexpr uint32_t ToBGR(uint32_t argb) { return (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF); }

// Opens the device unless it is open; a test that ends a booted game closes
// it, so suites that boot open it again per test.
inline void OpenDevice() {
    if (gpu::DeviceExists()) return;
    GR_GraphicsEnabled = true;
    if (!window::Exists()) GR_Window_Create(W, H);
    GR_D3D_Init(W, H, 0);
    GR_GraphicsEnabled = false;
}

inline void CloseDevice() {
    GR_Surface_FreeAll();
    GR_Shutdown();
    GR_Window_Destroy();
}

// The frame state every test starts from: an open scene on the whole back
// buffer, no surfaces, the render size of the back buffer.
inline void StartFrame() {
    GR_Surface_FreeAll();
    GR_Screen_Reset();
    g_DeviceSizes.renderWidth = W;
    g_DeviceSizes.renderHeight = H;
    GR_D3D_StartFrame();
    GR_D3D_SetViewport(0, 0, W, H);
    GR_D3D_SetView(0.0f, 0.0f, float(W), float(H), 0.0f);
    GR_D3D_Clear(BLACK, 1.0f, 0, 7);
}

// A pass that made the application surface asked the window for its size;
// no later test inherits that request or its reset countdown.
inline void EndFrame() {
    GR_Batch_Flush();
    GR_Surface_FreeAll();
    GR_D3D_FinishFrame(false);
    g_DeviceSizes.requestedWidth = g_DeviceSizes.requestedHeight = -1;
    g_FrameLoop.displayResetCountdown = 0;
}

// An untextured rectangle from (x0, y0) to (x1, y1) in room pixels.
inline void ColourRect(float x0, float y0, float x1, float y1, uint32_t colour) {
    struct Vertex {
        float x, y, z;
        uint32_t colour;
    };
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, nullptr, 16, 6));
    const Vertex q[6] = {{x0, y0, 0, colour}, {x1, y0, 0, colour}, {x0, y1, 0, colour},
                         {x1, y0, 0, colour}, {x1, y1, 0, colour}, {x0, y1, 0, colour}};
    std::memcpy(v, q, sizeof q);
}

// A width × height texture of one opaque colour; the caller frees the id.
inline int32_t SolidTexture(int32_t width, int32_t height, uint32_t argb) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(argb);
        pixels[i + 1] = uint8_t(argb >> 8);
        pixels[i + 2] = uint8_t(argb >> 16);
        pixels[i + 3] = uint8_t(argb >> 24);
    }
    return GR_Texture_CreateFromPixels(width, height, pixels.data(), pixels.size());
}

// An untrimmed entry showing the whole of a texture.
inline TPageEntry WholeEntry(int32_t texture, int16_t width, int16_t height) {
    return TPageEntry{0, 0, width, height, 0, 0, width, height, width, height, int16_t(texture)};
}

inline uint32_t Pixel(int x, int y) {
    GR_Batch_Flush();
    return gputest::BackPixel(x, y);
}

}  // namespace drawpass
