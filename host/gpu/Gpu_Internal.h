// State shared by the device's source files; nothing outside host/gpu
// includes this.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "host/gpu/Gpu.h"

namespace gpu {

struct Texture {
    GLuint name = 0;         // 0 once the device is gone
    GLuint framebuffer = 0;  // render targets only
    GLuint depth = 0;        // depth-stencil renderbuffer, when asked for
    int width = 0;
    int height = 0;
    int format = FORMAT_A8R8G8B8;
    bool renderTarget = false;
    // A whole clear of the depth buffer (CLEAR_ZBUFFER) and stencil
    // (CLEAR_STENCIL) not made yet: only a draw that tests them can tell.
    uint32_t owedClear = 0;
    float owedZ = 1.0f;
    uint32_t owedStencil = 0;
    Texture* prev = nullptr;
    Texture* next = nullptr;
};

struct VertexBuffer {
    GLuint name = 0;
    uint32_t size = 0;
    bool dynamic = false;
    bool locked = false;
    VertexBuffer* prev = nullptr;
    VertexBuffer* next = nullptr;
};

namespace detail {

constexpr int MAX_STAGES = 8;
constexpr int MAX_TARGETS = 4;
constexpr int RENDER_STATE_COUNT = 256;
constexpr int SAMPLER_STATE_COUNT = 8;

// Groups of GL state that a draw brings up to date when marked.
enum Dirty : uint32_t {
    DIRTY_BLEND = 1u << 0,
    DIRTY_DEPTH = 1u << 1,
    DIRTY_STENCIL = 1u << 2,
    DIRTY_RASTER = 1u << 3,
    DIRTY_COLOURMASK = 1u << 4,
    DIRTY_TARGETS = 1u << 5,
    DIRTY_VIEWPORT = 1u << 6,
    DIRTY_SAMPLERS = 1u << 7,
    DIRTY_ALL = 0xFFu,
};

// Program variants: smooth or flat shading x texture off, modulated or
// replacing x alpha test off or on x fog off or on x lighting off or on.
// Unlit drawing keeps the numbers below UNLIT_VARIANTS.
constexpr int UNLIT_VARIANTS = 2 * 3 * 2 * 2;
constexpr int PROGRAM_VARIANTS = UNLIT_VARIANTS * 2;
// The vertex stage depends on shading, fog and lighting only.
constexpr int VERTEX_STAGES = 2 * 2 * 2;

struct Program {
    GLuint name = 0;
    GLint worldViewProj = -1;
    GLint worldView = -1;
    GLint pixelFix = -1;
    GLint textureMode = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
    GLint fogMode = -1;
    GLint fogSource = -1;
    GLint fogColour = -1;
    GLint fogParams = -1;
    // Lit variants only.
    GLint world = -1;
    GLint normalMatrix = -1;
    GLint litBase = -1;
    GLint lightCount = -1;
    GLint lightPosition = -1;
    GLint lightColour = -1;
    GLint lightAttenuation = -1;
    uint32_t lightStamp = 0;
    // The versions of the device's uniforms this program last received.
    uint32_t shadingStamp = 0;
    uint32_t transformStamp = 0;
};

// Each device made gets a new number: objects of an earlier device must
// not touch the GL names of the current one.
inline uint64_t NextDeviceGeneration() {
    static uint64_t counter = 0;
    return ++counter;
}

struct Device {
    bool exists = false;
    // The game's shader draws use, or null; and the one last made current
    // with glUseProgram (while currentProgram is -1).
    UserProgram* userProgram = nullptr;
    UserProgram* boundUser = nullptr;
    uint64_t generation = NextDeviceGeneration();
    void* context = nullptr;
    Texture* backBuffer = nullptr;
    // A render target of the back buffer's size whose copy into the back
    // buffer is owed (CopyToBackBuffer); null when the back buffer is current.
    Texture* backBufferSource = nullptr;
    // Draws a frame-sized texture into the window, turned the window's way up.
    GLuint presentProgram = 0;
    GLint presentHeight = -1;
    // A whole clear of the back buffer not made yet (CLEAR_* flags; 0 for
    // none): a frame usually covers the back buffer with a copy right after.
    struct {
        uint32_t flags = 0;
        uint32_t colour = 0;
        float z = 1.0f;
        uint32_t stencil = 0;
    } backBufferClear;
    Texture* targets[MAX_TARGETS] = {};
    Texture* stages[MAX_STAGES] = {};
    Texture* textures = nullptr;  // every live record
    VertexBuffer* buffers = nullptr;
    GLuint multiTargetFramebuffer = 0;
    GLuint scratchFramebuffer = 0;  // reads, copies and first clears of textures
    GLuint boundFramebuffer = 0;
    GLuint samplers[MAX_STAGES] = {};
    GLuint vertexArray = 0;
    GLuint stream = 0;
    uint32_t streamSize = 0;
    uint32_t streamPos = 0;
    GLuint arrayBuffer = 0;   // what the attribute pointers were set from
    uint32_t arrayLayout = 0;
    uint32_t arrayOffset = 0;
    // One program per combination of the fixed-function options: a
    // software rasteriser runs every branch a pixel could take, so each
    // variant holds only the code its state needs.
    Program programs[PROGRAM_VARIANTS];
    // Compiled stages, shared by the programs that use them.
    GLuint vertexStages[VERTEX_STAGES] = {};
    GLuint fragmentStages[UNLIT_VARIANTS] = {};
    int currentProgram = -1;
    int variant = 0;               // the variant the shading state asks for
    uint32_t variantStamp = 0;     // the shading version it was chosen at
    // Bumped when what the programs' uniforms derive from changes.
    uint32_t shadingVersion = 1;
    uint32_t transformVersion = 1;
    uint32_t renderStates[RENDER_STATE_COUNT] = {};
    uint32_t samplerStates[MAX_STAGES][SAMPLER_STATE_COUNT] = {};
    float transforms[3][16] = {};
    Light lights[MAX_LIGHTS] = {};
    bool lightEnabled[MAX_LIGHTS] = {};
    Material material = {};
    // Bumped when a light, its switch or the material changes.
    uint32_t lightVersion = 1;
    int viewport[4] = {};
    bool modulate = true;
    uint32_t dirty = DIRTY_ALL;
    uint64_t drawCalls = 0;
    int maxTextureSize = 0;
    int multisampleMask = 0;
    char adapter[256] = {};
    char vendor[256] = {};
    char version[256] = {};
};

extern Device g_Device;

inline uint32_t FloatBits(float f) {
    uint32_t u;
    __builtin_memcpy(&u, &f, 4);
    return u;
}
// Row-vector product: out = a x b.
inline void Multiply(float out[16], const float a[16], const float b[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r * 4 + c] = a[r * 4] * b[c] + a[r * 4 + 1] * b[4 + c] + a[r * 4 + 2] * b[8 + c] + a[r * 4 + 3] * b[12 + c];
}

inline float BitsFloat(uint32_t u) {
    float f;
    __builtin_memcpy(&f, &u, 4);
    return f;
}

// Gpu_State.cpp
void ResetStates();
void ApplyStates();
// Gpu_Target.cpp
void BindTargets();
int CurrentTargetWidth();
int CurrentTargetHeight();
void ForgetTexture(Texture* texture);
// Before a draw: the target's owed depth and stencil clear is made when
// the draw tests depth or stencil.
void BeforeDraw();
// Makes the owed clear of the back buffer now, if one is owed.
void ClearBackBufferNow();
// Makes the owed clear and copy into the back buffer now, if owed.
void SettleBackBuffer();
// A texture's pixels are about to change outside a draw: an owed copy
// from it is made first.
void BeforeTextureWrite(const Texture* texture);
// Gpu_Texture.cpp
constexpr GLenum SCRATCH_UNIT = GL_TEXTURE15;  // never sampled by a draw
void ReleaseTextureObjects(Texture* texture);
int BytesPerPixel(int format);
// Attaches a texture to the scratch framebuffer and binds it for reading.
void BindForReading(const Texture* texture);
// Gpu_Shader.cpp
bool CreatePrograms(const char** reason);
// A compiled shader of the texts `parts` joined, or 0 when it fails.
GLuint CompileShader(GLenum kind, GLsizei count, const char* const* parts);
void DestroyPrograms();
void UseProgram();
// Sends the shift of pixel centres for the current viewport to a vec2
// uniform (nothing for location -1).
void SendPixelFix(GLint location);
// Gpu_Program.cpp: binds the current user program and sends it what
// changed since its last draw.
void UseUserProgram();
// Gpu_Draw.cpp
bool CreateStream();
void DestroyStream();
void ReleaseBufferObjects(VertexBuffer* buffer);

}  // namespace detail
}  // namespace gpu
