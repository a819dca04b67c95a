// The secure map built-ins of the data-structure family: a map saved as a
// machine-bound text into a file of the save folder or into a buffer.

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_SecureMap.h"
#include "Function/Function_Buffer.h"
#include "IO/LoadSave.h"
#include "IO/LoadSaveFOpen.h"

void F_DsMapSecureSave(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    int32_t length = 0;
    char* text = SecureMap_MakeText(Arg_GetInt32(args, 0), &length);
    LoadSave_WriteSaveFile(Arg_GetString(args, 1), text, size_t(length));
    MemoryManager_Free(text);
}

void F_DsMapSecureSaveBuffer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t length = 0;
    char* text = SecureMap_MakeText(Arg_GetInt32(args, 0), &length);
    DynValue value = Value_Undefined();
    Value_SetString(&value, text);
    MemoryManager_Free(text);
    int written = Buffer_WriteValue(Arg_GetInt32(args, 1), buffer_text, &value);
    Value_Release(&value);
    Value_SetReal(result, written);
}

void F_DsMapSecureLoad(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    char path[LOADSAVE_PATH_SIZE];
    if (!LoadSave_TranslateSavePath(path, sizeof path, Arg_GetString(args, 0))) return;
    LoadSaveFile* file = LoadSave_fopen(path, "rb");
    if (!file) return;
    result->real = SecureMap_Read(file->buffer, file->buffer->size);
    LoadSave_fclose(file);
}

void F_DsMapSecureLoadBuffer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 0));
    if (buffer) result->real = SecureMap_Read(buffer, buffer->size);
}
