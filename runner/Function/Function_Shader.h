// The shader built-ins ("Shaders.." group) and shader_enable_corner_id of
// the "Graphic.." group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define SHADER_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

SHADER_BUILTIN(F_ShaderSet);
SHADER_BUILTIN(F_ShaderReset);
SHADER_BUILTIN(F_ShaderGetUniform);
SHADER_BUILTIN(F_ShaderGetSamplerIndex);
SHADER_BUILTIN(F_ShaderSetUniformI);
SHADER_BUILTIN(F_ShaderSetUniformIArray);
SHADER_BUILTIN(F_ShaderSetUniformF);
SHADER_BUILTIN(F_ShaderSetUniformFArray);
SHADER_BUILTIN(F_ShaderSetUniformMatrix);
SHADER_BUILTIN(F_ShaderSetUniformMatrixArray);
SHADER_BUILTIN(F_ShaderIsCompiled);
SHADER_BUILTIN(F_ShadersAreSupported);
SHADER_BUILTIN(F_TextureSetStage);
SHADER_BUILTIN(F_TextureGetTexelWidth);
SHADER_BUILTIN(F_TextureGetTexelHeight);
SHADER_BUILTIN(F_ShaderEnableCornerId);

#undef SHADER_BUILTIN
