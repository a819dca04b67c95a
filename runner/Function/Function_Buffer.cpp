#include "Function/Function_Buffer.h"

#include "Buffer/Buffer_Async.h"
#include "Buffer/Buffer_Manager.h"
#include "Graphics/Graphics_Surface.h"
#include "Runner/Runner_Error.h"

namespace {

// Ids and offsets are nearly always reals in range: those skip the getter.
inline int32_t IntArg(DynValue* args, int index) {
    const DynValue& v = args[index];
    if (v.kind == VALUE_REAL && v.real > -2147483649.0 && v.real < 2147483648.0) return int32_t(v.real);
    return Arg_GetInt32(args, index);
}

void Report(const char* message) { ReportRuntimeError(message, false); }

// The buffer an argument names, or null after "Illegal Buffer Index".
IBuffer* BufferArg(DynValue* args, int index) {
    IBuffer* buffer = Buffer_Get(IntArg(args, index));
    if (!buffer) Report(BUFFER_ILLEGAL_INDEX);
    return buffer;
}

// Enters a buffer made outside the table and gives its id.
int32_t Adopt(IBuffer* buffer) {
    int32_t id = Buffer_AllocId();
    Buffer_Set(id, buffer);
    return id;
}

}  // namespace

void F_BufferCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    int32_t size = IntArg(args, 0);
    int32_t kind = IntArg(args, 1);
    int32_t alignment = IntArg(args, 2);
    if (size <= 0 || size > BUFFER_MAX_SIZE) {
        Report("buffer_create: Illegal size");
        return;
    }
    if (alignment <= 0 || alignment > BUFFER_MAX_ALIGNMENT) {
        Report("buffer_create: Illegal alignment size");
        return;
    }
    Value_SetReal(result, Buffer_Create(size, kind, alignment));
}

void F_BufferDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = IntArg(args, 0);
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) return;
    if (buffer->inUseCount > 0) {
        Report("Cannot delete buffer, it's in use");
        return;
    }
    Buffer_Free(id);
}

void F_BufferWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) result->real = buffer->Write(IntArg(args, 1), &args[2]);
}

void F_BufferRead(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (!buffer) return;
    if (buffer->Read(IntArg(args, 1), result) != BUFFER_OK && result->kind == VALUE_REAL &&
        result->real == BUFFER_READ_FAILED_VALUE) {
        Report("Attempting to read from outside the buffer, returning 0");
        result->real = 0.0;
    }
}

void F_BufferPoke(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Poke(IntArg(args, 1), IntArg(args, 2), &args[3]);
}

void F_BufferPeek(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Peek(IntArg(args, 1), IntArg(args, 2), result);
}

void F_BufferSeek(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) result->real = buffer->Seek(IntArg(args, 1), IntArg(args, 2));
}

void F_BufferSave(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Save(Arg_GetString(args, 1), 0, -1);
}

void F_BufferSaveExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Save(Arg_GetString(args, 1), IntArg(args, 2), IntArg(args, 3));
}

void F_BufferLoad(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = new Buffer_Standard();
    if (!buffer->Load(Arg_GetString(args, 0), 0, -1, 0)) {
        delete buffer;
        Report("Cannot load buffer file");
        return;
    }
    result->real = Adopt(buffer);
}

void F_BufferLoadExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Load(Arg_GetString(args, 1), 0, -1, IntArg(args, 2));
}

void F_BufferLoadPartial(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Load(Arg_GetString(args, 1), IntArg(args, 2), IntArg(args, 3), IntArg(args, 4));
}

void F_BufferSaveAsync(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) result->real = BufferAsync_QueueSave(buffer, Arg_GetString(args, 1), IntArg(args, 2), IntArg(args, 3));
}

void F_BufferLoadAsync(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    int32_t id = IntArg(args, 0);
    if (!Buffer_Get(id)) {
        Report(BUFFER_ILLEGAL_INDEX);
        return;
    }
    result->real = BufferAsync_QueueLoad(id, Arg_GetString(args, 1), IntArg(args, 2), IntArg(args, 3));
}

void F_BufferAsyncGroupBegin(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    BufferAsync_GroupBegin(Arg_GetString(args, 0));
}

void F_BufferAsyncGroupEnd(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, BufferAsync_GroupEnd());
}

void F_BufferAsyncGroupOption(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, BufferAsync_GroupOption(Arg_GetString(args, 0), &args[1]));
}

void F_BufferCopy(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    IBuffer* source = Buffer_Get(IntArg(args, 0));
    IBuffer* destination = Buffer_Get(IntArg(args, 3));
    if (!source || !destination) {
        Report("Illegal Source Buffer Index");
        return;
    }
    if (source == destination) {
        Report("Source and Destination buffers can't be the same");
        return;
    }
    source->CopyTo(IntArg(args, 1), IntArg(args, 2), destination, IntArg(args, 4));
}

void F_BufferExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetBool(result, Buffer_Get(IntArg(args, 0)) != nullptr);
}

void F_BufferFill(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Fill(IntArg(args, 1), IntArg(args, 4), IntArg(args, 2), &args[3], -1, true);
}

void F_BufferGetSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) result->real = buffer->size;
}

void F_BufferTell(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) result->real = buffer->position;
}

void F_BufferResize(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Resize(IntArg(args, 1));
}

void F_BufferMD5(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->MD5(result, IntArg(args, 1), IntArg(args, 2));
}

void F_BufferSHA1(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->SHA1(result, IntArg(args, 1), IntArg(args, 2));
}

void F_BufferBase64Encode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Base64Encode(result, IntArg(args, 1), IntArg(args, 2));
}

void F_BufferBase64Decode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    IBuffer* buffer = new Buffer_Standard();
    if (!buffer->Base64Decode(Arg_GetString(args, 0), 0, -1)) {
        delete buffer;
        Report("Cannot load buffer file");
        return;
    }
    result->real = Adopt(buffer);
}

void F_BufferBase64DecodeExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) buffer->Base64Decode(Arg_GetString(args, 1), IntArg(args, 2), -1);
}

void F_BufferSizeof(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Buffer_TypeSize(IntArg(args, 0)));
}

void F_BufferGetAddress(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = Buffer_Get(IntArg(args, 0));
    if (!buffer) {
        Report("buffer_get_address: Illegal Buffer Index");
        return;
    }
    Value_Release(result);
    result->ptr = buffer->data;
    result->kind = VALUE_PTR;
}

namespace {

// The buffer and surface of (id, surface, …), or null after the built-in's message.
IBuffer* SurfaceArgs(DynValue* args, const char* badBuffer, const char* noSurface) {
    IBuffer* buffer = Buffer_Get(IntArg(args, 0));
    if (!buffer) {
        Report(badBuffer);
        return nullptr;
    }
    if (!GR_Surface_Exists(IntArg(args, 1))) {
        Report(noSurface);
        return nullptr;
    }
    return buffer;
}

}  // namespace

void F_BufferGetSurface(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = SurfaceArgs(args, "Error in buffer_get_surface(): Illegal Buffer Index",
                                  "Error in buffer_get_surface(): surface does not exist");
    if (buffer) buffer->GetSurface(IntArg(args, 1), IntArg(args, 2), IntArg(args, 3), IntArg(args, 4));
}

void F_BufferSetSurface(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IBuffer* buffer = SurfaceArgs(args, "Error in buffer_set_surface(): Illegal Buffer Index",
                                  "Error in buffer_set_surface(): surface does not exist");
    if (buffer) buffer->SetSurface(IntArg(args, 1), IntArg(args, 3), IntArg(args, 4));
}
