// The state built-ins of the older vocabulary: they go through the
// renderer's setters, which keep the settings beside the state block.
#include <cmath>

#include "Function/Function_Graphics_GPU.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/GPUState.h"

void F_EnableAlphaBlend(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, uint32_t(Arg_GetInt32(args, 0)));
}

void F_DrawSetBlendMode(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetBlendMode(Arg_GetInt32(args, 0));
}

void F_DrawSetBlendModeExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetBlendModeExt(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

void F_DrawSetColourWriteEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetColourWriteEnable(Arg_GetBool(args, 0), Arg_GetBool(args, 1), Arg_GetBool(args, 2), Arg_GetBool(args, 3));
}

void F_DrawSetAlphaTest(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetAlphaTest(Arg_GetBool(args, 0));
}

void F_DrawSetAlphaTestRefValue(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetAlphaTestRef(Arg_GetInt32(args, 0));
}

void F_DrawGetAlphaTest(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, GR_D3D_GetAlphaTest() ? 1.0 : 0.0);
}

void F_DrawGetAlphaTestRefValue(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(GR_D3D_GetAlphaTestRef()));
}

void F_TextureSetInterpolation(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetTextureInterpolation(Arg_GetBool(args, 0));
}

void F_TextureSetInterpolationExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetTextureInterpolationExt(Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}

void F_TextureSetBlending(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetTextureBlending(Arg_GetBool(args, 0));
}

void F_TextureSetRepeat(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetTextureRepeat(Arg_GetBool(args, 0));
}

void F_TextureSetRepeatExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetTextureRepeatExt(Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}

void F_D3DSetPerspective(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetPerspective(Arg_GetBool(args, 0));
}

void F_D3DSetHidden(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GR_D3D_SetHidden(Arg_GetBool(args, 0)); }

void F_D3DSetShading(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetShading(Arg_GetBool(args, 0));
}

void F_D3DSetFog(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    uint32_t colour = uint32_t(Real_ToInt64(std::nearbyint(Arg_GetReal(args, 1))));
    GR_D3D_SetFog(Arg_GetBool(args, 0), colour, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3));
}

void F_D3DSetCulling(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetCulling(Arg_GetBool(args, 0));
}

void F_D3DSetZWriteEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_D3D_SetZWriteEnable(Arg_GetBool(args, 0));
}
