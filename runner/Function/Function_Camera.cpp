// The view built-ins go through the built-in view variables, whose
// routines already know both room formats and the index rules.

#include "Function/Function_Camera.h"

#include <cstdio>

#include "Code/Code_Variable.h"
#include "Code/ValueArray.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Graphics/Graphics_Camera.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_Access.h"

namespace {

void Get(const char* variable, DynValue* result, CInstance* self, DynValue* args) {
    static_cast<void>(Variable_GetById(self, Code_Variable_Find(variable), Arg_GetInt32(args, 0), result));
}

void Set(const char* variable, CInstance* self, DynValue* args) {
    static_cast<void>(Variable_SetById(self, Code_Variable_Find(variable), Arg_GetInt32(args, 0), &args[1]));
}

}  // namespace

void F_ViewGetCamera(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_camera", r, s, a); }
void F_ViewGetVisible(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_visible", r, s, a); }
void F_ViewGetXPort(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_xport", r, s, a); }
void F_ViewGetYPort(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_yport", r, s, a); }
void F_ViewGetWPort(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_wport", r, s, a); }
void F_ViewGetHPort(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_hport", r, s, a); }
void F_ViewGetSurfaceId(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get("view_surface_id", r, s, a); }
void F_ViewSetCamera(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_camera", s, a); }
void F_ViewSetVisible(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_visible", s, a); }
void F_ViewSetXPort(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_xport", s, a); }
void F_ViewSetYPort(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_yport", s, a); }
void F_ViewSetWPort(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_wport", s, a); }
void F_ViewSetHPort(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_hport", s, a); }
void F_ViewSetSurfaceId(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set("view_surface_id", s, a); }

// ---- cameras --------------------------------------------------------------------------------

namespace {

// The built-ins whose type message reads "parameter has wrong type".
enum class TypeText { Plain, Has };

void Report(const char* name, const char* what) {
    char text[160];
    std::snprintf(text, sizeof text, "%s() - %s", name, what);
    ShowErrorMessage(text, false);
}

// Count first, then every argument a real; the result is -1 after a report.
bool Checked(DynValue* result, const char* name, int argc, int expected, DynValue* args,
             TypeText type = TypeText::Plain) {
    Value_SetReal(result, -1.0);
    if (argc != expected) {
        Report(name, "wrong number of arguments");
        return false;
    }
    for (int i = 0; i < argc; ++i) {
        if (Value_Kind(&args[i]) != VALUE_REAL) {
            Report(name, type == TypeText::Has ? "parameter has wrong type" : "parameter wrong type");
            return false;
        }
    }
    return true;
}

CCamera* Camera(DynValue* args) { return g_CameraManager.GetCamera(Arg_GetInt32(args, 0)); }

template <int32_t CCamera::*Field>
void SetScript(DynValue* result, const char* name, int argc, DynValue* args) {
    if (!Checked(result, name, argc, 2, args)) return;
    if (CCamera* camera = Camera(args)) camera->*Field = Arg_GetInt32(args, 1);
}

template <float CCamera::*First, float CCamera::*Second>
void SetPair(DynValue* result, const char* name, int argc, DynValue* args, bool movesRectangle) {
    if (!Checked(result, name, argc, 3, args, TypeText::Has)) return;
    CCamera* camera = Camera(args);
    if (!camera) return;
    camera->*First = float(Arg_GetReal(args, 1));
    camera->*Second = float(Arg_GetReal(args, 2));
    if (movesRectangle) camera->rectangleChanged = true;
}

template <typename T, T CCamera::*Field>
void GetField(DynValue* result, const char* name, int argc, DynValue* args) {
    if (!Checked(result, name, argc, 1, args)) return;
    if (CCamera* camera = Camera(args)) Value_SetReal(result, double(camera->*Field));
}

}  // namespace

void F_CameraCreate(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    Value_SetReal(result, -1.0);
    if (argc != 0) {
        ShowErrorMessage("camera_create() - doesn't take any arguments", false);
        return;
    }
    if (CCamera* camera = g_CameraManager.CreateCamera()) Value_SetReal(result, camera->id);
}

void F_CameraCreateView(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc < 4) {
        ShowErrorMessage("camera_create_view() - must have at least 4 arguments", false);
        return;
    }
    for (int i = 0; i < argc; ++i) {
        if (Value_Kind(&args[i]) != VALUE_REAL) {
            Report("camera_create_view", "parameter wrong type");
            return;
        }
    }
    CCamera* camera = g_CameraManager.CreateCamera();
    if (!camera) return;
    auto optional = [&](int index, double fallback) { return index < argc ? Arg_GetReal(args, index) : fallback; };
    camera->viewX = float(Arg_GetReal(args, 0));
    camera->viewY = float(Arg_GetReal(args, 1));
    camera->viewWidth = float(Arg_GetReal(args, 2));
    camera->viewHeight = float(Arg_GetReal(args, 3));
    camera->angle = float(optional(4, 0.0));
    camera->target = int32_t(optional(5, -1.0));
    camera->speedX = float(optional(6, -1.0));
    camera->speedY = float(optional(7, -1.0));
    camera->borderX = float(optional(8, 0.0));
    camera->borderY = float(optional(9, 0.0));
    camera->Rebuild();
    Value_SetReal(result, camera->id);
}

void F_CameraDestroy(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!Checked(result, "camera_destroy", argc, 1, args)) return;
    g_CameraManager.DestroyCamera(Arg_GetInt32(args, 0));
}

void F_CameraGetActive(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    const CCamera* active = g_CameraManager.GetActive();
    Value_SetReal(result, active ? active->id : -1);
}

void F_CameraGetDefault(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_CameraManager.GetCamera(g_DefaultCameraId) ? g_DefaultCameraId : -1);
}

void F_CameraSetDefault(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc < 1) return;
    const int32_t id = Arg_GetInt32(args, 0);
    if (g_CameraManager.GetCamera(id)) g_DefaultCameraId = id;
}

void F_CameraSetUpdateScript(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetScript<&CCamera::updateScript>(r, "camera_set_update_script", n, a);
}
void F_CameraSetBeginScript(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetScript<&CCamera::beginScript>(r, "camera_set_begin_script", n, a);
}
void F_CameraSetEndScript(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetScript<&CCamera::endScript>(r, "camera_set_end_script", n, a);
}
void F_CameraSetViewTarget(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetScript<&CCamera::target>(r, "camera_set_view_target", n, a);
}
void F_CameraSetViewPos(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetPair<&CCamera::viewX, &CCamera::viewY>(r, "camera_set_view_pos", n, a, true);
}
void F_CameraSetViewSize(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetPair<&CCamera::viewWidth, &CCamera::viewHeight>(r, "camera_set_view_size", n, a, true);
}
void F_CameraSetViewSpeed(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetPair<&CCamera::speedX, &CCamera::speedY>(r, "camera_set_view_speed", n, a, false);
}
void F_CameraSetViewBorder(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) {
    SetPair<&CCamera::borderX, &CCamera::borderY>(r, "camera_set_view_border", n, a, false);
}
void F_CameraSetViewAngle(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!Checked(result, "camera_set_view_angle", argc, 2, args, TypeText::Has)) return;
    if (CCamera* camera = Camera(args)) {
        camera->angle = float(Arg_GetReal(args, 1));
        camera->rectangleChanged = true;
    }
}

#define KT4V_CAMERA_GETTER(function, name, type, field) \
    void function(DynValue* r, CInstance*, CInstance*, int n, DynValue* a) { \
        GetField<type, &CCamera::field>(r, name, n, a);                        \
    }
KT4V_CAMERA_GETTER(F_CameraGetUpdateScript, "camera_get_update_script", int32_t, updateScript)
KT4V_CAMERA_GETTER(F_CameraGetBeginScript, "camera_get_begin_script", int32_t, beginScript)
KT4V_CAMERA_GETTER(F_CameraGetEndScript, "camera_get_end_script", int32_t, endScript)
KT4V_CAMERA_GETTER(F_CameraGetViewTarget, "camera_get_view_target", int32_t, target)
KT4V_CAMERA_GETTER(F_CameraGetViewX, "camera_get_view_x", float, viewX)
KT4V_CAMERA_GETTER(F_CameraGetViewY, "camera_get_view_y", float, viewY)
KT4V_CAMERA_GETTER(F_CameraGetViewWidth, "camera_get_view_width", float, viewWidth)
KT4V_CAMERA_GETTER(F_CameraGetViewHeight, "camera_get_view_height", float, viewHeight)
KT4V_CAMERA_GETTER(F_CameraGetViewSpeedX, "camera_get_view_speed_x", float, speedX)
KT4V_CAMERA_GETTER(F_CameraGetViewSpeedY, "camera_get_view_speed_y", float, speedY)
KT4V_CAMERA_GETTER(F_CameraGetViewBorderX, "camera_get_view_border_x", float, borderX)
KT4V_CAMERA_GETTER(F_CameraGetViewBorderY, "camera_get_view_border_y", float, borderY)
KT4V_CAMERA_GETTER(F_CameraGetViewAngle, "camera_get_view_angle", float, angle)
#undef KT4V_CAMERA_GETTER

void F_CameraApply(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!Checked(result, "camera_apply", argc, 1, args)) return;
    if (const CCamera* camera = Camera(args)) camera->Apply();
}

namespace {

// The camera and a 16-entry array; false after a report.
bool MatrixArgument(DynValue* result, const char* name, int argc, DynValue* args, float values[16]) {
    Value_SetReal(result, -1.0);
    if (argc != 2) {
        Report(name, "wrong number of arguments");
        return false;
    }
    if (Value_Kind(&args[0]) != VALUE_REAL || Value_Kind(&args[1]) != VALUE_ARRAY) {
        Report(name, "parameter wrong type");
        return false;
    }
    char text[160];
    const ValueArray* array = args[1].arr;
    if (!array || array->rowCount < 1 || !array->rows) {
        std::snprintf(text, sizeof text, "%s() - array invalid (has it been created properly?)", name);
        ReportRuntimeError(text, true);
        return false;
    }
    if (array->rows[0].count != 16) {
        std::snprintf(text, sizeof text, "%s() - must be 16 entries in array", name);
        ReportRuntimeError(text, true);
        return false;
    }
    for (int i = 0; i < 16; ++i) values[i] = float(Value_GetReal(&array->rows[0].elements[i]));
    return true;
}

void ReturnMatrix(DynValue* result, const Matrix& m) {
    double values[16];
    for (int i = 0; i < 16; ++i) values[i] = m.m[i];
    Array_CreateFromReals(result, 16, values);
}

}  // namespace

void F_CameraSetViewMat(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    float values[16];
    if (!MatrixArgument(result, "camera_set_view_mat", argc, args, values)) return;
    if (CCamera* camera = Camera(args)) camera->SetViewMat(values);
}

void F_CameraSetProjMat(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    float values[16];
    if (!MatrixArgument(result, "camera_set_proj_mat", argc, args, values)) return;
    if (CCamera* camera = Camera(args)) camera->SetProjMat(values);
}

void F_CameraGetViewMat(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!Checked(result, "camera_get_view_mat", argc, 1, args, TypeText::Has)) return;
    if (const CCamera* camera = Camera(args)) ReturnMatrix(result, camera->view);
}

void F_CameraGetProjMat(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!Checked(result, "camera_get_proj_mat", argc, 1, args, TypeText::Has)) return;
    if (const CCamera* camera = Camera(args)) ReturnMatrix(result, camera->projection);
}
