// Vertex buffers as scripts see them: creation and deletion, vertex_begin
// and vertex_end, the queries, and vertex buffers made from binary buffers.
// Every misuse is a fatal error but the size query's.

#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Vertex.h"
#include "Function/Function_Vertex.h"
#include "Function/Function_Vertex_Args.h"
#include "Graphics/VertexFormat.h"

using namespace vertex_args;

namespace {

// The most bytes a vertex buffer made from a binary buffer may take: what a
// binary buffer can hold.
constexpr int64_t MAXIMUM_BYTES = BUFFER_MAX_SIZE;

// The buffer an id names that is not frozen, or null.
CVertexBuffer* Writable(DynValue* args) {
    CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    return b && !b->frozen ? b : nullptr;
}

}  // namespace

void F_VertexCreateBuffer(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    Value_SetReal(result, -1.0);
    if (argc != 0) {
        Fatal("vertex_create_buffer: Illegal argument count");
        return;
    }
    result->real = VertexBuffer_Create(VERTEX_BUFFER_DEFAULT_BYTES);
}

void F_VertexCreateBufferExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    // A negative size would read as some four gigabytes; it gets the smallest block.
    double bytes = argc > 0 ? Arg_GetReal(args, 0) : 0.0;
    if (!(bytes >= VERTEX_BUFFER_MINIMUM_BYTES)) bytes = VERTEX_BUFFER_MINIMUM_BYTES;
    if (bytes > MAXIMUM_BYTES) bytes = MAXIMUM_BYTES;
    result->real = VertexBuffer_Create(uint32_t(bytes));
}

void F_VertexDeleteBuffer(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 1) {
        Fatal("vertex_delete_buffer: Illegal argument count");
        return;
    }
    int32_t id = Int(args, 0);
    if (!GR_VertexBuffer_Get(id)) {
        Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
        return;
    }
    VertexBuffer_Delete(id);
}

void F_VertexBegin(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 2) {
        Fatal("vertex_begin: Illegal argument count");
        return;
    }
    CVertexBuffer* b = Writable(args);
    if (!b) {
        Fatal("vertex_begin: Illegal vertex buffer specified.");
        return;
    }
    VertexFormat* format = VertexFormat_Get(Int(args, 1));
    if (!format) {
        Fatal("vertex_begin: Illegal vertex format specified.");
        return;
    }
    b->writtenMask = 0;
    b->writeOffset = 0;
    b->vertexCount = 0;
    b->elementCounter = 0;
    b->building = format;
    b->elementsPerVertex = format->count;
}

void F_VertexEnd(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 1) {
        Fatal("vertex_end: Illegal argument count");
        return;
    }
    CVertexBuffer* b = Writable(args);
    if (!b) {
        Fatal("vertex_end: Illegal vertex buffer specified.");
        return;
    }
    if (b->writtenMask != 0) {
        Fatal("vertex_end: Must finish writing vertex before end.");
        return;
    }
    b->contents = b->building;
    b->building = nullptr;
}

void F_VertexGetNumber(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 1) {
        Fatal("vertex_get_number: Illegal argument count");
        return;
    }
    CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    if (!b) {
        Fatal("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    result->real = b->vertexCount;
}

void F_VertexGetBufferSize(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    CVertexBuffer* b = argc > 0 ? GR_VertexBuffer_Get(Int(args, 0)) : nullptr;
    if (!b) {
        Error("Vertex Buffer index is out of range");
        return;
    }
    result->real = b->capacity;
}

void F_VertexCreateBufferFromBuffer(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 2) {
        Fatal("vertex_create_buffer_from_buffer: Illegal argument count");
        return;
    }
    IBuffer* source = Buffer_Get(Int(args, 0));
    if (!source) {
        Fatal("vertex_create_buffer_from_buffer: specified buffer doesn't exists");
        return;
    }
    VertexFormat* format = VertexFormat_Get(Int(args, 1));
    if (!format) {
        Fatal("vertex_create_buffer_from_buffer: specified vertex format doesn't exist");
        return;
    }
    uint32_t used = uint32_t(source->GetUsedSize() > 0 ? source->GetUsedSize() : 0);
    int32_t id = VertexBuffer_Create(used > VERTEX_BUFFER_MINIMUM_BYTES ? used : VERTEX_BUFFER_MINIMUM_BYTES);
    CVertexBuffer* b = GR_VertexBuffer_Get(id);
    if (used > 0) std::memcpy(b->data, source->GetData(), used);
    b->contents = format;
    b->writeOffset = used;
    // A format without elements has no vertices to count.
    b->vertexCount = format->size > 0 ? int32_t(used / uint32_t(format->size)) : 0;
    result->real = id;
}

void F_VertexCreateBufferFromBufferExt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 4) {
        Fatal("vertex_create_buffer_from_buffer_ext: Illegal argument count");
        return;
    }
    IBuffer* source = Buffer_Get(Int(args, 0));
    if (!source) {
        Fatal("vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists");
        return;
    }
    VertexFormat* format = VertexFormat_Get(Int(args, 1));
    if (!format) {
        Fatal("vertex_create_buffer_from_buffer_ext: specified vertex format doesn't exist");
        return;
    }
    int32_t offset = Int(args, 2);
    // A negative count would size the block below nothing.
    int64_t count = Int(args, 3) > 0 ? Int(args, 3) : 0;
    int64_t bytes = count * format->size;
    if (bytes > MAXIMUM_BYTES) {
        Fatal("vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
        return;
    }
    int32_t id = VertexBuffer_Create(uint32_t(bytes));
    CVertexBuffer* b = GR_VertexBuffer_Get(id);
    Buffer_CopyOut(b->data, int32_t(bytes), source->GetData(), source->size, offset, int32_t(bytes), 0, false,
                   source->kind == buffer_wrap);
    b->contents = format;
    b->writeOffset = uint32_t(bytes);
    b->vertexCount = int32_t(count);
    result->real = id;
}
