// The small matrix and vector library of the renderer: 4 x 4 float matrices
// in row-vector convention (p' = p x M, translation in elements 12..14, the
// product A x B applies A first), left-handed builders for views and
// projections, and the six frustum planes of a view x projection.
#pragma once

#include <cstdint>

struct Matrix {
    float m[16];  // element [r][c] at 4 * r + c

    float& At(int row, int column) { return m[4 * row + column]; }
    float At(int row, int column) const { return m[4 * row + column]; }
};

struct Vec3 {
    float x, y, z;
};

// pi / 180 as the renderer rounds it.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

Matrix Matrix_Identity();
// out = a x b; out may be a or b.
void Matrix_Multiply(Matrix* out, const Matrix* a, const Matrix* b);
// Translation, rotation (radians) and scale in one matrix.
void Matrix_Build(Matrix* out, float x, float y, float z, float ax, float ay, float az, float sx, float sy, float sz);
// A zero-length direction gives non-finite elements; nothing is validated.
void Matrix_BuildLookAt(Matrix* out, const Vec3* eye, const Vec3* target, const Vec3* up);
// The projections give the identity when a size is 0 or znear equals zfar.
void Matrix_BuildPerspective(Matrix* out, float width, float height, float znear, float zfar);
void Matrix_BuildPerspectiveFov(Matrix* out, float fov, float aspect, float znear, float zfar);
void Matrix_BuildOrthographic(Matrix* out, float width, float height, float znear, float zfar);
// Rotations take degrees.
void Matrix_BuildRotationX(Matrix* out, float angle);
void Matrix_BuildRotationY(Matrix* out, float angle);
void Matrix_BuildRotationZ(Matrix* out, float angle);
// Normalises the axis in place.
void Matrix_BuildRotationAxis(Matrix* out, Vec3* axis, float angle);
// The first three components of (x, y, z, 1) x m; no division by the fourth.
Vec3 Matrix_TransformPoint(const Matrix* m, float x, float y, float z);

void Vec3_Normalise(const Vec3* v, Vec3* out);
void Vec3_Set(float x, float y, float z, Vec3* out);

// Plane (a, b, c, d) with (a, b, c) of unit length: a point is inside when
// a*x + b*y + c*z + d >= 0.
struct FrustumPlane {
    float a, b, c, d;
};
struct FrustumPlaneSet {
    FrustumPlane planes[6];  // left, right, bottom, top, near, far
};
// Zero until the first extraction, so every sphere of radius 0 or more is inside.
extern FrustumPlaneSet FrustumPlanes;

// Fills FrustumPlanes from a view x projection matrix.
void Frustum_ExtractPlanes(const Matrix* m);
// True when the sphere is on the inner side of (or touches) all six planes.
bool Frustum_TestSphere(float x, float y, float z, float radius);
