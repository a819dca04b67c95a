// The device side of shader records: their GLSL pair compiled into a
// device program, uniform lookups, binding and uploads.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics/Graphics_Shader.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "host/gpu/Gpu.h"

namespace {

// The GLSL pair of a record: the desktop texts when both are there, else
// the ES texts.
void GlslPair(const ShaderRecord* s, const char** vertex, const char** fragment) {
    using namespace IFF_Shader;
    auto present = [](const char* text) { return text && *text; };
    if (present(s->sources[GLSL_VERTEX]) && present(s->sources[GLSL_FRAGMENT])) {
        *vertex = s->sources[GLSL_VERTEX];
        *fragment = s->sources[GLSL_FRAGMENT];
    } else {
        *vertex = s->sources[GLSL_ES_VERTEX];
        *fragment = s->sources[GLSL_ES_FRAGMENT];
    }
}

int32_t Find(const ShaderRecord* s, const char* name) {
    if (!s || !s->program || !name) return -1;
    std::string prefixed = std::string("_") + name;
    int32_t index = gpu::FindUserUniform(s->program, prefixed.c_str());
    return index >= 0 ? index : gpu::FindUserUniform(s->program, name);
}

// The current shader's program, when index names one of its uniforms.
gpu::UserProgram* Target(int32_t index) {
    ShaderRecord* s = GR_Shader_GetCurrent();
    if (index < 0 || !s || !s->program || index >= gpu::UserUniformCount(s->program)) return nullptr;
    return s->program;
}

bool SetFirst(int32_t index, int32_t count, const double values[4], bool truncate) {
    gpu::UserProgram* p = Target(index);
    if (!p) return false;
    double v[4] = {};
    for (int32_t i = 0; i < 4 && i < count; ++i) v[i] = truncate ? std::trunc(values[i]) : values[i];
    return gpu::SetUserUniformFirst(p, index, v, count < 1 ? 1 : count > 4 ? 4 : count);
}

}  // namespace

bool ShaderM_Compile(ShaderRecord* s) {
    const char* vertex = nullptr;
    const char* fragment = nullptr;
    GlslPair(s, &vertex, &fragment);
    if (!vertex || !*vertex || !fragment || !*fragment || !gpu::DeviceExists()) return false;
    int stage = 0;
    const char* log = nullptr;
    gpu::UserProgram* program =
        gpu::CreateUserProgram(vertex, fragment, s->attributeNames, s->attributeCount, &stage, &log);
    if (!program) {
        std::free(s->errorText);
        s->errorText = strdup(log ? log : "");
        s->errorStage = uint8_t(stage == gpu::STAGE_FRAGMENT ? 1 : 0);
        if (stage == gpu::STAGE_FRAGMENT)
            g_RunnerConsole->Output("Error in fragment shader \"%s\"\n\n %s\n", s->name, s->errorText);
        else
            g_RunnerConsole->Output("Error in vertex shader \"%s\":\n\n %s\n", s->name, s->errorText);
        return false;
    }
    s->program = program;
    s->baseTextureRegister = ShaderM_FindSampler(s, "lf_BaseTexture");
    s->uniformMatrices = ShaderM_FindUniform(s, "lf_Matrices");
    s->uniformLightsDirection = ShaderM_FindUniform(s, "lf_Lights_Direction");
    s->uniformLightsPosRange = ShaderM_FindUniform(s, "lf_Lights_PosRange");
    s->uniformLightsColour = ShaderM_FindUniform(s, "lf_Lights_Colour");
    s->uniformAmbientColour = ShaderM_FindUniform(s, "lf_AmbientColour");
    s->uniformLightingEnabled = ShaderM_FindUniform(s, "lf_LightingEnabled");
    return true;
}

void ShaderM_FreeProgram(ShaderRecord* s) {
    if (!s || !s->program) return;
    gpu::FreeUserProgram(s->program);
    s->program = nullptr;
}

int32_t ShaderM_FindUniform(const ShaderRecord* s, const char* name) { return Find(s, name); }

int32_t ShaderM_FindSampler(const ShaderRecord* s, const char* name) {
    int32_t index = Find(s, name);
    gpu::UniformDesc desc{};
    if (index < 0 || !gpu::GetUserUniform(s->program, index, &desc)) return -1;
    return desc.stage;
}

void ShaderM_Bind(ShaderRecord* s) {
    if (!s) {
        gpu::SetUserProgram(nullptr);
        return;
    }
    if (s->errorText) {
        gpu::SetUserProgram(nullptr);
        const int type = g_EventType;
        const char* name = g_EventShaderName;
        const bool fragment = g_EventShaderFragment;
        g_EventType = EVENT_TYPE_SHADER;
        g_EventShaderName = s->name;
        g_EventShaderFragment = s->errorStage == 1;
        ReportRuntimeError(s->errorText, true);
        g_EventType = type;
        g_EventShaderName = name;
        g_EventShaderFragment = fragment;
        return;
    }
    gpu::SetUserProgram(s->program);
}

bool ShaderM_SetUniformF(int32_t index, int32_t count, const double values[4]) {
    return SetFirst(index, count, values, false);
}

bool ShaderM_SetUniformI(int32_t index, int32_t count, const double values[4]) {
    return SetFirst(index, count, values, true);
}

bool ShaderM_SetUniformB(int32_t index, int32_t count, const double values[4]) {
    return SetFirst(index, count, values, true);
}

bool ShaderM_SetUniformFArray(int32_t index, int32_t count, const double* values) {
    gpu::UserProgram* p = Target(index);
    return p && count > 0 && gpu::SetUserUniformArray(p, index, values, count);
}

bool ShaderM_SetUniformIArray(int32_t index, int32_t count, const double* values) {
    gpu::UserProgram* p = Target(index);
    if (!p || count <= 0) return false;
    std::vector<double> truncated(values, values + count);
    for (double& v : truncated) v = std::trunc(v);
    return gpu::SetUserUniformArray(p, index, truncated.data(), count);
}

bool ShaderM_SetUniformMatrices(int32_t index, int32_t n, const float* matrices) {
    gpu::UserProgram* p = Target(index);
    return p && n > 0 && gpu::SetUserUniformMatrices(p, index, matrices, n);
}
