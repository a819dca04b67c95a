#include "host/gpu/Gpu_Internal.h"

namespace gpu {

using detail::g_Device;

namespace {

struct GlFormat {
    GLint internal;
    GLenum format;
    GLenum type;
    int bytes;
};

GlFormat FormatOf(int format) {
    switch (format) {
        case FORMAT_A4R4G4B4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2};
        case FORMAT_R16F: return {GL_R16F, GL_RED, GL_HALF_FLOAT, 2};
        case FORMAT_R32F: return {GL_R32F, GL_RED, GL_FLOAT, 4};
        default: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4};
    }
}

int StoredFormat(int format) {
    switch (format) {
        case FORMAT_A4R4G4B4:
        case FORMAT_R16F:
        case FORMAT_R32F: return format;
        default: return FORMAT_A8R8G8B8;
    }
}

bool Inside(const Texture* t, int x, int y, int width, int height) {
    return t && t->name && x >= 0 && y >= 0 && width > 0 && height > 0 && x <= t->width - width && y <= t->height - height;
}

void Link(Texture* t) {
    t->next = g_Device.textures;
    if (t->next) t->next->prev = t;
    g_Device.textures = t;
}

void Unlink(Texture* t) {
    if (t->prev) t->prev->next = t->next;
    else if (g_Device.textures == t) g_Device.textures = t->next;
    if (t->next) t->next->prev = t->prev;
    t->prev = t->next = nullptr;
}

// A new texture reads as zero, whatever the driver left in its memory.
void ClearToZero(Texture* t) {
    detail::BindForReading(t);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g_Device.scratchFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLfloat zero[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, zero);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    g_Device.dirty |= detail::DIRTY_COLOURMASK | detail::DIRTY_VIEWPORT;
}

bool MakeTargetObjects(Texture* t, bool withDepth) {
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t->width, t->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depth);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    return complete;
}

}  // namespace

namespace detail {

int BytesPerPixel(int format) { return FormatOf(format).bytes; }

void BindForReading(const Texture* t) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g_Device.scratchFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

void ReleaseTextureObjects(Texture* t) {
    if (!t->name) return;
    if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
    if (t->depth) glDeleteRenderbuffers(1, &t->depth);
    glDeleteTextures(1, &t->name);
    t->name = t->framebuffer = t->depth = 0;
}

}  // namespace detail

Texture* CreateTexture(int width, int height, int format, bool renderTarget, bool withDepth) {
    if (!g_Device.exists || width < 1 || height < 1 || width > g_Device.maxTextureSize || height > g_Device.maxTextureSize) return nullptr;
    auto* t = new Texture;
    t->width = width;
    t->height = height;
    t->format = StoredFormat(format);
    t->renderTarget = renderTarget;
    GlFormat f = FormatOf(t->format);
    glGenTextures(1, &t->name);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (f.format == GL_RED) {
        // A one-channel texture samples as (r, 1, 1, 1), as the renderer expects.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, width, height, 0, f.format, f.type, nullptr);
    if (glGetError() != GL_NO_ERROR || (renderTarget && !MakeTargetObjects(t, withDepth))) {
        detail::ReleaseTextureObjects(t);
        delete t;
        return nullptr;
    }
    Link(t);
    ClearToZero(t);
    return t;
}

void FreeTexture(Texture* t) {
    if (!t) return;
    if (t == g_Device.backBuffer) return;
    detail::ForgetTexture(t);
    if (g_Device.exists) detail::ReleaseTextureObjects(t);
    Unlink(t);
    delete t;
}

int TextureWidth(const Texture* t) { return t ? t->width : 0; }
int TextureHeight(const Texture* t) { return t ? t->height : 0; }
int TextureFormat(const Texture* t) { return t ? t->format : 0; }
bool TextureIsRenderTarget(const Texture* t) { return t && t->renderTarget; }

bool UploadTexture(Texture* t, int x, int y, int width, int height, const void* pixels, int pitch) {
    if (!Inside(t, x, y, width, height) || !pixels) return false;
    GlFormat f = FormatOf(t->format);
    if (pitch < width * f.bytes) return false;
    detail::BeforeTextureWrite(t);
    glBindTexture(GL_TEXTURE_2D, t->name);
    if (pitch % f.bytes == 0) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / f.bytes);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, f.format, f.type, pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    } else {
        const auto* row = static_cast<const unsigned char*>(pixels);
        for (int r = 0; r < height; ++r, row += pitch) glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + r, width, 1, f.format, f.type, row);
    }
    return true;
}

bool ReadTexture(const Texture* t, int x, int y, int width, int height, void* pixels) {
    if (!Inside(t, x, y, width, height) || !pixels) return false;
    GlFormat f = FormatOf(t->format);
    detail::BindForReading(t);
    glReadPixels(x, y, width, height, f.format, f.type, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    return true;
}

bool CopyTextureRect(Texture* destination, int dx, int dy, const Texture* source, int sx, int sy, int width, int height) {
    if (!Inside(destination, dx, dy, width, height) || !Inside(source, sx, sy, width, height)) return false;
    detail::BeforeTextureWrite(destination);
    detail::BindForReading(source);
    glBindTexture(GL_TEXTURE_2D, destination->name);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, dx, dy, sx, sy, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Device.boundFramebuffer);
    return true;
}

}  // namespace gpu
