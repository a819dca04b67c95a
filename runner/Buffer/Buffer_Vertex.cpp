#include "Buffer/Buffer_Vertex.h"

#include <cstring>

#include "Graphics/VertexFormat.h"
#include "Graphics/VertexFormat_Declaration.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Buffer/Buffer_Vertex";
constexpr int32_t FIRST_CAPACITY = 32;
// Blocks stay countable in the 32-bit offsets of the batch and of buffers.
constexpr uint64_t MAXIMUM_BYTES = INT32_MAX;

CVertexBuffer** g_buffers = nullptr;
int32_t g_capacity = 0;

int32_t VertexSize(const CVertexBuffer* b) { return b->building ? b->building->size : 0; }

void ReleaseDeviceBuffer(CVertexBuffer* b) {
    if (!b->deviceBuffer) return;
    VertexBufferRecord_Release(b->deviceBuffer);
    MemoryManager_Free(b->deviceBuffer);
    b->deviceBuffer = nullptr;
}

// Takes the element a checked write names; see VertexBuffer_FindElement.
uint8_t* TakeElement(CVertexBuffer* b, int32_t usage, int32_t type, bool anyUsage, bool* exists) {
    *exists = false;
    VertexFormat* f = b->building;
    if (!f) return nullptr;
    for (int32_t i = 0; i < f->count; ++i) {
        const VertexFormatElement& e = f->elements[i];
        if (e.type != type || (!anyUsage && e.usage != usage)) continue;
        *exists = true;
        if (b->writtenMask & e.bit) continue;
        uint8_t* at = b->data + b->writeOffset + e.offset;
        b->writtenMask |= e.bit;
        if (b->writtenMask == f->mask) {
            b->writtenMask = 0;
            ++b->vertexCount;
            b->writeOffset += uint32_t(f->size);
        }
        return at;
    }
    return nullptr;
}

// Copies `count` vertices from `first` into the open batch.
void CopyToBatch(const CVertexBuffer* b, int32_t type, DeviceTexture* texture, int64_t first, int64_t count) {
    int32_t size = b->contents->size;
    void* at = GR_Batch_AllocVerts(type, texture, b->contents->id, int32_t(count));
    if (at) std::memcpy(at, b->data + first * size, size_t(count * size));
}

// Vertices per primitive of the list types, which can be drawn in parts;
// 0 for strips and fans, which cannot.
int32_t ListVertices(int32_t type) {
    switch (type) {
    case PRIMITIVE_POINTLIST: return 1;
    case PRIMITIVE_LINELIST: return 2;
    case PRIMITIVE_TRIANGLELIST: return 3;
    default: return 0;
    }
}

}  // namespace

CVertexBuffer* GR_VertexBuffer_Get(int32_t id) { return id >= 0 && id < g_capacity ? g_buffers[id] : nullptr; }

int32_t VertexBuffer_Create(uint32_t bytes) {
    int32_t id = 0;
    while (id < g_capacity && g_buffers[id]) ++id;
    if (id == g_capacity) {
        int32_t capacity = g_capacity == 0 ? FIRST_CAPACITY : g_capacity * 2;
        MemoryManager_ReallocPtr(g_buffers, sizeof(CVertexBuffer*) * size_t(capacity), TAG, __LINE__);
        for (int32_t i = g_capacity; i < capacity; ++i) g_buffers[i] = nullptr;
        g_capacity = capacity;
    }
    auto* b = static_cast<CVertexBuffer*>(MemoryManager_Alloc(sizeof(CVertexBuffer), TAG, __LINE__, true));
    b->data = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, TAG, __LINE__, true));
    b->capacity = bytes;
    g_buffers[id] = b;
    return id;
}

void VertexBuffer_Delete(int32_t id) {
    CVertexBuffer* b = GR_VertexBuffer_Get(id);
    if (!b) return;
    ReleaseDeviceBuffer(b);
    MemoryManager_Free(b->data);
    MemoryManager_Free(b);
    g_buffers[id] = nullptr;
}

bool VertexBuffer_EnsureRoom(CVertexBuffer* b, uint32_t bytes) {
    uint64_t needed = uint64_t(b->writeOffset) + bytes;
    if (needed <= b->capacity) return true;
    if (needed > MAXIMUM_BYTES) return false;
    uint64_t capacity = b->capacity;
    // A block that holds no whole vertex yet must still reach the request.
    uint64_t step = uint64_t(VertexSize(b)) > bytes ? uint64_t(VertexSize(b)) : bytes;
    while (capacity < needed) capacity += capacity / 2 + step;
    if (capacity > MAXIMUM_BYTES) capacity = needed;
    MemoryManager_ReallocPtr(b->data, size_t(capacity), TAG, __LINE__);
    b->capacity = uint32_t(capacity);
    return true;
}

bool VertexBuffer_EnsureVertexRoom(CVertexBuffer* b) { return VertexBuffer_EnsureRoom(b, uint32_t(VertexSize(b))); }

uint8_t* VertexBuffer_FindElement(CVertexBuffer* b, int32_t usage, int32_t type, bool* exists) {
    return TakeElement(b, usage, type, false, exists);
}

uint8_t* VertexBuffer_FindElementByType(CVertexBuffer* b, int32_t type, bool* exists) {
    return TakeElement(b, 0, type, true, exists);
}

uint8_t* VertexBuffer_AppendElement(CVertexBuffer* b, uint32_t bytes) {
    if (!VertexBuffer_EnsureRoom(b, bytes)) return nullptr;
    uint8_t* at = b->data + b->writeOffset;
    b->writeOffset += bytes;
    if (++b->elementCounter == b->elementsPerVertex) {
        b->elementCounter = 0;
        ++b->vertexCount;
    }
    return at;
}

bool VertexBuffer_Freeze(CVertexBuffer* b) {
    if (b->frozen || !b->contents || !b->data || b->vertexCount <= 0) return false;
    int32_t count = b->vertexCount;
    if (int64_t(count) * b->contents->size > b->capacity) return false;
    uint32_t layout = 0;
    const void* vertices = VertexFormat_DeviceVertices(uint32_t(b->contents->id), b->data, count, &layout);
    if (!vertices) return false;
    auto* record = static_cast<VertexBufferRecord*>(MemoryManager_Alloc(sizeof(VertexBufferRecord), TAG, __LINE__, true));
    if (!VertexBufferRecord_Create(record, layout, count, 0)) {
        MemoryManager_Free(record);
        return false;
    }
    VertexBufferRecord_Update(record, vertices, count * GR_FVF_GetStride(layout));
    b->deviceBuffer = record;
    b->frozen = true;
    MemoryManager_Free(b->data);
    b->data = nullptr;
    return true;
}

void VertexBuffer_Submit(CVertexBuffer* b, int32_t type, DeviceTexture* texture) {
    if (b->frozen) {
        if (b->deviceBuffer) GR_Batch_DrawVertexBuffer(type, b->vertexCount, texture, b->deviceBuffer);
        return;
    }
    const VertexFormat* f = b->contents;
    if (!f || f->size <= 0 || !b->data || b->vertexCount <= 0) return;
    int64_t size = f->size;
    int64_t count = b->vertexCount;
    if (count > b->capacity / size) count = b->capacity / size;
    int64_t maxVertices = GR_Batch_MaxVerts();
    int64_t maxBytes = GR_Batch_MaxBytes();
    if (count * size < maxBytes && count < maxVertices) {
        CopyToBatch(b, type, texture, 0, count);
        return;
    }
    int32_t k = ListVertices(type);
    if (k == 0) return;
    int64_t perBatch = maxBytes / size < maxVertices ? maxBytes / size : maxVertices;
    int64_t chunk = k * (perBatch / k);
    for (int64_t first = 0; first < count; first += chunk)
        CopyToBatch(b, type, texture, first, count - first < chunk ? count - first : chunk);
}

void VertexBuffer_ReleaseAllDeviceBuffers() {
    for (int32_t id = 0; id < g_capacity; ++id)
        if (g_buffers[id]) ReleaseDeviceBuffer(g_buffers[id]);
}

void VertexBuffer_ForgetFormat(const VertexFormat* format) {
    for (int32_t id = 0; id < g_capacity; ++id) {
        CVertexBuffer* b = g_buffers[id];
        if (!b) continue;
        if (b->building == format) {
            b->building = nullptr;
            b->writtenMask = 0;
        }
        if (b->contents == format) b->contents = nullptr;
    }
}

void VertexBuffer_FreeAll() {
    for (int32_t id = 0; id < g_capacity; ++id) VertexBuffer_Delete(id);
    MemoryManager_Free(g_buffers);
    g_buffers = nullptr;
    g_capacity = 0;
}
