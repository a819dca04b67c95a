// Vertex buffers, the second half of the "Buffers.." group.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow VERTEX_BUFFER_BUILTINS[] = {
    {"vertex_create_buffer", Function_NotYetBuilt, 0, 1},
    {"vertex_create_buffer_ext", Function_NotYetBuilt, 1, 1},
    {"vertex_delete_buffer", Function_NotYetBuilt, 1, 1},
    {"vertex_begin", Function_NotYetBuilt, 2, 1},
    {"vertex_end", Function_NotYetBuilt, 1, 1},
    {"vertex_position", Function_NotYetBuilt, 3, 1},
    {"vertex_position_3d", Function_NotYetBuilt, 4, 1},
    {"vertex_colour", Function_NotYetBuilt, 3, 1},
    {"vertex_argb", Function_NotYetBuilt, 2, 1},
    {"vertex_texcoord", Function_NotYetBuilt, 3, 1},
    {"vertex_normal", Function_NotYetBuilt, 4, 1},
    {"vertex_float1", Function_NotYetBuilt, 2, 1},
    {"vertex_float2", Function_NotYetBuilt, 3, 1},
    {"vertex_float3", Function_NotYetBuilt, 4, 1},
    {"vertex_float4", Function_NotYetBuilt, 5, 1},
    {"vertex_ubyte4", Function_NotYetBuilt, 5, 1},
    {"vertex_submit", Function_NotYetBuilt, 3, 1},
    {"vertex_freeze", Function_NotYetBuilt, 1, 1},
    {"vertex_get_number", Function_NotYetBuilt, 1, 1},
    {"vertex_get_buffer_size", Function_NotYetBuilt, 1, 1},
    {"vertex_create_buffer_from_buffer", Function_NotYetBuilt, 2, 1},
    {"vertex_create_buffer_from_buffer_ext", Function_NotYetBuilt, 4, 1},
};

}  // namespace

void InitVertexBufferFunctions() { Registry_Add(VERTEX_BUFFER_BUILTINS); }
