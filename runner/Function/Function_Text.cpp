#include "Function/Function_Text.h"

#include "Graphics/Graphics_Text.h"

namespace {

// The text form of argument 2 of a drawing built-in (numbers, arrays and
// strings alike); the caller frees it with Code_Free.
char* TextArgument(DynValue* args) { return Value_ToNewText(&args[2]); }

uint32_t Colour(DynValue* args, int index) { return Arg_GetUInt32(args, index); }

// A string measure: a string argument, else the runtime's type error and
// no result.
template <class Measure>
void MeasureString(DynValue* result, DynValue* args, Measure measure) {
    const char* text = Arg_GetString(args, 0);
    if (text) Value_SetReal(result, double(measure(text)));
}

}  // namespace

void F_DrawSetFont(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GR_Text_SetFont(Arg_GetInt32(args, 0)); }

void F_DrawSetHAlign(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Text_SetHAlign(Arg_GetInt32(args, 0));
}

void F_DrawSetVAlign(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Text_SetVAlign(Arg_GetInt32(args, 0));
}

void F_StringWidth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MeasureString(result, args, [](const char* text) { return GR_Text_Width(text, -1); });
}

void F_StringHeight(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MeasureString(result, args, [](const char* text) { return GR_Text_Height(text, -1, -1); });
}

void F_StringWidthExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t width = Arg_GetInt32(args, 2);
    MeasureString(result, args, [width](const char* text) { return GR_Text_Width(text, width); });
}

void F_StringHeightExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t separation = Arg_GetInt32(args, 1), width = Arg_GetInt32(args, 2);
    MeasureString(result, args,
                  [separation, width](const char* text) { return GR_Text_Height(text, separation, width); });
}

void F_DrawText(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, -1, -1);
    Code_Free(text);
}

void F_DrawTextExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
    Code_Free(text);
}

void F_DrawTextTransformed(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw_Transformed(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, -1, -1, Arg_GetFloat(args, 3),
                             Arg_GetFloat(args, 4), Arg_GetFloat(args, 5));
    Code_Free(text);
}

void F_DrawTextExtTransformed(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw_Transformed(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, Arg_GetInt32(args, 3),
                             Arg_GetInt32(args, 4), Arg_GetFloat(args, 5), Arg_GetFloat(args, 6),
                             Arg_GetFloat(args, 7));
    Code_Free(text);
}

void F_DrawTextColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw_Colour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, -1, -1, Colour(args, 3), Colour(args, 4),
                        Colour(args, 5), Colour(args, 6), Arg_GetFloat(args, 7));
    Code_Free(text);
}

void F_DrawTextTransformedColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw_Transformed_Colour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, -1, -1,
                                    Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5),
                                    Colour(args, 6), Colour(args, 7), Colour(args, 8), Colour(args, 9),
                                    Arg_GetFloat(args, 10));
    Code_Free(text);
}

void F_DrawTextExtColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw_Colour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, Arg_GetInt32(args, 3),
                        Arg_GetInt32(args, 4), Colour(args, 5), Colour(args, 6), Colour(args, 7), Colour(args, 8),
                        Arg_GetFloat(args, 9));
    Code_Free(text);
}

void F_DrawTextExtTransformedColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = TextArgument(args);
    GR_Text_Draw_Transformed_Colour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), text, Arg_GetInt32(args, 3),
                                    Arg_GetInt32(args, 4), Arg_GetFloat(args, 5), Arg_GetFloat(args, 6),
                                    Arg_GetFloat(args, 7), Colour(args, 8), Colour(args, 9), Colour(args, 10),
                                    Colour(args, 11), Arg_GetFloat(args, 12));
    Code_Free(text);
}
