// Binary buffers, the first half of the "Buffers.." group, with their
// surface and vertex-buffer conversions.

#include "Function/Function_Buffer.h"
#include "Function/Function_Registration.h"
#include "Function/Function_Vertex.h"

namespace {

constexpr RegistryRow BUFFER_BUILTINS[] = {
    {"buffer_create", F_BufferCreate, 3, 1},
    {"buffer_delete", F_BufferDelete, 1, 1},
    {"buffer_write", F_BufferWrite, 3, 1},
    {"buffer_read", F_BufferRead, 2, 1},
    {"buffer_poke", F_BufferPoke, 4, 1},
    {"buffer_peek", F_BufferPeek, 3, 1},
    {"buffer_seek", F_BufferSeek, 3, 1},
    {"buffer_save", F_BufferSave, 2, 1},
    {"buffer_save_ext", F_BufferSaveExt, 4, 1},
    {"buffer_load", F_BufferLoad, 1, 1},
    {"buffer_load_ext", F_BufferLoadExt, 3, 1},
    {"buffer_load_partial", F_BufferLoadPartial, 5, 1},
    {"buffer_save_async", F_BufferSaveAsync, 4, 1},
    {"buffer_load_async", F_BufferLoadAsync, 4, 1},
    {"buffer_async_group_begin", F_BufferAsyncGroupBegin, 1, 1},
    {"buffer_async_group_end", F_BufferAsyncGroupEnd, 0, 1},
    {"buffer_async_group_option", F_BufferAsyncGroupOption, 2, 1},
    {"buffer_copy", F_BufferCopy, 5, 1},
    {"buffer_exists", F_BufferExists, 1, 1},
    {"buffer_fill", F_BufferFill, 5, 1},
    {"buffer_get_size", F_BufferGetSize, 1, 1},
    {"buffer_tell", F_BufferTell, 1, 1},
    {"buffer_resize", F_BufferResize, 2, 1},
    {"buffer_md5", F_BufferMD5, 3, 1},
    {"buffer_sha1", F_BufferSHA1, 3, 1},
    {"buffer_base64_encode", F_BufferBase64Encode, 3, 1},
    {"buffer_base64_decode", F_BufferBase64Decode, 1, 1},
    {"buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3, 1},
    {"buffer_sizeof", F_BufferSizeof, 1, 1},
    {"buffer_get_address", F_BufferGetAddress, 1, 1},
    {"buffer_get_surface", F_BufferGetSurface, 5, 1},
    {"buffer_set_surface", F_BufferSetSurface, 5, 1},
    {"buffer_create_from_vertex_buffer", F_BufferCreateFromVertexBuffer, 3, 1},
    {"buffer_create_from_vertex_buffer_ext", F_BufferCreateFromVertexBufferExt, 5, 1},
    {"buffer_copy_from_vertex_buffer", F_BufferCopyFromVertexBuffer, 5, 1},
};

}  // namespace

void InitBufferFunctions() { Registry_Add(BUFFER_BUILTINS); }
