#include "host/gpu/Gpu_Internal.h"

namespace gpu {

using detail::g_Device;

namespace {

Texture* SlotZero() { return g_Device.targets[0] ? g_Device.targets[0] : g_Device.backBuffer; }

bool HasExtraTargets() {
    for (int slot = 1; slot < detail::MAX_TARGETS; ++slot)
        if (g_Device.targets[slot]) return true;
    return false;
}

GLuint BuildMultiTarget() {
    GLuint fb = g_Device.multiTargetFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    GLenum buffers[detail::MAX_TARGETS];
    for (int slot = 0; slot < detail::MAX_TARGETS; ++slot) {
        Texture* t = slot == 0 ? SlotZero() : g_Device.targets[slot];
        GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + slot);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, t ? t->name : 0, 0);
        buffers[slot] = t ? attachment : GL_NONE;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, SlotZero()->depth);
    glDrawBuffers(detail::MAX_TARGETS, buffers);
    return fb;
}

float Channel(uint32_t colour, int shift) { return float((colour >> shift) & 0xFFu) / 255.0f; }

}  // namespace

namespace detail {

void BindTargets() {
    if (!(g_Device.dirty & DIRTY_TARGETS)) return;
    g_Device.dirty &= ~DIRTY_TARGETS;
    GLuint fb = HasExtraTargets() ? BuildMultiTarget() : SlotZero()->framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    g_Device.boundFramebuffer = fb;
}

int CurrentTargetWidth() { return g_Device.exists ? SlotZero()->width : 0; }
int CurrentTargetHeight() { return g_Device.exists ? SlotZero()->height : 0; }

void ForgetTexture(Texture* t) {
    // Stage 0 losing its texture changes the shader variant, as unbinding does.
    if (g_Device.stages[0] == t) ++g_Device.shadingVersion;
    for (Texture*& stage : g_Device.stages)
        if (stage == t) stage = nullptr;
    for (Texture*& target : g_Device.targets)
        if (target == t) {
            target = nullptr;
            g_Device.dirty |= DIRTY_TARGETS;
        }
    if (g_Device.exists && g_Device.boundFramebuffer && t->framebuffer == g_Device.boundFramebuffer) {
        g_Device.dirty |= DIRTY_TARGETS;
        g_Device.boundFramebuffer = 0;
    }
}

}  // namespace detail

bool SetRenderTarget(int slot, Texture* target) {
    if (!g_Device.exists || slot < 0 || slot >= detail::MAX_TARGETS) return false;
    if (target && (!target->renderTarget || !target->name)) return false;
    g_Device.targets[slot] = target;
    g_Device.dirty |= detail::DIRTY_TARGETS;
    // Binding the first target resets the viewport to the whole target, as
    // the renderer's device always did.
    if (slot == 0) SetViewport(0, 0, SlotZero()->width, SlotZero()->height);
    return true;
}

Texture* GetRenderTarget(int slot) {
    if (slot < 0 || slot >= detail::MAX_TARGETS) return nullptr;
    return g_Device.targets[slot];
}

int TargetWidth() { return detail::CurrentTargetWidth(); }
int TargetHeight() { return detail::CurrentTargetHeight(); }

void Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    if (!g_Device.exists || !(flags & (CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL))) return;
    detail::BindTargets();
    const int* v = g_Device.viewport;
    glEnable(GL_SCISSOR_TEST);
    glScissor(v[0], v[1], v[2], v[3]);
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), Channel(colour, 24));
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_ZBUFFER) {
        glDepthMask(GL_TRUE);
        glClearDepth(z < 0.0f ? 0.0 : z > 1.0f ? 1.0 : double(z));
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & CLEAR_STENCIL) {
        glStencilMask(0xFFFFFFFFu);
        glClearStencil(GLint(stencil & 0xFFu));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    g_Device.dirty |= detail::DIRTY_COLOURMASK | detail::DIRTY_DEPTH | detail::DIRTY_STENCIL;
}

namespace {

bool ReadFrom(const Texture* t, int x, int y, int width, int height, void* pixels) {
    if (x < 0 || y < 0 || width < 1 || height < 1 || x > t->width - width || y > t->height - height) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    return true;
}

}  // namespace

bool ReadTarget(int x, int y, int width, int height, void* pixels) {
    return g_Device.exists && pixels && ReadFrom(SlotZero(), x, y, width, height, pixels);
}

bool ReadBackBuffer(int x, int y, int width, int height, void* pixels) {
    return g_Device.exists && pixels && ReadFrom(g_Device.backBuffer, x, y, width, height, pixels);
}

void SetViewport(int x, int y, int width, int height) {
    int* v = g_Device.viewport;
    if (v[0] == x && v[1] == y && v[2] == width && v[3] == height) return;
    v[0] = x;
    v[1] = y;
    v[2] = width;
    v[3] = height;
    g_Device.dirty |= detail::DIRTY_VIEWPORT;
    ++g_Device.transformVersion;
}

void GetViewport(int* x, int* y, int* width, int* height) {
    const int* v = g_Device.viewport;
    if (x) *x = v[0];
    if (y) *y = v[1];
    if (width) *width = v[2];
    if (height) *height = v[3];
}

}  // namespace gpu
