#include <cmath>
#include <cstring>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"
#include "host/gpu/Gpu.h"
#include "host/window/Window.h"

ViewBounds GR_ViewBounds = {0, 0, 0, 0};
ViewRect GR_ViewRect = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

namespace {

constexpr char TAG[] = "Files/Graphics_API/Graphics_API_Device";
constexpr float VIEW_NEAR = 1.0f;
constexpr float VIEW_FAR = 32000.0f;
constexpr float VIEW_EYE_Z = -16000.0f;
constexpr int32_t BITMAP_FORMAT_32 = 7;

int32_t g_Viewport[4] = {0, 0, 0, 0};
ViewBounds g_WorldBounds = {0, 0, 0, 0};
bool g_WorldBoundsDirty = true;

// Float to int32 by truncation, held inside the int32 range.
int32_t Truncate(float v) {
    if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483648.0f) return INT32_MAX;
    return int32_t(v);
}

// The general 4 x 4 inverse; false for a singular matrix.
bool Invert(const Matrix& in, Matrix* out) {
    const float* m = in.m;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0f) return false;
    for (int i = 0; i < 16; ++i) out->m[i] = inv[i] / det;
    return true;
}

// Whether sizes must fit a screen; display-less runs have none.
bool ScreenLimits(int32_t* width, int32_t* height) {
    window::GetScreenSize(width, height);
    return !window::IsOffscreen() && *width > 0 && *height > 0;
}

}  // namespace

void GR_D3D_SetSize(int32_t width, int32_t height) {
    int32_t sw = 0, sh = 0;
    if (ScreenLimits(&sw, &sh)) {
        if (width > sw) width = sw;
        if (height > sh) height = sh;
    }
    if (width == g_DeviceSizes.renderWidth && height == g_DeviceSizes.renderHeight) return;
    g_DeviceSizes.renderWidth = width;
    g_DeviceSizes.renderHeight = height;
    if (gpu::DeviceExists()) GR_D3D_SetViewport(0, 0, width, height);
    GR_D3D_SetView(0.0f, 0.0f, float(width), float(height), 0.0f);
}

void GR_D3D_GetSize(int32_t* width, int32_t* height) {
    if (width) *width = g_DeviceSizes.renderWidth;
    if (height) *height = g_DeviceSizes.renderHeight;
}

void GR_D3D_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    GR_Batch_Flush();
    g_Viewport[0] = x;
    g_Viewport[1] = y;
    g_Viewport[2] = width;
    g_Viewport[3] = height;
    gpu::SetViewport(x, y, width, height);
}

void GR_D3D_GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    if (x) *x = g_Viewport[0];
    if (y) *y = g_Viewport[1];
    if (width) *width = g_Viewport[2];
    if (height) *height = g_Viewport[3];
}

void GR_D3D_SetView(float x, float y, float w, float h, float angle) {
    GR_ViewRect = {x, y, w, h, angle};
    GR_D3D_CalcViewBounds(x, y, w, h, angle);
    float radians = -angle * DEGREES_TO_RADIANS;
    float cx = x + w / 2.0f, cy = y + h / 2.0f;
    Vec3 target, up, eye;
    Vec3_Set(cx, cy, 0.0f, &target);
    Vec3_Set(std::sin(radians), std::cos(radians), 0.0f, &up);
    Matrix projection;
    float ySign = float(GR_ProjectionYSign);
    if (!GR_3DMode || !GR_D3D_GetPerspective()) {
        Vec3_Set(cx, cy, VIEW_EYE_Z, &eye);
        Matrix_BuildOrthographic(&projection, w, h * ySign * (GR_3DMode ? 1.0f : -1.0f), VIEW_NEAR, VIEW_FAR);
        GR_ProjectionIsOrtho = true;
    } else {
        Vec3_Set(cx, cy, -w, &eye);
        Matrix_BuildPerspective(&projection, 1.0f, h / w * ySign, VIEW_NEAR, VIEW_FAR);
        GR_ProjectionIsOrtho = false;
    }
    GR_NearPlane = VIEW_NEAR;
    GR_FarPlane = VIEW_FAR;
    Matrix view;
    Matrix_BuildLookAt(&view, &eye, &target, &up);
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &projection);
}

void GR_D3D_CalcViewBounds(float x, float y, float w, float h, float angle) {
    if (std::fabs(angle) < 0.001f) {
        GR_ViewBounds = {Truncate(x - 0.999f), Truncate(y - 0.999f), Truncate(x + w + 0.999f), Truncate(y + h + 0.999f)};
    } else {
        float radians = angle * DEGREES_TO_RADIANS;
        float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
        float bw = c * w + s * h, bh = s * w + c * h;
        GR_ViewBounds = {Truncate(x + (w - bw) / 2.0f), Truncate(y + (h - bh) / 2.0f), Truncate(x + (w + bw) / 2.0f), Truncate(y + (h + bh) / 2.0f)};
    }
    g_WorldBoundsDirty = true;
}

void GR_D3D_InvalidateWorldBounds() { g_WorldBoundsDirty = true; }

const ViewBounds& GR_D3D_GetWorldViewBounds() {
    if (!g_WorldBoundsDirty) return g_WorldBounds;
    g_WorldBoundsDirty = false;
    Matrix world, inverse;
    GR_D3D_GetMatrix(MATRIX_WORLD, &world);
    const ViewBounds& b = GR_ViewBounds;
    if (!Invert(world, &inverse)) {
        g_WorldBounds = b;
        return g_WorldBounds;
    }
    const float corners[4][2] = {{float(b.left), float(b.top)}, {float(b.right), float(b.top)}, {float(b.right), float(b.bottom)}, {float(b.left), float(b.bottom)}};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        Vec3 p = Matrix_TransformPoint(&inverse, corners[i][0], corners[i][1], 0.0f);
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    g_WorldBounds = {Truncate(minX), Truncate(minY), Truncate(maxX), Truncate(maxY)};
    return g_WorldBounds;
}

uint8_t* GR_D3D_ReadScreenRegion(int32_t fullWidth, int32_t fullHeight, int32_t x, int32_t y, int32_t* width, int32_t* height) {
    if (!width || !height || !gpu::DeviceExists()) return nullptr;
    int32_t limitW = fullWidth < gpu::BackBufferWidth() ? fullWidth : gpu::BackBufferWidth();
    int32_t limitH = fullHeight < gpu::BackBufferHeight() ? fullHeight : gpu::BackBufferHeight();
    int64_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int64_t x1 = int64_t(x) + *width, y1 = int64_t(y) + *height;
    if (x1 > limitW) x1 = limitW;
    if (y1 > limitH) y1 = limitH;
    if (x1 <= x0 || y1 <= y0) return nullptr;
    int32_t w = int32_t(x1 - x0), h = int32_t(y1 - y0);
    auto* pixels = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(w) * size_t(h) * 4, TAG, __LINE__, false));
    if (!gpu::ReadBackBuffer(int32_t(x0), int32_t(y0), w, h, pixels)) {
        MemoryManager_Free(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    return pixels;
}

TBitmap* GR_Screen_Grab_Bitmap(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    int64_t boundsW = int64_t(GR_ViewBounds.right) - GR_ViewBounds.left;
    int64_t boundsH = int64_t(GR_ViewBounds.bottom) - GR_ViewBounds.top;
    if (w > boundsW - x) w = int32_t(boundsW - x);
    if (h > boundsH - y) h = int32_t(boundsH - y);
    if (w < 1 || h < 1) return nullptr;
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetFormat(BITMAP_FORMAT_32);
    bitmap->SetWidth(w);
    bitmap->SetHeight(h);
    int32_t readW = w, readH = h;
    uint8_t* pixels = GR_D3D_ReadScreenRegion(g_DeviceSizes.backBufferWidth, g_DeviceSizes.backBufferHeight, x, y, &readW, &readH);
    if (pixels) {
        for (int32_t row = 0; row < readH; ++row) {
            uint8_t* address = nullptr;
            int32_t size = 0;
            bitmap->GetScanline(row, &address, &size);
            if (address) std::memcpy(address, pixels + size_t(row) * size_t(readW) * 4, size_t(readW) * 4);
        }
        bitmap->ReleaseScanline();
        MemoryManager_Free(pixels);
    }
    return bitmap;
}

uint32_t GR_D3D_GetPixel(int32_t x, int32_t y) {
    int32_t w = 1, h = 1;
    uint8_t* pixel = GR_D3D_ReadScreenRegion(g_DeviceSizes.renderWidth, g_DeviceSizes.renderHeight, x, y, &w, &h);
    if (!pixel) return 0;
    // B, G, R, A in memory become a colour with red in the low byte.
    uint32_t colour = uint32_t(pixel[2]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[0]) << 16 | uint32_t(pixel[3]) << 24;
    MemoryManager_Free(pixel);
    return colour;
}

bool GR_D3D_SupportsShaders() { return true; }

int32_t GR_Display_GetWidth() {
    int32_t w = 0;
    window::GetScreenSize(&w, nullptr);
    return w;
}

int32_t GR_Display_GetHeight() {
    int32_t h = 0;
    window::GetScreenSize(nullptr, &h);
    return h;
}

int32_t GR_Display_GetFrequency() {
    int32_t rate = window::GetScreenRefreshRate();
    return rate > 0 ? rate : -1;
}

int32_t GR_Display_GetColourDepth() { return window::GetScreenBitsPerPixel(); }

// The desktop's mode cannot be changed from here: a request succeeds only
// when the desktop is already in it.
bool GR_Display_TestMode(int32_t width, int32_t height, int32_t frequency, int32_t bits) {
    if (width > 0 && width != GR_Display_GetWidth()) return false;
    if (height > 0 && height != GR_Display_GetHeight()) return false;
    if (frequency > 0 && frequency != GR_Display_GetFrequency()) return false;
    return !(bits > 0 && bits != GR_Display_GetColourDepth());
}

bool GR_Display_SetMode(int32_t width, int32_t height, int32_t frequency, int32_t bits) {
    return GR_Display_TestMode(width, height, frequency, bits);
}
bool GR_Display_SetSize(int32_t width, int32_t height) { return GR_Display_TestMode(width, height, -1, -1); }
bool GR_Display_SetFrequency(int32_t frequency) { return GR_Display_TestMode(-1, -1, frequency, -1); }
bool GR_Display_SetColourDepth(int32_t bits) { return GR_Display_TestMode(-1, -1, -1, bits); }

int32_t GR_Display_GetMouseX() {
    int32_t x = 0;
    window::GetGlobalMouse(&x, nullptr);
    return x;
}

int32_t GR_Display_GetMouseY() {
    int32_t y = 0;
    window::GetGlobalMouse(nullptr, &y);
    return y;
}

void GR_Display_SetMousePos(int32_t x, int32_t y) {
    if (!GR_Window_IsActive()) return;
    int32_t wx = 0, wy = 0;
    window::GetPosition(&wx, &wy);
    window::WarpMouse(x - wx, y - wy);
}

void GR_D3D_SetMultisample(int32_t level) {
    GR_Multisample = (level == 2 || level == 4 || level == 8 || level == 16) ? level : 0;
}

void GR_D3D_SetVSync(bool on) {
    GR_VSync = on;
    gpu::SetSwapInterval(GR_AlternateSync || GR_VSync ? 1 : 0);
}
