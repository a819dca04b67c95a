// The buffer built-ins: argument checks and messages over the buffer table
// and the buffer operations. The secure map built-ins of the data-structure
// family live beside them, since they are made of buffer and file work.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_BufferCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferPoke(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferPeek(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSeek(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSave(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSaveExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferLoad(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferLoadExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferLoadPartial(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSaveAsync(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferLoadAsync(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferAsyncGroupBegin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferAsyncGroupEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferAsyncGroupOption(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferFill(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferGetSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferTell(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferResize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferMD5(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSHA1(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferBase64Encode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferBase64Decode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferBase64DecodeExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSizeof(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferGetAddress(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// buffer_get_surface and buffer_set_surface.
void F_BufferGetSurface(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferSetSurface(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// ds_map_secure_save, ds_map_secure_load, ds_map_secure_load_buffer and
// ds_map_secure_save_buffer.
void F_DsMapSecureSave(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSecureLoad(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSecureLoadBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSecureSaveBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
