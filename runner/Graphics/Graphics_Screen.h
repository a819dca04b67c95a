// The drawing pass of the game step: one complete frame into the back
// buffer, through the application surface (the surface the room is drawn
// into before it is stretched onto the window), the room views, the draw-
// type events, the GUI layer and the cursor sprite.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_Matrix.h"

struct AppSurfaceState {
    bool enabled;           // application_surface_enable
    bool autoDraw;          // application_surface_draw_enable
    bool enabledLastFrame;
    int32_t id;             // SURFACE_NONE until made
    int32_t savedWidth;     // the render size kept when it was disabled; -1 none
    int32_t savedHeight;
    bool resizePending;     // surface_resize of the application surface
    int32_t resizeWidth;
    int32_t resizeHeight;
    bool creating;          // only while the pass makes it
};
extern AppSurfaceState g_AppSurface;

// True while the pass uses the application surface (enabled and made).
bool GR_AppSurface_InUse();
// application_surface_enable: switching it off keeps the render size for
// when it comes back.
void GR_AppSurface_Enable(bool on);
// surface_resize on the application surface: applied by the next pass.
void GR_AppSurface_RequestResize(int32_t width, int32_t height);

// Factors from view ports to the render size (1 outside the view loop).
extern float GR_PortScaleX;
extern float GR_PortScaleY;
// The view being drawn (0 outside the view loop); view_current reads it.
extern int32_t GR_CurrentView;
// True while the GUI events run.
extern bool GR_GUIActive;

struct GUISettings {
    int32_t width;   // -1: not set
    int32_t height;
    bool maximise;
    float maximiseScaleX;
    float maximiseScaleY;
    float maximiseOffsetX;  // GUI_NO_OFFSET: none
    float maximiseOffsetY;
    Matrix inverse;         // window pixels to GUI space
};
constexpr float GUI_NO_OFFSET = 2147483648.0f;
extern GUISettings g_GUI;

extern bool GR_KeepAspect;
extern bool GR_Interpolate;
// Drawn at the mouse after the GUI layer; -1 none. The step advances the
// frame.
extern int32_t GR_CursorFrame;

void GR_Draw_Screen();
void GR_Draw_AppSurface(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, bool keepAspect,
                        bool interpolate, bool resetStates);
void GR_GUI_Begin();
void GR_GUI_SetupMatrices();
void GR_GUI_BuildMatrices(Matrix* view, Matrix* inverse, float* scaleX, float* scaleY, float* offsetX,
                          float* offsetY);
// Room start: the render size fits the room or its visible views.
void GR_Window_SizeToRoom();

// The defaults of a fresh run (game start and restart).
void GR_Screen_Reset();
