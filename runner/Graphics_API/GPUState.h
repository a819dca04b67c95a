// The GPU state block: every render and sampler state the renderer uses is
// recorded here as a requested value and reaches the device only when the
// vertex batch flushes (Apply), and only when it differs from the value the
// device was last given. Values are 32-bit words in the device's Direct3D-
// style numbering; the float states hold the float's bits.
#pragma once

#include <cstdint>

class IBuffer;

// Render-state ids; 0, 14, 19 and 22 are stored but mean nothing, and the
// separate-alpha states 33..35 are stored and reported but not sent.
enum GPUStateId : int32_t {
    GPUSTATE_ZENABLE = 1,
    GPUSTATE_FILLMODE = 2,
    GPUSTATE_SHADEMODE = 3,
    GPUSTATE_ZWRITEENABLE = 4,
    GPUSTATE_ALPHATESTENABLE = 5,
    GPUSTATE_SRCBLEND = 6,
    GPUSTATE_DESTBLEND = 7,
    GPUSTATE_CULLMODE = 8,
    GPUSTATE_ZFUNC = 9,
    GPUSTATE_ALPHAREF = 10,
    GPUSTATE_ALPHAFUNC = 11,
    GPUSTATE_ALPHABLENDENABLE = 12,
    GPUSTATE_FOGENABLE = 13,
    GPUSTATE_FOGCOLOR = 15,
    GPUSTATE_FOGTABLEMODE = 16,
    GPUSTATE_FOGSTART = 17,
    GPUSTATE_FOGEND = 18,
    GPUSTATE_RANGEFOGENABLE = 20,
    GPUSTATE_LIGHTING = 21,
    GPUSTATE_FOGVERTEXMODE = 23,
    GPUSTATE_COLORWRITEENABLE = 24,
    GPUSTATE_STENCILENABLE = 25,
    GPUSTATE_STENCILFAIL = 26,
    GPUSTATE_STENCILZFAIL = 27,
    GPUSTATE_STENCILPASS = 28,
    GPUSTATE_STENCILFUNC = 29,
    GPUSTATE_STENCILREF = 30,
    GPUSTATE_STENCILMASK = 31,
    GPUSTATE_STENCILWRITEMASK = 32,
    GPUSTATE_SEPARATEALPHABLENDENABLE = 33,
    GPUSTATE_SRCBLENDALPHA = 34,
    GPUSTATE_DESTBLENDALPHA = 35,
};

// Sampler states of one stage. Filters: 0 linear, anything else point.
// Addressing: 0 wrap, anything else clamp.
enum GPUSamplerKind : int32_t {
    GPUSAMPLER_MAGFILTER = 0,
    GPUSAMPLER_MINFILTER = 1,
    GPUSAMPLER_ADDRESSU = 2,
    GPUSAMPLER_ADDRESSV = 3,
};

constexpr int GPU_RENDER_STATE_COUNT = 36;
constexpr int GPU_SAMPLER_STAGES = 8;
constexpr int GPU_SAMPLER_KINDS = 4;
constexpr int GPU_SAMPLER_STATE_COUNT = GPU_SAMPLER_STAGES * GPU_SAMPLER_KINDS;
constexpr int GPU_STATE_STACK_SIZE = 32;

class CGPUState {
public:
    // The defaults, requested and sent alike, every render state to be sent
    // again; sampler states of stage 0 back to 0. The stack is kept.
    void Reset();

    // Ids above 35 (and stages above 7, kinds above 3) are ignored when set
    // and read as 0.
    void SetState(int32_t id, uint32_t value);
    uint32_t GetState(int32_t id) const;
    void SetSamplerState(int32_t stage, int32_t kind, uint32_t value);
    uint32_t GetSamplerState(int32_t stage, int32_t kind) const;
    // The values the device was last given.
    uint32_t GetDeviceState(int32_t id) const;
    uint32_t GetDeviceSamplerState(int32_t stage, int32_t kind) const;

    // Saves or restores every requested value; a full or empty stack logs
    // its message and drawing goes on.
    void Push();
    void Pop();
    int32_t StackDepth() const { return m_StackCount; }

    // Sends the dirty states to the device; the vertex batch calls it when
    // it flushes.
    void Apply();
    // Sends every render and sampler state (after device creation or reset).
    void ForceApply();

    // Render and sampler states that differ from what the device holds.
    bool IsDirty() const { return m_Dirty != 0; }
    uint64_t DirtyMask() const { return m_Dirty; }

    // The requested values of ids 1..35 as 35 unsigned words; returns 35.
    int32_t WriteStates(IBuffer* buffer) const;

private:
    struct Values {
        uint32_t render[GPU_RENDER_STATE_COUNT];
        uint32_t sampler[GPU_SAMPLER_STATE_COUNT];
    };
    void SetSamplerIndex(int32_t index, uint32_t value);

    uint64_t m_RenderDirty = 0;   // bit n: render state n
    uint64_t m_SamplerDirty = 0;  // bit stage * 4 + kind
    uint64_t m_Dirty = 0;         // both masks together
    Values m_Device = {};
    Values m_Requested = {};
    Values m_Stack[GPU_STATE_STACK_SIZE] = {};
    int32_t m_StackCount = 0;
};

extern CGPUState g_GPUState;
