// The state built-ins over the GPU state block: the gpu_ family of the newer
// data format, the alpha-blend switches of the older one, the blend, colour
// write and alpha-test built-ins of the drawing group, the texture filter,
// repeat and blending switches, and the d3d_ render switches.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// gpu_set_ (Function_Graphics_GPU.cpp).
void F_GpuSetBlendEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetZTestEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetZFunc(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetZWriteEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetFog(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetCullMode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetBlendMode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetBlendModeExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetBlendModeExtSepAlpha(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetColourWriteEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetAlphaTestEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetAlphaTestRef(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetAlphaTestFunc(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetTexFilter(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetTexFilterExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetTexRepeat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetTexRepeatExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// gpu_get_, the state stack and the state maps (Function_Graphics_GPU_Get.cpp).
void F_GpuGetBlendEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetZTestEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetZFunc(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetZWriteEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetFog(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetCullMode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendMode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendModeExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendModeExtSepAlpha(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendModeSrc(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendModeDest(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendModeSrcAlpha(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetBlendModeDestAlpha(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetColourWriteEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetAlphaTestEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetAlphaTestRef(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetAlphaTestFunc(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetTexFilter(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetTexFilterExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetTexRepeat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetTexRepeatExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuPushState(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuPopState(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuGetState(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GpuSetState(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// The older vocabulary (Function_Graphics_GPU_Draw.cpp).
void F_EnableAlphaBlend(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawSetBlendMode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawSetBlendModeExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawSetColourWriteEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawSetAlphaTest(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawSetAlphaTestRefValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawGetAlphaTest(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawGetAlphaTestRefValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TextureSetInterpolation(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TextureSetInterpolationExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TextureSetBlending(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TextureSetRepeat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_TextureSetRepeatExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetPerspective(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetHidden(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetShading(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetFog(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetCulling(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetZWriteEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
