// The one open vertex batch all 2D drawing goes through, and the device
// vertex buffers behind it. A drawing routine reserves room for its vertices
// with GR_Batch_AllocVerts and writes them in place; requests with the same
// primitive type, texture and layout append to the open batch while no GPU
// state is dirty, so many quads become one draw call.
#pragma once

#include <cstdint>

struct DeviceTexture;
namespace gpu {
struct VertexBuffer;
}

// Primitive types, as the device numbers them.
enum BatchPrimitive : int32_t {
    PRIMITIVE_POINTLIST = 1,
    PRIMITIVE_LINELIST = 2,
    PRIMITIVE_LINESTRIP = 3,
    PRIMITIVE_TRIANGLELIST = 4,
    PRIMITIVE_TRIANGLESTRIP = 5,
    PRIMITIVE_TRIANGLEFAN = 6,
};

// Vertex layout codes; a layout may also be given by its size 16, 24 or 36.
constexpr uint32_t FVF_XYZ_COLOUR = 0x42;             // 16 bytes
constexpr uint32_t FVF_XYZ_COLOUR_UV = 0x142;         // 24 bytes
constexpr uint32_t FVF_XYZ_NORMAL_COLOUR_UV = 0x152;  // 36 bytes
// Bit of a code naming a script vertex format instead of a fixed layout.
constexpr uint32_t FVF_SCRIPT_FORMAT = 0x1000000;

// One device vertex buffer: the batch's buffers and those behind script
// vertex buffers. Records are kept in one list in creation order.
struct VertexBufferRecord {
    enum Flags : uint32_t { LOCKED = 1, DYNAMIC = 2, WRITTEN = 4, BYTE_COUNTS = 8 };
    VertexBufferRecord* prev;
    VertexBufferRecord* next;
    uint32_t flags;
    gpu::VertexBuffer* buffer;
    uint32_t code;      // layout code (0: none)
    int32_t stride;
    int32_t lockStart;  // in vertices, or bytes with BYTE_COUNTS
    int32_t used;
    int32_t capacity;
    uint8_t* locked;    // memory of the current lock
    int64_t stamp;      // frame in which it was last written
};

// Options of VertexBufferRecord_Create.
constexpr uint32_t VBOPTION_DYNAMIC = 2;
constexpr uint32_t VBOPTION_BYTE_COUNTS = 8;

// Room for `count` vertices of `layout` (size or code) in the open batch,
// flushing it first when type, texture or layout differ, a GPU state is
// dirty, a strip or fan is open, or room runs out.
void* GR_Batch_AllocVerts(int32_t type, DeviceTexture* texture, int32_t layout, int32_t count);
// Draws the open batch, then sends the dirty GPU states.
void GR_Batch_Flush();
// Gives back the last `count` reserved vertices.
void GR_Batch_Unreserve(int32_t count);
// End-of-frame bookkeeping (from the end of the scene).
void GR_Batch_EndFrame();
// Draws a script vertex buffer holding its own device buffer.
void GR_Batch_DrawVertexBuffer(int32_t type, int32_t count, DeviceTexture* texture, VertexBufferRecord* record);
// Releases every vertex-buffer record and the user-pointer block.
void GR_Batch_FreeAll();
// A texture record is about to go: an open batch that uses it is drawn now,
// and the batch forgets it.
void GR_Batch_ForgetTexture(const DeviceTexture* texture);

int32_t GR_Batch_MaxVerts();
int32_t GR_Batch_MaxBytes();
bool GR_Batch_CanDrawFromBuffer(int32_t type);
bool GR_Batch_FrozenBufferValid();

int32_t GR_FVF_GetStride(uint32_t code);
uint32_t GR_Batch_GetFVF(int32_t sizeOrCode);
// The code of the 36-byte layout once it has been used (for 3D models).
uint32_t GR_Batch_Get3DFVF();

// The strategy (0 single buffer, 1 multiple buffers, 2 user pointers); the
// batch is flushed first.
void GR_Batch_SetMethod(int32_t method);
int32_t GR_Batch_GetMethod();

// Statistics of the current frame and of the buffers made so far.
struct BatchStatistics {
    int32_t drawCalls;
    int32_t triangles;
    int32_t buffersCreated;
    int64_t bytesCreated;
    int64_t frame;  // starts at 10, advanced at every frame end
};
const BatchStatistics& GR_Batch_Statistics();

bool VertexBufferRecord_Create(VertexBufferRecord* record, uint32_t code, int32_t count, uint32_t options);
bool VertexBufferRecord_Lock(VertexBufferRecord* record);
bool VertexBufferRecord_Unlock(VertexBufferRecord* record);
// Copies min(bytes, capacity in bytes) from `data` (script vertex buffers).
void VertexBufferRecord_Update(VertexBufferRecord* record, const void* data, int32_t bytes);
void VertexBufferRecord_Release(VertexBufferRecord* record);
void VertexBufferRecord_Clear(VertexBufferRecord* record);
void VertexBufferRecord_Append(VertexBufferRecord* record);
void VertexBufferRecord_Remove(VertexBufferRecord* record);
