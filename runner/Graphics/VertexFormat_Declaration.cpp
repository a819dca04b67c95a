#include "Graphics/VertexFormat_Declaration.h"

#include <cstring>

#include "Graphics/VertexFormat.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Graphics/VertexFormat";

constexpr uint8_t DECL_TYPES[7] = {DECLTYPE_UNUSED, DECLTYPE_FLOAT1, DECLTYPE_FLOAT2, DECLTYPE_FLOAT3,
                                   DECLTYPE_FLOAT4, DECLTYPE_COLOUR, DECLTYPE_UBYTE4};
// Usages 5 and 6 share one device usage, and so do 7 and 8.
constexpr uint8_t DECL_USAGES[VERTEX_USAGE_LAST + 1] = {
    DECLUSAGE_POSITION,   DECLUSAGE_POSITION, DECLUSAGE_COLOR,      DECLUSAGE_NORMAL,     DECLUSAGE_TEXCOORD,
    DECLUSAGE_BLENDWEIGHT, DECLUSAGE_BLENDWEIGHT, DECLUSAGE_TANGENT, DECLUSAGE_TANGENT,   DECLUSAGE_BINORMAL,
    DECLUSAGE_TESSFACTOR, DECLUSAGE_POSITIONT, DECLUSAGE_FOG,        DECLUSAGE_DEPTH,      DECLUSAGE_SAMPLE};

constexpr uint8_t DECL_TYPE_BYTES[6] = {4, 8, 12, 16, 4, 4};

int32_t Floats(uint8_t type) { return type <= DECLTYPE_FLOAT4 ? type + 1 : 0; }

// The first element of a usage with usage index 0 whose type can feed the
// field; -1 when there is none.
int32_t Find(const VertexDeclaration* d, uint8_t usage, bool floats) {
    for (int32_t i = 0; i < d->count; ++i) {
        const VertexDeclarationElement& e = d->elements[i];
        if (e.usage != usage || e.usageIndex != 0) continue;
        bool isFloat = Floats(e.type) > 0;
        bool isWord = e.type == DECLTYPE_COLOUR || e.type == DECLTYPE_UBYTE4;
        if (floats ? isFloat : isWord) return i;
    }
    return -1;
}

// Copies up to `want` floats of an element, zero for the rest.
uint8_t* PutFloats(uint8_t* out, const uint8_t* vertex, const VertexDeclaration* d, int32_t element, int32_t want) {
    float values[3] = {0.0f, 0.0f, 0.0f};
    if (element >= 0) {
        const VertexDeclarationElement& e = d->elements[element];
        int32_t n = Floats(e.type) < want ? Floats(e.type) : want;
        std::memcpy(values, vertex + e.offset, size_t(n) * 4);
    }
    std::memcpy(out, values, size_t(want) * 4);
    return out + want * 4;
}

uint8_t* g_scratch = nullptr;
size_t g_scratchSize = 0;

}  // namespace

uint8_t VertexDecl_Type(int32_t type) { return type >= 1 && type <= 6 ? DECL_TYPES[type] : uint8_t(DECLTYPE_UNUSED); }

uint8_t VertexDecl_Usage(int32_t usage) {
    return usage >= 1 && usage <= VERTEX_USAGE_LAST ? DECL_USAGES[usage] : uint8_t(DECLUSAGE_POSITION);
}

VertexDeclaration* VertexDeclaration_Create(const VertexDeclarationElement* elements, int32_t sourceSize) {
    int32_t count = 0;
    while (elements[count].stream != DECL_END_STREAM) {
        const VertexDeclarationElement& e = elements[count];
        if (e.type > DECLTYPE_UBYTE4 || e.offset + DECL_TYPE_BYTES[e.type] > sourceSize) return nullptr;
        ++count;
    }
    auto* d = static_cast<VertexDeclaration*>(MemoryManager_Alloc(sizeof(VertexDeclaration), TAG, __LINE__, true));
    d->elements = static_cast<VertexDeclarationElement*>(
        MemoryManager_Alloc(sizeof(VertexDeclarationElement) * size_t(count + 1), TAG, __LINE__, false));
    std::memcpy(d->elements, elements, sizeof(VertexDeclarationElement) * size_t(count + 1));
    d->count = count;
    d->sourceSize = sourceSize;
    d->position = Find(d, DECLUSAGE_POSITION, true);
    d->normal = Find(d, DECLUSAGE_NORMAL, true);
    d->colour = Find(d, DECLUSAGE_COLOR, false);
    d->texcoord = Find(d, DECLUSAGE_TEXCOORD, true);
    d->deviceLayout = d->normal >= 0 ? FVF_XYZ_NORMAL_COLOUR_UV : FVF_XYZ_COLOUR_UV;
    d->deviceStride = GR_FVF_GetStride(d->deviceLayout);
    return d;
}

void VertexDeclaration_Release(VertexDeclaration* d) {
    if (!d) return;
    MemoryManager_Free(d->elements);
    MemoryManager_Free(d);
}

void VertexDeclaration_Convert(const VertexDeclaration* d, const uint8_t* vertices, int32_t count, uint8_t* out) {
    for (int32_t v = 0; v < count; ++v) {
        const uint8_t* vertex = vertices + int64_t(v) * d->sourceSize;
        out = PutFloats(out, vertex, d, d->position, 3);
        if (d->deviceLayout == FVF_XYZ_NORMAL_COLOUR_UV) out = PutFloats(out, vertex, d, d->normal, 3);
        // Without a colour the fixed-function pipeline takes white.
        uint32_t colour = 0xFFFFFFFFu;
        if (d->colour >= 0) std::memcpy(&colour, vertex + d->elements[d->colour].offset, 4);
        std::memcpy(out, &colour, 4);
        out = PutFloats(out + 4, vertex, d, d->texcoord, 2);
    }
}

const void* VertexFormat_DeviceVertices(uint32_t formatId, const void* vertices, int32_t count, uint32_t* layout) {
    *layout = 0;
    const VertexFormat* format = VertexFormat_Get(int32_t(formatId));
    if (!format || !format->declaration || !vertices || count <= 0) return nullptr;
    const VertexDeclaration* d = format->declaration;
    size_t bytes = size_t(count) * size_t(d->deviceStride);
    if (bytes > g_scratchSize) {
        MemoryManager_ReallocPtr(g_scratch, bytes, TAG, __LINE__);
        g_scratchSize = bytes;
    }
    VertexDeclaration_Convert(d, static_cast<const uint8_t*>(vertices), count, g_scratch);
    *layout = d->deviceLayout;
    return g_scratch;
}

void VertexDeclaration_FreeScratch() {
    MemoryManager_Free(g_scratch);
    g_scratch = nullptr;
    g_scratchSize = 0;
}
