// The text built-ins of the "Graphic.." group: text state, measures and the
// draw_text family.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define TEXT_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

TEXT_BUILTIN(F_DrawSetFont);
TEXT_BUILTIN(F_DrawSetHAlign);
TEXT_BUILTIN(F_DrawSetVAlign);
TEXT_BUILTIN(F_StringWidth);
TEXT_BUILTIN(F_StringHeight);
TEXT_BUILTIN(F_StringWidthExt);
TEXT_BUILTIN(F_StringHeightExt);
TEXT_BUILTIN(F_DrawText);
TEXT_BUILTIN(F_DrawTextExt);
TEXT_BUILTIN(F_DrawTextTransformed);
TEXT_BUILTIN(F_DrawTextExtTransformed);
TEXT_BUILTIN(F_DrawTextColour);
TEXT_BUILTIN(F_DrawTextTransformedColour);
TEXT_BUILTIN(F_DrawTextExtColour);
TEXT_BUILTIN(F_DrawTextExtTransformedColour);

#undef TEXT_BUILTIN
