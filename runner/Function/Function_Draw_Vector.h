// The vector-sprite anti-aliasing built-ins of the "Graphic.." group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_DrawEnableSwfAA(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawSetSwfAALevel(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawGetSwfAALevel(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
