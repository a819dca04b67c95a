#include <SDL2/SDL.h>

#include <cstring>

#include "host/gpu/Gpu_Internal.h"
#include "host/window/Window_Sdl.h"

namespace gpu {

namespace detail {
Device g_Device;
}  // namespace detail

using detail::g_Device;

namespace {

bool Fail(const char** reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

void CopyText(char* out, size_t size, const char* text) {
    size_t n = text ? std::strlen(text) : 0;
    if (n >= size) n = size - 1;
    if (n) std::memcpy(out, text, n);
    out[n] = 0;
}

void SetUpFixedState() {
    // Top-left origin and 0..1 depth, as the renderer's matrices assume.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // Flat shading takes the first vertex's colour.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGenSamplers(detail::MAX_STAGES, g_Device.samplers);
    for (int stage = 0; stage < detail::MAX_STAGES; ++stage) glBindSampler(GLuint(stage), g_Device.samplers[stage]);
    glGenFramebuffers(1, &g_Device.multiTargetFramebuffer);
    glGenFramebuffers(1, &g_Device.scratchFramebuffer);
    glActiveTexture(detail::SCRATCH_UNIT);
}

// One triangle over the whole window; each pixel takes the texel of its row
// counted from the other edge, since the window's first row is its bottom.
constexpr char PRESENT_VERTEX[] = R"(#version 330 core
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";
constexpr char PRESENT_FRAGMENT[] = R"(#version 330 core
uniform sampler2D u_Frame;
uniform int u_Height;
out vec4 o_Colour;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    o_Colour = texelFetch(u_Frame, ivec2(at.x, u_Height - 1 - at.y), 0);
}
)";

GLuint CompilePresentStage(GLenum kind, const char* source) { return detail::CompileShader(kind, 1, &source); }

// The present program, made on first use; 0 when the driver refuses it,
// and the window is then filled by a blit.
GLuint PresentProgram() {
    if (g_Device.presentProgram || g_Device.presentHeight == -2) return g_Device.presentProgram;
    g_Device.presentHeight = -2;  // tried
    GLuint vs = CompilePresentStage(GL_VERTEX_SHADER, PRESENT_VERTEX);
    GLuint fs = CompilePresentStage(GL_FRAGMENT_SHADER, PRESENT_FRAGMENT);
    GLuint program = vs && fs ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) return 0;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_Frame"), GLint(detail::SCRATCH_UNIT - GL_TEXTURE0));
    g_Device.presentHeight = glGetUniformLocation(program, "u_Height");
    g_Device.presentProgram = program;
    // The device's own programs are bound again at the next draw.
    g_Device.currentProgram = -1;
    g_Device.boundUser = nullptr;
    return program;
}

// Draws the texture over the whole window of its size: the software
// rasteriser copies faster by drawing than by blitting. False when the
// program is not there.
bool DrawToWindow(const Texture* frame) {
    GLuint program = PresentProgram();
    if (!program) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame->width, frame->height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program);
    glUniform1i(g_Device.presentHeight, frame->height);
    glActiveTexture(detail::SCRATCH_UNIT);
    glBindTexture(GL_TEXTURE_2D, frame->name);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    g_Device.currentProgram = -1;
    g_Device.boundUser = nullptr;
    g_Device.dirty |= detail::DIRTY_BLEND | detail::DIRTY_DEPTH | detail::DIRTY_STENCIL | detail::DIRTY_RASTER |
                      detail::DIRTY_COLOURMASK | detail::DIRTY_VIEWPORT;
    return true;
}

}  // namespace

bool CreateDevice(int width, int height, const char** reason) {
    if (g_Device.exists) return Fail(reason, "The graphics device already exists.");
    SDL_Window* sdl = window::detail::SdlWindow();
    if (!sdl) return Fail(reason, "There is no window to draw in.");
    if (width < 1 || height < 1) return Fail(reason, "The back buffer size is not valid.");
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) return Fail(reason, "OpenGL 3.3 core profile is not available.");
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        return Fail(reason, "OpenGL 3.3 core profile is not available.");
    }
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
        SDL_GL_DeleteContext(context);
        return Fail(reason, "The OpenGL driver lacks ARB_clip_control.");
    }
    g_Device = detail::Device{};
    g_Device.context = context;
    g_Device.exists = true;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g_Device.maxTextureSize);
    // Render targets take any sample count up to the limit.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    for (int samples = 2; samples <= 16; samples *= 2)
        if (samples <= maxSamples) g_Device.multisampleMask |= samples;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    CopyText(g_Device.adapter, sizeof g_Device.adapter, renderer);
    CopyText(g_Device.vendor, sizeof g_Device.vendor, reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    CopyText(g_Device.version, sizeof g_Device.version, reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    SetUpFixedState();
    const char* why = nullptr;
    if (!detail::CreatePrograms(&why) || !detail::CreateStream()) {
        DestroyDevice();
        return Fail(reason, why ? why : "The device's drawing resources could not be made.");
    }
    g_Device.backBuffer = CreateTexture(width, height, FORMAT_A8R8G8B8, true, true);
    if (!g_Device.backBuffer) {
        DestroyDevice();
        return Fail(reason, "The back buffer could not be made.");
    }
    detail::ResetStates();
    SetRenderTarget(0, nullptr);
    Clear(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, 0, 1.0f, 0);
    return true;
}

void DestroyDevice() {
    if (!g_Device.exists) return;
    for (Texture* t = g_Device.textures; t; t = t->next) detail::ReleaseTextureObjects(t);
    for (VertexBuffer* b = g_Device.buffers; b; b = b->next) detail::ReleaseBufferObjects(b);
    // The records stay valid for their owners to free; only the back
    // buffer belongs to the device.
    Texture* back = g_Device.backBuffer;
    g_Device.backBuffer = nullptr;
    if (back) FreeTexture(back);
    detail::DestroyStream();
    detail::DestroyPrograms();
    if (g_Device.presentProgram) glDeleteProgram(g_Device.presentProgram);
    glDeleteSamplers(detail::MAX_STAGES, g_Device.samplers);
    glDeleteFramebuffers(1, &g_Device.multiTargetFramebuffer);
    glDeleteFramebuffers(1, &g_Device.scratchFramebuffer);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(g_Device.context));
    // Records outlive the device: unlink them so later frees touch no GL.
    Texture* textures = g_Device.textures;
    VertexBuffer* buffers = g_Device.buffers;
    // Copied from a blank record: assigning a temporary of this size trips
    // an internal error of g++ 12's optimiser.
    static const detail::Device noDevice{};
    g_Device = noDevice;
    g_Device.textures = textures;
    g_Device.buffers = buffers;
}

bool DeviceExists() { return g_Device.exists; }

int BackBufferWidth() { return g_Device.backBuffer ? g_Device.backBuffer->width : 0; }
int BackBufferHeight() { return g_Device.backBuffer ? g_Device.backBuffer->height : 0; }

bool ResizeBackBuffer(int width, int height) {
    if (!g_Device.exists || width < 1 || height < 1 || width > g_Device.maxTextureSize || height > g_Device.maxTextureSize) return false;
    Texture* fresh = CreateTexture(width, height, FORMAT_A8R8G8B8, true, true);
    if (!fresh) return false;
    Texture* old = g_Device.backBuffer;
    g_Device.backBuffer = nullptr;
    // The new back buffer starts cleared; nothing is owed to it.
    g_Device.backBufferSource = nullptr;
    g_Device.backBufferClear.flags = 0;
    FreeTexture(old);
    g_Device.backBuffer = fresh;
    SetRenderTarget(0, nullptr);
    Clear(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, 0, 1.0f, 0);
    return true;
}

bool Present() {
    if (!g_Device.exists) return false;
    SDL_Window* sdl = window::detail::SdlWindow();
    if (!sdl) return false;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(sdl, &dw, &dh);
    const Texture* back = g_Device.backBuffer;
    if (dw > 0 && dh > 0) {
        // A copy the back buffer still owes is shown from where it lies.
        const Texture* shown = g_Device.backBufferSource ? g_Device.backBufferSource : back;
        if (shown == back) detail::ClearBackBufferNow();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, shown->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bool same = dw == back->width && dh == back->height;
        // The back buffer's top row is memory row 0; the window's is the last.
        if (!same || !DrawToWindow(shown))
            glBlitFramebuffer(0, 0, back->width, back->height, 0, dh, dw, 0, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(sdl);
        glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
        g_Device.dirty |= detail::DIRTY_COLOURMASK;
    }
    return true;
}

void SetSwapInterval(int interval) {
    if (g_Device.exists) SDL_GL_SetSwapInterval(interval);
}

int MaxTextureSize() { return g_Device.exists ? g_Device.maxTextureSize : 0; }
int MaxRenderTargets() { return detail::MAX_TARGETS; }
int MultisampleMask() { return g_Device.exists ? g_Device.multisampleMask : 0; }
const char* AdapterDescription() { return g_Device.adapter; }
const char* AdapterVendor() { return g_Device.vendor; }
const char* DriverVersion() { return g_Device.version; }

uint64_t DrawCallCount() { return g_Device.drawCalls; }

}  // namespace gpu
