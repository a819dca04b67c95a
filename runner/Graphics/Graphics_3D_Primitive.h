// Immediate 3D primitives built vertex by vertex, and the six ready-made
// shapes built from them. A finished primitive goes to the vertex batch,
// or to the graphics recorder while a 3D model is being recorded.
#pragma once

#include <cstdint>

// The 36-byte vertex of the device layout 0x152.
struct Vertex3D {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;  // 0xAARRGGBB
    float u, v;
};
static_assert(sizeof(Vertex3D) == 36);

constexpr int32_t PRIM3D_MAX_VERTS = 1000;

// The texture is -1 (none), a texture id, or a texture-page entry handle,
// whose page is then drawn and whose given uv are mapped into the entry's
// part of it. Anything else draws untextured.
void GR_Prim3D_Begin(int32_t kind, int64_t texture);
// Vertices without a colour take the draw colour with its lowest bit
// cleared; vertices with one take it with the red channel's lowest bit set,
// so that recordings can tell the two apart.
void GR_Prim3D_Vertex(float x, float y, float z);
void GR_Prim3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void GR_Prim3D_VertexTexture(float x, float y, float z, float u, float v);
void GR_Prim3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha);
void GR_Prim3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void GR_Prim3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                  float alpha);
void GR_Prim3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void GR_Prim3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                         uint32_t colour, float alpha);
// Kinds 1..6 are handed on; other kinds are dropped.
void GR_Prim3D_End();
// The vertices stored so far (tests).
int32_t GR_Prim3D_Count();

// Shapes: each flushes the batch and draws with texture repeat on,
// restoring the repeat setting afterwards; hrepeat and vrepeat scale uv.
void GR_Prim3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                         float vrepeat);
// Steps are clamped to 3..128.
void GR_Prim3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                            float hrepeat, float vrepeat, bool closed, int32_t steps);
void GR_Prim3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                        float vrepeat, bool closed, int32_t steps);
void GR_Prim3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                             float hrepeat, float vrepeat, int32_t steps);
// Vertical, from (x1, y1) to (x2, y2); nothing when the two coincide.
void GR_Prim3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                        float vrepeat);
// Horizontal, from (x1, z1) to (x2, z2); nothing when the two coincide.
void GR_Prim3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                         float vrepeat);
