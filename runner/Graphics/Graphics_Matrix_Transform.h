// The three transforms everything is drawn through (view, projection,
// world) and their two products, as the renderer last gave them to the
// device. Every change of a transform goes through GR_D3D_SetMatrix.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_Matrix.h"

enum TransformMatrixType : int32_t {
    MATRIX_VIEW = 0,
    MATRIX_PROJECTION = 1,
    MATRIX_WORLD = 2,
    MATRIX_WORLD_VIEW = 3,
    MATRIX_WORLD_VIEW_PROJECTION = 4,
};
constexpr int32_t TRANSFORM_MATRIX_COUNT = 5;

// Zero until the device start-up sets the first real ones.
extern Matrix GR_TransformMatrices[TRANSFORM_MATRIX_COUNT];

// While set, every projection is stored shifted by half a pixel
// (-1/viewport width in x, +1/viewport height in y), which scripts see in
// matrix_get; the device expects the shift. Routines that draw with
// identity matrices clear it for the time they draw.
extern bool GR_HalfPixelFlag;

// Replaces transform 0..2 (others are ignored): flushes the batch, stores
// it (a projection shifted as above), updates the products and gives the
// stored matrix to the device. Nothing happens while no device exists.
void GR_D3D_SetMatrix(int32_t type, const Matrix* matrix);
// Copies transform 0..2 out; other types give the identity.
void GR_D3D_GetMatrix(int32_t type, Matrix* out);
