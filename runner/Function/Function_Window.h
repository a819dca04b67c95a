// The window built-ins, the rectangle the application surface fills in the
// window (letterboxed when the aspect ratio is kept), the per-view mouse
// mapping records and screen capture.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Where a surface of surfaceWidth x surfaceHeight lands in a back buffer of
// width x height: the whole buffer, or the centred rectangle of the
// surface's aspect ratio when `keepAspect`. rect is left, top, right, bottom.
void AppSurface_Letterbox(int32_t surfaceWidth, int32_t surfaceHeight, int32_t width, int32_t height,
                          bool keepAspect, int32_t rect[4]);
// The same for the running device and application surface.
void GR_App_Surface_Get_Position(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

constexpr int32_t VIEW_MOUSE_MAPS = 32;

struct ViewMouseMap {
    bool active;
    float viewX, viewY, viewWidth, viewHeight;
    float portX, portY, portWidth, portHeight;
    float angle;  // degrees
    float surfaceId;
    float camera;
};
extern ViewMouseMap g_ViewMouseMaps[VIEW_MOUSE_MAPS];

void GR_Views_SetMouseMap(int32_t view, float portX, float portY, float portWidth, float portHeight, float viewX,
                          float viewY, float viewWidth, float viewHeight, float angle, float surfaceId, float camera);
void GR_Views_ClearMouseMap(int32_t view);
void GR_Views_ResetMouseMaps();

// A room position through a view's record to window pixels; the rounded
// input when the record cannot map it.
void GR_Window_MapFromView(int32_t view, float roomX, float roomY, int32_t* outX, int32_t* outY);
// Window pixels relative to the surface rectangle through one view's record
// to a room position; writes nothing when the record cannot map.
void GR_Window_MapToView(int32_t view, float wx, float wy, int32_t* outX, int32_t* outY);
// Window pixels to a room position through the topmost screen view that
// holds the point, else scaled over the whole room.
void GR_Window_MapToRoom(float wx, float wy, int32_t* outX, int32_t* outY);
// A device's mouse in the room (0, 0 for a device out of range); a view's
// mapping of the first mouse.
int32_t GR_Window_Views_Mouse_X(int32_t device);
int32_t GR_Window_Views_Mouse_Y(int32_t device);
int32_t GR_Window_View_Mouse_X(int32_t view);
int32_t GR_Window_View_Mouse_Y(int32_t view);

// Port-relative scaled window pixels (px, py) to a room position through the
// record's view rectangle and angle; false, writing nothing, when the
// record cannot map.
bool ViewMouseMap_PortToRoom(const ViewMouseMap& map, float px, float py, int32_t* outX, int32_t* outY);

void F_WindowSetNothing(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetVisible(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetZero(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetFullscreen(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetFullscreen(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetCaption(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetCaption(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetCursor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetCursor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetColour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetColour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetMinWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetMaxWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetMinHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetMaxHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowSetRectangle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowMouseSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawEnableDrawEvent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ScreenSave(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ScreenSavePart(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowMouseGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowMouseGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowViewMouseGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowViewMouseGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowViewsMouseGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowViewsMouseGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Where a window of width x height sits centred on a desktop (integer
// halves, so a window larger than the desktop starts off its top-left).
void Window_CentredPosition(int32_t desktopWidth, int32_t desktopHeight, int32_t width, int32_t height, int32_t* x,
                            int32_t* y);
void F_WindowCenter(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayGetWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayGetHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayGetColourDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayGetFrequency(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayMouseGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayMouseGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayMouseSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayGetAlternateSync(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplaySetAlternateSync(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
