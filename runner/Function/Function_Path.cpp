#include "Function/Function_Path.h"

#include "Path/Path_Main.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr double MISSING = -1.0;

CPath* PathArg(DynValue* args, int index = 0) { return Path_Get(Arg_GetInt32(args, index)); }

// A getter of the path named by argument 0; -1 when there is none.
template <class Read>
void Get(DynValue* result, DynValue* args, Read read) {
    const CPath* path = PathArg(args);
    Value_SetReal(result, path ? double(read(path)) : MISSING);
}

template <class Edit>
void Change(DynValue* args, Edit edit) {
    if (CPath* path = PathArg(args)) edit(path);
}

}  // namespace

void F_PathExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Path_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_PathGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Path_GetName(Arg_GetInt32(args, 0)));
}

void F_PathGetLength(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Get(result, args, [](const CPath* p) { return p->GetLength(); });
}

void F_PathGetTime(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const double t = Arg_GetReal(args, 1);
    Get(result, args, [t](const CPath* p) { return float(p->GetTime() * t); });
}

void F_PathGetKind(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Get(result, args, [](const CPath* p) { return p->GetKind(); });
}

void F_PathGetClosed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CPath* path = PathArg(args);
    Value_SetReal(result, path && path->GetClosed() ? 1.0 : 0.0);
}

void F_PathGetPrecision(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Get(result, args, [](const CPath* p) { return p->GetPrecision(); });
}

void F_PathGetNumber(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Get(result, args, [](const CPath* p) { return p->GetNumber(); });
}

void F_PathGetPointX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t n = Arg_GetInt32(args, 1);
    Get(result, args, [n](const CPath* p) { return p->GetPoint(n).x; });
}

void F_PathGetPointY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t n = Arg_GetInt32(args, 1);
    Get(result, args, [n](const CPath* p) { return p->GetPoint(n).y; });
}

void F_PathGetPointSpeed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t n = Arg_GetInt32(args, 1);
    Get(result, args, [n](const CPath* p) { return p->GetPoint(n).speed; });
}

void F_PathGetX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const float t = Arg_GetFloat(args, 1);
    Get(result, args, [t](const CPath* p) { return p->GetX(t); });
}

void F_PathGetY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const float t = Arg_GetFloat(args, 1);
    Get(result, args, [t](const CPath* p) { return p->GetY(t); });
}

void F_PathGetSpeed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const float t = Arg_GetFloat(args, 1);
    Get(result, args, [t](const CPath* p) { return p->GetSpeed(t); });
}

void F_PathSetKind(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->SetKind(Arg_GetInt32(args, 1)); });
}

void F_PathSetClosed(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->SetClosed(Arg_GetBool(args, 1)); });
}

void F_PathSetPrecision(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->SetPrecision(Arg_GetInt32(args, 1)); });
}

void F_PathAdd(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, Path_Add()); }

void F_PathDuplicate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Path_Exists(index)) {
        ReportRuntimeError("Trying to duplicate non-existing path.", false);
        Value_SetReal(result, 0.0);
        return;
    }
    Value_SetReal(result, Path_Duplicate(index));
}

void F_PathAssign(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!Path_Assign(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)))
        ReportRuntimeError("Error assigning a path.", false);
}

void F_PathAppend(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPath* destination = PathArg(args, 0);
    const CPath* source = PathArg(args, 1);
    if (!destination)
        ReportRuntimeError("Appending to non-existing path.", false);
    else if (!source)
        ReportRuntimeError("Appending a non-existing path.", false);
    else
        destination->Append(source);
}

void F_PathDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Path_Exists(index)) {
        ReportRuntimeError("Trying to delete non-existing path.", false);
        Value_SetReal(result, 0.0);
        return;
    }
    Value_SetReal(result, Path_Delete(index) ? 1.0 : 0.0);
}

void F_PathAddPoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) {
        p->AddPoint(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    });
}

void F_PathInsertPoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) {
        p->InsertPoint(Arg_GetInt32(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4));
    });
}

void F_PathChangePoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) {
        p->ChangePoint(Arg_GetInt32(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4));
    });
}

void F_PathDeletePoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->DeletePoint(Arg_GetInt32(args, 1)); });
}

void F_PathClearPoints(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [](CPath* p) { p->Clear(); });
}

void F_PathReverse(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [](CPath* p) { p->Reverse(); });
}

void F_PathMirror(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [](CPath* p) { p->Mirror(); });
}

void F_PathFlip(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [](CPath* p) { p->Flip(); });
}

void F_PathRotate(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->Rotate(Arg_GetFloat(args, 1)); });
}

void F_PathRescale(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->Rescale(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2)); });
}

void F_PathShift(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Change(args, [args](CPath* p) { p->Shift(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2)); });
}

void F_DrawPath(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CPath* path = PathArg(args);
    if (!path) return;
    const bool absolute = Arg_GetBool(args, 3);
    if (absolute)
        path->DrawOutline(0.0f, 0.0f, true);
    else
        path->DrawOutline(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), false);
}
