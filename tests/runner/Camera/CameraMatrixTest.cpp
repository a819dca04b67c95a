// A camera's matrices read and written as arrays, and applying a camera to
// the device: its matrices and, for an orthographic one, the 2D view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Function/Function_Registration.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "host/gpu/Gpu.h"
#include "runner/Graphics/BuiltinCalls.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

class CameraMatrix : public testing::Test, public BuiltinCalls {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(64, 48); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        Code_Function_Free();
        InitCameraFunctions();
        g_CameraManager.Clear();
        m_viewRect = GR_ViewRect;
        GR_D3D_GetMatrix(MATRIX_VIEW, &m_view);
        GR_D3D_GetMatrix(MATRIX_PROJECTION, &m_projection);
    }
    void TearDown() override {
        g_CameraManager.Clear();
        Code_Function_Free();
        GR_ViewRect = m_viewRect;
        GR_D3D_SetMatrix(MATRIX_VIEW, &m_view);
        GR_D3D_SetMatrix(MATRIX_PROJECTION, &m_projection);
    }
    static std::vector<double> Entries(const Matrix& m) { return std::vector<double>(m.m, m.m + 16); }
    static void ExpectEntries(const std::vector<double>& got, const std::vector<double>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << "entry " << i;
    }

    ViewRect m_viewRect{};
    Matrix m_view{}, m_projection{};
};

TEST_F(CameraMatrix, MatricesGoInAndComeBackRowByRow) {
    const double id = Real("camera_create", {});
    const std::vector<double> view = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -5, -7, 16000, 1};
    const std::vector<double> projection = {0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0.001, 0, 0, 0, 0, 1};
    Real("camera_set_view_mat", {R(id), MakeArray(view)});
    Real("camera_set_proj_mat", {R(id), MakeArray(projection)});
    ExpectEntries(Array("camera_get_view_mat", {R(id)}), view);
    ExpectEntries(Array("camera_get_proj_mat", {R(id)}), projection);
    // The products follow the new matrices: (5, 7) is now the centre.
    const CCamera* camera = g_CameraManager.GetCamera(int32_t(id));
    ASSERT_NE(camera, nullptr);
    const Vec3 centre = Matrix_TransformPoint(&camera->viewProjection, 5, 7, 0);
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    EXPECT_TRUE(camera->is2D);
    // An unknown camera: the getter gives -1, the setter does nothing.
    EXPECT_EQ(Real("camera_get_view_mat", {R(42)}), -1);
    EXPECT_EQ(Real("camera_set_view_mat", {R(42), MakeArray(view)}), -1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(CameraMatrix, BadMatrixArgumentsAreReportedAndChangeNothing) {
    const double id = Real("camera_create", {});
    const std::vector<double> before = Array("camera_get_view_mat", {R(id)});
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        const char* message;
    } cases[] = {
        {"camera_set_view_mat", {R(id)}, "camera_set_view_mat() - wrong number of arguments"},
        {"camera_set_view_mat", {R(id), R(3)}, "camera_set_view_mat() - parameter wrong type"},
        {"camera_set_proj_mat", {Value_Undefined(), MakeArray(before)}, "camera_set_proj_mat() - parameter wrong type"},
        {"camera_set_view_mat", {R(id), MakeArray({1, 2, 3})}, "camera_set_view_mat() - must be 16 entries in array"},
        {"camera_set_proj_mat", {R(id), MakeArray(std::vector<double>(17, 1.0))},
         "camera_set_proj_mat() - must be 16 entries in array"},
        {"camera_get_proj_mat", {Value_Undefined()}, "camera_get_proj_mat() - parameter has wrong type"},
        {"camera_apply", {}, "camera_apply() - wrong number of arguments"},
    };
    for (Case& c : cases) {
        DynValue r = Call(c.name, std::move(c.args));
        EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_REAL)) << c.message;
        EXPECT_EQ(r.real, -1) << c.message;
        EXPECT_NE(Errors().find(c.message), std::string::npos) << c.message;
    }
    EXPECT_EQ(Array("camera_get_view_mat", {R(id)}), before);
    EXPECT_EQ(Array("camera_get_proj_mat", {R(id)}), Entries(Matrix_Identity()));
}

TEST_F(CameraMatrix, ApplyingASetsTheDeviceMatricesAndItsView) {
    struct Case {
        float x, y, w, h, angle;
    } cases[] = {{10, 20, 320, 240, 0}, {0, 0, 640, 480, 0}, {-50, 100, 200, 100, 0}};
    for (const Case& c : cases) {
        const double id = Real("camera_create_view", {R(c.x), R(c.y), R(c.w), R(c.h)});
        CCamera* camera = g_CameraManager.GetCamera(int32_t(id));
        ASSERT_NE(camera, nullptr);
        GR_ViewRect = ViewRect{};
        Real("camera_apply", {R(id)});
        EXPECT_NEAR(GR_ViewRect.x, c.x, 1e-2) << c.x;
        EXPECT_NEAR(GR_ViewRect.y, c.y, 1e-2) << c.y;
        EXPECT_NEAR(GR_ViewRect.w, c.w, 1e-2);
        EXPECT_NEAR(GR_ViewRect.h, c.h, 1e-2);
        EXPECT_NEAR(std::fmod(GR_ViewRect.angle + 360.0f, 360.0f), c.angle, 1e-2);
        Matrix view, projection;
        GR_D3D_GetMatrix(MATRIX_VIEW, &view);
        GR_D3D_GetMatrix(MATRIX_PROJECTION, &projection);
        EXPECT_EQ(Entries(view), Entries(camera->view));
        // The device projection has y flipped (its last row may carry the
        // device's half-pixel shift).
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(projection.At(row, 0), camera->projection.At(row, 0));
            EXPECT_EQ(projection.At(row, 1), -camera->projection.At(row, 1));
            EXPECT_EQ(projection.At(row, 3), camera->projection.At(row, 3));
        }
    }
    // A perspective camera leaves the view rectangle alone.
    const double id = Real("camera_create_view", {R(0), R(0), R(100), R(100)});
    CCamera* camera = g_CameraManager.GetCamera(int32_t(id));
    camera->BuildPerspective(50, 50);
    ASSERT_TRUE(camera->IsPerspective());
    GR_ViewRect = ViewRect{1, 2, 3, 4, 5};
    Real("camera_apply", {R(id)});
    EXPECT_EQ(GR_ViewRect.x, 1);
    EXPECT_EQ(GR_ViewRect.h, 4);
    EXPECT_EQ(Errors(), "");
}

TEST_F(CameraMatrix, AnAppliedTurnedCameraReportsItsAngle) {
    for (float angle : {30.0f, 90.0f, 200.0f}) {
        const double id = Real("camera_create_view", {R(0), R(0), R(200), R(100)});
        CCamera* camera = g_CameraManager.GetCamera(int32_t(id));
        camera->angle = angle;
        camera->Rebuild();
        Real("camera_apply", {R(id)});
        EXPECT_NEAR(GR_ViewRect.w, 200, 1e-2) << angle;
        EXPECT_NEAR(GR_ViewRect.h, 100, 1e-2) << angle;
        const float turned = std::fmod(GR_ViewRect.angle + 360.0f, 360.0f);
        EXPECT_NEAR(turned, angle, 0.05f) << angle;
        // Setting the reported rectangle as a plain view turns the same way.
        const ViewRect shown = GR_ViewRect;
        GR_D3D_SetView(shown.x, shown.y, shown.w, shown.h, shown.angle);
        Matrix view;
        GR_D3D_GetMatrix(MATRIX_VIEW, &view);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(view.m[i], camera->view.m[i], 1e-4) << angle << " entry " << i;
    }
}

TEST_F(CameraMatrix, PlainViewsGoThroughTheDefaultCamera) {
    // No default camera: nothing happens.
    g_DefaultCameraId = -1;
    GR_ViewRect = ViewRect{1, 2, 3, 4, 0};
    GR_D3D_SetCameraView(10, 20, 320, 240, 0);
    EXPECT_EQ(GR_ViewRect.x, 1);
    EXPECT_EQ(g_CameraManager.GetActive(), nullptr);

    GR_Camera_InitDefault();
    CCamera* camera = g_CameraManager.GetCamera(g_DefaultCameraId);
    ASSERT_NE(camera, nullptr);
    GR_D3D_SetCameraView(10, 20, 320, 240, 0);
    EXPECT_EQ(g_CameraManager.GetActive(), camera);
    EXPECT_EQ(camera->viewX, 10);
    EXPECT_EQ(camera->viewHeight, 240);
    EXPECT_NEAR(GR_ViewRect.x, 10, 1e-2);
    EXPECT_NEAR(GR_ViewRect.w, 320, 1e-2);
    Matrix view;
    GR_D3D_GetMatrix(MATRIX_VIEW, &view);
    EXPECT_EQ(Entries(view), Entries(camera->view));

    // A perspective default camera keeps its own rectangle but still
    // reports the plain one to the device.
    camera->BuildPerspective(0, 0);
    ASSERT_FALSE(camera->is2D);
    GR_D3D_SetCameraView(100, 50, 200, 100, 0);
    EXPECT_EQ(camera->viewX, 10);
    EXPECT_TRUE(camera->IsPerspective());
    EXPECT_EQ(GR_ViewRect.x, 100);
    EXPECT_EQ(GR_ViewRect.h, 100);
    const Vec3 centre = Matrix_TransformPoint(&camera->viewProjection, 200, 100, 0);
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    g_DefaultCameraId = -1;
}

}  // namespace
