// Script vertex formats: the layout of one vertex of a script-built vertex
// buffer, as an ordered list of elements (data type, usage, byte offset)
// whose sizes add up to the vertex size. Formats live in a table and are
// named by ids with bit 0x1000000 set, so that the batch can tell a format
// from the fixed vertex layout codes it also takes.
#pragma once

#include <cstdint>

constexpr int32_t VERTEX_FORMAT_ID_BIT = 0x1000000;
// The builder's element bit runs out after this many elements.
constexpr int32_t VERTEX_FORMAT_MAX_ELEMENTS = 32;

// Element data types, as scripts number them.
enum VertexElementType : int32_t {
    VERTEX_TYPE_FLOAT1 = 1,
    VERTEX_TYPE_FLOAT2 = 2,
    VERTEX_TYPE_FLOAT3 = 3,
    VERTEX_TYPE_FLOAT4 = 4,
    VERTEX_TYPE_COLOUR = 5,  // 32-bit 0xAARRGGBB
    VERTEX_TYPE_UBYTE4 = 6,
};

// Element usages, as scripts number them (1 to 14); the usages the fixed
// adders pass have names.
enum VertexElementUsage : int32_t {
    VERTEX_USAGE_POSITION = 1,
    VERTEX_USAGE_COLOUR = 2,
    VERTEX_USAGE_NORMAL = 3,
    VERTEX_USAGE_TEXCOORD = 4,
    VERTEX_USAGE_LAST = 14,
};

// Bytes of an element type; 0 for a type outside 1 to 6.
int32_t VertexFormat_TypeSize(int32_t type);

struct VertexFormatElement {
    int32_t offset;  // bytes from the start of the vertex
    int32_t type;
    int32_t usage;
    uint32_t bit;    // the n-th element of a format has bit 1 << n
};

struct VertexDeclaration;

struct VertexFormat {
    int32_t id;     // table index | VERTEX_FORMAT_ID_BIT once registered
    int32_t count;  // elements
    VertexFormatElement* elements;
    VertexDeclaration* declaration;  // how the device reads the vertices
    uint32_t mask;  // OR of every element bit: a vertex is complete when the bits written equal it
    int32_t size;   // bytes per vertex

    // Appends an element after the others (a type outside 1 to 6 takes no
    // bytes) and adds its bit to the mask.
    void AddElement(int32_t type, int32_t usage, uint32_t bit);
    // Reverses the bytes of every 4-byte component of `vertexCount` vertices
    // from `start` in data of `dataSize` bytes (no limit when negative and
    // not wrapping); with `wraps`, positions run round the end of the data.
    void ByteSwapVertices(uint8_t* data, int32_t vertexCount, int32_t start, int32_t dataSize, bool wraps) const;
};

// The format of an id, or null when the id names none.
VertexFormat* VertexFormat_Get(int32_t id);
// A new empty format, not yet in the table.
VertexFormat* VertexFormat_Create();
// Puts the format into the first empty slot (or a new one) and sets its id.
VertexFormat* VertexFormat_Register(VertexFormat* format);
void VertexFormat_CreateDeclaration(VertexFormat* format);
void VertexFormat_ReleaseDeclaration(VertexFormat* format);
// Empties every slot holding the format and frees it with its elements.
void VertexFormat_Free(VertexFormat* format);
// Deletes the format of an id: the batch is drawn first (it may hold
// vertices of the format), and vertex buffers forget it. False when no
// format has the id.
bool VertexFormat_Delete(uint32_t id);
// Game end: draws the batch, then frees every format and the table.
void VertexFormat_FreeAll();

// The builder behind vertex_format_begin ... vertex_format_end: the format
// under construction (null when none) and the bit of its next element (0
// once 32 elements were added).
struct VertexFormatBuilder {
    VertexFormat* format;
    uint32_t nextBit;
};
extern VertexFormatBuilder g_VertexFormatBuilder;
