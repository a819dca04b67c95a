// Cameras made, changed and destroyed through their built-ins, and the
// matrices a camera builds for a 2D view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics/Graphics_Camera.h"
#include "runner/Object/EventGame.h"

namespace {

class CameraBuiltins : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        Boot({});
        g_CameraManager.Clear();
        g_DefaultCameraId = -1;
    }
    void TearDown() override {
        g_CameraManager.Clear();
        g_DefaultCameraId = -1;
        EventGame::TearDown();
    }
    static double Reals(const char* name, const std::vector<double>& reals) {
        std::vector<DynValue> args;
        for (double r : reals) args.push_back(Value_Real(r));
        return Call(name, nullptr, nullptr, args);
    }
};

TEST_F(CameraBuiltins, IdsAreNeverReused) {
    EXPECT_EQ(Reals("camera_create", {}), 0);
    Reals("camera_destroy", {0});
    EXPECT_EQ(Reals("camera_create", {}), 1);
    EXPECT_EQ(Reals("camera_create", {}), 2);
    Reals("camera_destroy", {1});
    EXPECT_EQ(g_CameraManager.Count(), 1);
    // Lookups still find the later camera after the earlier one moved down.
    EXPECT_NE(g_CameraManager.GetCamera(2), nullptr);
    EXPECT_EQ(g_CameraManager.GetCamera(1), nullptr);
    EXPECT_EQ(g_CameraManager.DestroyCamera(1), -1);
}

TEST_F(CameraBuiltins, ACameraFromAViewAndItsDefaults) {
    const double id = Reals("camera_create_view", {10, 20, 320, 240});
    struct Case {
        const char* getter;
        double expected;
    } cases[] = {
        {"camera_get_view_x", 10},        {"camera_get_view_y", 20},         {"camera_get_view_width", 320},
        {"camera_get_view_height", 240},  {"camera_get_view_angle", 0},      {"camera_get_view_target", -1},
        {"camera_get_view_speed_x", -1},  {"camera_get_view_speed_y", -1},   {"camera_get_view_border_x", 0},
        {"camera_get_view_border_y", 0},  {"camera_get_update_script", -1},  {"camera_get_begin_script", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Reals(c.getter, {id}), c.expected) << c.getter;

    // A plain camera has speeds 0.
    const double plain = Reals("camera_create", {});
    EXPECT_EQ(Reals("camera_get_view_speed_x", {plain}), 0);

    // The 2D camera maps its rectangle's centre to the middle of clip space.
    CCamera* camera = g_CameraManager.GetCamera(int32_t(id));
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->is2D);
    Vec3 centre = Matrix_TransformPoint(&camera->viewProjection, 170, 140, 0);
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    Vec3 corner = Matrix_TransformPoint(&camera->viewProjection, 330, 140, 0);
    EXPECT_NEAR(std::fabs(corner.x), 1, 1e-4);
    // And the inverse takes it back.
    Vec3 back = Matrix_TransformPoint(&camera->inverseViewProjection, centre.x, centre.y, centre.z);
    EXPECT_NEAR(back.x, 170, 1e-2);
    EXPECT_NEAR(back.y, 140, 1e-2);
}

TEST_F(CameraBuiltins, SettersStoreAndMarkTheRectangle) {
    const double id = Reals("camera_create", {});
    CCamera* camera = g_CameraManager.GetCamera(int32_t(id));
    ASSERT_NE(camera, nullptr);
    Reals("camera_set_view_speed", {id, 4, 5});
    Reals("camera_set_view_border", {id, 6, 7});
    Reals("camera_set_view_target", {id, 100001});
    Reals("camera_set_end_script", {id, 3});
    EXPECT_FALSE(camera->rectangleChanged);
    const Matrix before = camera->viewProjection;
    Reals("camera_set_view_pos", {id, 11, 12});
    EXPECT_TRUE(camera->rectangleChanged);
    // The matrices wait for the next update.
    EXPECT_EQ(std::memcmp(before.m, camera->viewProjection.m, sizeof before.m), 0);
    struct Case {
        const char* getter;
        double expected;
    } cases[] = {
        {"camera_get_view_speed_x", 4}, {"camera_get_view_speed_y", 5},  {"camera_get_view_border_x", 6},
        {"camera_get_view_border_y", 7}, {"camera_get_view_target", 100001}, {"camera_get_end_script", 3},
        {"camera_get_view_x", 11},       {"camera_get_view_y", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(Reals(c.getter, {id}), c.expected) << c.getter;
}

TEST_F(CameraBuiltins, BadArgumentsAndUnknownCameras) {
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        const char* message;  // null: no report
    } cases[] = {
        {"camera_get_view_x", {Value_Real(99)}, nullptr},
        {"camera_set_view_pos", {Value_Real(99), Value_Real(1), Value_Real(2)}, nullptr},
        {"camera_create_view", {Value_Real(1), Value_Real(2), Value_Real(3)},
         "camera_create_view() - must have at least 4 arguments"},
        {"camera_get_view_x", {Value_Undefined()}, "camera_get_view_x() - parameter wrong type"},
        {"camera_set_view_size", {Value_Real(0), Value_Undefined(), Value_Real(1)},
         "camera_set_view_size() - parameter has wrong type"},
    };
    for (Case& c : cases) {
        Error_SetLast(nullptr);
        EXPECT_EQ(Call(c.name, nullptr, nullptr, c.args), -1) << c.name;
        if (c.message)
            EXPECT_NE(std::string(Error_LastText()).find(c.message), std::string::npos) << Error_LastText();
        else
            EXPECT_STREQ(Error_LastText(), "") << c.name;
    }
}

TEST_F(CameraBuiltins, DestroyingTheActiveCameraLeavesNoneActive) {
    const double id = Reals("camera_create", {});
    g_CameraManager.SetActive(int32_t(id));
    EXPECT_EQ(Reals("camera_get_active", {}), id);
    g_CameraManager.SetActive(77);  // unknown: unchanged
    EXPECT_EQ(Reals("camera_get_active", {}), id);
    Reals("camera_destroy", {id});
    EXPECT_EQ(Reals("camera_get_active", {}), -1);

    EXPECT_EQ(Reals("camera_get_default", {}), -1);
    GR_Camera_InitDefault();
    EXPECT_EQ(Reals("camera_get_default", {}), g_DefaultCameraId);
    const double other = Reals("camera_create", {});
    Reals("camera_set_default", {other});
    EXPECT_EQ(Reals("camera_get_default", {}), other);
    Reals("camera_set_default", {500});
    EXPECT_EQ(Reals("camera_get_default", {}), other);
}

}  // namespace
