// Binary buffers, the first half of the "Buffers.." group.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow BUFFER_BUILTINS[] = {
    {"buffer_create", Function_NotYetBuilt, 3, 1},
    {"buffer_delete", Function_NotYetBuilt, 1, 1},
    {"buffer_write", Function_NotYetBuilt, 3, 1},
    {"buffer_read", Function_NotYetBuilt, 2, 1},
    {"buffer_poke", Function_NotYetBuilt, 4, 1},
    {"buffer_peek", Function_NotYetBuilt, 3, 1},
    {"buffer_seek", Function_NotYetBuilt, 3, 1},
    {"buffer_save", Function_NotYetBuilt, 2, 1},
    {"buffer_save_ext", Function_NotYetBuilt, 4, 1},
    {"buffer_load", Function_NotYetBuilt, 1, 1},
    {"buffer_load_ext", Function_NotYetBuilt, 3, 1},
    {"buffer_load_partial", Function_NotYetBuilt, 5, 1},
    {"buffer_save_async", Function_NotYetBuilt, 4, 1},
    {"buffer_load_async", Function_NotYetBuilt, 4, 1},
    {"buffer_async_group_begin", Function_NotYetBuilt, 1, 1},
    {"buffer_async_group_end", Function_NotYetBuilt, 0, 1},
    {"buffer_async_group_option", Function_NotYetBuilt, 2, 1},
    {"buffer_copy", Function_NotYetBuilt, 5, 1},
    {"buffer_exists", Function_NotYetBuilt, 1, 1},
    {"buffer_fill", Function_NotYetBuilt, 5, 1},
    {"buffer_get_size", Function_NotYetBuilt, 1, 1},
    {"buffer_tell", Function_NotYetBuilt, 1, 1},
    {"buffer_resize", Function_NotYetBuilt, 2, 1},
    {"buffer_md5", Function_NotYetBuilt, 3, 1},
    {"buffer_sha1", Function_NotYetBuilt, 3, 1},
    {"buffer_base64_encode", Function_NotYetBuilt, 3, 1},
    {"buffer_base64_decode", Function_NotYetBuilt, 1, 1},
    {"buffer_base64_decode_ext", Function_NotYetBuilt, 3, 1},
    {"buffer_sizeof", Function_NotYetBuilt, 1, 1},
    {"buffer_get_address", Function_NotYetBuilt, 1, 1},
    {"buffer_get_surface", Function_NotYetBuilt, 5, 1},
    {"buffer_set_surface", Function_NotYetBuilt, 5, 1},
    {"buffer_create_from_vertex_buffer", Function_NotYetBuilt, 3, 1},
    {"buffer_create_from_vertex_buffer_ext", Function_NotYetBuilt, 5, 1},
    {"buffer_copy_from_vertex_buffer", Function_NotYetBuilt, 5, 1},
};

}  // namespace

void InitBufferFunctions() { Registry_Add(BUFFER_BUILTINS); }
