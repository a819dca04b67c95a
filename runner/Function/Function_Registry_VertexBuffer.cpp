// Vertex buffers, the second half of the "Buffers.." group. The writers,
// vertex_submit and vertex_freeze start as the checked set; release mode
// rebinds them (Vertex_SelectWriters).

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "Function/Function_Vertex.h"

namespace {

constexpr RegistryRow VERTEX_BUFFER_BUILTINS[] = {
    {"vertex_create_buffer", F_VertexCreateBuffer, 0, 1},
    {"vertex_create_buffer_ext", F_VertexCreateBufferExt, 1, 1},
    {"vertex_delete_buffer", F_VertexDeleteBuffer, 1, 1},
    {"vertex_begin", F_VertexBegin, 2, 1},
    {"vertex_end", F_VertexEnd, 1, 1},
    {"vertex_position", F_VertexPosition, 3, 1},
    {"vertex_position_3d", F_VertexPosition3D, 4, 1},
    {"vertex_colour", F_VertexColour, 3, 1},
    {"vertex_argb", F_VertexArgb, 2, 1},
    {"vertex_texcoord", F_VertexTexcoord, 3, 1},
    {"vertex_normal", F_VertexNormal, 4, 1},
    {"vertex_float1", F_VertexFloat1, 2, 1},
    {"vertex_float2", F_VertexFloat2, 3, 1},
    {"vertex_float3", F_VertexFloat3, 4, 1},
    {"vertex_float4", F_VertexFloat4, 5, 1},
    {"vertex_ubyte4", F_VertexUByte4, 5, 1},
    {"vertex_submit", F_VertexSubmit, 3, 1},
    {"vertex_freeze", F_VertexFreeze, 1, 1},
    {"vertex_get_number", F_VertexGetNumber, 1, 1},
    {"vertex_get_buffer_size", F_VertexGetBufferSize, 1, 1},
    {"vertex_create_buffer_from_buffer", F_VertexCreateBufferFromBuffer, 2, 1},
    {"vertex_create_buffer_from_buffer_ext", F_VertexCreateBufferFromBufferExt, 4, 1},
};

}  // namespace

void InitVertexBufferFunctions() {
    Registry_Add(VERTEX_BUFFER_BUILTINS);
}
