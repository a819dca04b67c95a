// The gpu_get_ built-ins, the state stack and the state maps. States come
// back as unsigned numbers, the two fog distances as their float values.
#include <bit>
#include <cstdio>
#include <cstring>

#include "Code/Code_NumberParse.h"
#include "Function/Function_Graphics_GPU.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Graphics_API/GPUState.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_Data_Structures.h"

namespace {

void Error(const char* message) { ReportRuntimeError(message, false); }

// Sets the initial result; with arguments reports "<name>() - shouldn't
// take any arguments" and answers false.
bool NoArguments(DynValue* result, int argc, const char* name, double initial = 0.0) {
    Value_SetReal(result, initial);
    if (argc == 0) return true;
    char message[128];
    std::snprintf(message, sizeof message, "%s() - shouldn't take any arguments", name);
    Error(message);
    return false;
}

double State(int32_t id) { return double(g_GPUState.GetState(id)); }
double FloatState(int32_t id) { return double(std::bit_cast<float>(g_GPUState.GetState(id))); }
double Truth(int32_t id) { return g_GPUState.GetState(id) != 0 ? 1.0 : 0.0; }

void GetState(DynValue* result, int argc, const char* name, int32_t id) {
    if (NoArguments(result, argc, name)) Value_SetReal(result, State(id));
}

void GetTruth(DynValue* result, int argc, const char* name, int32_t id) {
    if (NoArguments(result, argc, name)) Value_SetReal(result, Truth(id));
}

// 1 when the sampler state of the stage is 0 (linear, or wrap); stages
// beyond 7 read 0.
void GetSamplerIsZero(DynValue* result, int32_t stage, int32_t kind) {
    bool zero = uint32_t(stage) < uint32_t(GPU_SAMPLER_STAGES) && g_GPUState.GetSamplerState(stage, kind) == 0;
    Value_SetReal(result, zero ? 1.0 : 0.0);
}

void GetSamplerExt(DynValue* result, int argc, DynValue* args, int32_t kind, const char* message) {
    Value_SetReal(result, 0.0);
    if (argc != 1) {
        Error(message);
        return;
    }
    GetSamplerIsZero(result, Arg_GetInt32(args, 0), kind);
}

// The render states the state maps carry, in map order.
struct KeyedState {
    const char* key;
    int32_t id;
};
constexpr KeyedState KEYED_STATES[] = {
    {"blendenable", GPUSTATE_ALPHABLENDENABLE},
    {"ztestenable", GPUSTATE_ZENABLE},
    {"zfunc", GPUSTATE_ZFUNC},
    {"zwriteenable", GPUSTATE_ZWRITEENABLE},
    {"fogenable", GPUSTATE_FOGENABLE},
    {"fogcolor", GPUSTATE_FOGCOLOR},
    {"fogstart", GPUSTATE_FOGSTART},
    {"fogend", GPUSTATE_FOGEND},
    {"cullmode", GPUSTATE_CULLMODE},
    {"srcblend", GPUSTATE_SRCBLEND},
    {"destblend", GPUSTATE_DESTBLEND},
    {"srcblendalpha", GPUSTATE_SRCBLENDALPHA},
    {"destblendalpha", GPUSTATE_DESTBLENDALPHA},
    {"sepalphaenable", GPUSTATE_SEPARATEALPHABLENDENABLE},
    {"colorwriteenable", GPUSTATE_COLORWRITEENABLE},
    {"alphatestenable", GPUSTATE_ALPHATESTENABLE},
    {"alphatestref", GPUSTATE_ALPHAREF},
    {"alphatestfunc", GPUSTATE_ALPHAFUNC},
};
// Sampler keys are the prefix followed by the stage; the prefix's index is
// the sampler kind.
constexpr const char* SAMPLER_PREFIXES[GPU_SAMPLER_KINDS] = {"magfilter", "minfilter", "addressu", "addressv"};

bool IsFloatState(int32_t id) { return id == GPUSTATE_FOGSTART || id == GPUSTATE_FOGEND; }

// A map value as a state word: the float states keep their float's bits;
// the others are whole numbers taken modulo 2^32, so the unsigned words the
// maps hold come back as they went out.
uint32_t StateWord(int32_t id, DynValue* value) {
    double d = Value_GetReal(value);
    if (IsFloatState(id)) return std::bit_cast<uint32_t>(float(d));
    return uint32_t(Real_ToInt64(d));
}

void SetFromMapEntry(CDS_MapElement* entry) {
    const char* key = Value_Kind(&entry->key) == VALUE_STRING ? Value_GetStringText(&entry->key) : nullptr;
    if (!key) return;
    for (const KeyedState& state : KEYED_STATES) {
        if (std::strcmp(key, state.key) == 0) {
            g_GPUState.SetState(state.id, StateWord(state.id, &entry->value));
            return;
        }
    }
    for (int32_t kind = 0; kind < GPU_SAMPLER_KINDS; ++kind) {
        size_t length = std::strlen(SAMPLER_PREFIXES[kind]);
        if (std::strncmp(key, SAMPLER_PREFIXES[kind], length) != 0) continue;
        int32_t stage = Number_ParseInt32(key + length);
        if (stage >= 0 && stage < GPU_SAMPLER_STAGES)
            g_GPUState.SetSamplerState(stage, kind, uint32_t(Real_ToInt64(Value_GetReal(&entry->value))));
        return;
    }
}

}  // namespace

void F_GpuGetBlendEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetTruth(result, argc, "gpu_get_blendenable", GPUSTATE_ALPHABLENDENABLE);
}

void F_GpuGetZTestEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetTruth(result, argc, "gpu_get_ztestenable", GPUSTATE_ZENABLE);
}

void F_GpuGetZFunc(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_zfunc", GPUSTATE_ZFUNC);
}

void F_GpuGetZWriteEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetTruth(result, argc, "gpu_get_zwriteenable", GPUSTATE_ZWRITEENABLE);
}

void F_GpuGetFog(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (!NoArguments(result, argc, "gpu_get_fog")) return;
    double values[4] = {Truth(GPUSTATE_FOGENABLE), State(GPUSTATE_FOGCOLOR), FloatState(GPUSTATE_FOGSTART),
                        FloatState(GPUSTATE_FOGEND)};
    Array_CreateFromReals(result, 4, values);
}

void F_GpuGetCullMode(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_cullmode", GPUSTATE_CULLMODE);
}

void F_GpuGetBlendMode(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (!NoArguments(result, argc, "gpu_get_blendmode", -1.0)) return;
    uint32_t source = g_GPUState.GetState(GPUSTATE_SRCBLEND), destination = g_GPUState.GetState(GPUSTATE_DESTBLEND);
    if (source != g_GPUState.GetState(GPUSTATE_SRCBLENDALPHA) ||
        destination != g_GPUState.GetState(GPUSTATE_DESTBLENDALPHA))
        return;
    struct Mode {
        uint32_t source, destination;
        double mode;
    };
    constexpr Mode MODES[] = {{5, 6, 0.0}, {5, 2, 1.0}, {5, 4, 2.0}, {1, 4, 3.0}};
    for (const Mode& m : MODES) {
        if (m.source == source && m.destination == destination) Value_SetReal(result, m.mode);
    }
}

void F_GpuGetBlendModeExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (!NoArguments(result, argc, "gpu_get_blendmode_ext", -1.0)) return;
    double values[2] = {State(GPUSTATE_SRCBLEND), State(GPUSTATE_DESTBLEND)};
    Array_CreateFromReals(result, 2, values);
}

void F_GpuGetBlendModeExtSepAlpha(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (!NoArguments(result, argc, "gpu_get_blendmode_ext_sepalpha", -1.0)) return;
    double values[4] = {State(GPUSTATE_SRCBLEND), State(GPUSTATE_DESTBLEND), State(GPUSTATE_SRCBLENDALPHA),
                        State(GPUSTATE_DESTBLENDALPHA)};
    Array_CreateFromReals(result, 4, values);
}

void F_GpuGetBlendModeSrc(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_blendmode_src", GPUSTATE_SRCBLEND);
}

void F_GpuGetBlendModeDest(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_blendmode_dest", GPUSTATE_DESTBLEND);
}

void F_GpuGetBlendModeSrcAlpha(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_blendmode_srcalpha", GPUSTATE_SRCBLENDALPHA);
}

void F_GpuGetBlendModeDestAlpha(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_blendmode_destalpha", GPUSTATE_DESTBLENDALPHA);
}

void F_GpuGetColourWriteEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (!NoArguments(result, argc, "gpu_get_colorwriteenable_r")) return;
    uint32_t mask = g_GPUState.GetState(GPUSTATE_COLORWRITEENABLE);
    double values[4];
    for (int i = 0; i < 4; ++i) values[i] = (mask >> i) & 1;
    Array_CreateFromReals(result, 4, values);
}

void F_GpuGetAlphaTestEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetTruth(result, argc, "gpu_get_alphatestenable", GPUSTATE_ALPHATESTENABLE);
}

void F_GpuGetAlphaTestRef(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_alphatestref", GPUSTATE_ALPHAREF);
}

void F_GpuGetAlphaTestFunc(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    GetState(result, argc, "gpu_get_alphatestfunc", GPUSTATE_ALPHAFUNC);
}

void F_GpuGetTexFilter(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (NoArguments(result, argc, "gpu_get_texfilter")) GetSamplerIsZero(result, 0, GPUSAMPLER_MAGFILTER);
}

void F_GpuGetTexFilterExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    GetSamplerExt(result, argc, args, GPUSAMPLER_MAGFILTER,
                  "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index");
}

void F_GpuGetTexRepeat(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    if (NoArguments(result, argc, "gpu_get_texrepeat")) GetSamplerIsZero(result, 0, GPUSAMPLER_ADDRESSU);
}

void F_GpuGetTexRepeatExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    GetSamplerExt(result, argc, args, GPUSAMPLER_ADDRESSU,
                  "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index");
}

void F_GpuPushState(DynValue*, CInstance*, CInstance*, int, DynValue*) { g_GPUState.Push(); }

void F_GpuPopState(DynValue*, CInstance*, CInstance*, int, DynValue*) { g_GPUState.Pop(); }

void F_GpuGetState(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    int32_t id = CreateDsMap(0);
    CDS_Map* map = DsMap_Find(id);
    for (const KeyedState& state : KEYED_STATES)
        map->AddEntry(state.key, IsFloatState(state.id) ? FloatState(state.id) : State(state.id), nullptr);
    for (int32_t kind = 0; kind < GPU_SAMPLER_KINDS; ++kind) {
        for (int32_t stage = 0; stage < GPU_SAMPLER_STAGES; ++stage) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%d", SAMPLER_PREFIXES[kind], stage);
            map->AddEntry(key, double(g_GPUState.GetSamplerState(stage, kind)), nullptr);
        }
    }
    Value_SetReal(result, double(id));
}

void F_GpuSetState(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 1) {
        Error("gpu_set_state() - wrong number of arguments - should take ds_map");
        return;
    }
    CDS_Map* map = DsMap_Find(Arg_GetInt32(args, 0));
    if (!map) {
        Error("gpu_set_state() - ds_map index is invalid");
        return;
    }
    for (CDS_MapElement* entry = map->FindFirst(); entry; entry = map->FindNext(&entry->key)) SetFromMapEntry(entry);
}
