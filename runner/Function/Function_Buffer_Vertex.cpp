// Binary buffers made from, and filled from, the finished vertices of a
// vertex buffer. Misuse is reported as a script error.

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Vertex.h"
#include "Function/Function_Vertex.h"
#include "Function/Function_Vertex_Args.h"
#include "Graphics/VertexFormat.h"

using namespace vertex_args;

namespace {

// The vertex buffer an argument names, if it has finished vertices to give;
// the misuse is reported with the built-in's messages.
struct SourceMessages {
    const char* missing;
    const char* frozen;
    const char* empty;
};

const CVertexBuffer* Source(DynValue* args, const SourceMessages& m) {
    const CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    if (!b) {
        Error(m.missing);
        return nullptr;
    }
    if (b->frozen) {
        Error(m.frozen);
        return nullptr;
    }
    if (b->vertexCount <= 0 || !b->contents || b->contents->size <= 0) {
        Error(m.empty);
        return nullptr;
    }
    return b;
}

// Bytes of the finished vertices, as far as the block holds them.
int64_t FinishedBytes(const CVertexBuffer* b) {
    int64_t bytes = int64_t(b->vertexCount) * b->contents->size;
    return bytes < b->capacity ? bytes : b->capacity;
}

// A run of vertices: `count` cut at the last vertex. False after the
// message of a count of none or a start outside the vertices.
bool Run(const CVertexBuffer* b, int32_t first, int32_t* count, const char* badCount, const char* badStart) {
    if (*count <= 0) {
        Error(badCount);
        return false;
    }
    if (first < 0 || first >= b->vertexCount) {
        Error(badStart);
        return false;
    }
    if (*count > b->vertexCount - first) *count = b->vertexCount - first;
    return true;
}

// A new buffer holding `bytes` of the vertex bytes from `offset`; the id
// taken (the buffer may be missing, after `failed`).
int32_t NewBuffer(const CVertexBuffer* b, DynValue* args, int64_t offset, int64_t bytes, const char* failed) {
    IBuffer* created = nullptr;
    int32_t id = -1;
    if (bytes <= BUFFER_MAX_SIZE) {
        id = Buffer_Create(int32_t(bytes), Int(args, 1), Int(args, 2));
        created = Buffer_Get(id);
    }
    if (!created) {
        Error(failed);
        return id;
    }
    Buffer_CopyData(created, b->data, int32_t(FinishedBytes(b)), int32_t(offset), int32_t(bytes), 0, false, false,
                    false);
    return id;
}

bool AlignmentValid(DynValue* args) {
    int32_t alignment = Int(args, 2);
    return alignment >= 1 && alignment <= BUFFER_MAX_ALIGNMENT;
}

}  // namespace

void F_BufferCreateFromVertexBuffer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const CVertexBuffer* b = Source(args, {"buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist.",
                                           "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer.",
                                           "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."});
    if (!b) return;
    if (!AlignmentValid(args)) {
        Error("buffer_create_from_vertex_buffer: Illegal alignment size");
        return;
    }
    result->real = NewBuffer(b, args, 0, FinishedBytes(b), "buffer_create_from_vertex_buffer: Error occurred created buffer");
}

void F_BufferCreateFromVertexBufferExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const CVertexBuffer* b = Source(args, {"buffer_create_from_vertex_buffer_ext: Specified vertex buffer doesn't exist.",
                                           "buffer_create_from_vertex_buffer_ext: Can't create buffer from frozen vertex buffer.",
                                           "buffer_create_from_vertex_buffer_ext: Can't create buffer from empty vertex buffer."});
    if (!b) return;
    if (!AlignmentValid(args)) {
        Error("buffer_create_from_vertex_buffer_ext: Illegal alignment size");
        return;
    }
    int32_t first = Int(args, 3), count = Int(args, 4);
    if (!Run(b, first, &count, "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid.",
             "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."))
        return;
    int64_t size = b->contents->size;
    result->real = NewBuffer(b, args, first * size, count * size,
                             "buffer_create_from_vertex_buffer_ext: Error occurred created buffer");
}

void F_BufferCopyFromVertexBuffer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const CVertexBuffer* b = Source(args, {"buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index",
                                           "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer.",
                                           "buffer_copy_from_vertex_buffer: Can't copy from empty vertex buffer."});
    if (!b) return;
    int32_t first = Int(args, 1), count = Int(args, 2);
    if (!Run(b, first, &count, "buffer_copy_from_vertex_buffer: Specified number of verts invalid.",
             "buffer_copy_from_vertex_buffer: Specified start vertex out of range."))
        return;
    IBuffer* destination = Buffer_Get(Int(args, 3));
    if (!destination) {
        Error("buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index");
        return;
    }
    int64_t size = b->contents->size;
    Buffer_CopyData(destination, b->data, int32_t(FinishedBytes(b)), int32_t(first * size), int32_t(count * size),
                    Int(args, 4), destination->kind == buffer_grow || destination->size == 0,
                    destination->kind == buffer_wrap, false);
}
