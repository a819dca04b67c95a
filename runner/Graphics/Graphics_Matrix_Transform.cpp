#include "Graphics/Graphics_Matrix_Transform.h"

#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "host/gpu/Gpu.h"

Matrix GR_TransformMatrices[TRANSFORM_MATRIX_COUNT] = {};
bool GR_HalfPixelFlag = true;

static_assert(int(MATRIX_VIEW) == int(gpu::TRANSFORM_VIEW) && int(MATRIX_PROJECTION) == int(gpu::TRANSFORM_PROJECTION) &&
              int(MATRIX_WORLD) == int(gpu::TRANSFORM_WORLD));

namespace {

bool ScriptVisible(int32_t type) { return type >= MATRIX_VIEW && type <= MATRIX_WORLD; }

// Half a pixel of the viewport, worked in double precision from the float
// values and stored as floats; a viewport without area (no target bound
// yet) leaves the projection as given rather than filling it with infinities.
void ShiftHalfPixel(Matrix* projection) {
    int x, y, width, height;
    gpu::GetViewport(&x, &y, &width, &height);
    if (width <= 0 || height <= 0) return;
    projection->At(3, 0) = float(double(projection->At(3, 0)) - 1.0 / double(width));
    projection->At(3, 1) = float(double(projection->At(3, 1)) + 1.0 / double(height));
}

}  // namespace

void GR_D3D_SetMatrix(int32_t type, const Matrix* matrix) {
    if (!ScriptVisible(type) || !gpu::DeviceExists()) return;
    GR_Batch_Flush();
    Matrix& slot = GR_TransformMatrices[type];
    slot = *matrix;
    if (type == MATRIX_PROJECTION && GR_HalfPixelFlag) ShiftHalfPixel(&slot);
    Matrix_Multiply(&GR_TransformMatrices[MATRIX_WORLD_VIEW], &GR_TransformMatrices[MATRIX_WORLD],
                    &GR_TransformMatrices[MATRIX_VIEW]);
    Matrix_Multiply(&GR_TransformMatrices[MATRIX_WORLD_VIEW_PROJECTION], &GR_TransformMatrices[MATRIX_WORLD_VIEW],
                    &GR_TransformMatrices[MATRIX_PROJECTION]);
    gpu::SetTransform(type, slot.m);
    if (type == MATRIX_PROJECTION) GR_D3D_UpdateFogRange();
}

void GR_D3D_GetMatrix(int32_t type, Matrix* out) {
    *out = ScriptVisible(type) ? GR_TransformMatrices[type] : Matrix_Identity();
}
