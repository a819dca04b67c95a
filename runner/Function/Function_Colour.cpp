// Colour state and colour arithmetic built-ins; the getters and makers
// return reals, the setters leave their result alone.
#include "Function/Function_Draw.h"
#include "Graphics/Graphics_Colour.h"

void F_DrawSetColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Draw_Set_Colour(uint32_t(Arg_GetInt32(args, 0)));
}

void F_DrawSetAlpha(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GR_Draw_Set_Alpha(Arg_GetFloat(args, 0)); }

void F_DrawGetColour(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(GR_Draw_Get_Colour() & 0xFFFFFF));
}

void F_DrawGetAlpha(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(GR_Draw_Get_Alpha()));
}

void F_MakeColourRGB(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double red = Arg_GetReal(args, 0), green = Arg_GetReal(args, 1), blue = Arg_GetReal(args, 2);
    Value_SetReal(result, red + green * 256.0 + blue * 65536.0);
}

void F_MakeColourHSV(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, double(Colour_HSVToColour(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1),
                                                    Arg_GetInt32(args, 2))));
}

namespace {

// A C-style remainder: negative colours give negative components.
void Component(DynValue* result, DynValue* args, int32_t divisor) {
    Value_SetReal(result, double(Arg_GetInt32(args, 0) / divisor % 256));
}

void HSVPart(DynValue* result, DynValue* args, int part) {
    int32_t hsv[3];
    Colour_ToHSV(uint32_t(Arg_GetInt32(args, 0)), &hsv[0], &hsv[1], &hsv[2]);
    Value_SetReal(result, double(hsv[part]));
}

}  // namespace

void F_ColourGetRed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Component(result, args, 1); }
void F_ColourGetGreen(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Component(result, args, 256); }
void F_ColourGetBlue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Component(result, args, 65536);
}
void F_ColourGetHue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { HSVPart(result, args, 0); }
void F_ColourGetSaturation(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    HSVPart(result, args, 1);
}
void F_ColourGetValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { HSVPart(result, args, 2); }

void F_MergeColour(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, double(GR_Merge_Colour(uint32_t(Arg_GetInt32(args, 0)), uint32_t(Arg_GetInt32(args, 1)),
                                                 Arg_GetFloat(args, 2))));
}
