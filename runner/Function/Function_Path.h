// The path built-ins of the "Resource.." group: the path table and the
// points, settings and transforms of one path. Getters give -1 for a path
// that does not exist (path_get_closed 0); setters and edits then do
// nothing.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_PathExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetName(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetKind(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetClosed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetPrecision(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetNumber(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetPointX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetPointY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetPointSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathGetSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathSetKind(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathSetClosed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathSetPrecision(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathDuplicate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathAssign(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathAppend(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathAddPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathInsertPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathChangePoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathDeletePoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathClearPoints(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathReverse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathMirror(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathFlip(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathRotate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathRescale(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PathShift(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// draw_path (path, x, y, absolute): the path's outline; nothing for no path.
void F_DrawPath(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
