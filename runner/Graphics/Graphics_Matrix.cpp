#include "Graphics/Graphics_Matrix.h"

#include <cmath>

FrustumPlaneSet FrustumPlanes = {};

namespace {

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(const Vec3& v) {
    Vec3 out;
    Vec3_Normalise(&v, &out);
    return out;
}

void Zero(Matrix* out) {
    for (float& e : out->m) e = 0.0f;
}

bool Degenerate(float a, float b, float znear, float zfar) { return a == 0.0f || b == 0.0f || znear == zfar; }

// The axis rotations share their sines and cosines of the angle in degrees.
struct SinCos {
    float s, c;
};
SinCos Angle(float degrees) {
    float radians = degrees * DEGREES_TO_RADIANS;
    return {float(std::sin(double(radians))), float(std::cos(double(radians)))};
}

}  // namespace

Matrix Matrix_Identity() {
    Matrix out;
    Zero(&out);
    out.m[0] = out.m[5] = out.m[10] = out.m[15] = 1.0f;
    return out;
}

void Matrix_Multiply(Matrix* out, const Matrix* a, const Matrix* b) {
    Matrix product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            long double sum = 0.0L;
            for (int k = 0; k < 4; ++k) sum += (long double)a->At(r, k) * (long double)b->At(k, c);
            product.At(r, c) = float(sum);
        }
    }
    *out = product;
}

void Matrix_Build(Matrix* out, float x, float y, float z, float ax, float ay, float az, float sx, float sy, float sz) {
    double sa = std::sin(double(ax)), ca = std::cos(double(ax));
    double sb = std::sin(double(ay)), cb = std::cos(double(ay));
    double sc = std::sin(double(az)), cc = std::cos(double(az));
    float* m = out->m;
    m[0] = float((cb * cc - sa * sb * sc) * sx);
    m[1] = float((cb * sc + sa * sb * cc) * sy);
    m[2] = float(-ca * sb * sz);
    m[3] = 0.0f;
    m[4] = float(-ca * sc * sx);
    m[5] = float(ca * cc * sy);
    m[6] = float(sa * sz);
    m[7] = 0.0f;
    m[8] = float((sb * cc + sa * cb * sc) * sx);
    m[9] = float((sb * sc - sa * cb * cc) * sy);
    m[10] = float(ca * cb * sz);
    m[11] = 0.0f;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    m[15] = 1.0f;
}

void Matrix_BuildLookAt(Matrix* out, const Vec3* eye, const Vec3* target, const Vec3* up) {
    Vec3 zAxis = Normalised(Sub(*target, *eye));
    Vec3 u = Normalised(*up);
    Vec3 xAxis = Normalised(Cross(u, zAxis));
    Vec3 yAxis = Normalised(Cross(zAxis, xAxis));
    float* m = out->m;
    m[0] = xAxis.x, m[1] = yAxis.x, m[2] = zAxis.x, m[3] = 0.0f;
    m[4] = xAxis.y, m[5] = yAxis.y, m[6] = zAxis.y, m[7] = 0.0f;
    m[8] = xAxis.z, m[9] = yAxis.z, m[10] = zAxis.z, m[11] = 0.0f;
    m[12] = -Dot(xAxis, *eye), m[13] = -Dot(yAxis, *eye), m[14] = -Dot(zAxis, *eye), m[15] = 1.0f;
}

void Matrix_BuildPerspective(Matrix* out, float width, float height, float znear, float zfar) {
    if (Degenerate(width, height, znear, zfar)) {
        *out = Matrix_Identity();
        return;
    }
    Zero(out);
    out->At(0, 0) = 2.0f * znear / width;
    out->At(1, 1) = 2.0f * znear / height;
    out->At(2, 2) = zfar / (zfar - znear);
    out->At(2, 3) = 1.0f;
    out->At(3, 2) = -znear * zfar / (zfar - znear);
}

void Matrix_BuildPerspectiveFov(Matrix* out, float fov, float aspect, float znear, float zfar) {
    if (Degenerate(fov, aspect, znear, zfar)) {
        *out = Matrix_Identity();
        return;
    }
    float s = float(1.0 / std::tan(double(fov) / 2.0));
    Zero(out);
    out->At(0, 0) = s / aspect;
    out->At(1, 1) = s;
    out->At(2, 2) = zfar / (zfar - znear);
    out->At(2, 3) = 1.0f;
    out->At(3, 2) = -znear * zfar / (zfar - znear);
}

void Matrix_BuildOrthographic(Matrix* out, float width, float height, float znear, float zfar) {
    if (Degenerate(width, height, znear, zfar)) {
        *out = Matrix_Identity();
        return;
    }
    Zero(out);
    out->At(0, 0) = 2.0f / width;
    out->At(1, 1) = 2.0f / height;
    out->At(2, 2) = 1.0f / (zfar - znear);
    out->At(3, 2) = znear / (znear - zfar);
    out->At(3, 3) = 1.0f;
}

void Matrix_BuildRotationX(Matrix* out, float angle) {
    SinCos a = Angle(angle);
    *out = Matrix_Identity();
    out->At(1, 1) = a.c;
    out->At(1, 2) = -a.s;
    out->At(2, 1) = a.s;
    out->At(2, 2) = a.c;
}

void Matrix_BuildRotationY(Matrix* out, float angle) {
    SinCos a = Angle(angle);
    *out = Matrix_Identity();
    out->At(0, 0) = a.c;
    out->At(0, 2) = a.s;
    out->At(2, 0) = -a.s;
    out->At(2, 2) = a.c;
}

void Matrix_BuildRotationZ(Matrix* out, float angle) {
    SinCos a = Angle(angle);
    *out = Matrix_Identity();
    out->At(0, 0) = a.c;
    out->At(0, 1) = -a.s;
    out->At(1, 0) = a.s;
    out->At(1, 1) = a.c;
}

void Matrix_BuildRotationAxis(Matrix* out, Vec3* axis, float angle) {
    Vec3_Normalise(axis, axis);
    SinCos a = Angle(angle);
    float t = 1.0f - a.c;
    float x = axis->x, y = axis->y, z = axis->z;
    Zero(out);
    out->At(0, 0) = a.c + t * x * x;
    out->At(0, 1) = t * x * y + a.s * z;
    out->At(0, 2) = t * x * z - a.s * y;
    out->At(1, 0) = t * x * y - a.s * z;
    out->At(1, 1) = a.c + t * y * y;
    out->At(1, 2) = t * y * z + a.s * x;
    out->At(2, 0) = t * x * z + a.s * y;
    out->At(2, 1) = t * y * z - a.s * x;
    out->At(2, 2) = a.c + t * z * z;
    out->At(3, 3) = 1.0f;
}

Vec3 Matrix_TransformPoint(const Matrix* m, float x, float y, float z) {
    Vec3 out;
    float* o = &out.x;
    for (int c = 0; c < 3; ++c) o[c] = x * m->At(0, c) + y * m->At(1, c) + z * m->At(2, c) + m->At(3, c);
    return out;
}

void Vec3_Normalise(const Vec3* v, Vec3* out) {
    float length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
    *out = {v->x / length, v->y / length, v->z / length};
}

void Vec3_Set(float x, float y, float z, Vec3* out) { *out = {x, y, z}; }

void Frustum_ExtractPlanes(const Matrix* m) {
    // Column j of m as a plane; each plane is a sum or difference of columns.
    auto column = [m](int j) { return FrustumPlane{m->At(0, j), m->At(1, j), m->At(2, j), m->At(3, j)}; };
    auto combine = [](FrustumPlane p, FrustumPlane q, float sign) {
        return FrustumPlane{p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d};
    };
    FrustumPlane c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    FrustumPlane planes[6] = {
        combine(c3, c0, 1.0f), combine(c3, c0, -1.0f), combine(c3, c1, 1.0f), combine(c3, c1, -1.0f), c2,
        combine(c3, c2, -1.0f)};
    for (int i = 0; i < 6; ++i) {
        FrustumPlane p = planes[i];
        float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        FrustumPlanes.planes[i] = {p.a / length, p.b / length, p.c / length, p.d / length};
    }
}

bool Frustum_TestSphere(float x, float y, float z, float radius) {
    for (const FrustumPlane& p : FrustumPlanes.planes) {
        if (p.a * x + p.b * y + p.c * z + p.d + radius < 0.0f) return false;
    }
    return true;
}
