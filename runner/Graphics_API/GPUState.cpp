#include "Graphics_API/GPUState.h"

#include "Buffer/IBuffer.h"
#include "Graphics_API/RenderState.h"
#include "Runner/Runner_Console.h"

namespace {

struct Default {
    int32_t id;
    uint32_t value;
};

constexpr uint32_t FLOAT_ONE_BITS = 0x3F800000;

constexpr Default RENDER_DEFAULTS[] = {
    {GPUSTATE_ZENABLE, 0},
    {GPUSTATE_FILLMODE, 3},
    {GPUSTATE_SHADEMODE, 2},
    {GPUSTATE_ZWRITEENABLE, 1},
    {GPUSTATE_ALPHATESTENABLE, 0},
    {GPUSTATE_SRCBLEND, 5},
    {GPUSTATE_DESTBLEND, 6},
    {GPUSTATE_CULLMODE, 0},
    {GPUSTATE_ZFUNC, 4},
    {GPUSTATE_ALPHAREF, 0},
    {GPUSTATE_ALPHAFUNC, 5},
    {GPUSTATE_ALPHABLENDENABLE, 1},
    {GPUSTATE_FOGENABLE, 0},
    {14, 0},
    {GPUSTATE_FOGCOLOR, 0},
    {GPUSTATE_FOGTABLEMODE, 1},
    {GPUSTATE_FOGSTART, 0},
    {GPUSTATE_FOGEND, FLOAT_ONE_BITS},
    {19, 0},
    {GPUSTATE_RANGEFOGENABLE, 0},
    {GPUSTATE_LIGHTING, 0},
    {22, 0},
    {GPUSTATE_FOGVERTEXMODE, 3},
    {GPUSTATE_COLORWRITEENABLE, 15},
    {GPUSTATE_STENCILENABLE, 0},
    {GPUSTATE_STENCILFAIL, 1},
    {GPUSTATE_STENCILZFAIL, 1},
    {GPUSTATE_STENCILPASS, 1},
    {GPUSTATE_STENCILFUNC, 8},
    {GPUSTATE_STENCILREF, 0},
    {GPUSTATE_STENCILMASK, 0xFFFFFFFF},
    {GPUSTATE_STENCILWRITEMASK, 0xFFFFFFFF},
    {GPUSTATE_SEPARATEALPHABLENDENABLE, 0},
    {GPUSTATE_SRCBLENDALPHA, 5},
    {GPUSTATE_DESTBLENDALPHA, 6},
};

// ForceApply sends every sampler state: the device starts with its own
// defaults (point filtering), so a stage whose requested value matches the
// block's idea of the device would otherwise never reach it.
constexpr uint64_t FORCED_SAMPLER_BITS = (1ull << GPU_SAMPLER_STATE_COUNT) - 1;

bool ValidId(int32_t id) { return id >= 0 && id < GPU_RENDER_STATE_COUNT; }
bool ValidSampler(int32_t stage, int32_t kind) {
    return stage >= 0 && stage < GPU_SAMPLER_STAGES && kind >= 0 && kind < GPU_SAMPLER_KINDS;
}

CGPUState MakeInitialState() {
    CGPUState state;
    state.Reset();
    return state;
}

}  // namespace

CGPUState g_GPUState = MakeInitialState();

void CGPUState::Reset() {
    for (const Default& d : RENDER_DEFAULTS) {
        m_Requested.render[d.id] = d.value;
        m_Device.render[d.id] = d.value;
        m_RenderDirty |= 1ull << d.id;
    }
    m_SamplerDirty = 0;
    for (int32_t i = 0; i < GPU_SAMPLER_STATE_COUNT; ++i) {
        m_Device.sampler[i] = 0;
        if (i < GPU_SAMPLER_KINDS) m_Requested.sampler[i] = 0;
        if (m_Requested.sampler[i] != 0) m_SamplerDirty |= 1ull << i;
    }
    m_Dirty = m_RenderDirty | m_SamplerDirty;
}

void CGPUState::SetState(int32_t id, uint32_t value) {
    if (!ValidId(id) || m_Requested.render[id] == value) return;
    uint64_t bit = 1ull << id;
    if (value == m_Device.render[id])
        m_RenderDirty &= ~bit;
    else
        m_RenderDirty |= bit;
    m_Requested.render[id] = value;
    m_Dirty = m_RenderDirty | m_SamplerDirty;
}

uint32_t CGPUState::GetState(int32_t id) const { return ValidId(id) ? m_Requested.render[id] : 0; }

void CGPUState::SetSamplerIndex(int32_t index, uint32_t value) {
    if (m_Requested.sampler[index] == value) return;
    uint64_t bit = 1ull << index;
    if (value == m_Device.sampler[index])
        m_SamplerDirty &= ~bit;
    else
        m_SamplerDirty |= bit;
    m_Requested.sampler[index] = value;
    m_Dirty = m_RenderDirty | m_SamplerDirty;
}

void CGPUState::SetSamplerState(int32_t stage, int32_t kind, uint32_t value) {
    if (ValidSampler(stage, kind)) SetSamplerIndex(stage * GPU_SAMPLER_KINDS + kind, value);
}

uint32_t CGPUState::GetSamplerState(int32_t stage, int32_t kind) const {
    return ValidSampler(stage, kind) ? m_Requested.sampler[stage * GPU_SAMPLER_KINDS + kind] : 0;
}

uint32_t CGPUState::GetDeviceState(int32_t id) const { return ValidId(id) ? m_Device.render[id] : 0; }

uint32_t CGPUState::GetDeviceSamplerState(int32_t stage, int32_t kind) const {
    return ValidSampler(stage, kind) ? m_Device.sampler[stage * GPU_SAMPLER_KINDS + kind] : 0;
}

void CGPUState::Push() {
    if (m_StackCount >= GPU_STATE_STACK_SIZE) {
        g_RunnerConsole->Output("GPU state stack has run out of space\n");
        return;
    }
    m_Stack[m_StackCount++] = m_Requested;
}

void CGPUState::Pop() {
    if (m_StackCount == 0)
        g_RunnerConsole->Output("Attempting to drop below bottom of GPU state stack\n");
    else
        --m_StackCount;
    const Values& saved = m_Stack[m_StackCount];
    for (int32_t id = 0; id < GPU_RENDER_STATE_COUNT; ++id) SetState(id, saved.render[id]);
    for (int32_t i = 0; i < GPU_SAMPLER_STATE_COUNT; ++i) SetSamplerIndex(i, saved.sampler[i]);
}

void CGPUState::Apply() {
    for (int32_t id = 0; id < GPU_RENDER_STATE_COUNT; ++id) {
        if (!(m_RenderDirty & (1ull << id))) continue;
        GR_D3D_ApplyRenderState(id, m_Requested.render[id]);
        m_Device.render[id] = m_Requested.render[id];
    }
    m_RenderDirty = 0;
    for (int32_t i = 0; i < GPU_SAMPLER_STATE_COUNT; ++i) {
        if (!(m_SamplerDirty & (1ull << i))) continue;
        GR_D3D_ApplySamplerState(i / GPU_SAMPLER_KINDS, i % GPU_SAMPLER_KINDS, m_Requested.sampler[i]);
        m_Device.sampler[i] = m_Requested.sampler[i];
    }
    m_SamplerDirty = 0;
    m_Dirty = 0;
}

void CGPUState::ForceApply() {
    m_RenderDirty = ~0ull;
    m_SamplerDirty |= FORCED_SAMPLER_BITS;
    Apply();
}

int32_t CGPUState::WriteStates(IBuffer* buffer) const {
    for (int32_t id = 1; id < GPU_RENDER_STATE_COUNT; ++id) {
        DynValue word = Value_Real(double(m_Requested.render[id]));
        buffer->Write(buffer_u32, &word);
    }
    return GPU_RENDER_STATE_COUNT - 1;
}
