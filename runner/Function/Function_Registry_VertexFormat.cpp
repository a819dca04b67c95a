// Vertex formats, registered after the shaders.

#include "Function/Function_Registration.h"
#include "Function/Function_Vertex.h"

namespace {

constexpr RegistryRow VERTEX_FORMAT_BUILTINS[] = {
    {"vertex_format_begin", F_VertexFormatBegin, 0, 1},
    {"vertex_format_delete", F_VertexFormatDelete, 1, 1},
    {"vertex_format_end", F_VertexFormatEnd, 0, 1},
    {"vertex_format_add_position", F_VertexFormatAddPosition, 0, 1},
    {"vertex_format_add_position_3d", F_VertexFormatAddPosition3D, 0, 1},
    {"vertex_format_add_colour", F_VertexFormatAddColour, 0, 1},
    {"vertex_format_add_normal", F_VertexFormatAddNormal, 0, 1},
    {"vertex_format_add_textcoord", F_VertexFormatAddTexcoord, 0, 1},
    {"vertex_format_add_texcoord", F_VertexFormatAddTexcoord, 0, 1},
    {"vertex_format_add_custom", F_VertexFormatAddCustom, 2, 1},
};

}  // namespace

void InitVertexFormatFunctions() { Registry_Add(VERTEX_FORMAT_BUILTINS); }
