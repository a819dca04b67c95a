// The renderer's piece of 3D state: 3D mode, the z of 2D vertices, the kind
// and depth range of the last projection, the projection set-ups of the
// d3d_ built-ins, and the world transform with its stack of saved copies.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_Matrix.h"

extern bool GR_3DMode;
// The z every 2D vertex carries.
extern float GR_Depth;
// Depth range and kind of the last projection set here or by the view
// set-up; the fog range reads them.
extern float GR_NearPlane;
extern float GR_FarPlane;
extern bool GR_ProjectionIsOrtho;
// Set by the custom orthographic projection, cleared by the other two;
// while set (or in 3D mode) sprites are not culled against the view.
extern bool GR_CustomOrtho;
// The y-flip factor of projection heights and fields of view; 1 unless a
// render target needs its image flipped.
extern int32_t GR_ProjectionYSign;

constexpr int32_t GR_TRANSFORM_STACK_SIZE = 51;
extern Matrix GR_TransformStack[GR_TRANSFORM_STACK_SIZE];
extern int32_t GR_TransformStackTop;  // -1 when empty

// Flushes the batch when the mode changes; perspective and hidden-surface
// removal follow the mode. Returns true.
bool GR_D3D_Set3DMode(bool on);
// Clamped to -16000..16000 in 3D mode or with the newer data format; 0
// otherwise.
void GR_Set_Depth(float depth);

void GR_3D_SetLookAt(float fromX, float fromY, float fromZ, float toX, float toY, float toZ, float upX, float upY,
                     float upZ);
// Look-at view and a perspective projection by field of view (degrees).
void GR_3D_SetProjectionExt(float fromX, float fromY, float fromZ, float toX, float toY, float toZ, float upX,
                            float upY, float upZ, float angle, float aspect, float znear, float zfar);
// A view of the rectangle turned by angle degrees: orthographic, or in
// perspective from a distance of its width; depth range 1..32000.
void GR_3D_SetProjectionOrtho(float x, float y, float w, float h, float angle);
void GR_3D_SetProjectionPerspective(float x, float y, float w, float h, float angle);

// The world transform replaced...
void GR_Transform_SetIdentity();
void GR_Transform_SetTranslation(float x, float y, float z);
void GR_Transform_SetScaling(float x, float y, float z);
void GR_Transform_SetRotationX(float angle);
void GR_Transform_SetRotationY(float angle);
void GR_Transform_SetRotationZ(float angle);
void GR_Transform_SetRotationAxis(float x, float y, float z, float angle);
// ... or followed by one more transform (world = world x M).
void GR_Transform_AddTranslation(float x, float y, float z);
void GR_Transform_AddScaling(float x, float y, float z);
void GR_Transform_AddRotationX(float angle);
void GR_Transform_AddRotationY(float angle);
void GR_Transform_AddRotationZ(float angle);
void GR_Transform_AddRotationAxis(float x, float y, float z, float angle);

// The stack of saved world matrices; the world matrix itself is not
// touched by clear and discard. False when full (push) or empty.
void GR_Transform_StackClear();
bool GR_Transform_StackEmpty();
bool GR_Transform_StackPush();
bool GR_Transform_StackPop();
// Restores the top entry without dropping it.
bool GR_Transform_StackTop();
bool GR_Transform_StackDiscard();
// (x, y, z, 1) x world, without division by the fourth component.
void GR_Transform_Vertex(float* x, float* y, float* z);
