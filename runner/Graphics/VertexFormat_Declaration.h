// The device's reading of a vertex format: one declaration element per
// format element (stream, offset, type, usage and usage index in the
// device's numbering), and the fixed vertex layout the device draws such
// vertices in. The device reads what a fixed-function pipeline reads: the
// first position, normal, colour and texture coordinate (usage index 0);
// the vertices are converted to its layout when they are drawn.
#pragma once

#include <cstdint>

struct VertexFormat;

enum VertexDeclType : uint8_t {
    DECLTYPE_FLOAT1 = 0,
    DECLTYPE_FLOAT2 = 1,
    DECLTYPE_FLOAT3 = 2,
    DECLTYPE_FLOAT4 = 3,
    DECLTYPE_COLOUR = 4,
    DECLTYPE_UBYTE4 = 5,
    DECLTYPE_UNUSED = 17,
};

enum VertexDeclUsage : uint8_t {
    DECLUSAGE_POSITION = 0,
    DECLUSAGE_BLENDWEIGHT = 1,
    DECLUSAGE_BLENDINDICES = 2,
    DECLUSAGE_NORMAL = 3,
    DECLUSAGE_PSIZE = 4,
    DECLUSAGE_TEXCOORD = 5,
    DECLUSAGE_TANGENT = 6,
    DECLUSAGE_BINORMAL = 7,
    DECLUSAGE_TESSFACTOR = 8,
    DECLUSAGE_POSITIONT = 9,
    DECLUSAGE_COLOR = 10,
    DECLUSAGE_FOG = 11,
    DECLUSAGE_DEPTH = 12,
    DECLUSAGE_SAMPLE = 13,
};

constexpr uint8_t DECLMETHOD_DEFAULT = 0;
// The stream of the element that ends a declaration.
constexpr uint16_t DECL_END_STREAM = 0xFF;

struct VertexDeclarationElement {
    uint16_t stream;
    uint16_t offset;
    uint8_t type;
    uint8_t method;
    uint8_t usage;
    uint8_t usageIndex;
};

struct VertexDeclaration {
    VertexDeclarationElement* elements;  // `count` elements, then the end element
    int32_t count;
    int32_t sourceSize;     // bytes per vertex as the script writes them
    uint32_t deviceLayout;  // the fixed layout the vertices are drawn in
    int32_t deviceStride;
    // The element each field of the device layout comes from; -1 for none
    // (position and normal then 0, colour white, texture coordinate 0).
    int32_t position, normal, colour, texcoord;
};

// Declaration type and usage of a format element's type (1 to 6) and usage
// (1 to 14); DECLTYPE_UNUSED for a type outside the range.
uint8_t VertexDecl_Type(int32_t type);
uint8_t VertexDecl_Usage(int32_t usage);

// A declaration of elements up to their end element, for vertices of
// `sourceSize` bytes; null for a declaration the device cannot read (an
// element beyond the vertex).
VertexDeclaration* VertexDeclaration_Create(const VertexDeclarationElement* elements, int32_t sourceSize);
void VertexDeclaration_Release(VertexDeclaration* declaration);

// Writes `count` vertices of the declaration's format as vertices of its
// device layout.
void VertexDeclaration_Convert(const VertexDeclaration* declaration, const uint8_t* vertices, int32_t count,
                               uint8_t* out);
// The same for a format named by its id, into a block this module keeps
// until the next call or VertexDeclaration_FreeScratch; null (and layout
// 0) when the id names no format with a declaration.
const void* VertexFormat_DeviceVertices(uint32_t formatId, const void* vertices, int32_t count,
                                        uint32_t* layout);
void VertexDeclaration_FreeScratch();
