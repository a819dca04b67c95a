#include "Graphics/Graphics_Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float EPS = 1e-5f;

void ExpectMatrix(const Matrix& m, const float (&expected)[16], const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], expected[i], EPS) << what << " element " << i;
}

void ExpectIdentity(const Matrix& m, const char* what) {
    ExpectMatrix(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, what);
}

void ExpectPoint(Vec3 p, float x, float y, float z, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-4f) << what;
    EXPECT_NEAR(p.y, y, 1e-4f) << what;
    EXPECT_NEAR(p.z, z, 1e-4f) << what;
}

TEST(GraphicsMatrix, ProductAppliesTheLeftMatrixFirstAndMayOverwriteAnOperand) {
    Matrix translate = Matrix_Identity(), scale = Matrix_Identity();
    translate.At(3, 0) = 10.0f;
    scale.At(0, 0) = 2.0f;
    Matrix product;
    Matrix_Multiply(&product, &translate, &scale);
    ExpectPoint(Matrix_TransformPoint(&product, 1, 0, 0), 22, 0, 0, "translate then scale");

    Matrix_Multiply(&scale, &scale, &translate);
    ExpectPoint(Matrix_TransformPoint(&scale, 1, 0, 0), 12, 0, 0, "scale then translate, into an operand");
}

TEST(GraphicsMatrix, ProjectionsOfZeroSizeOrEmptyDepthRangeAreTheIdentity) {
    using Builder = void (*)(Matrix*, float, float, float, float);
    struct Case {
        const char* name;
        Builder build;
        float a, b, znear, zfar;
    } cases[] = {
        {"ortho, zero width", Matrix_BuildOrthographic, 0, 10, 1, 100},
        {"ortho, zero height", Matrix_BuildOrthographic, 10, 0, 1, 100},
        {"ortho, near = far", Matrix_BuildOrthographic, 10, 10, 5, 5},
        {"perspective, zero width", Matrix_BuildPerspective, 0, 10, 1, 100},
        {"perspective, near = far", Matrix_BuildPerspective, 10, 10, 5, 5},
        {"fov, zero field", Matrix_BuildPerspectiveFov, 0, 1, 1, 100},
        {"fov, zero aspect", Matrix_BuildPerspectiveFov, 1, 0, 1, 100},
        {"fov, near = far", Matrix_BuildPerspectiveFov, 1, 1, 5, 5},
    };
    for (const Case& c : cases) {
        Matrix m;
        for (float& e : m.m) e = 7.0f;
        c.build(&m, c.a, c.b, c.znear, c.zfar);
        ExpectIdentity(m, c.name);
    }
}

TEST(GraphicsMatrix, ProjectionsMapTheDepthRangeOntoZeroToOne) {
    Matrix ortho;
    Matrix_BuildOrthographic(&ortho, 200, -100, 1, 32000);
    ExpectPoint(Matrix_TransformPoint(&ortho, 100, 50, 1), 1, -1, 0, "ortho near corner");
    ExpectPoint(Matrix_TransformPoint(&ortho, -100, -50, 32000), -1, 1, 1, "ortho far corner (y down)");

    // Perspective: z and w of (x, y, z, 1) x M, divided.
    Matrix perspective;
    Matrix_BuildPerspective(&perspective, 2, 1, 1, 101);
    Vec3 nearEdge = Matrix_TransformPoint(&perspective, 1, 0.5f, 1);
    EXPECT_NEAR(nearEdge.x, 1, EPS);
    EXPECT_NEAR(nearEdge.y, 1, EPS);
    EXPECT_NEAR(nearEdge.z, 0, EPS);
    EXPECT_FLOAT_EQ(perspective.At(2, 3), 1.0f);
    EXPECT_FLOAT_EQ(perspective.At(3, 3), 0.0f);
    Vec3 far = Matrix_TransformPoint(&perspective, 0, 0, 101);
    EXPECT_NEAR(far.z / 101.0f, 1, EPS);

    Matrix fov;
    Matrix_BuildPerspectiveFov(&fov, float(M_PI / 2), 2, 1, 101);
    EXPECT_NEAR(fov.At(1, 1), 1, EPS);
    EXPECT_NEAR(fov.At(0, 0), 0.5f, EPS);
    EXPECT_NEAR(fov.At(3, 2), -101.0f / 100.0f, EPS);
}

TEST(GraphicsMatrix, RotationsTurnPointsByTheirSigns) {
    struct Case {
        const char* name;
        void (*build)(Matrix*, float);
        Vec3 in, out;
    } cases[] = {
        {"about z", Matrix_BuildRotationZ, {1, 0, 0}, {0, -1, 0}},
        {"about x", Matrix_BuildRotationX, {0, 1, 0}, {0, 0, -1}},
        {"about y", Matrix_BuildRotationY, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        Matrix m;
        c.build(&m, 90.0f);
        ExpectPoint(Matrix_TransformPoint(&m, c.in.x, c.in.y, c.in.z), c.out.x, c.out.y, c.out.z, c.name);
    }
}

TEST(GraphicsMatrix, AxisRotationNormalisesTheAxisAndTurnsTheOtherWay) {
    Vec3 axis = {0, 0, 2};
    Matrix axisRotation, zRotation;
    Matrix_BuildRotationAxis(&axisRotation, &axis, -30.0f);
    EXPECT_FLOAT_EQ(axis.z, 1.0f);
    Matrix_BuildRotationZ(&zRotation, 30.0f);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(axisRotation.m[i], zRotation.m[i], EPS) << i;
}

TEST(GraphicsMatrix, LookAtPutsTheEyeAtTheOriginLookingAlongZ) {
    Vec3 eye = {5, 5, -10}, target = {5, 5, 0}, up = {0, 3, 0};
    Matrix view;
    Matrix_BuildLookAt(&view, &eye, &target, &up);
    ExpectPoint(Matrix_TransformPoint(&view, 5, 5, 0), 0, 0, 10, "target");
    ExpectPoint(Matrix_TransformPoint(&view, 6, 7, -10), 1, 2, 0, "beside the eye");

    // Turned up vector (sin a, cos a, 0) with a = 90 degrees: x of the
    // world becomes y of the view.
    up = {1, 0, 0};
    Matrix_BuildLookAt(&view, &eye, &target, &up);
    ExpectPoint(Matrix_TransformPoint(&view, 6, 5, 0), 0, 1, 10, "turned");
}

TEST(GraphicsMatrix, BuildComposesScaleRotationAndTranslation) {
    Matrix m;
    Matrix_Build(&m, 10, 20, 30, 0, 0, 0, 2, 3, 4);
    ExpectMatrix(m, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1}, "no rotation");
    Matrix_Build(&m, 0, 0, 0, 0, 0, float(M_PI / 2), 1, 1, 1);
    ExpectPoint(Matrix_TransformPoint(&m, 1, 0, 0), 0, 1, 0, "quarter turn about z");
}

TEST(GraphicsMatrix, FrustumPlanesKeepSpheresThatTouchThemInside) {
    FrustumPlanes = {};
    EXPECT_TRUE(Frustum_TestSphere(1e6f, -1e6f, 1e6f, 0)) << "before any extraction";

    // An orthographic box x in -128..128, y in -64..64, z in 1..32000.
    Matrix ortho;
    Matrix_BuildOrthographic(&ortho, 256, 128, 1, 32000);
    Frustum_ExtractPlanes(&ortho);
    const FrustumPlane& left = FrustumPlanes.planes[0];
    EXPECT_NEAR(left.a * left.a + left.b * left.b + left.c * left.c, 1.0f, EPS) << "unit normal";
    struct Case {
        Vec3 centre;
        float radius;
        bool inside;
    } cases[] = {
        {{0, 0, 100}, 1, true},    {{138, 0, 100}, 10, true},  {{138.5f, 0, 100}, 10, false},
        {{0, -74, 100}, 10, true}, {{0, -75, 100}, 10, false}, {{0, 0, -9}, 10, true},
        {{0, 0, -11}, 10, false},  {{0, 0, 32011}, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Frustum_TestSphere(c.centre.x, c.centre.y, c.centre.z, c.radius), c.inside)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
    }
    FrustumPlanes = {};
}

}  // namespace
