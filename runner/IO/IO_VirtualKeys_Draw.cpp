// Drawing the visible virtual keys over the frame as plain white rectangles
// in window pixels.

#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/IO_VirtualKeys.h"

namespace {

struct KeyVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(KeyVertex) == 24);

constexpr float KEY_DEPTH = 0.5f;
constexpr uint32_t KEY_COLOUR = 0xFFFFFFFFu;

struct GUIFrame {
    int32_t width = -1, height = -1;
    int32_t x0 = 0, y0 = 0;
};
GUIFrame g_GUIFrame;

bool Visible(const VirtualKey& key) { return (key.flags & VIRTUAL_KEY_VISIBLE) != 0; }

// What window-space drawing changes, kept to be put back afterwards.
struct SavedDrawing {
    Matrix matrices[3];
    int32_t viewport[4];
    ViewRect viewRect;
    ViewBounds viewBounds;
    bool halfPixel;
};

SavedDrawing BeginWindowSpace(int32_t width, int32_t height) {
    SavedDrawing saved;
    for (int32_t i = 0; i < 3; ++i) GR_D3D_GetMatrix(i, &saved.matrices[i]);
    GR_D3D_GetViewport(&saved.viewport[0], &saved.viewport[1], &saved.viewport[2], &saved.viewport[3]);
    saved.viewRect = GR_ViewRect;
    saved.viewBounds = GR_ViewBounds;
    saved.halfPixel = GR_HalfPixelFlag;
    g_GPUState.Push();
    g_GPUState.SetState(GPUSTATE_ZENABLE, 0);
    g_GPUState.SetState(GPUSTATE_CULLMODE, 0);
    g_GPUState.SetState(GPUSTATE_LIGHTING, 0);
    GR_D3D_SetViewport(0, 0, width, height);
    Matrix identity = Matrix_Identity();
    GR_D3D_SetMatrix(MATRIX_WORLD, &identity);
    GR_D3D_SetView(0.0f, 0.0f, float(width), float(height), 0.0f);
    return saved;
}

void EndWindowSpace(const SavedDrawing& saved) {
    GR_Batch_Flush();
    g_GPUState.Pop();
    GR_D3D_SetViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    // The saved projection already carries its half-pixel shift.
    GR_HalfPixelFlag = false;
    for (int32_t i = 0; i < 3; ++i) GR_D3D_SetMatrix(i, &saved.matrices[i]);
    GR_HalfPixelFlag = saved.halfPixel;
    GR_ViewRect = saved.viewRect;
    GR_ViewBounds = saved.viewBounds;
    GR_D3D_InvalidateWorldBounds();
}

}  // namespace

void IO_SetGUIFrame(int32_t guiWidth, int32_t guiHeight, int32_t surfaceX0, int32_t surfaceY0) {
    g_GUIFrame = {guiWidth, guiHeight, surfaceX0, surfaceY0};
}

IO_WindowRect IO_VirtualKeyWindowRect(const VirtualKey& key, float referenceWidth, float referenceHeight,
                                      float windowWidth, float windowHeight, float x0, float y0) {
    float spanX = windowWidth - 2.0f * x0, spanY = windowHeight - 2.0f * y0;
    return {float(key.left) / referenceWidth * spanX + x0, float(key.top) / referenceHeight * spanY + y0,
            float(key.right) / referenceWidth * spanX + x0, float(key.bottom) / referenceHeight * spanY + y0};
}

void IO_DrawVirtualKeys() {
    if (!g_VirtualKeys.entries || !GR_D3D_DeviceExists()) return;
    int32_t visible = 0;
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) visible += Visible(g_VirtualKeys.entries[i]) ? 1 : 0;
    if (visible == 0) return;

    int32_t windowWidth = GR_Window_Get_Width(), windowHeight = GR_Window_Get_Height();
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // A GUI dimension that is not set, or could not scale anything, is the window's.
    float referenceWidth = float(g_GUIFrame.width > 0 ? g_GUIFrame.width : windowWidth);
    float referenceHeight = float(g_GUIFrame.height > 0 ? g_GUIFrame.height : windowHeight);

    SavedDrawing saved = BeginWindowSpace(windowWidth, windowHeight);
    auto* v = static_cast<KeyVertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, nullptr, FVF_XYZ_COLOUR_UV, visible * 6));
    if (v) {
        for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
            const VirtualKey& key = g_VirtualKeys.entries[i];
            if (!Visible(key)) continue;
            IO_WindowRect r = IO_VirtualKeyWindowRect(key, referenceWidth, referenceHeight, float(windowWidth),
                                                      float(windowHeight), float(g_GUIFrame.x0), float(g_GUIFrame.y0));
            const float corners[6][2] = {{r.left, r.top},     {r.right, r.top},    {r.right, r.bottom},
                                         {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
            for (const auto& c : corners) *v++ = {c[0], c[1], KEY_DEPTH, KEY_COLOUR, 0.0f, 0.0f};
        }
    }
    EndWindowSpace(saved);
}
