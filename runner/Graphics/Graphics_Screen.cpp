#include "Graphics/Graphics_Screen.h"

#include <cmath>
#include <cstring>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_View.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Graphics_API/RenderState.h"
#include "Graphics_API/TexturesM.h"
#include "IO/IO_Main.h"
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "host/gpu/Gpu.h"

AppSurfaceState g_AppSurface{true, true, true, SURFACE_NONE, -1, -1, false, 0, 0, false};
float GR_PortScaleX = 1.0f;
float GR_PortScaleY = 1.0f;
int32_t GR_CurrentView = 0;
bool GR_GUIActive = false;
GUISettings g_GUI{-1, -1, false, 1.0f, 1.0f, GUI_NO_OFFSET, GUI_NO_OFFSET, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
bool GR_KeepAspect = false;
bool GR_Interpolate = false;
int32_t GR_CursorFrame = 0;

namespace {

// The states a stretched copy of the application surface must not inherit
// from the game: culling, depth test, lighting, fog, blending, alpha test
// and stencil.
constexpr int32_t PLAIN_COPY_STATES[] = {GPUSTATE_CULLMODE,        GPUSTATE_ZENABLE,         GPUSTATE_LIGHTING,
                                         GPUSTATE_FOGENABLE,       GPUSTATE_ALPHABLENDENABLE, GPUSTATE_ALPHATESTENABLE,
                                         GPUSTATE_STENCILENABLE};

struct Rect {
    float left, top, width, height;
};

int32_t BackWidth() { return g_DeviceSizes.backBufferWidth; }
int32_t BackHeight() { return g_DeviceSizes.backBufferHeight; }

// The whole back buffer as viewport and view; before the views the plain
// view goes through the default camera when rooms use cameras.
void WholeBackBuffer(bool throughCamera) {
    GR_D3D_SetViewport(0, 0, BackWidth(), BackHeight());
    if (throughCamera)
        GR_SetPlainView(0.0f, 0.0f, float(BackWidth()), float(BackHeight()), 0.0f);
    else
        GR_D3D_SetView(0.0f, 0.0f, float(BackWidth()), float(BackHeight()), 0.0f);
}

// Where a sw × sh picture goes in the rectangle: all of it, or the largest
// centred part with the picture's aspect.
Rect Letterbox(float x, float y, float w, float h, float sw, float sh, bool keepAspect) {
    if (!keepAspect || sw <= 0.0f || sh <= 0.0f) return {x, y, w, h};
    const float aspect = sw / sh;
    if (w / aspect < h) {
        const float height = sh / sw * w;
        return {x, y + (h - height) / 2.0f, w, height};
    }
    if (w / aspect > h) {
        const float width = h * aspect;
        return {x + (w - width) / 2.0f, y, width, h};
    }
    return {x, y, w, h};
}

// The application surface's rectangle in the window.
Rect AppSurfaceWindowRect() {
    const float bw = float(BackWidth()), bh = float(BackHeight());
    if (!GR_AppSurface_InUse()) return {0.0f, 0.0f, bw, bh};
    return Letterbox(0.0f, 0.0f, bw, bh, float(GR_Surface_Get_Width(g_AppSurface.id)),
                     float(GR_Surface_Get_Height(g_AppSurface.id)), GR_KeepAspect);
}

void UpkeepAppSurface() {
    if (!g_AppSurface.enabled) {
        g_DeviceSizes.renderWidth = BackWidth();
        g_DeviceSizes.renderHeight = BackHeight();
        if (GR_Surface_Exists(g_AppSurface.id)) GR_Surface_Free(g_AppSurface.id, true);
        g_AppSurface.id = SURFACE_NONE;
    } else if (GR_D3D_DeviceExists()) {
        if (!g_AppSurface.enabledLastFrame && g_AppSurface.savedWidth > 0) {
            g_DeviceSizes.renderWidth = g_AppSurface.savedWidth;
            g_DeviceSizes.renderHeight = g_AppSurface.savedHeight;
        }
        const int32_t width = g_DeviceSizes.renderWidth, height = g_DeviceSizes.renderHeight;
        const SurfaceRecord* surface = GR_Surface_Get(g_AppSurface.id);
        // The device keeps surfaces over its resets, where they would be made
        // again at the render size; a render size that a reset or a room
        // start changed is taken up the same way.
        const bool stale = surface && !g_AppSurface.resizePending &&
                           (surface->width != width || surface->height != height);
        bool made = false;
        if (!surface) {
            g_AppSurface.creating = true;
            g_AppSurface.id = GR_Surface_Create(width, height, -1);
            g_AppSurface.creating = false;
            made = g_AppSurface.id >= 0;
        } else if (stale) {
            made = GR_Surface_Resize(g_AppSurface.id, width, height);
        }
        // The window asks for the size of the picture it shows.
        if (made) GR_Window_Set_Size(width, height);
        if (g_AppSurface.resizePending && GR_Surface_Exists(g_AppSurface.id)) {
            g_AppSurface.resizePending = false;
            GR_Surface_Resize(g_AppSurface.id, g_AppSurface.resizeWidth, g_AppSurface.resizeHeight);
        }
    }
    g_AppSurface.enabledLastFrame = g_AppSurface.enabled;
}

void DrawViews(CRoom* room) {
    if (room->clear_window_for_views) GR_Draw_ClearToWindowColour();
    const float scaleX = GR_PortScaleX, scaleY = GR_PortScaleY;
    for (int32_t index = 0; index < ROOM_VIEW_COUNT; ++index) {
        GR_CurrentView = index;
        const RoomView& view = room->views[index];
        if (!view.visible) continue;
        const SurfaceRecord* surface = view.view_surface_id != -1 ? GR_Surface_Get(view.view_surface_id) : nullptr;
        bool intoSurface = false;
        if (surface) {
            GR_Batch_Flush();
            intoSurface = GR_Surface_Set_Target_Ext(0, surface->id);
            GR_D3D_SetViewport(0, 0, surface->width, surface->height);
        } else {
            GR_D3D_SetViewport(int32_t(float(view.xport) * scaleX), int32_t(float(view.yport) * scaleY),
                               int32_t(float(view.wport) * scaleX), int32_t(float(view.hport) * scaleY));
        }
        // A view naming a camera is drawn through it, with the camera's
        // begin and end scripts around the drawing. Scripts may destroy the
        // camera or set plain views through the default one, so it is looked
        // up by id after each.
        const int32_t cameraId = view.camera_id;
        const CCamera* camera = cameraId >= 0 ? g_CameraManager.GetCamera(cameraId) : nullptr;
        const bool throughCamera = camera != nullptr;
        if (camera) {
            g_CameraManager.SetActive(cameraId);
            camera->RunScript(camera->beginScript);
            if ((camera = g_CameraManager.GetCamera(cameraId))) camera->Apply();
        } else {
            GR_D3D_SetView(view.xview, view.yview, view.wview, view.hview, view.angle);
        }
        GR_Draw_View(GR_ViewBounds);
        if (intoSurface) GR_Surface_Reset_Target();
        GR_PortScaleX = scaleX;
        GR_PortScaleY = scaleY;
        if (throughCamera) {
            if ((camera = g_CameraManager.GetCamera(cameraId))) camera->RunScript(camera->endScript);
            g_CameraManager.SetActive(-1);
        }
    }
    GR_Batch_Flush();
}

void DrawCursor() {
    CSprite* sprite = Sprite_Get(g_RunGame.cursorSprite);
    if (!sprite) return;
    Matrix view = Matrix_Identity();
    view.m[12] = -float(BackWidth()) * 0.5f;
    view.m[13] = -float(BackHeight()) * 0.5f;
    view.m[14] = 16000.0f;
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    const bool customOrtho = GR_CustomOrtho;
    GR_CustomOrtho = true;
    sprite->DrawExt(GR_CursorFrame, float(g_IOStep.deviceMouseX[0]), float(g_IOStep.deviceMouseY[0]), 1.0f, 1.0f, 0.0f, 0xFFFFFFu, 1.0f);
    GR_CustomOrtho = customOrtho;
}

}  // namespace

bool GR_AppSurface_InUse() { return g_AppSurface.enabled && GR_Surface_Exists(g_AppSurface.id); }

void GR_AppSurface_Enable(bool on) {
    if (g_AppSurface.enabled) {
        g_AppSurface.savedWidth = g_DeviceSizes.renderWidth;
        g_AppSurface.savedHeight = g_DeviceSizes.renderHeight;
    }
    g_AppSurface.enabled = on;
}

void GR_AppSurface_RequestResize(int32_t width, int32_t height) {
    g_AppSurface.resizePending = true;
    g_AppSurface.resizeWidth = width;
    g_AppSurface.resizeHeight = height;
}

void GR_Screen_Reset() {
    g_AppSurface = {true, true, true, SURFACE_NONE, -1, -1, false, 0, 0, false};
    GR_PortScaleX = GR_PortScaleY = 1.0f;
    GR_CurrentView = 0;
    GR_GUIActive = false;
    g_GUI = {-1, -1, false, 1.0f, 1.0f, GUI_NO_OFFSET, GUI_NO_OFFSET, Matrix_Identity()};
    GR_CursorFrame = 0;
}

void GR_Draw_Screen() {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    UpkeepAppSurface();
    const bool appSurface = GR_AppSurface_InUse();

    // Rooms with cameras run Pre-Draw in plain 2D.
    const bool preDraw3D = GR_3DMode;
    if (g_GameHeader.newFormat) GR_3DMode = false;
    WholeBackBuffer(true);
    GR_PortScaleX = GR_PortScaleY = 1.0f;
    const bool clearBefore = room->clear_display && appSurface;
    const bool cleared = GR_Draw_PreDraw_Event(GR_ViewBounds, EVENT_DRAW, DRAW_EVENT_PRE, clearBefore);
    const bool clearAtPost = clearBefore && !cleared;
    if (g_GameHeader.newFormat) GR_3DMode = preDraw3D;

    if (appSurface) GR_Surface_Set_Target_Ext(0, g_AppSurface.id);
    GR_Views_Update();
    if (Layer_Count(room) == 0) room->SortTilesByDepth();
    if (room->views_enabled) {
        DrawViews(room);
    } else {
        GR_CurrentView = 0;
        GR_Batch_Flush();
        GR_D3D_SetViewport(0, 0, g_DeviceSizes.renderWidth, g_DeviceSizes.renderHeight);
        GR_SetPlainView(0.0f, 0.0f, float(room->width), float(room->height), 0.0f);
        GR_Draw_View(GR_ViewBounds);
    }
    if (appSurface) GR_Surface_Reset_Target();

    const bool kept3D = GR_3DMode;
    GR_3DMode = false;
    WholeBackBuffer(false);
    const float scaleX = GR_PortScaleX, scaleY = GR_PortScaleY;
    GR_PortScaleX = GR_PortScaleY = 1.0f;
    if (clearAtPost) GR_Draw_ClearToWindowColour();
    GR_Draw_Event_All(GR_ViewBounds, EVENT_DRAW, DRAW_EVENT_POST);

    if (GR_Surface_StackDepth() > 0) {
        ShowErrorMessage("Unbalanced surface stack. You MUST use surface_reset_target() for each set.", false);
        // The targets left set would otherwise leak into every later frame.
        GR_Surface_DropStack();
        GR_3DMode = kept3D;
        GR_CurrentView = 0;
        return;
    }

    GR_PortScaleX = scaleX;
    GR_PortScaleY = scaleY;
    if (g_AppSurface.autoDraw && appSurface)
        GR_Draw_AppSurface(g_AppSurface.id, 0, 0, BackWidth(), BackHeight(), GR_KeepAspect, GR_Interpolate, true);

    GR_3DMode = kept3D;
    GR_D3D_Set3DMode(false);
    GR_Set_Depth(0.0f);

    GR_GUIActive = true;
    GR_GUI_Begin();
    GR_Draw_Event_All(GR_ViewBounds, EVENT_DRAW, DRAW_EVENT_GUI_BEGIN);
    GR_Draw_Event_All(GR_ViewBounds, EVENT_DRAW, DRAW_EVENT_GUI);
    GR_Draw_Event_All(GR_ViewBounds, EVENT_DRAW, DRAW_EVENT_GUI_END);
    GR_GUIActive = false;

    DrawCursor();
    GR_D3D_Set3DMode(kept3D);
    GR_CurrentView = 0;
}

// Whether the frame's copy of the application surface would come out as a
// plain copy: a surface of the back buffer's size over the whole back
// buffer, through the whole-back-buffer view with no world transform, no
// shader and every colour channel written.
static bool AppSurfaceCopiesPlainly(const SurfaceRecord* surface, int32_t x, int32_t y, int32_t width,
                                    int32_t height) {
    const int32_t bw = BackWidth(), bh = BackHeight();
    if (x != 0 || y != 0 || width != bw || height != bh || surface->width != bw || surface->height != bh ||
        GR_Surface_Get_Width(surface->id) != bw || GR_Surface_Get_Height(surface->id) != bh)
        return false;
    if (gpu::GetUserProgram() || (gpu::GetRenderState(gpu::RS_COLORWRITEENABLE) & 0xFu) != 0xFu) return false;
    int32_t vx, vy, vw, vh;
    GR_D3D_GetViewport(&vx, &vy, &vw, &vh);
    if (vx != 0 || vy != 0 || vw != bw || vh != bh) return false;
    Matrix world, view, projection;
    GR_D3D_GetMatrix(MATRIX_WORLD, &world);
    GR_D3D_GetMatrix(MATRIX_VIEW, &view);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &projection);
    const Matrix identity = Matrix_Identity();
    if (std::memcmp(&world, &identity, sizeof world) != 0) return false;
    // Setting the whole-back-buffer view again changes nothing when a
    // post-draw event left it as the pass set it; otherwise it is undone.
    const ViewRect rect = GR_ViewRect;
    const ViewBounds bounds = GR_ViewBounds;
    GR_D3D_SetView(0.0f, 0.0f, float(bw), float(bh), 0.0f);
    Matrix wholeView, wholeProjection;
    GR_D3D_GetMatrix(MATRIX_VIEW, &wholeView);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &wholeProjection);
    if (std::memcmp(&view, &wholeView, sizeof view) == 0 && std::memcmp(&projection, &wholeProjection, sizeof view) == 0)
        return true;
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &projection);
    GR_ViewRect = rect;
    GR_ViewBounds = bounds;
    GR_D3D_InvalidateWorldBounds();
    return false;
}

// The interpolation flag is the texture filter's business; it is taken
// for the callers' sake.
void GR_Draw_AppSurface(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, bool keepAspect,
                        bool /*interpolate*/, bool resetStates) {
    GR_Batch_Flush();
    const SurfaceRecord* surface = GR_Surface_Get(id);
    if (!surface || surface->texture < 0) return;
    // The frame's own copy is left to the device, which makes it only when
    // something reads or draws over the back buffer before it is shown.
    if (resetStates && AppSurfaceCopiesPlainly(surface, x, y, width, height)) {
        const DeviceTexture* texture = GR_Texture_Get(surface->texture);
        if (texture && texture->texture && gpu::CopyToBackBuffer(texture->texture)) return;
    }
    if (resetStates)
        for (int32_t state : PLAIN_COPY_STATES) GR_D3D_ApplyRenderState(state, 0);
    const Rect r = Letterbox(float(x), float(y), float(width), float(height), float(GR_Surface_Get_Width(id)),
                             float(GR_Surface_Get_Height(id)), keepAspect);
    GR_Draw_Surface_Stretched(id, r.left, r.top, r.width, r.height, 0xFFFFFFu, 1.0f);
    GR_Batch_Flush();
    if (resetStates) g_GPUState.ForceApply();
}

void GR_GUI_BuildMatrices(Matrix* view, Matrix* inverse, float* scaleX, float* scaleY, float* offsetX,
                          float* offsetY) {
    const float bw = float(BackWidth()), bh = float(BackHeight());
    const bool sized = g_GUI.width != -1 && g_GUI.height != -1;
    const float gw = g_GUI.width != -1 ? float(g_GUI.width) : bw;
    const float gh = g_GUI.height != -1 ? float(g_GUI.height) : bh;
    const Rect window = AppSurfaceWindowRect();
    if (!g_GUI.maximise) {
        *scaleX = sized ? window.width / gw : 1.0f;
        *scaleY = sized ? window.height / gh : 1.0f;
        *offsetX = -std::floor(window.width / 2.0f);
        *offsetY = -std::floor(window.height / 2.0f);
    } else {
        *offsetX = -std::floor(bw / 2.0f);
        *offsetY = -std::floor(bh / 2.0f);
        if (g_GUI.maximiseOffsetX != GUI_NO_OFFSET) *offsetX += g_GUI.maximiseOffsetX;
        if (g_GUI.maximiseOffsetY != GUI_NO_OFFSET) *offsetY += g_GUI.maximiseOffsetY;
        *scaleX = g_GUI.maximiseScaleX;
        *scaleY = g_GUI.maximiseScaleY;
    }
    // Scale, then translate (row vectors).
    *view = Matrix_Identity();
    view->At(0, 0) = *scaleX;
    view->At(1, 1) = *scaleY;
    view->At(3, 0) = *offsetX;
    view->At(3, 1) = *offsetY;
    view->At(3, 2) = 1.0f;
    *inverse = Matrix_Identity();
    inverse->At(0, 0) = 1.0f / *scaleX;
    inverse->At(1, 1) = 1.0f / *scaleY;
    inverse->At(3, 0) = -(bw * 0.5f + *offsetX) / *scaleX;
    inverse->At(3, 1) = -(bh * 0.5f + *offsetY) / *scaleY;
    inverse->At(3, 2) = -1.0f;
}

void GR_GUI_SetupMatrices() {
    Matrix view;
    float scaleX, scaleY, offsetX, offsetY;
    GR_GUI_BuildMatrices(&view, &g_GUI.inverse, &scaleX, &scaleY, &offsetX, &offsetY);
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    const float bw = float(BackWidth()), bh = float(BackHeight());
    GR_ViewBounds = {int32_t(std::floor((-bw / 2.0f - offsetX) / scaleX)),
                     int32_t(std::floor((-bh / 2.0f - offsetY) / scaleY)),
                     int32_t(std::ceil((bw / 2.0f - offsetX) / scaleX)),
                     int32_t(std::ceil((bh / 2.0f - offsetY) / scaleY))};
    GR_D3D_InvalidateWorldBounds();
}

void GR_GUI_Begin() {
    GR_D3D_SetViewport(0, 0, BackWidth(), BackHeight());
    Matrix projection;
    Matrix_BuildOrthographic(&projection, float(BackWidth()), -float(BackHeight()), 1.0f, 32000.0f);
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &projection);
    GR_GUI_SetupMatrices();
}

void GR_Window_SizeToRoom() {
    const CRoom* room = Run_CurrentRoom;
    if (!room) return;
    int32_t width = room->width, height = room->height;
    if (room->views_enabled) {
        width = height = 8;
        for (const RoomView& view : room->views) {
            if (!view.visible) continue;
            if (view.xport + view.wport > width) width = view.xport + view.wport;
            if (view.yport + view.hport > height) height = view.yport + view.hport;
        }
    }
    const int32_t screenWidth = GR_Display_GetWidth(), screenHeight = GR_Display_GetHeight();
    if (screenWidth > 0 && width > screenWidth) width = screenWidth;
    if (screenHeight > 0 && height > screenHeight) height = screenHeight;
    if (width != GR_Window_Get_Requested_Width() || height != GR_Window_Get_Requested_Height())
        GR_D3D_SetSize(width, height);
}
