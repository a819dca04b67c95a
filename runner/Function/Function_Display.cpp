// Display modes are changed for the running program only and always end in
// a device reset, whether the change took or not, so the back buffer
// matches whatever the display now is.

#include "Function/Function_Display.h"

#include <algorithm>
#include <vector>

#include "Function/Function_Graphics_Matrix.h"
#include "Function/Function_Window.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "host/window/Window.h"
#include "IO/LoadSave_Options.h"
#include "Run/Run_FrameTick.h"
#include "Runner/Runner_CommandLine.h"

namespace {

// Set once a script picks the strategy: from then on "-novb" no longer
// makes the single buffer read as chosen.
bool g_scriptChoseMethod = false;

void ResetDeviceNow() {
    if (GR_D3D_DeviceExists()) GR_D3D_ResetAndRestore();
}

void Result(DynValue* result, bool ok) { Value_SetReal(result, ok ? 1.0 : 0.0); }

// The screen pixel under a room position of the view being drawn, as
// 0xAABBGGRR.
uint32_t PixelUnder(DynValue* args) {
    int32_t x = 0, y = 0;
    GR_Window_MapFromView(GR_CurrentView, float(Arg_GetReal(args, 0)), float(Arg_GetReal(args, 1)), &x, &y);
    return GR_D3D_GetPixel(x, y);
}

}  // namespace

void F_DisplaySetSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Result(result, GR_Display_SetSize(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)));
    ResetDeviceNow();
}

void F_DisplaySetColourDepth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Result(result, GR_Display_SetColourDepth(Arg_GetInt32(args, 0)));
    ResetDeviceNow();
}

void F_DisplaySetFrequency(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Result(result, GR_Display_SetFrequency(Arg_GetInt32(args, 0)));
    ResetDeviceNow();
}

// (width, height, frequency, bits); values of 0 or less stay as they are.
void F_DisplaySetAll(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Result(result, GR_Display_SetMode(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                      Arg_GetInt32(args, 3)));
    ResetDeviceNow();
}

void F_DisplayTestAll(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Result(result, GR_Display_TestMode(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                       Arg_GetInt32(args, 3)));
}

// (antialias, vsync): the device takes both at the next frame.
void F_DisplayReset(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    GR_D3D_SetMultisample(argc > 0 ? Arg_GetInt32(args, 0) : 0);
    if (argc > 1) GR_D3D_SetVSync(Arg_GetBool(args, 1));
    g_FrameLoop.displayResetCountdown = 1;
}

void F_DisplayGetVertexBufferMethod(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    const int32_t method = GR_Batch_GetMethod();
    // "-novb" adds user pointers on top of the single buffer rather than
    // replacing it, so until a script chooses, the single buffer is reported.
    const bool single = method == VERTEX_BUFFER_SINGLE ||
                        (method == VERTEX_BUFFER_NONE && g_CommandLine.noVertexBuffer && !g_scriptChoseMethod);
    Value_SetReal(result, single ? 0.0 : double(method));
}

void F_DisplaySetVertexBufferMethod(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t method = Arg_GetInt32(args, 0);
    if (method >= VERTEX_BUFFER_SINGLE && method <= VERTEX_BUFFER_NONE) {
        GR_Batch_SetMethod(method);
        g_scriptChoseMethod = true;
    } else {
        GR_Batch_Flush();
    }
    Value_SetReal(result, 0.0);
}

void Display_ResetVertexBufferChoice() { g_scriptChoseMethod = false; }

// (x1, y1, x2, y2): per display, the part of the rectangle on its work area
// (four zeros when none), then the work area itself.
void F_WindowGetVisibleRects(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const double x1 = Arg_GetReal(args, 0), y1 = Arg_GetReal(args, 1);
    const double x2 = Arg_GetReal(args, 2), y2 = Arg_GetReal(args, 3);
    const int displays = window::GetDisplayCount();
    std::vector<double> values(size_t(displays) * 8, 0.0);
    for (int d = 0; d < displays; ++d) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!window::GetDisplayWorkArea(d, &left, &top, &right, &bottom)) continue;
        double* out = &values[size_t(d) * 8];
        if (x2 > left && x1 < right && y2 > top && y1 < bottom) {
            out[0] = std::max(x1, double(left));
            out[1] = std::max(y1, double(top));
            out[2] = std::min(x2, double(right));
            out[3] = std::min(y2, double(bottom));
        }
        out[4] = left;
        out[5] = top;
        out[6] = right;
        out[7] = bottom;
    }
    Array_CreateFromReals(result, int(values.size()), values.data());
}

void F_DrawGetPixelExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, double(PixelUnder(args)));
}

void F_DrawGetPixel(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, double(PixelUnder(args) & 0xFFFFFFu));
}
