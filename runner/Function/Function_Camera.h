// The view built-ins: each reads or writes the built-in view variable of
// the same name at a view index, in either room format.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_ViewGetCamera(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewGetVisible(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewGetXPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewGetYPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewGetWPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewGetHPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewGetSurfaceId(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetCamera(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetVisible(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetXPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetYPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetWPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetHPort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ViewSetSurfaceId(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Camera built-ins: arguments are checked (count, then every one a real)
// with a non-fatal message and the result -1 on failure; an id that names
// no camera is ignored, getters then give -1.
void F_CameraCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraCreateView(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetActive(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetDefault(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetDefault(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetUpdateScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetBeginScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetEndScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewPos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewBorder(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewAngle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewTarget(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetUpdateScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetBeginScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetEndScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewSpeedX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewSpeedY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewBorderX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewBorderY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewAngle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewTarget(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraApply(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetViewMat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraSetProjMat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetViewMat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CameraGetProjMat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
