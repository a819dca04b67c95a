#include "Function/Function_Shader.h"

#include <vector>

#include "Code/ValueArray.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "Runner/Runner_Error.h"

namespace {

void Error(const char* text) { ReportRuntimeError(text, false); }

// The shader of argument 0, or the report.
ShaderRecord* ShaderArg(DynValue* args) {
    ShaderRecord* s = Shader_Get(Arg_GetInt32(args, 0));
    if (!s) Error("Illegal shader handle");
    return s;
}

// A switch still pending takes effect before values are sent to the
// shader they are meant for.
void ApplyPending() {
    GR_Batch_Flush();
    if (GR_Shader_IsDirty()) GR_Shader_Apply();
}

// The entries of an array argument's first row as reals; false, with the
// report, when the argument is no array or it is empty.
bool ArrayArg(DynValue* args, int index, int minimum, std::vector<double>* out) {
    DynValue* v = &args[index];
    if (Value_Kind(v) != VALUE_ARRAY || !v->arr) {
        Error("Illegal argument type");
        return false;
    }
    const int count = v->arr->rowCount > 0 ? v->arr->rows[0].count : 0;
    if (count < minimum) {
        Error("Illegal array count");
        return false;
    }
    out->resize(size_t(count));
    for (int i = 0; i < count; ++i) (*out)[size_t(i)] = Value_GetReal(&v->arr->rows[0].elements[i]);
    return true;
}

// The any-count setters need at least their handle.
bool HasHandle(int argc) {
    if (argc >= 1) return true;
    Error("Illegal argument count");
    return false;
}

// The values after the handle, missing ones 0.
int Components(int argc, DynValue* args, double values[4]) {
    const int count = argc - 1;
    for (int i = 0; i < 4; ++i) values[i] = i < count ? Arg_GetReal(args, i + 1) : 0.0;
    return count;
}

// A texture handle's entry: a texture id, or the page of a texture-page
// entry. *isHandle is false for -1 and anything that names neither.
const TextureEntry* TextureOf(DynValue* args, int index, bool* isHandle, bool* pageMissing) {
    const int64_t handle = Arg_GetPtrOrNumber(args, index);
    *isHandle = false;
    *pageMissing = false;
    if (handle >= 0 && handle < TEXTURE_ID_LIMIT && GR_Texture_Exists(int32_t(handle))) {
        *isHandle = true;
        return GR_Texture_GetEntry(int32_t(handle));
    }
    const TPageEntry* entry = handle >= TPAGE_HANDLE_BASE ? TPage_FromHandle(handle) : nullptr;
    if (!entry) return nullptr;
    *isHandle = true;
    const TextureEntry* page = GR_Texture_Exists(entry->texturePage) ? GR_Texture_GetEntry(entry->texturePage) : nullptr;
    *pageMissing = page == nullptr;
    return page;
}

double TexelSize(DynValue* args, bool width) {
    bool isHandle = false, pageMissing = false;
    const TextureEntry* t = TextureOf(args, 0, &isHandle, &pageMissing);
    if (!t) return 1.0;
    return width ? double(t->texelWidth) : double(t->texelHeight);
}

}  // namespace

#define BUILTIN(name) void name(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args)

BUILTIN(F_ShaderSet) {
    const int32_t index = Arg_GetInt32(args, 0);
    ShaderRecord* s = nullptr;
    if (index != -1) {
        s = Shader_Get(index);
        if (!s) {
            Error("Illegal shader handle");
            return;
        }
    }
    GR_Shader_Set(s);
}

BUILTIN(F_ShaderReset) {
    if (argc != 0) {
        Error("Illegal argument count");
        return;
    }
    GR_Shader_Reset();
}

BUILTIN(F_ShaderIsCompiled) {
    Value_SetReal(result, 0.0);
    if (ShaderRecord* s = ShaderArg(args)) Value_SetReal(result, s->errorText ? 0.0 : 1.0);
}

BUILTIN(F_ShaderGetUniform) {
    Value_SetReal(result, -1.0);
    if (ShaderRecord* s = ShaderArg(args)) Value_SetReal(result, ShaderM_FindUniform(s, Arg_GetString(args, 1)));
}

BUILTIN(F_ShaderGetSamplerIndex) {
    Value_SetReal(result, -1.0);
    if (ShaderRecord* s = ShaderArg(args)) Value_SetReal(result, ShaderM_FindSampler(s, Arg_GetString(args, 1)));
}

BUILTIN(F_ShaderSetUniformI) {
    if (!HasHandle(argc)) return;
    double values[4];
    const int count = Components(argc, args, values);
    ApplyPending();
    ShaderM_SetUniformI(Arg_GetInt32(args, 0), count, values);
}

BUILTIN(F_ShaderSetUniformF) {
    if (!HasHandle(argc)) return;
    double values[4];
    const int count = Components(argc, args, values);
    ApplyPending();
    ShaderM_SetUniformF(Arg_GetInt32(args, 0), count, values);
}

BUILTIN(F_ShaderSetUniformIArray) {
    std::vector<double> values;
    if (!ArrayArg(args, 1, 1, &values)) return;
    ApplyPending();
    ShaderM_SetUniformIArray(Arg_GetInt32(args, 0), int32_t(values.size()), values.data());
}

BUILTIN(F_ShaderSetUniformFArray) {
    std::vector<double> values;
    if (!ArrayArg(args, 1, 1, &values)) return;
    ApplyPending();
    ShaderM_SetUniformFArray(Arg_GetInt32(args, 0), int32_t(values.size()), values.data());
}

BUILTIN(F_ShaderSetUniformMatrix) {
    ApplyPending();
    Matrix world;
    GR_D3D_GetMatrix(MATRIX_WORLD, &world);
    ShaderM_SetUniformMatrices(Arg_GetInt32(args, 0), 1, world.m);
}

BUILTIN(F_ShaderSetUniformMatrixArray) {
    constexpr int MATRIX_VALUES = 16;
    std::vector<double> values;
    if (!ArrayArg(args, 1, MATRIX_VALUES, &values)) return;
    ApplyPending();
    const size_t n = values.size() / MATRIX_VALUES;
    std::vector<float> matrices(n * MATRIX_VALUES);
    for (size_t i = 0; i < matrices.size(); ++i) matrices[i] = float(values[i]);
    ShaderM_SetUniformMatrices(Arg_GetInt32(args, 0), int32_t(n), matrices.data());
}

BUILTIN(F_ShadersAreSupported) { Value_SetReal(result, GR_D3D_SupportsShaders() ? 1.0 : 0.0); }

BUILTIN(F_TextureSetStage) {
    bool isHandle = false, pageMissing = false;
    const TextureEntry* t = TextureOf(args, 1, &isHandle, &pageMissing);
    if (pageMissing) return;
    // Vertices already batched were meant for the texture bound now.
    GR_Batch_Flush();
    GR_D3D_SetTexture(Arg_GetInt32(args, 0), t ? t->texture : nullptr);
}

BUILTIN(F_TextureGetTexelWidth) { Value_SetReal(result, TexelSize(args, true)); }

BUILTIN(F_TextureGetTexelHeight) { Value_SetReal(result, TexelSize(args, false)); }

BUILTIN(F_ShaderEnableCornerId) { GR_CornerIdEnabled = Arg_GetBool(args, 0); }

#undef BUILTIN
