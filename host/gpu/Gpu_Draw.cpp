#include <cstring>

#include "host/gpu/Gpu_Internal.h"

namespace gpu {

using detail::g_Device;

namespace {

constexpr uint32_t STREAM_START_SIZE = 4u << 20;

// Vertices issued between flushes. A flush hands what is queued to the
// device, which starts drawing it while the frame is still being built;
// without one a software device draws nothing until the frame is read or
// shown, after all the work of building it.
constexpr uint32_t FLUSH_VERTICES = 16384;
uint32_t g_UnflushedVertices = 0;

enum Attribute : GLuint { ATTR_POSITION = 0, ATTR_NORMAL = 1, ATTR_COLOUR = 2, ATTR_TEXCOORD = 3 };

constexpr uint32_t FVF_XYZ = 0x002;
constexpr uint32_t FVF_POSITION_MASK = 0x400E;
constexpr uint32_t FVF_NORMAL = 0x010;
constexpr uint32_t FVF_PSIZE = 0x020;
constexpr uint32_t FVF_DIFFUSE = 0x040;
constexpr uint32_t FVF_SPECULAR = 0x080;
constexpr uint32_t FVF_TEXCOUNT_SHIFT = 8;
constexpr uint32_t FVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t FVF_KNOWN = FVF_POSITION_MASK | FVF_NORMAL | FVF_PSIZE | FVF_DIFFUSE | FVF_SPECULAR | FVF_TEXCOUNT_MASK;

GLenum Mode(int type) {
    switch (type) {
        case PRIM_POINTLIST: return GL_POINTS;
        case PRIM_LINELIST: return GL_LINES;
        case PRIM_LINESTRIP: return GL_LINE_STRIP;
        case PRIM_TRIANGLELIST: return GL_TRIANGLES;
        case PRIM_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        default: return GL_TRIANGLE_FAN;
    }
}

// Vertices a count of primitives uses.
int VerticesFor(int type, int primitives) {
    switch (type) {
        case PRIM_POINTLIST: return primitives;
        case PRIM_LINELIST: return primitives * 2;
        case PRIM_LINESTRIP: return primitives + 1;
        case PRIM_TRIANGLELIST: return primitives * 3;
        default: return primitives + 2;
    }
}

void Pointer(GLuint attribute, GLint size, GLenum type, GLboolean normalise, int stride, uintptr_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, normalise, stride, reinterpret_cast<const void*>(offset));
}

// Points the attributes at a buffer laid out by a flexible-format code.
void SetAttributes(GLuint buffer, uint32_t layout, uint32_t base) {
    if (g_Device.arrayBuffer == buffer && g_Device.arrayLayout == layout && g_Device.arrayOffset == base) return;
    g_Device.arrayBuffer = buffer;
    g_Device.arrayLayout = layout;
    g_Device.arrayOffset = base;
    int stride = LayoutStride(layout);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    uintptr_t at = base;
    Pointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, stride, at);
    at += 12;
    if (layout & FVF_NORMAL) {
        Pointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, at);
        at += 12;
    } else {
        glDisableVertexAttribArray(ATTR_NORMAL);
    }
    if (layout & FVF_PSIZE) at += 4;
    if (layout & FVF_DIFFUSE) {
        // 0xAARRGGBB words are B, G, R, A bytes in memory.
        Pointer(ATTR_COLOUR, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at);
        at += 4;
    } else {
        // Vertices without a colour are white.
        glDisableVertexAttribArray(ATTR_COLOUR);
        glVertexAttrib4f(ATTR_COLOUR, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (layout & FVF_SPECULAR) at += 4;
    if (layout & FVF_TEXCOUNT_MASK) {
        Pointer(ATTR_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride, at);
    } else {
        glDisableVertexAttribArray(ATTR_TEXCOORD);
        glVertexAttrib4f(ATTR_TEXCOORD, 0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void Issue(int type, uint32_t layout, GLuint buffer, uint32_t byteOffset, int vertices) {
    int stride = LayoutStride(layout);
    // Aligned offsets reuse the attribute pointers and start at a vertex index.
    uint32_t base = byteOffset % uint32_t(stride) == 0 ? 0 : byteOffset;
    GLint first = base ? 0 : GLint(byteOffset / uint32_t(stride));
    detail::BeforeDraw();
    detail::ApplyStates();
    SetAttributes(buffer, layout, base);
    glDrawArrays(Mode(type), first, vertices);
    ++g_Device.drawCalls;
    g_UnflushedVertices += uint32_t(vertices);
    if (g_UnflushedVertices >= FLUSH_VERTICES) {
        glFlush();
        g_UnflushedVertices = 0;
    }
}

bool Drawable(int type, uint32_t layout, int vertexCount, int* vertices) {
    if (!g_Device.exists || type < PRIM_POINTLIST || type > PRIM_TRIANGLEFAN || LayoutStride(layout) == 0) return false;
    int primitives = PrimitiveCount(type, vertexCount);
    if (primitives <= 0) return false;
    *vertices = VerticesFor(type, primitives);
    return true;
}

void LinkBuffer(VertexBuffer* b) {
    b->next = g_Device.buffers;
    if (b->next) b->next->prev = b;
    g_Device.buffers = b;
}

void UnlinkBuffer(VertexBuffer* b) {
    if (b->prev) b->prev->next = b->next;
    else if (g_Device.buffers == b) g_Device.buffers = b->next;
    if (b->next) b->next->prev = b->prev;
    b->prev = b->next = nullptr;
}

}  // namespace

namespace detail {

bool CreateStream() {
    glGenVertexArrays(1, &g_Device.vertexArray);
    glBindVertexArray(g_Device.vertexArray);
    glGenBuffers(1, &g_Device.stream);
    glBindBuffer(GL_COPY_WRITE_BUFFER, g_Device.stream);
    glBufferData(GL_COPY_WRITE_BUFFER, STREAM_START_SIZE, nullptr, GL_STREAM_DRAW);
    g_Device.streamSize = STREAM_START_SIZE;
    g_Device.streamPos = 0;
    return glGetError() == GL_NO_ERROR;
}

void DestroyStream() {
    if (g_Device.stream) glDeleteBuffers(1, &g_Device.stream);
    if (g_Device.vertexArray) glDeleteVertexArrays(1, &g_Device.vertexArray);
    g_Device.stream = g_Device.vertexArray = 0;
}

void ReleaseBufferObjects(VertexBuffer* b) {
    if (!b->name) return;
    if (b->locked) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, b->name);
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    if (g_Device.arrayBuffer == b->name) g_Device.arrayBuffer = 0;
    glDeleteBuffers(1, &b->name);
    b->name = 0;
    b->locked = false;
}

}  // namespace detail

int LayoutStride(uint32_t layout) {
    if ((layout & FVF_POSITION_MASK) != FVF_XYZ || (layout & ~FVF_KNOWN)) return 0;
    int stride = 12;
    if (layout & FVF_NORMAL) stride += 12;
    if (layout & FVF_PSIZE) stride += 4;
    if (layout & FVF_DIFFUSE) stride += 4;
    if (layout & FVF_SPECULAR) stride += 4;
    stride += 8 * int((layout & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT);
    return stride;
}

int PrimitiveCount(int type, int vertexCount) {
    switch (type) {
        case PRIM_POINTLIST: return vertexCount;
        case PRIM_LINELIST: return vertexCount / 2;
        case PRIM_LINESTRIP: return vertexCount - 1;
        case PRIM_TRIANGLELIST: return vertexCount / 3;
        case PRIM_TRIANGLESTRIP:
        case PRIM_TRIANGLEFAN: return vertexCount - 2;
        default: return 0;
    }
}

void DrawUser(int type, uint32_t layout, const void* vertices, int vertexCount) {
    int used = 0;
    if (!vertices || !Drawable(type, layout, vertexCount, &used)) return;
    uint32_t stride = uint32_t(LayoutStride(layout));
    uint32_t bytes = uint32_t(used) * stride;
    uint32_t pos = (g_Device.streamPos + stride - 1) / stride * stride;
    glBindBuffer(GL_COPY_WRITE_BUFFER, g_Device.stream);
    if (pos + bytes > g_Device.streamSize || pos + bytes < pos) {
        // Start over in fresh storage; draws still reading the old keep it.
        while (g_Device.streamSize < bytes) g_Device.streamSize *= 2;
        glBufferData(GL_COPY_WRITE_BUFFER, g_Device.streamSize, nullptr, GL_STREAM_DRAW);
        pos = 0;
    }
    void* at = glMapBufferRange(GL_COPY_WRITE_BUFFER, pos, bytes, GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!at) return;
    std::memcpy(at, vertices, bytes);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    g_Device.streamPos = pos + bytes;
    Issue(type, layout, g_Device.stream, pos, used);
}

VertexBuffer* CreateVertexBuffer(uint32_t bytes, bool dynamic) {
    if (!g_Device.exists || bytes == 0) return nullptr;
    auto* b = new VertexBuffer;
    b->size = bytes;
    b->dynamic = dynamic;
    glGenBuffers(1, &b->name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->name);
    glBufferData(GL_COPY_WRITE_BUFFER, bytes, nullptr, dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteBuffers(1, &b->name);
        delete b;
        return nullptr;
    }
    LinkBuffer(b);
    return b;
}

void FreeVertexBuffer(VertexBuffer* b) {
    if (!b) return;
    if (g_Device.exists) detail::ReleaseBufferObjects(b);
    UnlinkBuffer(b);
    delete b;
}

uint32_t VertexBufferSize(const VertexBuffer* b) { return b ? b->size : 0; }

void* LockVertexBuffer(VertexBuffer* b, uint32_t offset, uint32_t bytes, int mode) {
    if (!b || !b->name || b->locked || bytes == 0 || offset > b->size || bytes > b->size - offset) return nullptr;
    GLbitfield access = GL_MAP_WRITE_BIT;
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->name);
    if (mode == LOCK_DISCARD) {
        // Fresh storage: draws still reading the old keep it, and nobody waits.
        glBufferData(GL_COPY_WRITE_BUFFER, b->size, nullptr, b->dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
        access |= GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    } else if (mode == LOCK_NOOVERWRITE) {
        access |= GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    } else {
        access |= GL_MAP_READ_BIT;
    }
    void* at = glMapBufferRange(GL_COPY_WRITE_BUFFER, offset, bytes, access);
    b->locked = at != nullptr;
    return at;
}

bool UnlockVertexBuffer(VertexBuffer* b) {
    if (!b || !b->name || !b->locked) return false;
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->name);
    b->locked = false;
    return glUnmapBuffer(GL_COPY_WRITE_BUFFER) == GL_TRUE;
}

void DrawBuffer(int type, uint32_t layout, VertexBuffer* b, uint32_t byteOffset, int vertexCount) {
    int used = 0;
    if (!b || !b->name || b->locked || !Drawable(type, layout, vertexCount, &used)) return;
    uint64_t end = uint64_t(byteOffset) + uint64_t(used) * uint64_t(LayoutStride(layout));
    if (end > b->size) return;
    Issue(type, layout, b->name, byteOffset, used);
}

}  // namespace gpu
