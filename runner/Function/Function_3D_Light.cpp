#include <cmath>

#include "Function/Function_3D.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Graphics/Graphics_3D_Light.h"
#include "Runner/Runner_Error.h"

namespace {

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
uint32_t Colour(DynValue* args, int i) { return uint32_t(Arg_GetInt32(args, i)); }

double ChannelByte(float channel) { return std::trunc(double(channel) * 255.0); }

}  // namespace

void F_D3DLightDefineAmbient(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Light_DefineAmbient(Colour(args, 0));
}

void F_D3DLightDefineDirection(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Light_DefineDirection(Arg_GetInt32(args, 0), F(args, 1), F(args, 2), F(args, 3), Colour(args, 4));
}

void F_D3DLightDefinePoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Light_DefinePoint(Arg_GetInt32(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5));
}

void F_D3DLightEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Light_Enable(Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}

void F_D3DSetLighting(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Light_SetLighting(Arg_GetBool(args, 0));
}

void F_DrawLightGetAmbient(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(LightTable.ambient));
}

void F_DrawLightGet(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc != 1) {
        ReportRuntimeError("draw_light_get() - wrong number of arguments - should take light index", false);
        return;
    }
    const int32_t index = Arg_GetInt32(args, 0);
    if (uint32_t(index) >= uint32_t(LIGHT_COUNT)) {
        ReportRuntimeError("draw_light_get() - light index out of range", false);
        return;
    }
    const float* where = LightTable.kind[index] == LIGHT_KIND_POINT ? LightTable.positionRange[index]
                                                                     : LightTable.direction[index];
    const float* c = LightTable.colour[index];
    const double colour = ChannelByte(c[3]) * 16777216.0 + ChannelByte(c[2]) * 65536.0 + ChannelByte(c[1]) * 256.0 +
                          ChannelByte(c[0]);
    const double values[7] = {LightTable.enabled[index], double(LightTable.kind[index]), where[0], where[1],
                              where[2], where[3], colour};
    Array_CreateFromReals(result, 7, values);
}

void F_DrawGetLighting(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, LightTable.lighting ? 1.0 : 0.0);
}
