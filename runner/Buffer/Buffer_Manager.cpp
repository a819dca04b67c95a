#include "Buffer/Buffer_Manager.h"

#include "Code/Code_Link.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_TABLE = "Files/Buffer/Buffer_Manager";
constexpr int32_t FIRST_CAPACITY = 32;

IBuffer** g_buffers = nullptr;
int32_t g_capacity = 0;

}  // namespace

IBuffer* Buffer_Get(int32_t id) { return id >= 0 && id < g_capacity ? g_buffers[id] : nullptr; }

int32_t Buffer_AllocId() {
    for (int32_t id = 0; id < g_capacity; ++id)
        if (!g_buffers[id]) return id;
    int32_t id = g_capacity;
    int32_t capacity = g_capacity == 0 ? FIRST_CAPACITY : g_capacity * 2;
    MemoryManager_ReallocPtr(g_buffers, sizeof(IBuffer*) * size_t(capacity), TAG_TABLE, __LINE__);
    for (int32_t i = g_capacity; i < capacity; ++i) g_buffers[i] = nullptr;
    g_capacity = capacity;
    return id;
}

void Buffer_Set(int32_t id, IBuffer* buffer) {
    if (id >= 0 && id < g_capacity) g_buffers[id] = buffer;
}

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    int32_t id = Buffer_AllocId();
    switch (kind) {
    case buffer_fast:
        g_buffers[id] = new Buffer_Fast(size, alignment);
        break;
    case buffer_fixed:
    case buffer_grow:
    case buffer_wrap:
    case buffer_vbuffer:
        g_buffers[id] = new Buffer_Standard(size, kind, alignment);
        break;
    default:
        VMError("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                "buffer_vbuffer");
        break;
    }
    return id;
}

int32_t Buffer_CreateFromMemory(void* memory, int32_t size, bool owns) {
    int32_t id = Buffer_AllocId();
    g_buffers[id] = new Buffer_Standard(memory, size, buffer_fixed, 1, owns);
    return id;
}

void Buffer_Free(int32_t id) {
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) return;
    g_buffers[id] = nullptr;
    delete buffer;
}

int Buffer_WriteValue(int32_t id, int32_t type, const DynValue* value) {
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) {
        ReportRuntimeError(BUFFER_ILLEGAL_INDEX, false);
        return -1;
    }
    return buffer->Write(type, value);
}

void Buffer_FreeAll() {
    for (int32_t id = 0; id < g_capacity; ++id) delete g_buffers[id];
    MemoryManager_Free(g_buffers);
    g_buffers = nullptr;
    g_capacity = 0;
}
