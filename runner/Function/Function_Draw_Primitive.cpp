// Clearing, shape and primitive-builder built-ins: they convert their
// arguments and draw; none touches its result.
#include "Function/Function_Draw.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"

namespace {

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
uint32_t C(DynValue* args, int i) { return uint32_t(Arg_GetInt32(args, i)); }
bool B(DynValue* args, int i) { return Arg_GetBool(args, i); }

}  // namespace

#define BUILTIN(name) void name(DynValue*, CInstance*, CInstance*, int, DynValue* args)

BUILTIN(F_DrawClear) { GR_Draw_Clear(C(args, 0) | 0xFF000000u); }
BUILTIN(F_DrawClearAlpha) { GR_Draw_Clear_Alpha(C(args, 0), F(args, 1)); }
BUILTIN(F_DrawPoint) { GR_Draw_Point(F(args, 0), F(args, 1)); }
BUILTIN(F_DrawPointColour) { GR_Draw_Point_Colour(F(args, 0), F(args, 1), C(args, 2)); }
BUILTIN(F_DrawLine) { GR_Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3)); }
BUILTIN(F_DrawLineColour) {
    GR_Draw_Line_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}
BUILTIN(F_DrawLineWidth) { GR_Draw_Line_Width(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)); }
BUILTIN(F_DrawLineWidthColour) {
    GR_Draw_Line_Width_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}
BUILTIN(F_DrawRectangle) { GR_Draw_Rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4)); }
BUILTIN(F_DrawRectangleColour) {
    GR_Draw_Rectangle_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6),
                             C(args, 7), B(args, 8));
}
BUILTIN(F_DrawRoundRect) {
    GR_Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, B(args, 4));
}
// Registered with 5 arguments but reading 7: a call with fewer gets 0 for
// each missing one instead of reading past the arguments.
void F_DrawRoundRectExt(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    float v[7] = {};
    for (int i = 0; i < 7 && i < argc; ++i) v[i] = F(args, i);
    GR_Draw_RoundRect(v[0], v[1], v[2], v[3], v[4], v[5], v[6] > 0.0f);
}
BUILTIN(F_DrawRoundRectColour) {
    GR_Draw_RoundRect_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, C(args, 4), C(args, 5),
                             B(args, 6));
}
BUILTIN(F_DrawRoundRectColourExt) {
    GR_Draw_RoundRect_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                             C(args, 7), B(args, 8));
}
BUILTIN(F_DrawTriangle) {
    GR_Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                     Arg_GetReal(args, 6) > 0.0);
}
BUILTIN(F_DrawTriangleColour) {
    GR_Draw_Triangle_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                            C(args, 7), C(args, 8), B(args, 9));
}
BUILTIN(F_DrawCircle) { GR_Draw_Circle(F(args, 0), F(args, 1), F(args, 2), B(args, 3)); }
BUILTIN(F_DrawCircleColour) {
    GR_Draw_Circle_Colour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), B(args, 5));
}
BUILTIN(F_DrawEllipse) { GR_Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4)); }
BUILTIN(F_DrawEllipseColour) {
    GR_Draw_Ellipse_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), B(args, 6));
}
BUILTIN(F_DrawArrow) { GR_Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)); }
BUILTIN(F_DrawButton) { GR_Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4)); }
BUILTIN(F_DrawHealthbar) {
    uint32_t minColour = C(args, 6), maxColour = C(args, 7);
    GR_Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), minColour,
                      GR_Merge_Colour(minColour, maxColour, 0.5f), maxColour, Arg_GetInt32(args, 8), B(args, 9),
                      B(args, 10));
}
BUILTIN(F_DrawSetCirclePrecision) { GR_Draw_SetCirclePrecision(Arg_GetInt32(args, 0)); }
BUILTIN(F_DrawPrimitiveBegin) { GR_Primitive_Begin(Arg_GetInt32(args, 0), -1); }
BUILTIN(F_DrawPrimitiveBeginTexture) {
    GR_Primitive_Begin(Arg_GetInt32(args, 0), int64_t(Arg_GetPtrOrNumber(args, 1)));
}
void F_DrawPrimitiveEnd(DynValue*, CInstance*, CInstance*, int, DynValue*) { GR_Primitive_End(); }
BUILTIN(F_DrawVertex) { GR_Primitive_Vertex(F(args, 0), F(args, 1)); }
BUILTIN(F_DrawVertexColour) { GR_Primitive_Vertex_Colour(F(args, 0), F(args, 1), C(args, 2), F(args, 3)); }
BUILTIN(F_DrawVertexTexture) { GR_Primitive_Vertex_Texture(F(args, 0), F(args, 1), F(args, 2), F(args, 3)); }
BUILTIN(F_DrawVertexTextureColour) {
    GR_Primitive_Vertex_Texture_Colour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), F(args, 5));
}

#undef BUILTIN
