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

// Sets the clear values, and opens the write masks, of the buffers the
// CLEAR_* flags name; returns their bits for glClear.
GLbitfield PrepareClear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), Channel(colour, 24));
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_ZBUFFER) {
        glDepthMask(GL_TRUE);
        glClearDepth(double(z));
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & CLEAR_STENCIL) {
        glStencilMask(0xFFFFFFFFu);
        glClearStencil(GLint(stencil & 0xFFu));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    return bits;
}

bool ViewportCovers(const Texture* t) {
    const int* v = g_Device.viewport;
    return v[0] <= 0 && v[1] <= 0 && int64_t(v[0]) + v[2] >= t->width && int64_t(v[1]) + v[3] >= t->height;
}

}  // namespace

namespace detail {

// Makes a target's owed depth and stencil clear.
void MakeOwedClear(Texture* t) {
    const uint32_t flags = t->owedClear;
    t->owedClear = 0;
    if (!flags || !t->framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClear(PrepareClear(flags, 0, t->owedZ, t->owedStencil));
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    g_Device.dirty |= DIRTY_DEPTH | DIRTY_STENCIL;
}

void BeforeDraw() {
    Texture* zero = SlotZero();
    if (zero->owedClear && (g_Device.renderStates[RS_ZENABLE] || g_Device.renderStates[RS_STENCILENABLE]))
        MakeOwedClear(zero);
}

void ClearBackBufferNow() {
    auto& owed = g_Device.backBufferClear;
    const uint32_t flags = owed.flags;
    owed.flags = 0;
    const Texture* back = g_Device.backBuffer;
    if (!flags || !back || !back->framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, back->framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClear(PrepareClear(flags, owed.colour, owed.z, owed.stencil));
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    g_Device.dirty |= DIRTY_COLOURMASK | DIRTY_DEPTH | DIRTY_STENCIL;
}

void SettleBackBuffer() {
    Texture* source = g_Device.backBufferSource;
    if (!source) return;
    // What was cleared before the copy was asked for (depth and stencil) goes first.
    ClearBackBufferNow();
    g_Device.backBufferSource = nullptr;
    const Texture* back = g_Device.backBuffer;
    if (!back || !back->framebuffer || !source->framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, back->framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, back->width, back->height, 0, 0, back->width, back->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    g_Device.dirty |= DIRTY_COLOURMASK;
}

void BeforeTextureWrite(const Texture* texture) {
    if (texture && texture == g_Device.backBufferSource) SettleBackBuffer();
}

void BindTargets() {
    if (!(g_Device.dirty & DIRTY_TARGETS)) return;
    g_Device.dirty &= ~DIRTY_TARGETS;
    // Drawing into the back buffer, or into the texture it still owes a
    // copy of, needs the copy made first.
    const bool intoBack = SlotZero() == g_Device.backBuffer;
    if (const Texture* source = g_Device.backBufferSource) {
        bool settle = intoBack;
        for (const Texture* target : g_Device.targets) settle = settle || target == source;
        if (settle) SettleBackBuffer();
    }
    if (intoBack) ClearBackBufferNow();
    GLuint fb = HasExtraTargets() ? BuildMultiTarget() : SlotZero()->framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    g_Device.boundFramebuffer = fb;
}

int CurrentTargetWidth() { return g_Device.exists ? SlotZero()->width : 0; }
int CurrentTargetHeight() { return g_Device.exists ? SlotZero()->height : 0; }

void ForgetTexture(Texture* t) {
    BeforeTextureWrite(t);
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
    z = z < 0.0f ? 0.0f : z > 1.0f ? 1.0f : z;
    // A colour clear of the whole back buffer leaves nothing of an owed copy,
    // and is itself put off until something draws or reads there: a frame
    // usually replaces the whole back buffer with a copy soon after.
    if ((flags & CLEAR_TARGET) && SlotZero() == g_Device.backBuffer && !HasExtraTargets() &&
        ViewportCovers(g_Device.backBuffer)) {
        g_Device.backBufferSource = nullptr;
        auto& owed = g_Device.backBufferClear;
        owed.flags |= flags & (CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL);
        owed.colour = colour;
        if (flags & CLEAR_ZBUFFER) owed.z = z;
        if (flags & CLEAR_STENCIL) owed.stencil = stencil;
        // The next draw goes through BindTargets, which makes the clear.
        g_Device.dirty |= detail::DIRTY_TARGETS;
        return;
    }
    // Depth and stencil are only seen through draws that test them, so a
    // whole clear of a target's own is put off until such a draw (a frame
    // of 2D drawing never makes it); a partial one makes an owed one first.
    Texture* zero = SlotZero();
    if ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) && zero != g_Device.backBuffer && zero->depth) {
        if (ViewportCovers(zero)) {
            zero->owedClear |= flags & (CLEAR_ZBUFFER | CLEAR_STENCIL);
            if (flags & CLEAR_ZBUFFER) zero->owedZ = z;
            if (flags & CLEAR_STENCIL) zero->owedStencil = stencil;
            flags &= ~uint32_t(CLEAR_ZBUFFER | CLEAR_STENCIL);
            if (!flags) return;
        } else {
            detail::MakeOwedClear(zero);
        }
    }
    detail::BindTargets();
    const int* v = g_Device.viewport;
    glEnable(GL_SCISSOR_TEST);
    glScissor(v[0], v[1], v[2], v[3]);
    glClear(PrepareClear(flags, colour, z, stencil));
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

// What holds a target's pixels: the back buffer reads from the texture it
// owes a copy of, which holds the same pixels, or makes its owed clear.
const Texture* Holder(const Texture* t) {
    if (t != g_Device.backBuffer) return t;
    if (g_Device.backBufferSource) return g_Device.backBufferSource;
    detail::ClearBackBufferNow();
    return t;
}

}  // namespace

bool CopyToBackBuffer(Texture* source) {
    const Texture* back = g_Device.backBuffer;
    if (!g_Device.exists || !source || source == back || !source->renderTarget || !source->framebuffer ||
        source->format != FORMAT_A8R8G8B8 || source->width != back->width || source->height != back->height)
        return false;
    g_Device.backBufferSource = source;
    // The copy covers the colour an owed clear would have left.
    g_Device.backBufferClear.flags &= ~uint32_t(CLEAR_TARGET);
    // The next draw or clear checks whether it lands in either of them.
    g_Device.dirty |= detail::DIRTY_TARGETS;
    return true;
}

bool ReadTarget(int x, int y, int width, int height, void* pixels) {
    return g_Device.exists && pixels && ReadFrom(Holder(SlotZero()), x, y, width, height, pixels);
}

bool ReadBackBuffer(int x, int y, int width, int height, void* pixels) {
    return g_Device.exists && pixels && ReadFrom(Holder(g_Device.backBuffer), x, y, width, height, pixels);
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
