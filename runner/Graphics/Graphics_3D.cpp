#include "Graphics/Graphics_3D.h"

#include <cmath>

#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Runner/Runner_LoadState.h"

bool GR_3DMode = false;
float GR_Depth = 0.0f;
float GR_NearPlane = 1.0f;
float GR_FarPlane = 32000.0f;
bool GR_ProjectionIsOrtho = false;
bool GR_CustomOrtho = false;
int32_t GR_ProjectionYSign = 1;
Matrix GR_TransformStack[GR_TRANSFORM_STACK_SIZE] = {};
int32_t GR_TransformStackTop = -1;

namespace {

constexpr float DEPTH_LIMIT = 16000.0f;
constexpr float VIEW_DISTANCE = 16000.0f;
constexpr float FAR_PLANE = 32000.0f;
constexpr float PI_FLOAT = 3.1415927f;
// The field of view's degrees-to-radians factor, finer than the one of the
// rotations.
constexpr double FOV_DEGREES_TO_RADIANS = 0.01745329238474369;

void SetWorld(const Matrix& world) {
    GR_D3D_SetMatrix(MATRIX_WORLD, &world);
    GR_D3D_InvalidateWorldBounds();
}

void AppendToWorld(const Matrix& m) {
    Matrix world;
    GR_D3D_GetMatrix(MATRIX_WORLD, &world);
    Matrix_Multiply(&world, &world, &m);
    SetWorld(world);
}

void SetProjection(const Matrix& projection) {
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &projection);
    GR_D3D_InvalidateWorldBounds();
}

// The view of a rectangle's centre from distance in front of it, turned
// with up = (sin a, cos a, 0).
void SetCentredView(float x, float y, float w, float h, float distance, float a) {
    float cx = x + w / 2.0f, cy = y + h / 2.0f;
    GR_3D_SetLookAt(cx, cy, -distance, cx, cy, 0.0f, float(std::sin(double(a))), float(std::cos(double(a))), 0.0f);
}

Matrix Translation(float x, float y, float z) {
    Matrix m = Matrix_Identity();
    m.At(3, 0) = x;
    m.At(3, 1) = y;
    m.At(3, 2) = z;
    return m;
}

Matrix Scaling(float x, float y, float z) {
    Matrix m = Matrix_Identity();
    m.At(0, 0) = x;
    m.At(1, 1) = y;
    m.At(2, 2) = z;
    return m;
}

Matrix RotationAxis(float x, float y, float z, float angle) {
    Vec3 axis = {x, y, z};
    Matrix m;
    Matrix_BuildRotationAxis(&m, &axis, -angle);
    return m;
}

template <void (*Build)(Matrix*, float)>
Matrix Rotation(float angle) {
    Matrix m;
    Build(&m, angle);
    return m;
}

}  // namespace

bool GR_D3D_Set3DMode(bool on) {
    if (on != GR_3DMode) {
        GR_Batch_Flush();
        GR_3DMode = on;
        GR_D3D_SetPerspective(on);
        GR_D3D_SetHidden(on);
    }
    return true;
}

void GR_Set_Depth(float depth) {
    if (g_GameHeader.newFormat || GR_3DMode)
        GR_Depth = std::fmin(std::fmax(depth, -DEPTH_LIMIT), DEPTH_LIMIT);
    else
        GR_Depth = 0.0f;
}

void GR_3D_SetLookAt(float fromX, float fromY, float fromZ, float toX, float toY, float toZ, float upX, float upY,
                     float upZ) {
    Vec3 eye = {fromX, fromY, fromZ}, target = {toX, toY, toZ}, up = {upX, upY, upZ};
    Matrix view;
    Matrix_BuildLookAt(&view, &eye, &target, &up);
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    GR_D3D_InvalidateWorldBounds();
}

void GR_3D_SetProjectionExt(float fromX, float fromY, float fromZ, float toX, float toY, float toZ, float upX,
                            float upY, float upZ, float angle, float aspect, float znear, float zfar) {
    GR_3D_SetLookAt(fromX, fromY, fromZ, toX, toY, toZ, upX, upY, upZ);
    GR_NearPlane = znear;
    GR_FarPlane = zfar;
    GR_ProjectionIsOrtho = false;
    float sign = float(GR_ProjectionYSign);
    Matrix projection;
    Matrix_BuildPerspectiveFov(&projection, float(double(angle) * FOV_DEGREES_TO_RADIANS * sign), aspect * sign, znear,
                               zfar);
    SetProjection(projection);
    GR_CustomOrtho = false;
}

void GR_3D_SetProjectionOrtho(float x, float y, float w, float h, float angle) {
    SetCentredView(x, y, w, h, VIEW_DISTANCE, -angle * PI_FLOAT / 180.0f);
    GR_NearPlane = 1.0f;
    GR_FarPlane = FAR_PLANE;
    GR_ProjectionIsOrtho = true;
    Matrix projection;
    Matrix_BuildOrthographic(&projection, w, -h * float(GR_ProjectionYSign), 1.0f, FAR_PLANE);
    SetProjection(projection);
    GR_CustomOrtho = true;
}

void GR_3D_SetProjectionPerspective(float x, float y, float w, float h, float angle) {
    SetCentredView(x, y, w, h, w, angle * -DEGREES_TO_RADIANS);
    GR_NearPlane = 1.0f;
    GR_FarPlane = FAR_PLANE;
    GR_ProjectionIsOrtho = false;
    Matrix projection;
    Matrix_BuildPerspective(&projection, w / w, (h / w) * float(GR_ProjectionYSign), 1.0f, FAR_PLANE);
    SetProjection(projection);
    GR_CustomOrtho = false;
}

void GR_Transform_SetIdentity() { SetWorld(Matrix_Identity()); }
void GR_Transform_SetTranslation(float x, float y, float z) { SetWorld(Translation(x, y, z)); }
void GR_Transform_SetScaling(float x, float y, float z) { SetWorld(Scaling(x, y, z)); }
void GR_Transform_SetRotationX(float angle) { SetWorld(Rotation<Matrix_BuildRotationX>(angle)); }
void GR_Transform_SetRotationY(float angle) { SetWorld(Rotation<Matrix_BuildRotationY>(angle)); }
void GR_Transform_SetRotationZ(float angle) { SetWorld(Rotation<Matrix_BuildRotationZ>(angle)); }
void GR_Transform_SetRotationAxis(float x, float y, float z, float angle) { SetWorld(RotationAxis(x, y, z, angle)); }

void GR_Transform_AddTranslation(float x, float y, float z) { AppendToWorld(Translation(x, y, z)); }
void GR_Transform_AddScaling(float x, float y, float z) { AppendToWorld(Scaling(x, y, z)); }
void GR_Transform_AddRotationX(float angle) { AppendToWorld(Rotation<Matrix_BuildRotationX>(angle)); }
void GR_Transform_AddRotationY(float angle) { AppendToWorld(Rotation<Matrix_BuildRotationY>(angle)); }
void GR_Transform_AddRotationZ(float angle) { AppendToWorld(Rotation<Matrix_BuildRotationZ>(angle)); }
void GR_Transform_AddRotationAxis(float x, float y, float z, float angle) {
    AppendToWorld(RotationAxis(x, y, z, angle));
}

void GR_Transform_StackClear() { GR_TransformStackTop = -1; }

bool GR_Transform_StackEmpty() { return GR_TransformStackTop < 0; }

bool GR_Transform_StackPush() {
    if (GR_TransformStackTop >= GR_TRANSFORM_STACK_SIZE - 1) return false;
    ++GR_TransformStackTop;
    GR_D3D_GetMatrix(MATRIX_WORLD, &GR_TransformStack[GR_TransformStackTop]);
    return true;
}

bool GR_Transform_StackPop() {
    if (GR_TransformStackTop < 0) return false;
    SetWorld(GR_TransformStack[GR_TransformStackTop]);
    --GR_TransformStackTop;
    return true;
}

bool GR_Transform_StackTop() {
    if (GR_TransformStackTop < 0) return false;
    GR_D3D_SetMatrix(MATRIX_WORLD, &GR_TransformStack[GR_TransformStackTop]);
    return true;
}

bool GR_Transform_StackDiscard() {
    if (GR_TransformStackTop < 0) return false;
    --GR_TransformStackTop;
    return true;
}

void GR_Transform_Vertex(float* x, float* y, float* z) {
    Matrix world;
    GR_D3D_GetMatrix(MATRIX_WORLD, &world);
    Vec3 p = Matrix_TransformPoint(&world, *x, *y, *z);
    *x = p.x;
    *y = p.y;
    *z = p.z;
}
