// Display-mode, device-reset, vertex-buffer strategy, work-area and
// screen-pixel built-ins of the "Graphic.." group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_DisplaySetSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplaySetColourDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplaySetFrequency(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplaySetAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayTestAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayReset(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplayGetVertexBufferMethod(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DisplaySetVertexBufferMethod(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_WindowGetVisibleRects(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawGetPixel(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawGetPixelExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Forgets that a script chose the vertex-buffer strategy, so "-novb" reads
// as the single buffer again.
void Display_ResetVertexBufferChoice();
