// Window built-ins over the window layer, the application surface's place
// in the window, the mouse mapping through the views drawn last frame, and
// saving the screen as a PNG file.

#include "Function/Function_Window.h"

#include <cmath>

#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Graphics_API/PNG_Main.h"
#include "Platform/MemoryManager.h"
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
