#include <cstring>

#include "host/gpu/Gpu_Internal.h"

namespace gpu {

using detail::g_Device;

namespace {

uint32_t GroupOf(int state) {
    switch (state) {
        case RS_ALPHABLENDENABLE:
        case RS_SRCBLEND:
        case RS_DESTBLEND:
        case RS_BLENDFACTOR:
        case RS_SEPARATEALPHABLENDENABLE:
        case RS_SRCBLENDALPHA:
        case RS_DESTBLENDALPHA: return detail::DIRTY_BLEND;
        case RS_ZENABLE:
        case RS_ZFUNC:
        case RS_ZWRITEENABLE: return detail::DIRTY_DEPTH;
        case RS_STENCILENABLE:
        case RS_STENCILFAIL:
        case RS_STENCILZFAIL:
        case RS_STENCILPASS:
        case RS_STENCILFUNC:
        case RS_STENCILREF:
        case RS_STENCILMASK:
        case RS_STENCILWRITEMASK: return detail::DIRTY_STENCIL;
        case RS_FILLMODE:
        case RS_CULLMODE: return detail::DIRTY_RASTER;
        case RS_COLORWRITEENABLE: return detail::DIRTY_COLOURMASK;
        case RS_SHADEMODE:
        case RS_ALPHATESTENABLE:
        case RS_ALPHAREF:
        case RS_ALPHAFUNC:
        case RS_FOGENABLE:
        case RS_FOGCOLOR:
        case RS_FOGTABLEMODE:
        case RS_FOGSTART:
        case RS_FOGEND:
        case RS_FOGDENSITY:
        case RS_RANGEFOGENABLE:
        case RS_FOGVERTEXMODE:
        case RS_LIGHTING:
        case RS_AMBIENT: return 0;
        default: return ~0u;
    }
}

GLenum BlendFactor(uint32_t factor, bool source) {
    switch (factor) {
        case BLEND_ZERO: return GL_ZERO;
        case BLEND_ONE: return GL_ONE;
        case BLEND_SRCCOLOR: return GL_SRC_COLOR;
        case BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case BLEND_SRCALPHA: return GL_SRC_ALPHA;
        case BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case BLEND_DESTALPHA: return GL_DST_ALPHA;
        case BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case BLEND_DESTCOLOR: return GL_DST_COLOR;
        case BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        case BLEND_SRCALPHASAT: return source ? GL_SRC_ALPHA_SATURATE : GL_ONE;
        case BLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
        case BLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
        case BLEND_SRCCOLOR2: return GL_SRC_COLOR;
        case BLEND_INVSRCCOLOR2: return GL_ONE_MINUS_SRC_COLOR;
        default: return source ? GL_ONE : GL_ZERO;
    }
}

// The two "both" factors set the source and destination together.
void BlendPair(uint32_t source, uint32_t destination, GLenum* src, GLenum* dst) {
    if (source == BLEND_BOTHSRCALPHA) {
        *src = GL_SRC_ALPHA;
        *dst = GL_ONE_MINUS_SRC_ALPHA;
    } else if (source == BLEND_BOTHINVSRCALPHA) {
        *src = GL_ONE_MINUS_SRC_ALPHA;
        *dst = GL_SRC_ALPHA;
    } else {
        *src = BlendFactor(source, true);
        *dst = BlendFactor(destination, false);
    }
}

GLenum Compare(uint32_t func) {
    switch (func) {
        case CMP_NEVER: return GL_NEVER;
        case CMP_LESS: return GL_LESS;
        case CMP_EQUAL: return GL_EQUAL;
        case CMP_LESSEQUAL: return GL_LEQUAL;
        case CMP_GREATER: return GL_GREATER;
        case CMP_NOTEQUAL: return GL_NOTEQUAL;
        case CMP_GREATEREQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

GLenum Stencil(uint32_t op) {
    switch (op) {
        case STENCILOP_ZERO: return GL_ZERO;
        case STENCILOP_REPLACE: return GL_REPLACE;
        case STENCILOP_INCRSAT: return GL_INCR;
        case STENCILOP_DECRSAT: return GL_DECR;
        case STENCILOP_INVERT: return GL_INVERT;
        case STENCILOP_INCR: return GL_INCR_WRAP;
        case STENCILOP_DECR: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

GLint Address(uint32_t mode) {
    switch (mode) {
        case 2: return GL_MIRRORED_REPEAT;
        case 3: return GL_CLAMP_TO_EDGE;
        case 4: return GL_CLAMP_TO_BORDER;
        case 5: return GL_CLAMP_TO_EDGE;
        default: return GL_REPEAT;
    }
}

GLint Filter(uint32_t filter) { return filter == TEXF_POINT || filter == 0 ? GL_NEAREST : GL_LINEAR; }

uint32_t State(int id) { return g_Device.renderStates[id]; }

void ApplyBlend() {
    if (State(RS_ALPHABLENDENABLE)) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    GLenum src, dst, srcAlpha, dstAlpha;
    BlendPair(State(RS_SRCBLEND), State(RS_DESTBLEND), &src, &dst);
    if (State(RS_SEPARATEALPHABLENDENABLE)) BlendPair(State(RS_SRCBLENDALPHA), State(RS_DESTBLENDALPHA), &srcAlpha, &dstAlpha);
    else srcAlpha = src, dstAlpha = dst;
    glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
    uint32_t c = State(RS_BLENDFACTOR);
    glBlendColor(float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f, float(c & 255) / 255.0f, float(c >> 24) / 255.0f);
}

void ApplyDepth() {
    if (State(RS_ZENABLE)) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(Compare(State(RS_ZFUNC)));
    glDepthMask(State(RS_ZWRITEENABLE) ? GL_TRUE : GL_FALSE);
}

void ApplyStencil() {
    if (State(RS_STENCILENABLE)) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    glStencilFunc(Compare(State(RS_STENCILFUNC)), GLint(State(RS_STENCILREF)), State(RS_STENCILMASK));
    glStencilOp(Stencil(State(RS_STENCILFAIL)), Stencil(State(RS_STENCILZFAIL)), Stencil(State(RS_STENCILPASS)));
    glStencilMask(State(RS_STENCILWRITEMASK));
}

void ApplyRaster() {
    // With the top-left origin GL sees windings as they look on screen;
    // its front faces are the counter-clockwise ones, so culling clockwise
    // faces culls its back faces.
    switch (State(RS_CULLMODE)) {
        case 2:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case 3:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        default:
            glDisable(GL_CULL_FACE);
            break;
    }
    GLenum mode = State(RS_FILLMODE) == 1 ? GL_POINT : State(RS_FILLMODE) == 2 ? GL_LINE : GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void ApplySamplers() {
    for (int stage = 0; stage < detail::MAX_STAGES; ++stage) {
        const uint32_t* s = g_Device.samplerStates[stage];
        GLuint sampler = g_Device.samplers[stage];
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, Filter(s[SAMP_MAGFILTER]));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, Filter(s[SAMP_MINFILTER]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(s[SAMP_ADDRESSU]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(s[SAMP_ADDRESSV]));
    }
}

}  // namespace

namespace detail {

// The values a freshly made fixed-function device starts with.
void ResetStates() {
    uint32_t* rs = g_Device.renderStates;
    std::memset(rs, 0, sizeof g_Device.renderStates);
    rs[RS_ZENABLE] = 1;
    rs[RS_FILLMODE] = 3;
    rs[RS_SHADEMODE] = 2;
    rs[RS_ZWRITEENABLE] = 1;
    rs[RS_SRCBLEND] = BLEND_ONE;
    rs[RS_DESTBLEND] = BLEND_ZERO;
    rs[RS_CULLMODE] = 3;
    rs[RS_ZFUNC] = CMP_LESSEQUAL;
    rs[RS_ALPHAFUNC] = CMP_ALWAYS;
    rs[RS_FOGEND] = FloatBits(1.0f);
    rs[RS_FOGDENSITY] = FloatBits(1.0f);
    rs[RS_STENCILFAIL] = rs[RS_STENCILZFAIL] = rs[RS_STENCILPASS] = STENCILOP_KEEP;
    rs[RS_STENCILFUNC] = CMP_ALWAYS;
    rs[RS_STENCILMASK] = rs[RS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    // Unlike the device it stands for, this one starts unlit: everything
    // the renderer draws in 2D has no normals and would come out black.
    rs[RS_LIGHTING] = 0;
    rs[RS_COLORWRITEENABLE] = 0xF;
    rs[RS_BLENDFACTOR] = 0xFFFFFFFFu;
    rs[RS_SRCBLENDALPHA] = BLEND_ONE;
    rs[RS_DESTBLENDALPHA] = BLEND_ZERO;
    for (auto& stage : g_Device.samplerStates) {
        std::memset(stage, 0, sizeof stage);
        stage[SAMP_ADDRESSU] = stage[SAMP_ADDRESSV] = TADDRESS_WRAP;
        stage[SAMP_MAGFILTER] = stage[SAMP_MINFILTER] = TEXF_POINT;
    }
    for (auto& m : g_Device.transforms) {
        std::memset(m, 0, sizeof m);
        m[0] = m[5] = m[10] = m[15] = 1.0f;
    }
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        g_Device.lights[i] = Light{};
        g_Device.lightEnabled[i] = false;
    }
    g_Device.material = Material{};
    ++g_Device.lightVersion;
    g_Device.modulate = true;
    g_Device.dirty = DIRTY_ALL;
    ++g_Device.shadingVersion;
    ++g_Device.transformVersion;
}

void ApplyStates() {
    BindTargets();
    uint32_t dirty = g_Device.dirty;
    if (dirty & DIRTY_VIEWPORT) {
        const int* v = g_Device.viewport;
        glViewport(v[0], v[1], v[2], v[3]);
    }
    if (dirty & DIRTY_BLEND) ApplyBlend();
    if (dirty & DIRTY_DEPTH) ApplyDepth();
    if (dirty & DIRTY_STENCIL) ApplyStencil();
    if (dirty & DIRTY_RASTER) ApplyRaster();
    if (dirty & DIRTY_COLOURMASK) {
        uint32_t m = State(RS_COLORWRITEENABLE);
        glColorMask(m & 1 ? GL_TRUE : GL_FALSE, m & 2 ? GL_TRUE : GL_FALSE, m & 4 ? GL_TRUE : GL_FALSE, m & 8 ? GL_TRUE : GL_FALSE);
    }
    if (dirty & DIRTY_SAMPLERS) ApplySamplers();
    g_Device.dirty = 0;
    UseProgram();
}

}  // namespace detail

void SetRenderState(int state, uint32_t value) {
    if (state < 0 || state >= detail::RENDER_STATE_COUNT) return;
    uint32_t group = GroupOf(state);
    if (group == ~0u) return;
    if (g_Device.renderStates[state] == value) return;
    g_Device.renderStates[state] = value;
    if (group) g_Device.dirty |= group;
    else ++g_Device.shadingVersion;
}

uint32_t GetRenderState(int state) {
    if (state < 0 || state >= detail::RENDER_STATE_COUNT) return 0;
    return g_Device.renderStates[state];
}

void SetSamplerState(int stage, int state, uint32_t value) {
    if (stage < 0 || stage >= detail::MAX_STAGES || state < 0 || state >= detail::SAMPLER_STATE_COUNT) return;
    if (g_Device.samplerStates[stage][state] == value) return;
    g_Device.samplerStates[stage][state] = value;
    g_Device.dirty |= detail::DIRTY_SAMPLERS;
}

uint32_t GetSamplerState(int stage, int state) {
    if (stage < 0 || stage >= detail::MAX_STAGES || state < 0 || state >= detail::SAMPLER_STATE_COUNT) return 0;
    return g_Device.samplerStates[stage][state];
}

void SetTexture(int stage, Texture* texture) {
    if (stage < 0 || stage >= detail::MAX_STAGES || !g_Device.exists) return;
    if (texture && !texture->name) texture = nullptr;
    if (g_Device.stages[stage] == texture) return;
    if (stage == 0 && (g_Device.stages[0] == nullptr) != (texture == nullptr)) ++g_Device.shadingVersion;
    g_Device.stages[stage] = texture;
    glActiveTexture(GLenum(GL_TEXTURE0 + stage));
    glBindTexture(GL_TEXTURE_2D, texture ? texture->name : 0);
    glActiveTexture(detail::SCRATCH_UNIT);
}

Texture* GetTexture(int stage) {
    if (stage < 0 || stage >= detail::MAX_STAGES) return nullptr;
    return g_Device.stages[stage];
}

void SetTextureStageModulate(bool on) {
    if (g_Device.modulate == on) return;
    g_Device.modulate = on;
    ++g_Device.shadingVersion;
}

void SetTransform(int kind, const float matrix[16]) {
    if (kind < TRANSFORM_VIEW || kind > TRANSFORM_WORLD || !matrix) return;
    std::memcpy(g_Device.transforms[kind], matrix, sizeof g_Device.transforms[kind]);
    ++g_Device.transformVersion;
}

void SetLight(int index, const Light& light) {
    if (index < 0 || index >= MAX_LIGHTS) return;
    g_Device.lights[index] = light;
    ++g_Device.lightVersion;
}

bool GetLight(int index, Light* light) {
    if (index < 0 || index >= MAX_LIGHTS || !light) return false;
    *light = g_Device.lights[index];
    return true;
}

void EnableLight(int index, bool on) {
    if (index < 0 || index >= MAX_LIGHTS || g_Device.lightEnabled[index] == on) return;
    g_Device.lightEnabled[index] = on;
    ++g_Device.lightVersion;
}

bool LightEnabled(int index) { return index >= 0 && index < MAX_LIGHTS && g_Device.lightEnabled[index]; }

void SetMaterial(const Material& material) {
    g_Device.material = material;
    ++g_Device.lightVersion;
}

Material GetMaterial() { return g_Device.material; }

void GetTransform(int kind, float matrix[16]) {
    if (kind < TRANSFORM_VIEW || kind > TRANSFORM_WORLD || !matrix) return;
    std::memcpy(matrix, g_Device.transforms[kind], sizeof g_Device.transforms[kind]);
}

}  // namespace gpu
