#include "Graphics/VertexFormat.h"

#include "Buffer/Buffer_Vertex.h"
#include "Graphics/VertexFormat_Declaration.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Platform/MemoryManager.h"

VertexFormatBuilder g_VertexFormatBuilder = {nullptr, 0};

namespace {

constexpr const char* TAG_FORMAT = "Files/Graphics/VertexFormat";
constexpr const char* TAG_ELEMENTS = "Platform/MemoryManager";

VertexFormat** g_formats = nullptr;
int32_t g_formatCount = 0;

constexpr int32_t TYPE_SIZES[7] = {0, 4, 8, 12, 16, 4, 4};
// 4-byte components per type, for the byte-order reversal.
constexpr int32_t TYPE_COMPONENTS[7] = {0, 1, 2, 3, 4, 1, 1};

int32_t Components(int32_t type) { return type >= 1 && type <= 6 ? TYPE_COMPONENTS[type] : 0; }

void Reverse4(uint8_t* data, int64_t at, int64_t dataSize, bool wraps) {
    uint8_t* p[4];
    for (int64_t b = 0; b < 4; ++b) p[b] = data + (wraps ? (at + b) % dataSize : at + b);
    uint8_t t = *p[0];
    *p[0] = *p[3];
    *p[3] = t;
    t = *p[1];
    *p[1] = *p[2];
    *p[2] = t;
}

}  // namespace

int32_t VertexFormat_TypeSize(int32_t type) { return type >= 1 && type <= 6 ? TYPE_SIZES[type] : 0; }

void VertexFormat::AddElement(int32_t type, int32_t usage, uint32_t bit) {
    int32_t offset = 0;
    for (int32_t i = 0; i < count; ++i) offset += VertexFormat_TypeSize(elements[i].type);
    MemoryManager_ReallocPtr(elements, sizeof(VertexFormatElement) * size_t(count + 1), TAG_ELEMENTS, __LINE__);
    elements[count] = VertexFormatElement{offset, type, usage, bit};
    ++count;
    mask |= bit;
    size = offset + VertexFormat_TypeSize(type);
}

void VertexFormat::ByteSwapVertices(uint8_t* data, int32_t vertexCount, int32_t start, int32_t dataSize,
                                    bool wraps) const {
    if (!data || size <= 0 || vertexCount <= 0 || (wraps && dataSize <= 0)) return;
    int64_t n = vertexCount, stride = size, first = start;
    if (dataSize >= 0) {
        if (!wraps) {
            // A start at or past the end leaves nothing inside the data.
            if (first + stride * n > dataSize) n = first < dataSize ? (dataSize - first) / stride : 0;
            if (first < 0) return;
        } else {
            if (stride * n > dataSize) n = dataSize / stride;
            if (first + stride * n <= dataSize && first >= 0) wraps = false;
        }
    }
    if (wraps) first = ((first % dataSize) + dataSize) % dataSize;
    for (int64_t v = 0; v < n; ++v) {
        for (int32_t e = 0; e < count; ++e) {
            int64_t at = first + elements[e].offset;
            for (int32_t c = 0; c < Components(elements[e].type); ++c) Reverse4(data, at + 4 * c, dataSize, wraps);
        }
        first = wraps ? (first + stride) % dataSize : first + stride;
    }
}

VertexFormat* VertexFormat_Get(int32_t id) {
    if (id < VERTEX_FORMAT_ID_BIT) return nullptr;
    int32_t index = id & ~VERTEX_FORMAT_ID_BIT;
    return index < g_formatCount ? g_formats[index] : nullptr;
}

VertexFormat* VertexFormat_Create() {
    auto* format = static_cast<VertexFormat*>(MemoryManager_Alloc(sizeof(VertexFormat), TAG_FORMAT, __LINE__, true));
    format->id = -1;
    return format;
}

VertexFormat* VertexFormat_Register(VertexFormat* format) {
    int32_t index = 0;
    while (index < g_formatCount && g_formats[index]) ++index;
    if (index == g_formatCount) {
        MemoryManager_ReallocPtr(g_formats, sizeof(VertexFormat*) * size_t(g_formatCount + 1), TAG_FORMAT, __LINE__);
        ++g_formatCount;
    }
    g_formats[index] = format;
    format->id = index | VERTEX_FORMAT_ID_BIT;
    return format;
}

void VertexFormat_CreateDeclaration(VertexFormat* format) {
    VertexFormat_ReleaseDeclaration(format);
    auto* elements = static_cast<VertexDeclarationElement*>(
        MemoryManager_Alloc(sizeof(VertexDeclarationElement) * size_t(format->count + 1), TAG_FORMAT, __LINE__, true));
    int32_t earlier[VERTEX_USAGE_LAST + 1] = {};
    for (int32_t i = 0; i < format->count; ++i) {
        const VertexFormatElement& e = format->elements[i];
        int32_t usage = e.usage >= 1 && e.usage <= VERTEX_USAGE_LAST ? e.usage : 0;
        elements[i] = VertexDeclarationElement{0, uint16_t(e.offset), VertexDecl_Type(e.type), DECLMETHOD_DEFAULT,
                                               VertexDecl_Usage(e.usage), uint8_t(earlier[usage]++)};
    }
    elements[format->count] = VertexDeclarationElement{DECL_END_STREAM, 0, DECLTYPE_UNUSED, 0, 0, 0};
    format->declaration = VertexDeclaration_Create(elements, format->size);
    MemoryManager_Free(elements);
}

void VertexFormat_ReleaseDeclaration(VertexFormat* format) {
    VertexDeclaration_Release(format->declaration);
    format->declaration = nullptr;
}

void VertexFormat_Free(VertexFormat* format) {
    if (!format) return;
    for (int32_t i = 0; i < g_formatCount; ++i)
        if (g_formats[i] == format) g_formats[i] = nullptr;
    VertexFormat_ReleaseDeclaration(format);
    MemoryManager_Free(format->elements);
    MemoryManager_Free(format);
}

bool VertexFormat_Delete(uint32_t id) {
    for (int32_t i = 0; i < g_formatCount; ++i) {
        VertexFormat* format = g_formats[i];
        if (!format || uint32_t(format->id) != id) continue;
        GR_Batch_Flush();
        // Buffers written or finished in the format would otherwise keep a
        // dangling layout.
        VertexBuffer_ForgetFormat(format);
        VertexFormat_Free(format);
        return true;
    }
    return false;
}

void VertexFormat_FreeAll() {
    GR_Batch_Flush();
    for (int32_t i = 0; i < g_formatCount; ++i) {
        if (!g_formats[i]) continue;
        VertexBuffer_ForgetFormat(g_formats[i]);
        VertexFormat_Free(g_formats[i]);
    }
    MemoryManager_Free(g_formats);
    g_formats = nullptr;
    g_formatCount = 0;
    if (g_VertexFormatBuilder.format) VertexFormat_Free(g_VertexFormatBuilder.format);
    g_VertexFormatBuilder = {nullptr, 0};
    VertexDeclaration_FreeScratch();
}
