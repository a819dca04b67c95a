// Script vertex buffers: arrays of vertices in a vertex format, written
// element by element between vertex_begin and vertex_end and drawn as
// primitives, either copied into the open vertex batch at every submit or,
// once frozen, from a device vertex buffer made once. Ids index one table; a
// new buffer takes the lowest empty slot.
#pragma once

#include <cstdint>

struct DeviceTexture;
struct VertexFormat;
struct VertexBufferRecord;

// The block of a buffer made without a size.
constexpr uint32_t VERTEX_BUFFER_DEFAULT_BYTES = 32768;
// The smallest block vertex_create_buffer_ext makes.
constexpr uint32_t VERTEX_BUFFER_MINIMUM_BYTES = 256;

struct CVertexBuffer {
    uint8_t* data;          // the vertex bytes; null once frozen
    uint32_t capacity;      // bytes of the data block
    // Checked writes: offset of the vertex being written. Unchecked writes:
    // offset of the next element. After vertex_end: the bytes written.
    uint32_t writeOffset;
    int32_t elementCounter;     // elements written of the current vertex (unchecked writes)
    int32_t elementsPerVertex;  // of the building format
    uint32_t writtenMask;       // element bits written of the current vertex (checked writes)
    int32_t vertexCount;        // complete vertices
    bool frozen;
    VertexFormat* building;  // the format between vertex_begin and vertex_end
    VertexFormat* contents;  // the format of the finished contents
    VertexBufferRecord* deviceBuffer;  // frozen buffers: the device's copy, converted for drawing
};

// The buffer of an id, or null when the id names none.
CVertexBuffer* GR_VertexBuffer_Get(int32_t id);
// A new empty buffer with a zero-filled block of `bytes`; its id.
int32_t VertexBuffer_Create(uint32_t bytes);
// Frees the buffer of the id with its device copy and empties the slot.
void VertexBuffer_Delete(int32_t id);

// Makes room for `bytes` more at the write offset: the block grows by half
// of itself plus one vertex at a time. False when it cannot grow that far.
bool VertexBuffer_EnsureRoom(CVertexBuffer* buffer, uint32_t bytes);
// Room for one whole vertex of the building format at the write offset.
bool VertexBuffer_EnsureVertexRoom(CVertexBuffer* buffer);

// Checked writes: the address of the first element of the building format
// with this usage and type (any usage for VertexBuffer_FindElementByType)
// not yet written in the current vertex. Taking it marks it written and, when
// that completes the vertex, counts the vertex and moves to the next. Null
// when none is left; `exists` then tells whether the format has a matching
// element at all.
uint8_t* VertexBuffer_FindElement(CVertexBuffer* buffer, int32_t usage, int32_t type, bool* exists);
uint8_t* VertexBuffer_FindElementByType(CVertexBuffer* buffer, int32_t type, bool* exists);
// Unchecked writes: the address for the next `bytes` of the current vertex,
// in call order; counts the vertex once its elements are all written. Null
// when no room can be made.
uint8_t* VertexBuffer_AppendElement(CVertexBuffer* buffer, uint32_t bytes);

// Makes the device copy of the finished contents, frees the vertex bytes
// and marks the buffer frozen. False (and nothing changes) when there is no
// finished content or the device cannot make the copy.
bool VertexBuffer_Freeze(CVertexBuffer* buffer);
// Draws the finished vertices as primitives of `type` with the texture:
// from the device copy when frozen, else copied into the vertex batch.
void VertexBuffer_Submit(CVertexBuffer* buffer, int32_t type, DeviceTexture* texture);

// Graphics shutdown: releases every device copy. The buffers stay; a frozen
// one has no vertex bytes left to copy again, so it draws nothing after.
void VertexBuffer_ReleaseAllDeviceBuffers();
// A format is being deleted: buffers building or holding it lose it.
void VertexBuffer_ForgetFormat(const VertexFormat* format);
// Game end: frees every buffer and the table.
void VertexBuffer_FreeAll();
