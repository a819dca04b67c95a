#include "Function/Function_Device.h"

#include <cmath>

#include "Code/Code_Function.h"
#include "Function/Function_IO.h"
#include "Function/Pellux_Platform.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "IO/IO_Main.h"
#include "IO/IO_VirtualKeys.h"
#include "Run/Run_Step.h"
#include "Runner/Runner_Error.h"

namespace {

// Only device 0 is fed on this platform; the others exist and read 0.
constexpr int32_t MOUSE_DEVICES = 10;

bool ValidDevice(int32_t device) { return device >= 0 && device < MOUSE_DEVICES; }

// The table entry of a handle (index + 1), or null after the runtime error.
VirtualKey* VirtualKeyOf(DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0) - 1;
    if (!g_VirtualKeys.entries || index < 0 || index >= g_VirtualKeys.count) {
        ReportRuntimeError("Illegal virtual key handle", false);
        return nullptr;
    }
    return &g_VirtualKeys.entries[index];
}

void ResetGui(bool maximise) {
    g_GUI.maximiseOffsetX = GUI_NO_OFFSET;
    g_GUI.maximiseOffsetY = GUI_NO_OFFSET;
    g_GUI.maximise = maximise;
    g_GUI.maximiseScaleX = 1.0f;
    g_GUI.maximiseScaleY = 1.0f;
}

// The raw mouse position of a device in GUI space along one axis; false for
// a device that does not exist. `guiSize` is the GUI's size on that axis
// (negative when unset), `client` the window's, `offset` the surface's
// left or top edge.
bool MouseToGui(int32_t device, int32_t raw, int32_t guiSize, double client, float offset, float* out) {
    if (!ValidDevice(device)) return false;
    float scale = 1.0f;
    // A window squeezed to nothing keeps the unscaled position.
    const double room = client - 2.0 * double(offset);
    if (guiSize >= 0 && room > 0.0) scale = float(guiSize) / float(room);
    *out = std::floor(float(raw) * scale - offset * scale);
    return true;
}

}  // namespace

void AppSurface_GetWindowRect(float rect[4]) {
    const float width = float(g_DeviceSizes.backBufferWidth), height = float(g_DeviceSizes.backBufferHeight);
    float left = 0.0f, top = 0.0f, w = width, h = height;
    if (GR_AppSurface_InUse()) {
        const float sw = float(GR_Surface_Get_Width(g_AppSurface.id));
        const float sh = float(GR_Surface_Get_Height(g_AppSurface.id));
        // Kept aspect: the largest centred rectangle with the surface's shape.
        if (GR_KeepAspect && sw > 0.0f && sh > 0.0f) {
            const float aspect = sw / sh;
            if (width / aspect < height) {
                h = sh / sw * width;
                top = (height - h) / 2.0f;
            } else if (width / aspect > height) {
                w = height * aspect;
                left = (width - w) / 2.0f;
            }
        }
    }
    rect[0] = left;
    rect[1] = top;
    rect[2] = left + w;
    rect[3] = top + h;
}

void F_DeviceMouseCheckButton(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Mouse_CheckButton(Arg_GetInt32(args, 1), Arg_GetInt32(args, 0)) ? 1 : 0);
}

void F_DeviceMouseCheckButtonPressed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Mouse_CheckButtonPressed(Arg_GetInt32(args, 1), Arg_GetInt32(args, 0)) ? 1 : 0);
}

void F_DeviceMouseCheckButtonReleased(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Mouse_CheckButtonReleased(Arg_GetInt32(args, 1), Arg_GetInt32(args, 0)) ? 1 : 0);
}

// The room position through the views is kept for device 0, the only device fed here.
void F_DeviceMouseX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Arg_GetInt32(args, 0) == 0 ? g_MouseRoom.x : 0.0);
}

void F_DeviceMouseY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Arg_GetInt32(args, 0) == 0 ? g_MouseRoom.y : 0.0);
}

void F_DeviceMouseRawX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t device = Arg_GetInt32(args, 0);
    Value_SetReal(result, ValidDevice(device) ? IO_GetMouseX(device) : 0);
}

void F_DeviceMouseRawY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t device = Arg_GetInt32(args, 0);
    Value_SetReal(result, ValidDevice(device) ? IO_GetMouseY(device) : 0);
}

void F_DeviceMouseXToGui(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t device = Arg_GetInt32(args, 0);
    float rect[4];
    AppSurface_GetWindowRect(rect);
    float x;
    if (MouseToGui(device, ValidDevice(device) ? IO_GetMouseX(device) : 0, g_GUI.width, Platform_GetWindowWidth(),
                   rect[0], &x))
        Value_SetReal(result, x);
}

void F_DeviceMouseYToGui(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t device = Arg_GetInt32(args, 0);
    float rect[4];
    AppSurface_GetWindowRect(rect);
    float y;
    if (MouseToGui(device, ValidDevice(device) ? IO_GetMouseY(device) : 0, g_GUI.height, Platform_GetWindowHeight(),
                   rect[1], &y))
        Value_SetReal(result, y);
}

void F_DeviceZero(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 0); }

void F_VirtualKeyAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = IO_FindFreeVirtualKey();
    if (index < 0 || !g_VirtualKeys.entries) return;
    VirtualKey& key = g_VirtualKeys.entries[index];
    key.left = Arg_GetInt32(args, 0);
    key.top = Arg_GetInt32(args, 1);
    key.width = Arg_GetInt32(args, 2);
    key.height = Arg_GetInt32(args, 3);
    key.right = key.left + key.width;
    key.bottom = key.top + key.height;
    key.key = Arg_GetInt32(args, 4);
    key.u = 0;
    key.v = 0;
    key.button = 0;
    key.flags = VIRTUAL_KEY_ACTIVE;
    Value_SetReal(result, index + 1);
}

void F_VirtualKeyDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (VirtualKey* key = VirtualKeyOf(args)) IO_DeleteVirtualKey(int32_t(key - g_VirtualKeys.entries));
}

void F_VirtualKeyShow(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (VirtualKey* key = VirtualKeyOf(args)) key->flags |= VIRTUAL_KEY_VISIBLE;
}

void F_VirtualKeyHide(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (VirtualKey* key = VirtualKeyOf(args)) key->flags &= uint16_t(~VIRTUAL_KEY_VISIBLE);
}

void F_DisplayGetDpiX(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, Platform_GetDpiX());
}

void F_DisplayGetDpiY(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, Platform_GetDpiY());
}

void F_DisplaySetGuiSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    g_GUI.width = Arg_GetInt32(args, 0);
    g_GUI.height = Arg_GetInt32(args, 1);
    ResetGui(false);
    if (GR_GUIActive) GR_GUI_SetupMatrices();
    IO_RefreshGUIFrame();
    Value_SetReal(result, 0);
}

void F_DisplaySetGuiMaximise(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    ResetGui(true);
    g_GUI.width = -1;
    g_GUI.height = -1;
    if (argc > 0) g_GUI.maximiseScaleX = Arg_GetFloat(args, 0);
    if (argc > 1) g_GUI.maximiseScaleY = Arg_GetFloat(args, 1);
    if (argc > 2) g_GUI.maximiseOffsetX = Arg_GetFloat(args, 2);
    if (argc > 3) g_GUI.maximiseOffsetY = Arg_GetFloat(args, 3);
    if (GR_GUIActive) GR_GUI_SetupMatrices();
    IO_RefreshGUIFrame();
}

void F_DisplayGetGuiWidth(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_GUI.width >= 0 ? double(g_GUI.width) : Platform_GetWindowWidth());
}

void F_DisplayGetGuiHeight(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_GUI.height >= 0 ? double(g_GUI.height) : Platform_GetWindowHeight());
}
