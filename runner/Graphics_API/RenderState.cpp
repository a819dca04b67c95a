#include "Graphics_API/RenderState.h"

#include "Graphics_API/GPUState.h"
#include "host/gpu/Gpu.h"

namespace {

enum class Conversion : uint8_t { None, AsIs, Blend, Cull, Fill, Shade, Fog, Compare, Stencil, LowFourBits };

struct Mapping {
    int deviceState;
    Conversion conversion;
};

// By block id; ids 0, 14, 19, 22 and the separate-alpha states 33..35 are
// never sent.
constexpr Mapping RENDER_MAP[GPU_RENDER_STATE_COUNT] = {
    {0, Conversion::None},
    {gpu::RS_ZENABLE, Conversion::AsIs},
    {gpu::RS_FILLMODE, Conversion::Fill},
    {gpu::RS_SHADEMODE, Conversion::Shade},
    {gpu::RS_ZWRITEENABLE, Conversion::AsIs},
    {gpu::RS_ALPHATESTENABLE, Conversion::AsIs},
    {gpu::RS_SRCBLEND, Conversion::Blend},
    {gpu::RS_DESTBLEND, Conversion::Blend},
    {gpu::RS_CULLMODE, Conversion::Cull},
    {gpu::RS_ZFUNC, Conversion::Compare},
    {gpu::RS_ALPHAREF, Conversion::AsIs},
    {gpu::RS_ALPHAFUNC, Conversion::Compare},
    {gpu::RS_ALPHABLENDENABLE, Conversion::AsIs},
    {gpu::RS_FOGENABLE, Conversion::AsIs},
    {0, Conversion::None},
    {gpu::RS_FOGCOLOR, Conversion::AsIs},
    {gpu::RS_FOGTABLEMODE, Conversion::Fog},
    {gpu::RS_FOGSTART, Conversion::AsIs},
    {gpu::RS_FOGEND, Conversion::AsIs},
    {0, Conversion::None},
    {gpu::RS_RANGEFOGENABLE, Conversion::AsIs},
    {gpu::RS_LIGHTING, Conversion::AsIs},
    {0, Conversion::None},
    {gpu::RS_FOGVERTEXMODE, Conversion::Fog},
    {gpu::RS_COLORWRITEENABLE, Conversion::LowFourBits},
    {gpu::RS_STENCILENABLE, Conversion::AsIs},
    {gpu::RS_STENCILFAIL, Conversion::Stencil},
    {gpu::RS_STENCILZFAIL, Conversion::Stencil},
    {gpu::RS_STENCILPASS, Conversion::Stencil},
    {gpu::RS_STENCILFUNC, Conversion::Compare},
    {gpu::RS_STENCILREF, Conversion::AsIs},
    {gpu::RS_STENCILMASK, Conversion::AsIs},
    {gpu::RS_STENCILWRITEMASK, Conversion::AsIs},
    {0, Conversion::None},
    {0, Conversion::None},
    {0, Conversion::None},
};

uint32_t Convert(Conversion conversion, uint32_t value) {
    switch (conversion) {
    case Conversion::Blend:
        return GR_D3D_MapBlendFactor(value);
    case Conversion::Cull:
        return GR_D3D_MapCullMode(value);
    case Conversion::Fill:
        return GR_D3D_MapFillMode(value);
    case Conversion::Shade:
        return GR_D3D_MapShadeMode(value);
    case Conversion::Fog:
        return GR_D3D_MapFogMode(value);
    case Conversion::Compare:
        return GR_D3D_MapCompareFunc(value);
    case Conversion::Stencil:
        return GR_D3D_MapStencilOp(value);
    case Conversion::LowFourBits:
        return value & 0xF;
    case Conversion::None:
    case Conversion::AsIs:
        break;
    }
    return value;
}

// The device's sampler state of each kind, and its values for 0 and for
// anything else.
struct SamplerMapping {
    int deviceState;
    uint32_t zero;
    uint32_t other;
};
constexpr SamplerMapping SAMPLER_MAP[GPU_SAMPLER_KINDS] = {
    {gpu::SAMP_MAGFILTER, gpu::TEXF_LINEAR, gpu::TEXF_POINT},
    {gpu::SAMP_MINFILTER, gpu::TEXF_LINEAR, gpu::TEXF_POINT},
    {gpu::SAMP_ADDRESSU, gpu::TADDRESS_WRAP, gpu::TADDRESS_CLAMP},
    {gpu::SAMP_ADDRESSV, gpu::TADDRESS_WRAP, gpu::TADDRESS_CLAMP},
};

}  // namespace

uint32_t GR_D3D_MapBlendFactor(uint32_t value) { return value >= 2 && value <= 17 ? value : gpu::BLEND_ZERO; }

uint32_t GR_D3D_MapCullMode(uint32_t value) {
    if (value == 1) return 2;
    if (value == 2) return 3;
    return 1;
}

uint32_t GR_D3D_MapFillMode(uint32_t value) { return value == 1 || value == 2 ? value : 3; }

uint32_t GR_D3D_MapShadeMode(uint32_t value) { return value == 1 ? 1 : 2; }

uint32_t GR_D3D_MapFogMode(uint32_t value) { return value <= 2 ? value : 3; }

uint32_t GR_D3D_MapCompareFunc(uint32_t value) { return value >= 1 && value <= 7 ? value : gpu::CMP_ALWAYS; }

uint32_t GR_D3D_MapStencilOp(uint32_t value) { return value >= 2 && value <= 8 ? value : gpu::STENCILOP_KEEP; }

void GR_D3D_ApplyRenderState(int32_t id, uint32_t value) {
    if (id < 0 || id >= GPU_RENDER_STATE_COUNT) return;
    const Mapping& mapping = RENDER_MAP[id];
    if (mapping.conversion == Conversion::None || !gpu::DeviceExists()) return;
    gpu::SetRenderState(mapping.deviceState, Convert(mapping.conversion, value));
}

void GR_D3D_ApplySamplerState(int32_t stage, int32_t index, uint32_t value) {
    if (stage < 0 || stage >= GPU_SAMPLER_STAGES || index < 0 || index >= GPU_SAMPLER_KINDS) return;
    if (!gpu::DeviceExists()) return;
    const SamplerMapping& mapping = SAMPLER_MAP[index];
    gpu::SetSamplerState(stage, mapping.deviceState, value == 0 ? mapping.zero : mapping.other);
}
