#include "Graphics_API/Graphics_API_Clear.h"

#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr uint32_t CLEAR_COLOUR = 1;
constexpr uint32_t CLEAR_DEPTH = 2;
constexpr uint32_t CLEAR_STENCIL = 4;

struct ClearVertex {
    float x, y, z;
    uint32_t colour;
};

// Red and blue change places; the top byte stays.
uint32_t DeviceColour(uint32_t colour) {
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

// Each bound target gets a full-target quad drawn with depth always
// passing, for drivers whose own clear cannot be trusted.
void ManualClear(uint32_t colour, float depth, uint32_t flags) {
    // Slot 0 always holds a target: a texture, or the back buffer (null).
    DeviceTexture* targets[4];
    int32_t count = 0;
    int32_t slots = gpu::MaxRenderTargets();
    for (int32_t slot = 0; slot < slots && slot < 4; ++slot) {
        DeviceTexture* t = GR_D3D_GetRenderTarget(slot);
        if (slot == 0 || t) targets[count++] = t;
    }

    Matrix saved[3];
    for (int32_t i = 0; i < 3; ++i) GR_D3D_GetMatrix(i, &saved[i]);
    g_GPUState.Push();
    g_GPUState.SetState(GPUSTATE_ZENABLE, 1);
    g_GPUState.SetState(GPUSTATE_ZFUNC, 8);
    g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 0);
    g_GPUState.SetState(GPUSTATE_ALPHATESTENABLE, 0);
    g_GPUState.SetState(GPUSTATE_LIGHTING, 0);
    g_GPUState.SetState(GPUSTATE_CULLMODE, 0);
    g_GPUState.SetState(GPUSTATE_COLORWRITEENABLE, (flags & CLEAR_COLOUR) ? 15 : 0);
    g_GPUState.SetState(GPUSTATE_ZWRITEENABLE, (flags & CLEAR_DEPTH) ? 1 : 0);
    GR_HalfPixelFlag = false;
    Matrix identity = Matrix_Identity();
    for (int32_t i = 0; i < 3; ++i) GR_D3D_SetMatrix(i, &identity);

    bool several = count > 1;
    if (several) {
        GR_D3D_PushRenderTargets();
        for (int32_t slot = 1; slot < 4; ++slot) GR_D3D_SetRenderTarget(slot, nullptr);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (several) GR_D3D_SetRenderTarget(0, targets[i]);
        auto* v = static_cast<ClearVertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLESTRIP, nullptr, 16, 4));
        const float corners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
        for (int32_t k = 0; k < 4; ++k) v[k] = {corners[k][0], corners[k][1], depth, colour};
        GR_Batch_Flush();
    }
    if (several) GR_D3D_PopRenderTargets();

    g_GPUState.Pop();
    // The saved projection already carries its shift; the flag is still
    // clear, so it is not shifted twice.
    for (int32_t i = 0; i < 3; ++i) GR_D3D_SetMatrix(i, &saved[i]);
    GR_HalfPixelFlag = true;
}

}  // namespace

void GR_D3D_Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags) {
    if (!gpu::DeviceExists() || flags == 0 || GR_SceneState != 1) return;
    GR_Batch_Flush();
    uint32_t device = DeviceColour(colour);
    if (GR_ManualClears) {
        ManualClear(device, depth, flags);
        return;
    }
    uint32_t gpuFlags = 0;
    if (flags & CLEAR_COLOUR) gpuFlags |= gpu::CLEAR_TARGET;
    if (flags & CLEAR_DEPTH) gpuFlags |= gpu::CLEAR_ZBUFFER;
    if (flags & CLEAR_STENCIL) gpuFlags |= gpu::CLEAR_STENCIL;
    gpu::Clear(gpuFlags, device, 1.0f, 0);
}

void GR_D3D_ResetFrameState() { GR_SceneState = 0; }

void GR_D3D_Release() {
    if (gpu::DeviceExists()) gpu::DestroyDevice();
}
