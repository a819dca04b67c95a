#include "Graphics_API/Graphics_API_Batch.h"

#include <cstring>

#include "Code/Code_Link.h"
#include "Graphics/VertexFormat.h"
#include "Graphics/VertexFormat_Declaration.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "Platform/MemoryManager.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr char TAG[] = "Files/Graphics_API/Graphics_API_Batch";

constexpr int32_t MAX_VERTS = 65536;
constexpr int32_t MAX_BYTES = 0x240000;
constexpr int32_t START_BYTES = 294912;
constexpr int32_t MULTI_MINIMUM = 16384;
constexpr int32_t MULTI_MINIMUM_MANUAL = 4096;
// A record written in frame F is taken again from frame F + 5 on.
constexpr int64_t REUSE_AFTER = 4;
constexpr int64_t NEW_RECORD_AGE = 7;

// Where the open batch's vertices live.
enum class Store { USER, SINGLE, MULTIPLE };

struct Batch {
    int32_t type = -1;
    DeviceTexture* texture = nullptr;
    int32_t layout = 0;
    uint32_t code = 0;
    int32_t stride = 0;
    bool noAppend = true;
    Store store = Store::USER;
    uint8_t* writeBase = nullptr;
    uint8_t* userBlock = nullptr;
    int64_t userCapacity = START_BYTES;
    int32_t userCount = 0;
    VertexBufferRecord* current = nullptr;
    VertexBufferRecord* single = nullptr;
    int64_t singleCapacity = START_BYTES;
    int32_t multiMinimum = MULTI_MINIMUM;
    uint32_t code3D = 0;
};

Batch g_Batch;
VertexBufferRecord* g_RecordsHead = nullptr;
VertexBufferRecord* g_RecordsTail = nullptr;
BatchStatistics g_Stats = {0, 0, 0, 0, 10};

bool IsStripOrFan(int32_t type) {
    return type == PRIMITIVE_LINESTRIP || type == PRIMITIVE_TRIANGLESTRIP || type == PRIMITIVE_TRIANGLEFAN;
}

bool CountsBytes(const VertexBufferRecord* r) { return (r->flags & VertexBufferRecord::BYTE_COUNTS) != 0; }

void DeleteRecord(VertexBufferRecord* r) {
    VertexBufferRecord_Remove(r);
    VertexBufferRecord_Release(r);
    MemoryManager_Free(r);
}

VertexBufferRecord* NewRecord(uint32_t code, int32_t count, uint32_t options) {
    auto* r = static_cast<VertexBufferRecord*>(MemoryManager_Alloc(sizeof(VertexBufferRecord), TAG, __LINE__, true));
    if (!VertexBufferRecord_Create(r, code, count, options)) {
        MemoryManager_Free(r);
        return nullptr;
    }
    r->stamp = g_Stats.frame - NEW_RECORD_AGE;
    VertexBufferRecord_Append(r);
    return r;
}

// Counts a draw of n vertices and hands it to the device.
bool CountDraw(int32_t type, int32_t n) {
    int32_t primitives = gpu::PrimitiveCount(type, n);
    if (primitives <= 0) return false;
    if (type >= PRIMITIVE_TRIANGLELIST) g_Stats.triangles += primitives;
    ++g_Stats.drawCalls;
    return true;
}

bool HasRoom(int32_t n) {
    const Batch& b = g_Batch;
    int64_t need = int64_t(n) * b.stride;
    if (b.store == Store::USER) return int64_t(b.userCount) * b.stride + need <= b.userCapacity;
    const VertexBufferRecord* r = b.current;
    if (!r) return false;
    if (CountsBytes(r)) return int64_t(r->used) + need <= r->capacity;
    return int64_t(r->used) + n <= r->capacity;
}

void* Append(int32_t n) {
    Batch& b = g_Batch;
    if (b.store == Store::USER) {
        uint8_t* at = b.writeBase + int64_t(b.userCount) * b.stride;
        b.userCount += n;
        return at;
    }
    VertexBufferRecord* r = b.current;
    if (CountsBytes(r)) {
        uint8_t* at = b.writeBase + (r->used - r->lockStart);
        r->used += n * b.stride;
        return at;
    }
    uint8_t* at = b.writeBase + int64_t(r->used - r->lockStart) * b.stride;
    r->used += n;
    return at;
}

void OpenUser(int32_t n) {
    Batch& b = g_Batch;
    int64_t need = int64_t(n) * b.stride;
    if (b.userCapacity < need) {
        MemoryManager_Free(b.userBlock);
        b.userBlock = nullptr;
        while (b.userCapacity < need) b.userCapacity *= 2;
    }
    if (!b.userBlock) b.userBlock = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(b.userCapacity), TAG, __LINE__, true));
    b.store = Store::USER;
    b.userCount = 0;
    b.writeBase = b.userBlock;
}

VertexBufferRecord* OpenSingle(int32_t n) {
    Batch& b = g_Batch;
    int64_t need = int64_t(n) * b.stride;
    if (b.single && b.single->capacity < need) {
        DeleteRecord(b.single);
        b.single = nullptr;
        while (b.singleCapacity < need) b.singleCapacity *= 2;
    }
    if (!b.single) b.single = NewRecord(0, int32_t(b.singleCapacity), VBOPTION_BYTE_COUNTS | VBOPTION_DYNAMIC);
    if (b.single && b.single->used + need > b.single->capacity) b.single->used = 0;
    return b.single;
}

VertexBufferRecord* OpenMultiple(int32_t n) {
    Batch& b = g_Batch;
    for (VertexBufferRecord* r = g_RecordsHead; r; r = r->next)
        if (r != b.single && !CountsBytes(r) && r->code == b.code && r->capacity - r->used >= n && r->stamp + REUSE_AFTER < g_Stats.frame) return r;
    return NewRecord(b.code, n > b.multiMinimum ? n : b.multiMinimum, VBOPTION_DYNAMIC);
}

bool IsScriptFormat(uint32_t code) { return (code & FVF_SCRIPT_FORMAT) != 0; }

// Lists of triangles, lines or points go to the device in pieces of at most
// this many vertices (a whole number of each). The software rasteriser's
// clipping path does work per piece that grows with the square of its
// vertex count, and any sprite crossing the target's edge sends a whole
// piece down that path; pieces keep the main thread's share small without
// changing a pixel, since the primitives stay in their order.
constexpr int32_t DRAW_PIECE = 1020;

bool SplitsIntoPieces(int32_t type, int32_t n) {
    return n > DRAW_PIECE && (type == PRIMITIVE_TRIANGLELIST || type == PRIMITIVE_LINELIST || type == PRIMITIVE_POINTLIST);
}

// Calls draw(first vertex, vertex count) for each piece of the n vertices.
template <typename Draw>
void InPieces(int32_t type, int32_t n, Draw draw) {
    const int32_t piece = SplitsIntoPieces(type, n) ? DRAW_PIECE : n;
    for (int32_t at = 0; at < n; at += piece) draw(at, n - at < piece ? n - at : piece);
}

void DrawFromBuffer(int32_t type, uint32_t code, gpu::VertexBuffer* buffer, uint32_t byteOffset, int32_t stride, int32_t n) {
    InPieces(type, n, [&](int32_t at, int32_t count) {
        gpu::DrawBuffer(type, code, buffer, byteOffset + uint32_t(at) * uint32_t(stride), count);
    });
}

void DrawFromMemory(int32_t type, uint32_t layout, const uint8_t* vertices, int32_t stride, int32_t n) {
    InPieces(type, n, [&](int32_t at, int32_t count) { gpu::DrawUser(type, layout, vertices + int64_t(at) * stride, count); });
}

// Vertices of a script vertex format stay as the script wrote them until
// the draw, which hands the device its own layout of them.
void DrawScriptFormat(int32_t type, uint32_t code, const uint8_t* vertices, int32_t count) {
    uint32_t layout = 0;
    const void* converted = VertexFormat_DeviceVertices(code, vertices, count, &layout);
    if (converted && CountDraw(type, count)) gpu::DrawUser(type, layout, converted, count);
}

// Draws what the open batch holds from wherever it lives.
void DrawOpenBatch() {
    Batch& b = g_Batch;
    if (b.store == Store::USER) {
        if (IsScriptFormat(b.code)) DrawScriptFormat(b.type, b.code, b.userBlock, b.userCount);
        else if (CountDraw(b.type, b.userCount)) DrawFromMemory(b.type, b.code, b.userBlock, b.stride, b.userCount);
        b.userCount = 0;
        return;
    }
    VertexBufferRecord* r = b.current;
    if (!r) return;
    VertexBufferRecord_Unlock(r);
    if (b.store == Store::SINGLE) {
        int32_t n = b.stride > 0 ? (r->used - r->lockStart) / b.stride : 0;
        if (CountDraw(b.type, n)) DrawFromBuffer(b.type, b.code, r->buffer, uint32_t(r->lockStart), b.stride, n);
        r->lockStart = r->used;
        return;
    }
    int32_t n = r->used - r->lockStart;
    if (CountDraw(b.type, n)) DrawFromBuffer(b.type, b.code, r->buffer, uint32_t(r->lockStart * b.stride), b.stride, n);
    r->lockStart = r->used;
    // In the manual-clears mode every flush moves on to another buffer.
    if (GR_ManualClears) r->used = r->capacity;
}

}  // namespace

void* GR_Batch_AllocVerts(int32_t type, DeviceTexture* texture, int32_t layout, int32_t count) {
    Batch& b = g_Batch;
    int32_t n = count > 0 ? count : 0;
    if (type == b.type && texture == b.texture && layout == b.layout && !g_GPUState.IsDirty() && !b.noAppend && HasRoom(n)) return Append(n);

    GR_Batch_Flush();
    b.type = type;
    b.texture = texture;
    b.layout = layout;
    b.code = GR_Batch_GetFVF(layout);
    b.stride = GR_FVF_GetStride(b.code);
    if (b.code == FVF_XYZ_NORMAL_COLOUR_UV) b.code3D = b.code;

    // Without a device the vertices still need somewhere to go; those of a
    // script vertex format must stay readable until they are converted.
    int32_t method = gpu::DeviceExists() && !IsScriptFormat(b.code) ? GR_Batch_GetMethod() : VERTEX_BUFFER_NONE;
    VertexBufferRecord* record = nullptr;
    if (method == VERTEX_BUFFER_SINGLE) record = OpenSingle(n);
    else if (method == VERTEX_BUFFER_MULTIPLE) record = OpenMultiple(n);
    if (record && VertexBufferRecord_Lock(record)) {
        b.store = method == VERTEX_BUFFER_SINGLE ? Store::SINGLE : Store::MULTIPLE;
        b.current = record;
        b.writeBase = record->locked;
    } else {
        // A buffer that cannot be locked must not leave the caller without memory.
        b.current = nullptr;
        OpenUser(n);
    }
    b.noAppend = IsStripOrFan(type);
    return Append(n);
}

void GR_Batch_Flush() {
    Batch& b = g_Batch;
    if (b.type >= 0) {
        GR_D3D_SetTexture(0, b.texture);
        DrawOpenBatch();
        b.type = -1;
        b.noAppend = true;
        b.texture = nullptr;
        b.layout = 0;
    }
    g_GPUState.Apply();
}

void GR_Batch_Unreserve(int32_t count) {
    Batch& b = g_Batch;
    if (count <= 0 || b.type < 0) return;
    if (b.store == Store::USER) {
        b.userCount = count < b.userCount ? b.userCount - count : 0;
        return;
    }
    VertexBufferRecord* r = b.current;
    if (!r) return;
    int32_t take = CountsBytes(r) ? count * b.stride : count;
    r->used = r->used - take > r->lockStart ? r->used - take : r->lockStart;
}

void GR_Batch_EndFrame() {
    g_Stats.triangles = 0;
    g_Stats.drawCalls = 0;
    for (VertexBufferRecord* r = g_RecordsHead; r; r = r->next) {
        if (r->flags & VertexBufferRecord::LOCKED) VertexBufferRecord_Unlock(r);
        if (r->flags & VertexBufferRecord::WRITTEN) {
            if (!CountsBytes(r)) r->used = 0;
            r->stamp = g_Stats.frame;
            r->flags &= ~uint32_t(VertexBufferRecord::WRITTEN);
        }
        r->lockStart = r->used;
    }
    ++g_Stats.frame;
    Batch& b = g_Batch;
    b.current = nullptr;
    b.type = -1;
    b.noAppend = true;
    b.userCount = 0;
    if (GR_ManualClears) b.multiMinimum = MULTI_MINIMUM_MANUAL;
}

void GR_Batch_DrawVertexBuffer(int32_t type, int32_t count, DeviceTexture* texture, VertexBufferRecord* record) {
    if (!record || count <= 0) return;
    GR_Batch_Flush();
    GR_D3D_SetTexture(0, texture);
    VertexBufferRecord_Unlock(record);
    if (CountDraw(type, count)) gpu::DrawBuffer(type, record->code, record->buffer, uint32_t(record->lockStart * record->stride), count);
}

void GR_Batch_FreeAll() {
    Batch& b = g_Batch;
    while (g_RecordsHead) DeleteRecord(g_RecordsHead);
    b.single = nullptr;
    b.current = nullptr;
    MemoryManager_Free(b.userBlock);
    b.userBlock = nullptr;
    b.userCount = 0;
    b.type = -1;
    b.noAppend = true;
    b.texture = nullptr;
}

void GR_Batch_ForgetTexture(const DeviceTexture* texture) {
    if (texture && g_Batch.type >= 0 && g_Batch.texture == texture) GR_Batch_Flush();
}

int32_t GR_Batch_MaxVerts() { return MAX_VERTS; }
int32_t GR_Batch_MaxBytes() { return MAX_BYTES; }
bool GR_Batch_CanDrawFromBuffer(int32_t) { return true; }
bool GR_Batch_FrozenBufferValid() { return true; }

int32_t GR_FVF_GetStride(uint32_t code) {
    if (IsScriptFormat(code)) {
        const VertexFormat* format = VertexFormat_Get(int32_t(code));
        return format ? format->size : 0;
    }
    int32_t stride = 0;
    if (code & 0x2) stride += 12;
    if (code & 0x10) stride += 12;
    if (code & 0x40) stride += 4;
    if (code & 0x100) stride += 8;
    return stride;
}

uint32_t GR_Batch_GetFVF(int32_t sizeOrCode) {
    switch (sizeOrCode) {
        case 16: return FVF_XYZ_COLOUR;
        case 24: return FVF_XYZ_COLOUR_UV;
        case 36: return FVF_XYZ_NORMAL_COLOUR_UV;
        default: return uint32_t(sizeOrCode);
    }
}

uint32_t GR_Batch_Get3DFVF() { return g_Batch.code3D; }

void GR_Batch_SetMethod(int32_t method) {
    GR_Batch_Flush();
    if (method < VERTEX_BUFFER_SINGLE || method > VERTEX_BUFFER_NONE) method = VERTEX_BUFFER_SINGLE;
    g_WindowsOptions.vertexBufferMethod = VertexBufferMethod(method);
}

int32_t GR_Batch_GetMethod() { return g_WindowsOptions.vertexBufferMethod; }

const BatchStatistics& GR_Batch_Statistics() { return g_Stats; }

bool VertexBufferRecord_Create(VertexBufferRecord* r, uint32_t code, int32_t count, uint32_t options) {
    bool byteCounts = (options & VBOPTION_BYTE_COUNTS) != 0;
    bool dynamic = (options & VBOPTION_DYNAMIC) != 0;
    r->code = code;
    r->stride = GR_FVF_GetStride(code);
    r->capacity = count;
    r->used = r->lockStart = 0;
    r->stamp = 0;
    r->locked = nullptr;
    r->flags = byteCounts ? uint32_t(VertexBufferRecord::BYTE_COUNTS) : 0u;
    int64_t bytes = byteCounts ? int64_t(count) : int64_t(count) * r->stride;
    r->buffer = nullptr;
    if (bytes > 0 && bytes <= int64_t(UINT32_MAX)) {
        r->buffer = gpu::CreateVertexBuffer(uint32_t(bytes), dynamic);
        if (r->buffer && dynamic) r->flags |= VertexBufferRecord::DYNAMIC;
        if (!r->buffer && dynamic) r->buffer = gpu::CreateVertexBuffer(uint32_t(bytes), false);
    }
    if (!r->buffer) {
        VMError("Fatal Error: Can not create vertex buffer of size %d bytes\n%d vertex buffers allocated with total size of %d KB\n",
                r->stride * r->capacity, g_Stats.buffersCreated, int32_t(g_Stats.bytesCreated / 1024));
        return false;
    }
    ++g_Stats.buffersCreated;
    g_Stats.bytesCreated += bytes;
    return true;
}

bool VertexBufferRecord_Lock(VertexBufferRecord* r) {
    if (r->flags & VertexBufferRecord::LOCKED) return true;
    if (!r->buffer) return false;
    r->lockStart = r->used;
    bool dynamic = (r->flags & VertexBufferRecord::DYNAMIC) != 0;
    int64_t offset, size;
    int mode;
    if (!CountsBytes(r) && !(r->flags & VertexBufferRecord::WRITTEN)) {
        r->flags |= VertexBufferRecord::WRITTEN;
        offset = int64_t(r->used) * r->stride;
        size = int64_t(r->capacity - r->used) * r->stride;
        mode = dynamic ? gpu::LOCK_DISCARD : gpu::LOCK_NONE;
    } else {
        int64_t unit = CountsBytes(r) ? 1 : r->stride;
        offset = int64_t(r->used) * unit;
        size = int64_t(r->capacity - r->used) * unit;
        mode = !dynamic ? gpu::LOCK_NONE : offset == 0 ? gpu::LOCK_DISCARD : gpu::LOCK_NOOVERWRITE;
    }
    // A full buffer still hands out an address for a request of no vertices.
    if (size <= 0) {
        static uint8_t nothing[1];
        r->locked = nothing;
    } else {
        r->locked = static_cast<uint8_t*>(gpu::LockVertexBuffer(r->buffer, uint32_t(offset), uint32_t(size), mode));
        if (!r->locked) return false;
    }
    r->flags |= VertexBufferRecord::LOCKED;
    return true;
}

bool VertexBufferRecord_Unlock(VertexBufferRecord* r) {
    if (!(r->flags & VertexBufferRecord::LOCKED)) return true;
    r->flags &= ~uint32_t(VertexBufferRecord::LOCKED);
    bool mapped = r->locked && r->capacity > r->lockStart;
    r->locked = nullptr;
    return !mapped || gpu::UnlockVertexBuffer(r->buffer);
}

void VertexBufferRecord_Update(VertexBufferRecord* r, const void* data, int32_t bytes) {
    if (!r || !data || (r->flags & VertexBufferRecord::LOCKED) || bytes <= 0) return;
    int64_t capacity = CountsBytes(r) ? int64_t(r->capacity) : int64_t(r->capacity) * r->stride;
    int64_t n = bytes < capacity ? bytes : capacity;
    if (n <= 0) return;
    bool dynamic = (r->flags & VertexBufferRecord::DYNAMIC) != 0;
    void* at = gpu::LockVertexBuffer(r->buffer, 0, uint32_t(n), dynamic ? gpu::LOCK_DISCARD : gpu::LOCK_NONE);
    if (!at) {
        VMError("Error: Could not update vertex buffer");
        return;
    }
    std::memcpy(at, data, size_t(n));
    if (!gpu::UnlockVertexBuffer(r->buffer)) VMError("Error: Could not unlock vertex buffer");
}

void VertexBufferRecord_Release(VertexBufferRecord* r) {
    if (!r->buffer) return;
    if (g_Batch.current == r) g_Batch.current = nullptr;
    gpu::FreeVertexBuffer(r->buffer);
    r->buffer = nullptr;
    r->locked = nullptr;
    r->flags &= ~uint32_t(VertexBufferRecord::LOCKED);
}

void VertexBufferRecord_Clear(VertexBufferRecord* r) { std::memset(r, 0, sizeof *r); }

void VertexBufferRecord_Append(VertexBufferRecord* r) {
    r->next = nullptr;
    r->prev = g_RecordsTail;
    if (g_RecordsTail) g_RecordsTail->next = r;
    else g_RecordsHead = r;
    g_RecordsTail = r;
}

void VertexBufferRecord_Remove(VertexBufferRecord* r) {
    if (r->prev) r->prev->next = r->next;
    else if (g_RecordsHead == r) g_RecordsHead = r->next;
    if (r->next) r->next->prev = r->prev;
    else if (g_RecordsTail == r) g_RecordsTail = r->prev;
    r->prev = r->next = nullptr;
}
