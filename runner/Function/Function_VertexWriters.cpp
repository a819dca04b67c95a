// The vertex writers, vertex_submit and vertex_freeze, in two sets. The
// checked set verifies every call against the building format and reports
// misuse as fatal errors. The unchecked set, chosen in release mode, trusts
// the script to write each vertex's elements in the format's order and only
// appends bytes; it still refuses what would touch memory that is not the
// buffer's (a missing argument, a bad id, a frozen buffer) by doing nothing.

#include <cstring>

#include "Buffer/Buffer_Value.h"
#include "Buffer/Buffer_Vertex.h"
#include "Function/Function_Vertex.h"
#include "Function/Function_Vertex_Args.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics/VertexFormat.h"
#include "Graphics_API/Graphics_API_Batch.h"

using namespace vertex_args;

namespace {

// What a writer takes and where the checked set looks for its element.
struct Writer {
    int argc;       // with the buffer id
    int32_t usage;  // 0: any usage
    int32_t type;
};

constexpr Writer POSITION = {3, VERTEX_USAGE_POSITION, VERTEX_TYPE_FLOAT2};
constexpr Writer POSITION_3D = {4, VERTEX_USAGE_POSITION, VERTEX_TYPE_FLOAT3};
constexpr Writer COLOUR = {3, VERTEX_USAGE_COLOUR, VERTEX_TYPE_COLOUR};
constexpr Writer ARGB = {2, VERTEX_USAGE_COLOUR, VERTEX_TYPE_COLOUR};
constexpr Writer TEXCOORD = {3, VERTEX_USAGE_TEXCOORD, VERTEX_TYPE_FLOAT2};
constexpr Writer NORMAL = {4, VERTEX_USAGE_NORMAL, VERTEX_TYPE_FLOAT3};
constexpr Writer FLOAT1 = {2, 0, VERTEX_TYPE_FLOAT1};
constexpr Writer FLOAT2 = {3, 0, VERTEX_TYPE_FLOAT2};
constexpr Writer FLOAT3 = {4, 0, VERTEX_TYPE_FLOAT3};
constexpr Writer FLOAT4 = {5, 0, VERTEX_TYPE_FLOAT4};
constexpr Writer UBYTE4 = {5, 0, VERTEX_TYPE_UBYTE4};

// The address where a checked writer stores its element; null after a
// fatal error.
uint8_t* Checked(int argc, DynValue* args, const Writer& w) {
    if (argc != w.argc) {
        Fatal("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    if (!b || b->frozen) {
        Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    if (!b->building) {
        Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    if (b->writtenMask == 0 && !VertexBuffer_EnsureVertexRoom(b)) return nullptr;
    bool exists = false;
    uint8_t* at = w.usage ? VertexBuffer_FindElement(b, w.usage, w.type, &exists)
                          : VertexBuffer_FindElementByType(b, w.type, &exists);
    if (!at)
        Fatal(exists ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                     : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
    return at;
}

// The address where an unchecked writer appends its element.
uint8_t* Unchecked(int argc, DynValue* args, const Writer& w) {
    if (argc < w.argc) return nullptr;
    CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    if (!b || b->frozen) return nullptr;
    return VertexBuffer_AppendElement(b, uint32_t(VertexFormat_TypeSize(w.type)));
}

template <int N>
void PutFloats(uint8_t* at, DynValue* args) {
    for (int i = 0; i < N; ++i) {
        float f = buffer_value::ToFloat(&args[1 + i]);
        std::memcpy(at + 4 * i, &f, 4);
    }
}

void PutColour(uint8_t* at, DynValue* args) {
    uint32_t word = MakeColourWithAlpha(buffer_value::ToUInt32(&args[1]), buffer_value::ToFloat(&args[2]));
    std::memcpy(at, &word, 4);
}

void PutArgb(uint8_t* at, DynValue* args) {
    uint32_t word = buffer_value::ToUInt32(&args[1]);
    std::memcpy(at, &word, 4);
}

void PutBytes(uint8_t* at, DynValue* args) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(buffer_value::ToUInt32(&args[1 + i]));
}

using Store = void (*)(uint8_t* at, DynValue* args);

template <const Writer& W, Store S>
void WriteChecked(DynValue* result, int argc, DynValue* args) {
    Value_SetReal(result, 0.0);
    if (uint8_t* at = Checked(argc, args, W)) S(at, args);
}

template <const Writer& W, Store S>
void WriteUnchecked(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, 0.0);
    if (uint8_t* at = Unchecked(argc, args, W)) S(at, args);
}

// Texture ids, texture-page handles and -1 for none.
DeviceTexture* SubmitTexture(DynValue* args, int index) {
    int64_t value = Arg_GetPtrOrNumber(args, index);
    if (value == -1) return nullptr;
    if (value >= 0 && value < TEXTURE_ID_LIMIT) return GR_Texture_Get(int32_t(value));
    const TPageEntry* entry = TPage_FromHandle(value);
    return entry ? GR_Texture_Get(entry->texturePage) : nullptr;
}

}  // namespace

void F_VertexPosition(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<POSITION, PutFloats<2>>(r, argc, args);
}
void F_VertexPosition3D(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<POSITION_3D, PutFloats<3>>(r, argc, args);
}
void F_VertexColour(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<COLOUR, PutColour>(r, argc, args);
}
void F_VertexArgb(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<ARGB, PutArgb>(r, argc, args);
}
void F_VertexTexcoord(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<TEXCOORD, PutFloats<2>>(r, argc, args);
}
void F_VertexNormal(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<NORMAL, PutFloats<3>>(r, argc, args);
}
void F_VertexFloat1(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<FLOAT1, PutFloats<1>>(r, argc, args);
}
void F_VertexFloat2(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<FLOAT2, PutFloats<2>>(r, argc, args);
}
void F_VertexFloat3(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<FLOAT3, PutFloats<3>>(r, argc, args);
}
void F_VertexFloat4(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<FLOAT4, PutFloats<4>>(r, argc, args);
}
void F_VertexUByte4(DynValue* r, CInstance*, CInstance*, int argc, DynValue* args) {
    WriteChecked<UBYTE4, PutBytes>(r, argc, args);
}

void F_VertexSubmit(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 3) {
        Fatal("vertex_submit: Illegal argument count");
        return;
    }
    CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    if (!b) {
        Fatal("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    // A frozen buffer draws from its own copy even after its format is deleted.
    if (!b->contents && !b->frozen) {
        Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    int32_t type = Int(args, 1);
    int32_t last = b->frozen ? PRIMITIVE_TRIANGLESTRIP : PRIMITIVE_TRIANGLEFAN;
    if (type < PRIMITIVE_POINTLIST || type > last) {
        Fatal("vertex_submit: Primitive type error.");
        return;
    }
    VertexBuffer_Submit(b, type, SubmitTexture(args, 2));
}

void F_VertexFreeze(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 1) {
        Fatal("vertex_freeze: Illegal argument count");
        return;
    }
    CVertexBuffer* b = GR_VertexBuffer_Get(Int(args, 0));
    if (!b || b->frozen) {
        Fatal("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    if (b->building) {
        Fatal("vertex_freeze: must end the vertex builder first");
        return;
    }
    VertexBuffer_Freeze(b);
}

namespace {

void F_VertexSubmitUnchecked(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    CVertexBuffer* b = argc >= 3 ? GR_VertexBuffer_Get(Int(args, 0)) : nullptr;
    if (b) VertexBuffer_Submit(b, Int(args, 1), SubmitTexture(args, 2));
}

void F_VertexFreezeUnchecked(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    CVertexBuffer* b = argc >= 1 ? GR_VertexBuffer_Get(Int(args, 0)) : nullptr;
    if (b) VertexBuffer_Freeze(b);
}

struct WriterPair {
    const char* name;
    BuiltinFunction checked;
    BuiltinFunction unchecked;
};

const WriterPair WRITERS[] = {
    {"vertex_position", F_VertexPosition, WriteUnchecked<POSITION, PutFloats<2>>},
    {"vertex_position_3d", F_VertexPosition3D, WriteUnchecked<POSITION_3D, PutFloats<3>>},
    {"vertex_colour", F_VertexColour, WriteUnchecked<COLOUR, PutColour>},
    {"vertex_argb", F_VertexArgb, WriteUnchecked<ARGB, PutArgb>},
    {"vertex_texcoord", F_VertexTexcoord, WriteUnchecked<TEXCOORD, PutFloats<2>>},
    {"vertex_normal", F_VertexNormal, WriteUnchecked<NORMAL, PutFloats<3>>},
    {"vertex_float1", F_VertexFloat1, WriteUnchecked<FLOAT1, PutFloats<1>>},
    {"vertex_float2", F_VertexFloat2, WriteUnchecked<FLOAT2, PutFloats<2>>},
    {"vertex_float3", F_VertexFloat3, WriteUnchecked<FLOAT3, PutFloats<3>>},
    {"vertex_float4", F_VertexFloat4, WriteUnchecked<FLOAT4, PutFloats<4>>},
    {"vertex_ubyte4", F_VertexUByte4, WriteUnchecked<UBYTE4, PutBytes>},
    {"vertex_submit", F_VertexSubmit, F_VertexSubmitUnchecked},
    {"vertex_freeze", F_VertexFreeze, F_VertexFreezeUnchecked},
};

}  // namespace

void Vertex_SelectWriters(bool checked) {
    for (const WriterPair& w : WRITERS) Code_Function_Replace(w.name, checked ? w.checked : w.unchecked);
}
