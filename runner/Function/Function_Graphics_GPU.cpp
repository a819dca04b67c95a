// Every gpu_set_ built-in returns -1; a misuse is reported as a runtime
// error that lets the game go on, and nothing is set.
#include <bit>

#include "Code/ValueArray.h"
#include "Function/Function_Graphics_GPU.h"
#include "Graphics_API/GPUState.h"
#include "Runner/Runner_Error.h"

namespace {

void Error(const char* message) { ReportRuntimeError(message, false); }

// The setter's values: its n arguments, or the first row of its one array
// argument. Null after reporting the count or the array length.
DynValue* Values(int argc, DynValue* args, int n, const char* countMessage, const char* arrayMessage) {
    if (argc == 1 && Value_Kind(&args[0]) == VALUE_ARRAY && args[0].arr) {
        const ValueArray* a = args[0].arr;
        if (a->rowCount < 1 || a->rows[0].count != n) {
            Error(arrayMessage);
            return nullptr;
        }
        return a->rows[0].elements;
    }
    if (argc != n) {
        Error(countMessage);
        return nullptr;
    }
    return args;
}

// One argument, or the message; the result is -1 either way.
bool Single(DynValue* result, int argc, const char* message) {
    Value_SetReal(result, -1.0);
    if (argc == 1) return true;
    Error(message);
    return false;
}

void SetTruth(int32_t id, DynValue* args) { g_GPUState.SetState(id, Arg_GetBool(args, 0) ? 1 : 0); }
void SetWord(int32_t id, DynValue* args) { g_GPUState.SetState(id, uint32_t(Arg_GetInt32(args, 0))); }

void SetBlend(uint32_t source, uint32_t destination, uint32_t sourceAlpha, uint32_t destinationAlpha,
              bool separateAlpha) {
    g_GPUState.SetState(GPUSTATE_SRCBLEND, source);
    g_GPUState.SetState(GPUSTATE_DESTBLEND, destination);
    g_GPUState.SetState(GPUSTATE_SRCBLENDALPHA, sourceAlpha);
    g_GPUState.SetState(GPUSTATE_DESTBLENDALPHA, destinationAlpha);
    g_GPUState.SetState(GPUSTATE_SEPARATEALPHABLENDENABLE, separateAlpha ? 1 : 0);
}

// Kinds 0 and 1 (filters) or 2 and 3 (addressing) of one stage.
void SetSamplerPair(int32_t stage, int32_t firstKind, bool on) {
    g_GPUState.SetSamplerState(stage, firstKind, on ? 0 : 1);
    g_GPUState.SetSamplerState(stage, firstKind + 1, on ? 0 : 1);
}

void SetAllStages(int32_t firstKind, bool on) {
    for (int32_t stage = 0; stage < GPU_SAMPLER_STAGES; ++stage) SetSamplerPair(stage, firstKind, on);
}

void SetOneStage(DynValue* result, int argc, DynValue* args, int32_t firstKind, const char* message) {
    Value_SetReal(result, -1.0);
    if (argc != 2) {
        Error(message);
        return;
    }
    uint32_t stage = uint32_t(Arg_GetInt32(args, 0));
    bool on = Arg_GetBool(args, 1);
    if (stage < uint32_t(GPU_SAMPLER_STAGES)) SetSamplerPair(int32_t(stage), firstKind, on);
}

uint32_t SwapRedBlue(uint32_t colour) {
    return (colour & 0x00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

}  // namespace

void F_GpuSetBlendEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc,
               "gpu_set_blendenable() - wrong number of parameters (takes a single true\\false parameter)"))
        SetTruth(GPUSTATE_ALPHABLENDENABLE, args);
}

void F_GpuSetZTestEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc,
               "gpu_set_ztestenable() - wrong number of parameters (takes a single true\\false parameter)"))
        SetTruth(GPUSTATE_ZENABLE, args);
}

void F_GpuSetZFunc(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc, "gpu_set_zfunc() - should be passed a single parameter")) SetWord(GPUSTATE_ZFUNC, args);
}

void F_GpuSetZWriteEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc,
               "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\\false parameter)"))
        SetTruth(GPUSTATE_ZWRITEENABLE, args);
}

void F_GpuSetFog(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    DynValue* v =
        Values(argc, args, 4, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
               "gpu_set_fog() - invalid array (must be 4 values)");
    if (!v) return;
    bool enable = Arg_GetBool(v, 0);
    g_GPUState.SetState(GPUSTATE_FOGENABLE, enable ? 1 : 0);
    if (!enable) return;
    g_GPUState.SetState(GPUSTATE_FOGCOLOR, 0xFF000000u | SwapRedBlue(uint32_t(Arg_GetInt32(v, 1))));
    g_GPUState.SetState(GPUSTATE_FOGSTART, std::bit_cast<uint32_t>(Arg_GetFloat(v, 2)));
    g_GPUState.SetState(GPUSTATE_FOGEND, std::bit_cast<uint32_t>(Arg_GetFloat(v, 3)));
}

void F_GpuSetCullMode(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc, "gpu_set_cullmode() - should be passed a single parameter"))
        SetWord(GPUSTATE_CULLMODE, args);
}

void F_GpuSetBlendMode(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!Single(result, argc, "gpu_set_blendmode() - should be passed a single parameter")) return;
    uint32_t source = 5, destination = 6;
    switch (Arg_GetInt32(args, 0)) {
    case 1:
        destination = 2;
        break;
    case 2:
        destination = 4;
        break;
    case 3:
        source = 1;
        destination = 4;
        break;
    default:
        break;
    }
    SetBlend(source, destination, source, destination, false);
}

void F_GpuSetBlendModeExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    DynValue* v = Values(argc, args, 2, "gpu_set_blendmode_ext() - should be passed two parameters",
                         "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    if (!v) return;
    uint32_t source = uint32_t(Arg_GetInt32(v, 0)), destination = uint32_t(Arg_GetInt32(v, 1));
    SetBlend(source, destination, source, destination, false);
}

void F_GpuSetBlendModeExtSepAlpha(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    DynValue* v = Values(argc, args, 4, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                         "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
    if (!v) return;
    SetBlend(uint32_t(Arg_GetInt32(v, 0)), uint32_t(Arg_GetInt32(v, 1)), uint32_t(Arg_GetInt32(v, 2)),
             uint32_t(Arg_GetInt32(v, 3)), true);
}

void F_GpuSetColourWriteEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    DynValue* v = Values(argc, args, 4, "gpu_set_colourwriteenable() - should be passed four parameters",
                         "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
    if (!v) return;
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        if (Arg_GetInt32(v, i) != 0) mask |= 1u << i;
    }
    g_GPUState.SetState(GPUSTATE_COLORWRITEENABLE, mask);
}

void F_GpuSetAlphaTestEnable(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc,
               "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\\false parameter)"))
        SetTruth(GPUSTATE_ALPHATESTENABLE, args);
}

void F_GpuSetAlphaTestRef(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc,
               "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\\false parameter)"))
        SetWord(GPUSTATE_ALPHAREF, args);
}

void F_GpuSetAlphaTestFunc(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc, "gpu_set_alphatestfunc() - should be passed a single parameter"))
        SetWord(GPUSTATE_ALPHAFUNC, args);
}

void F_GpuSetTexFilter(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc, "gpu_set_texfilter() - should be passed a single parameter"))
        SetAllStages(GPUSAMPLER_MAGFILTER, Arg_GetBool(args, 0));
}

void F_GpuSetTexFilterExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SetOneStage(result, argc, args, GPUSAMPLER_MAGFILTER,
                "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)");
}

void F_GpuSetTexRepeat(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (Single(result, argc, "gpu_set_texrepeat() - should be passed a single parameter"))
        SetAllStages(GPUSAMPLER_ADDRESSU, Arg_GetBool(args, 0));
}

void F_GpuSetTexRepeatExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SetOneStage(result, argc, args, GPUSAMPLER_ADDRESSU,
                "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)");
}
