// The matrix, frustum and transform built-ins of the "3D.." group: the
// matrix_ and frustum_ families, the scripts' matrix stack, the two flushes, and
// the d3d_ switches of 3D mode, depth, projections and world transforms.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Makes the result a one-row array of n reals.
void Array_CreateFromReals(DynValue* result, int n, const double* values);

void F_MatrixGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixBuildIdentity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixBuild(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixBuildLookAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixBuildProjectionOrtho(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixBuildProjectionPerspective(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixBuildProjectionPerspectiveFov(DynValue* result, CInstance* self, CInstance* other, int argc,
                                           DynValue* args);
void F_MatrixMultiply(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixTransformVertex(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_FrustumBuild(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_FrustumTestSphere(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DrawFlush(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Flushes the batch and releases the device copies of textures made on demand.
void F_DrawTextureFlush(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_MatrixStackPush(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixStackPop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixStackSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixStackClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixStackTop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MatrixStackIsEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// 3D mode, depth and projections (Function_Graphics_Matrix_3D.cpp).
void F_D3DStart(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetProjection(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetProjectionExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetProjectionOrtho(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DSetProjectionPerspective(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// World transforms (Function_Graphics_Matrix_3D.cpp).
void F_D3DTransformSetIdentity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformSetTranslation(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformSetScaling(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformSetRotationX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformSetRotationY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformSetRotationZ(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformSetRotationAxis(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformAddTranslation(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformAddScaling(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformAddRotationX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformAddRotationY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformAddRotationZ(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformAddRotationAxis(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformStackClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformStackEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformStackPush(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformStackPop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformStackTop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformStackDiscard(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_D3DTransformVertex(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
