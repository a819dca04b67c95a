// Vertex formats, registered after the shaders.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow VERTEX_FORMAT_BUILTINS[] = {
    {"vertex_format_begin", Function_NotYetBuilt, 0, 1},
    {"vertex_format_delete", Function_NotYetBuilt, 1, 1},
    {"vertex_format_end", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_position", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_position_3d", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_colour", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_normal", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_textcoord", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_texcoord", Function_NotYetBuilt, 0, 1},
    {"vertex_format_add_custom", Function_NotYetBuilt, 2, 1},
};

}  // namespace

void InitVertexFormatFunctions() { Registry_Add(VERTEX_FORMAT_BUILTINS); }
