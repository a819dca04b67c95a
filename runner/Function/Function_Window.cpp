// Window built-ins over the window layer, the application surface's place
// in the window, the mouse mapping through the views drawn last frame, and
// saving the screen as a PNG file.

#include "Function/Function_Window.h"

#include <cmath>

#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Graphics_API/PNG_Main.h"
#include "host/window/Window.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave_Options.h"
#include "Run/Run_FrameTick.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Run/Run_State.h"

ViewMouseMap g_ViewMouseMaps[VIEW_MOUSE_MAPS] = {};

namespace {

constexpr float ANGLE_EPSILON = 0.01f;
constexpr double PI = 3.14159265358979323846;

int32_t Round(double value) { return int32_t(std::lround(value)); }

// Client size of the window: the back buffer's under the device layer.
void ClientSize(int32_t* width, int32_t* height) {
    *width = g_DeviceSizes.clientWidth > 0 ? g_DeviceSizes.clientWidth : g_DeviceSizes.backBufferWidth;
    *height = g_DeviceSizes.clientHeight > 0 ? g_DeviceSizes.clientHeight : g_DeviceSizes.backBufferHeight;
}

// Saves the region as an opaque RGBA PNG; nothing when it cannot be read.
void SaveRegion(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!name || width <= 0 || height <= 0) return;
    int32_t clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    uint8_t* pixels = GR_D3D_ReadScreenRegion(clientWidth, clientHeight, x, y, &width, &height);
    if (!pixels) return;
    for (int64_t i = 0; i < int64_t(width) * height; ++i) {
        uint8_t* p = pixels + i * 4;
        const uint8_t blue = p[0];
        p[0] = p[2];
        p[2] = blue;
        p[3] = 255;
    }
    write_png_file(name, pixels, width, height);
    MemoryManager_Free(pixels);
}

void Real(DynValue* result, double value) { Value_SetReal(result, value); }

}  // namespace

// ---- application surface rectangle -----------------------------------------------------------

void AppSurface_Letterbox(int32_t surfaceWidth, int32_t surfaceHeight, int32_t width, int32_t height,
                          bool keepAspect, int32_t rect[4]) {
    rect[0] = rect[1] = 0;
    rect[2] = width;
    rect[3] = height;
    if (!keepAspect || surfaceWidth <= 0 || surfaceHeight <= 0) return;
    const double ratio = double(surfaceWidth) / double(surfaceHeight);
    if (double(height) > double(width) / ratio) {
        const double used = double(surfaceHeight) / double(surfaceWidth) * width;
        rect[1] = int32_t((height - used) * 0.5);
        rect[3] = int32_t(rect[1] + used);
    } else {
        const double used = double(height) * ratio;
        rect[0] = int32_t((width - used) * 0.5);
        rect[2] = int32_t(rect[0] + used);
    }
}

void GR_App_Surface_Get_Position(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    int32_t rect[4];
    AppSurface_Letterbox(g_DeviceSizes.renderWidth, g_DeviceSizes.renderHeight, g_DeviceSizes.backBufferWidth,
                         g_DeviceSizes.backBufferHeight, GR_KeepAspect && g_AppSurface.enabled, rect);
    *left = rect[0];
    *top = rect[1];
    *right = rect[2];
    *bottom = rect[3];
}

// ---- mouse mapping ---------------------------------------------------------------------------

void GR_Views_SetMouseMap(int32_t view, float portX, float portY, float portWidth, float portHeight, float viewX,
                          float viewY, float viewWidth, float viewHeight, float angle, float surfaceId, float camera) {
    if (view < 0 || view >= VIEW_MOUSE_MAPS) return;
    g_ViewMouseMaps[view] = ViewMouseMap{true,     viewX,      viewY, viewWidth, viewHeight, portX,
                                         portY,    portWidth,  portHeight, angle, surfaceId, camera};
}

void GR_Views_ClearMouseMap(int32_t view) {
    if (view >= 0 && view < VIEW_MOUSE_MAPS) g_ViewMouseMaps[view].active = false;
}

void GR_Views_ResetMouseMaps() {
    for (ViewMouseMap& map : g_ViewMouseMaps) map = ViewMouseMap{};
}

bool ViewMouseMap_PortToRoom(const ViewMouseMap& map, float px, float py, int32_t* outX, int32_t* outY) {
    if (!map.active || map.portWidth == 0.0f || map.portHeight == 0.0f) return false;
    const double dx = double(px) * map.viewWidth / map.portWidth;
    const double dy = double(py) * map.viewHeight / map.portHeight;
    if (std::fabs(map.angle) < ANGLE_EPSILON) {
        *outX = Round(map.viewX + dx);
        *outY = Round(map.viewY + dy);
        return true;
    }
    const double a = -map.angle * PI / 180.0;
    const double cx = dx - map.viewWidth / 2.0, cy = dy - map.viewHeight / 2.0;
    *outX = Round(std::sin(a) * cy + std::cos(a) * cx + map.viewX + map.viewWidth / 2.0);
    *outY = Round(std::cos(a) * cy + map.viewY + map.viewHeight / 2.0 - std::sin(a) * cx);
    return true;
}

void GR_Window_MapFromView(int32_t view, float roomX, float roomY, int32_t* outX, int32_t* outY) {
    *outX = Round(roomX);
    *outY = Round(roomY);
    if (view < 0 || view >= VIEW_MOUSE_MAPS) return;
    const ViewMouseMap& map = g_ViewMouseMaps[view];
    if (!map.active || map.viewWidth == 0.0f || map.viewHeight == 0.0f) return;
    const double dx = (double(roomX) - map.viewX) * map.portWidth / map.viewWidth;
    const double dy = (double(roomY) - map.viewY) * map.portHeight / map.viewHeight;
    if (std::fabs(map.angle) < ANGLE_EPSILON) {
        *outX = Round(map.portX + dx);
        *outY = Round(map.portY + dy);
        return;
    }
    const double a = map.angle * PI / 180.0;
    const double cx = dx - map.portWidth / 2.0, cy = dy - map.portHeight / 2.0;
    *outX = Round(std::sin(a) * cy + std::cos(a) * cx + map.portX + map.portWidth / 2.0);
    *outY = Round(std::cos(a) * cy + map.portY + map.portHeight / 2.0 - std::sin(a) * cx);
}

namespace {

// Window pixels (relative to the surface rectangle) scaled to the surface
// the views were drawn into, before the port offset is taken off.
void ScaleToSurface(float wx, float wy, int32_t* px, int32_t* py) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GR_App_Surface_Get_Position(&left, &top, &right, &bottom);
    int32_t clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    const double usedWidth = double(clientWidth) - 2.0 * left;
    const double usedHeight = double(clientHeight) - 2.0 * top;
    const double scaleX = GR_PortScaleX != 0.0f ? GR_PortScaleX : 1.0;
    const double scaleY = GR_PortScaleY != 0.0f ? GR_PortScaleY : 1.0;
    // A window with no client area maps nothing: keep the position as it is.
    *px = usedWidth > 0.0 ? int32_t(double(g_DeviceSizes.renderWidth) / usedWidth / scaleX * wx) : int32_t(wx);
    *py = usedHeight > 0.0 ? int32_t(double(g_DeviceSizes.renderHeight) / usedHeight / scaleY * wy) : int32_t(wy);
}

}  // namespace

void GR_Window_MapToView(int32_t view, float wx, float wy, int32_t* outX, int32_t* outY) {
    if (view < 0 || view >= VIEW_MOUSE_MAPS) return;
    const ViewMouseMap& map = g_ViewMouseMaps[view];
    if (!map.active || map.portWidth == 0.0f || map.portHeight == 0.0f) return;
    int32_t sx = 0, sy = 0;
    ScaleToSurface(wx, wy, &sx, &sy);
    const int32_t px = sx - int32_t(map.portX);
    const int32_t py = sy - int32_t(map.portY);
    if (map.camera >= 0.0f) {
        *outX = px;
        *outY = py;
        const CCamera* camera = g_CameraManager.GetCamera(int32_t(map.camera));
        if (!camera) return;
        const double nx = double(px) / map.portWidth * 2.0 - 1.0;
        const double ny = double(py) / map.portHeight * 2.0 - 1.0;
        const Matrix& m = camera->inverseViewProjection;
        *outX = int32_t(m.m[0] * nx + m.m[4] * ny + m.m[12]);
        *outY = int32_t(m.m[1] * nx + m.m[5] * ny + m.m[13]);
        return;
    }
    ViewMouseMap_PortToRoom(map, float(px), float(py), outX, outY);
}

void GR_Window_MapToRoom(float wx, float wy, int32_t* outX, int32_t* outY) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GR_App_Surface_Get_Position(&left, &top, &right, &bottom);
    wx -= float(left);
    wy -= float(top);
    const CRoom* room = Run_CurrentRoom;
    if (room) {
        auto usable = [room](int32_t index) {
            const ViewMouseMap& map = g_ViewMouseMaps[index];
            if (!map.active) return false;
            if (index >= ROOM_VIEW_COUNT) return false;
            const RoomView& view = room->views[index];
            return view.visible && view.view_surface_id == -1;
        };
        bool any = false;
        for (int32_t index = 0; index < VIEW_MOUSE_MAPS && !any; ++index) any = usable(index);
        if (any) {
            for (int32_t index = VIEW_MOUSE_MAPS - 1; index >= 0; --index) {
                if (!usable(index)) continue;
                const ViewMouseMap& map = g_ViewMouseMaps[index];
                GR_Window_MapToView(index, wx, wy, outX, outY);
                bool inside;
                if (map.camera >= 0.0f) {
                    int32_t px = 0, py = 0;
                    ScaleToSurface(wx, wy, &px, &py);
                    inside = map.portX <= px && px < map.portX + map.portWidth && map.portY <= py &&
                             py < map.portY + map.portHeight;
                } else {
                    inside = map.viewX <= *outX && *outX < map.viewX + map.viewWidth && map.viewY <= *outY &&
                             *outY < map.viewY + map.viewHeight;
                }
                if (inside) return;
            }
            return;
        }
    }
    int32_t clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    const double usedWidth = double(clientWidth) - 2.0 * left;
    const double usedHeight = double(clientHeight) - 2.0 * top;
    const double factorX = room && usedWidth > 0.0 ? double(room->width) / usedWidth : 1.0;
    const double factorY = room && usedHeight > 0.0 ? double(room->height) / usedHeight : 1.0;
    *outX = int32_t(wx * factorX);
    *outY = int32_t(wy * factorY);
}

namespace {

void ViewsMouse(int32_t device, int32_t* x, int32_t* y) {
    *x = *y = 0;
    if (device < 0 || device >= IO_MOUSE_DEVICES) return;
    *x = g_IOStep.deviceMouseX[device];
    *y = g_IOStep.deviceMouseY[device];
    if (Run_CurrentRoom) GR_Window_MapToRoom(float(*x), float(*y), x, y);
}

void ViewMouse(int32_t view, int32_t* x, int32_t* y) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GR_App_Surface_Get_Position(&left, &top, &right, &bottom);
    // A view with no record leaves the offsets in place.
    *x = left;
    *y = top;
    GR_Window_MapToView(view, float(g_IOStep.deviceMouseX[0] - left), float(g_IOStep.deviceMouseY[0] - top), x, y);
}

}  // namespace

int32_t GR_Window_Views_Mouse_X(int32_t device) {
    int32_t x, y;
    ViewsMouse(device, &x, &y);
    return x;
}
int32_t GR_Window_Views_Mouse_Y(int32_t device) {
    int32_t x, y;
    ViewsMouse(device, &x, &y);
    return y;
}
int32_t GR_Window_View_Mouse_X(int32_t view) {
    int32_t x, y;
    ViewMouse(view, &x, &y);
    return x;
}
int32_t GR_Window_View_Mouse_Y(int32_t view) {
    int32_t x, y;
    ViewMouse(view, &x, &y);
    return y;
}

// ---- built-ins --------------------------------------------------------------------------------

void F_WindowSetNothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}
void F_WindowGetVisible(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, 1.0); }
void F_WindowGetZero(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, 0.0); }

void F_WindowSetFullscreen(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_Fullscreen(Arg_GetBool(a, 0));
}
void F_WindowGetFullscreen(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    Real(r, GR_Window_Get_Fullscreen() ? 1.0 : 0.0);
}
void F_WindowSetCaption(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_SetCaption(Arg_GetString(a, 0), false);
}
void F_WindowGetCaption(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    const char* caption = GR_Window_GetCaption();
    Value_SetString(r, caption ? caption : "");
}
void F_WindowSetCursor(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_Cursor(Arg_GetInt32(a, 0));
}
void F_WindowGetCursor(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Get_Cursor()); }
void F_WindowSetColour(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_Colour(Arg_GetUInt32(a, 0));
}
void F_WindowGetColour(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Get_Colour()); }
void F_WindowSetMinWidth(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_MinWidth(Arg_GetInt32(a, 0));
}
void F_WindowSetMaxWidth(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_MaxWidth(Arg_GetInt32(a, 0));
}
void F_WindowSetMinHeight(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_MinHeight(Arg_GetInt32(a, 0));
}
void F_WindowSetMaxHeight(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_MaxHeight(Arg_GetInt32(a, 0));
}
void F_WindowSetPosition(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_Position(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1));
}
void F_WindowSetSize(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_Size(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1));
}
void F_WindowSetRectangle(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_Set_Rectangle(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), Arg_GetInt32(a, 3));
}
void F_WindowGetX(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Get_X()); }
void F_WindowGetY(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Get_Y()); }
void F_WindowGetWidth(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Get_Width()); }
void F_WindowGetHeight(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Get_Height()); }
void F_WindowMouseSet(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    GR_Window_SetMousePos(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1));
}
void F_DrawEnableDrawEvent(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    g_RunGame.drawEventEnabled = Arg_GetBool(a, 0);
}

void F_ScreenSave(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    int32_t width = 0, height = 0;
    ClientSize(&width, &height);
    SaveRegion(Arg_GetString(a, 0), 0, 0, width, height);
}

void F_ScreenSavePart(DynValue*, CInstance*, CInstance*, int, DynValue* a) {
    int32_t x = Arg_GetInt32(a, 1), y = Arg_GetInt32(a, 2), w = Arg_GetInt32(a, 3), h = Arg_GetInt32(a, 4);
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    int32_t clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    if (w > clientWidth - x) w = clientWidth - x;
    if (h > clientHeight - y) h = clientHeight - y;
    SaveRegion(Arg_GetString(a, 0), x, y, w, h);
}

void F_WindowMouseGetX(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, g_IOStep.deviceMouseX[0]); }
void F_WindowMouseGetY(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, g_IOStep.deviceMouseY[0]); }
void F_WindowViewMouseGetX(DynValue* r, CInstance*, CInstance*, int, DynValue* args) {
    Real(r, GR_Window_View_Mouse_X(Arg_GetInt32(args, 0)));
}
void F_WindowViewMouseGetY(DynValue* r, CInstance*, CInstance*, int, DynValue* args) {
    Real(r, GR_Window_View_Mouse_Y(Arg_GetInt32(args, 0)));
}
void F_WindowViewsMouseGetX(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Views_Mouse_X(0)); }
void F_WindowViewsMouseGetY(DynValue* r, CInstance*, CInstance*, int, DynValue*) { Real(r, GR_Window_Views_Mouse_Y(0)); }

// ---- display --------------------------------------------------------------------------------

void F_DisplayGetWidth(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    int width = 0;
    window::GetScreenSize(&width, nullptr);
    Real(r, width);
}
void F_DisplayGetHeight(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    int height = 0;
    window::GetScreenSize(nullptr, &height);
    Real(r, height);
}
void F_DisplayGetColourDepth(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    Real(r, window::GetScreenBitsPerPixel());
}
void F_DisplayGetFrequency(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    const int rate = window::GetScreenRefreshRate();
    Real(r, rate > 0 ? rate : -1);
}
void F_DisplayMouseGetX(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    int x = 0;
    window::GetGlobalMouse(&x, nullptr);
    Real(r, x);
}
void F_DisplayMouseGetY(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    int y = 0;
    window::GetGlobalMouse(nullptr, &y);
    Real(r, y);
}

void Window_CentredPosition(int32_t desktopWidth, int32_t desktopHeight, int32_t width, int32_t height, int32_t* x,
                            int32_t* y) {
    *x = (desktopWidth - width) / 2;
    *y = (desktopHeight - height) / 2;
}

void F_WindowCenter(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    int desktopWidth = 0, desktopHeight = 0;
    window::GetScreenSize(&desktopWidth, &desktopHeight);
    if (desktopWidth <= 0 || desktopHeight <= 0) return;  // no screen to centre on
    int32_t x = 0, y = 0;
    Window_CentredPosition(desktopWidth, desktopHeight, GR_Window_Get_Width(), GR_Window_Get_Height(), &x, &y);
    GR_Window_Set_Position(x, y);
}

void F_DisplayMouseSet(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!GR_Window_IsActive()) return;
    int left = 0, top = 0;
    window::GetPosition(&left, &top);
    window::WarpMouse(Arg_GetInt32(args, 0) - left, Arg_GetInt32(args, 1) - top);
}

void F_DisplayGetAlternateSync(DynValue* r, CInstance*, CInstance*, int, DynValue*) {
    Real(r, g_WindowsOptions.alternateSyncMethod ? 1.0 : 0.0);
}

void F_DisplaySetAlternateSync(DynValue* r, CInstance*, CInstance*, int, DynValue* args) {
    g_WindowsOptions.alternateSyncMethod = Arg_GetBool(args, 0);
    // The device picks the new pacing up when it is reset next frame.
    g_FrameLoop.displayResetCountdown = 1;
    Real(r, 0.0);
}
