// Camera records and the camera manager. The manager's array keeps the
// cameras in creation order, so ids ascend along it and a lookup can stop
// at the first greater id.

#include "Graphics/Graphics_Camera.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Code/Value.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Main.h"

CCameraManager g_CameraManager;
int32_t g_DefaultCameraId = -1;

namespace {

constexpr float CAMERA_2D_DISTANCE = -16000.0f;
constexpr float CAMERA_NEAR = 1.0f;
constexpr float CAMERA_FAR = 32000.0f;

Vec3 Up(float angle) {
    const float radians = -angle * DEGREES_TO_RADIANS;
    return Vec3{std::sin(radians), std::cos(radians), 0.0f};
}

}  // namespace

Matrix Matrix_Inverse(const Matrix& source) {
    const float* a = source.m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const double det = double(a[0]) * inv[0] + double(a[1]) * inv[4] + double(a[2]) * inv[8] + double(a[3]) * inv[12];
    Matrix out = Matrix_Identity();
    if (det == 0.0 || !std::isfinite(det)) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = float(inv[i] / det);
    return out;
}

// ---- camera ---------------------------------------------------------------------------------

void CCamera::Recompute() {
    Matrix_Multiply(&viewProjection, &view, &projection);
    inverseViewProjection = Matrix_Inverse(viewProjection);
    const Matrix& p = projection;
    is2D = p.At(2, 3) == 0 && p.At(1, 0) == 0 && p.At(2, 0) == 0 && p.At(0, 1) == 0 && p.At(2, 1) == 0 &&
           p.At(0, 2) == 0 && p.At(1, 2) == 0 && view.At(0, 2) == 0 && view.At(1, 2) == 0;
}

void CCamera::SetViewMat(const float* values) {
    std::memcpy(view.m, values, sizeof view.m);
    inverseView = Matrix_Inverse(view);
    Recompute();
}

void CCamera::SetProjMat(const float* values) {
    std::memcpy(projection.m, values, sizeof projection.m);
    inverseProjection = Matrix_Inverse(projection);
    Recompute();
}

void CCamera::Build2D(float centreX, float centreY) {
    Vec3 eye{centreX, centreY, CAMERA_2D_DISTANCE}, at{centreX, centreY, 0.0f}, up = Up(angle);
    Matrix v, p;
    Matrix_BuildLookAt(&v, &eye, &at, &up);
    Matrix_BuildOrthographic(&p, viewWidth, viewHeight, CAMERA_NEAR, CAMERA_FAR);
    SetViewMat(v.m);
    SetProjMat(p.m);
}

void CCamera::BuildPerspective(float centreX, float centreY) {
    Vec3 eye{centreX, centreY, -viewWidth}, at{centreX, centreY, 0.0f}, up = Up(angle);
    Matrix v, p;
    Matrix_BuildLookAt(&v, &eye, &at, &up);
    Matrix_BuildPerspective(&p, 1.0f, viewWidth != 0.0f ? -viewHeight / viewWidth : 0.0f, CAMERA_NEAR, CAMERA_FAR);
    SetViewMat(v.m);
    SetProjMat(p.m);
}

void CCamera::Rebuild() {
    const float cx = viewX + viewWidth / 2.0f, cy = viewY + viewHeight / 2.0f;
    if (IsPerspective())
        BuildPerspective(cx, cy);
    else
        Build2D(cx, cy);
}

namespace {

// A clip-space point on the z = 0 plane through a matrix.
void Transform(const Matrix& m, float x, float y, float* outX, float* outY) {
    float w = x * m.At(0, 3) + y * m.At(1, 3) + m.At(3, 3);
    if (w == 0.0f) w = 1.0f;
    *outX = (x * m.At(0, 0) + y * m.At(1, 0) + m.At(3, 0)) / w;
    *outY = (x * m.At(0, 1) + y * m.At(1, 1) + m.At(3, 1)) / w;
}

}  // namespace

void CCamera::Apply() const {
    if (!IsPerspective()) {
        // The device culls against a 2D rectangle, so an orthographic camera
        // hands it the rectangle its matrices actually show.
        float lx, ly, rx, ry, tx, ty, bx, by;
        Transform(inverseViewProjection, -1.0f, 0.0f, &lx, &ly);
        Transform(inverseViewProjection, 1.0f, 0.0f, &rx, &ry);
        Transform(inverseViewProjection, 0.0f, 1.0f, &tx, &ty);
        Transform(inverseViewProjection, 0.0f, -1.0f, &bx, &by);
        const float w = std::hypot(rx - lx, ry - ly);
        const float h = std::hypot(tx - bx, ty - by);
        const float x = -view.At(3, 0) - w / 2.0f;
        const float y = -view.At(3, 1) - h / 2.0f;
        float angle = 0.0f;
        const float length = std::hypot(tx - bx, ty - by);
        if (length > 0.0f) {
            const float ux = (tx - bx) / length, uy = (ty - by) / length;
            double radians = std::acos(std::fmax(-1.0, std::fmin(1.0, double(uy))));
            // The camera's own projection is not yet y-flipped, so its clip
            // space turns the other way round from the device's: measured
            // this way the angle is the one the view setter turns by.
            if (ux > 0.0f) radians = 2.0 * 3.14159265358979323846 - radians;
            angle = float(radians * 360.0 / (2.0 * 3.14159265358979323846));
        }
        GR_ViewRect = ViewRect{x, y, w, h, angle};
        GR_D3D_CalcViewBounds(x, y, w, h, angle);
        GR_D3D_InvalidateWorldBounds();
    }
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    Matrix flipped = projection;
    for (int row = 0; row < 4; ++row) flipped.At(row, 1) = -flipped.At(row, 1);
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &flipped);
}

void CCamera::RunScript(int32_t script) const {
    if (script == -1) return;
    CInstance* self = g_GameHeader.scriptObjects ? reinterpret_cast<CInstance*>(GlobalInstance)
                                                 : g_CameraManager.ScriptInstance();
    if (!self) return;
    const int savedObject = g_EventObject;
    g_EventObject = id;
    DynValue result = Value_Undefined();
    Script_Perform(script, self, self, 0, &result, nullptr);
    Value_Release(&result);
    g_EventObject = savedObject;
}

// ---- manager --------------------------------------------------------------------------------

CCamera* CCameraManager::CreateCamera() {
    if (m_count == m_capacity) {
        const int32_t capacity = m_capacity > 0 ? m_capacity * 2 : 1;
        auto* grown = static_cast<CCamera**>(std::realloc(m_cameras, size_t(capacity) * sizeof(CCamera*)));
        if (!grown) return nullptr;
        m_cameras = grown;
        m_capacity = capacity;
    }
    auto* camera = new CCamera();
    camera->id = m_nextId++;
    m_cameras[m_count++] = camera;
    return camera;
}

CCamera* CCameraManager::CreateCameraFromView(const RoomView& view) {
    CCamera* camera = CreateCamera();
    if (!camera) return nullptr;
    camera->viewX = view.xview;
    camera->viewY = view.yview;
    camera->viewWidth = view.wview;
    camera->viewHeight = view.hview;
    camera->speedX = float(view.hspeed);
    camera->speedY = float(view.vspeed);
    camera->borderX = float(view.hborder);
    camera->borderY = float(view.vborder);
    camera->target = view.object;
    camera->angle = 0.0f;
    camera->Build2D(view.xview + view.wview / 2.0f, view.yview + view.hview / 2.0f);
    return camera;
}

CCamera* CCameraManager::CopyCamera(int32_t id) {
    const CCamera* source = GetCamera(id);
    if (!source) return nullptr;
    // Creating may grow the array, but the cameras themselves stay put.
    CCamera* camera = CreateCamera();
    if (!camera) return nullptr;
    camera->viewX = source->viewX;
    camera->viewY = source->viewY;
    camera->viewWidth = source->viewWidth;
    camera->viewHeight = source->viewHeight;
    camera->speedX = source->speedX;
    camera->speedY = source->speedY;
    camera->borderX = source->borderX;
    camera->borderY = source->borderY;
    camera->angle = source->angle;
    camera->target = source->target;
    camera->beginScript = source->beginScript;
    camera->endScript = source->endScript;
    camera->updateScript = source->updateScript;
    camera->SetViewMat(source->view.m);
    camera->SetProjMat(source->projection.m);
    return camera;
}

CCamera* CCameraManager::GetCamera(int32_t id) {
    if (m_lastFound >= 0 && m_lastFound < m_count && m_cameras[m_lastFound]->id == id) return m_cameras[m_lastFound];
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_cameras[i]->id > id) break;
        if (m_cameras[i]->id == id) {
            m_lastFound = i;
            return m_cameras[i];
        }
    }
    return nullptr;
}

int32_t CCameraManager::DestroyCamera(int32_t id) {
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_cameras[i]->id != id) continue;
        if (m_active == m_cameras[i]) m_active = nullptr;
        delete m_cameras[i];
        std::memmove(m_cameras + i, m_cameras + i + 1, size_t(m_count - i - 1) * sizeof(CCamera*));
        --m_count;
        m_lastFound = -1;
        return i;
    }
    return -1;
}

void CCameraManager::SetActive(int32_t id) {
    if (id == -1) {
        m_active = nullptr;
        return;
    }
    if (CCamera* camera = GetCamera(id)) m_active = camera;
}

CInstance* CCameraManager::EnsureScriptInstance() {
    if (m_scriptInstance) return m_scriptInstance;
    m_scriptInstance = new CInstance(0.0f, 0.0f, 0, -1, false);
    // The constructor reads -1 as the first object; this one has none.
    m_scriptInstance->object_index = -1;
    m_scriptInstance->object = nullptr;
    return m_scriptInstance;
}

void CCameraManager::DeleteScriptInstance() {
    delete m_scriptInstance;
    m_scriptInstance = nullptr;
}

void CCameraManager::Clear() {
    DeleteScriptInstance();
    for (int32_t i = 0; i < m_count; ++i) delete m_cameras[i];
    std::free(m_cameras);
    m_cameras = nullptr;
    m_capacity = 0;
    m_count = 0;
    m_nextId = 0;
    m_active = nullptr;
    m_lastFound = -1;
}

void GR_Camera_InitDefault() {
    CCamera* camera = g_CameraManager.CreateCamera();
    g_DefaultCameraId = camera ? camera->id : -1;
}

void GR_D3D_SetCameraView(float x, float y, float w, float h, float angle) {
    CCamera* camera = g_CameraManager.GetCamera(g_DefaultCameraId);
    if (!camera) return;
    const float cx = x + w / 2.0f, cy = y + h / 2.0f;
    if (camera->is2D) {
        camera->viewX = x;
        camera->viewY = y;
        camera->viewWidth = w;
        camera->viewHeight = h;
        camera->angle = angle;
        camera->Build2D(cx, cy);
        camera->Apply();
    } else {
        Vec3 eye{cx, cy, -w}, at{cx, cy, 0.0f}, up = Up(angle);
        Matrix view, projection;
        Matrix_BuildLookAt(&view, &eye, &at, &up);
        Matrix_BuildPerspective(&projection, 1.0f, w != 0.0f ? -h / w : 0.0f, CAMERA_NEAR, CAMERA_FAR);
        camera->SetViewMat(view.m);
        camera->SetProjMat(projection.m);
        camera->Apply();
        GR_ViewRect = ViewRect{x, y, w, h, angle};
        GR_D3D_CalcViewBounds(x, y, w, h, angle);
        GR_D3D_InvalidateWorldBounds();
    }
    g_CameraManager.SetActive(camera->id);
    camera->Apply();
    // Read back through the matrices the rectangle carries float error (a
    // height of 10 comes back as 9.99999), which the surface stack would
    // truncate a pixel short; the device keeps the rectangle asked for.
    GR_ViewRect = ViewRect{x, y, w, h, angle};
    GR_D3D_CalcViewBounds(x, y, w, h, angle);
    GR_D3D_InvalidateWorldBounds();
}

bool GR_Camera_ActiveIsNot2D() {
    const CCamera* active = g_CameraManager.GetActive();
    return g_GameHeader.newFormat && active && !active->is2D;
}

void GR_SetPlainView(float x, float y, float w, float h, float angle) {
    if (g_GameHeader.newFormat && g_CameraManager.GetCamera(g_DefaultCameraId))
        GR_D3D_SetCameraView(x, y, w, h, angle);
    else
        GR_D3D_SetView(x, y, w, h, angle);
}
