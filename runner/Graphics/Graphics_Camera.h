// Cameras: a view and a projection matrix with their inverses and
// products, a 2D view rectangle with follow settings, and three scripts.
// One global manager hands out ids that are never reused.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_Matrix.h"

class CInstance;
struct RoomView;

struct CCamera {
    int32_t id = -1;
    Matrix projection = Matrix_Identity();
    Matrix view = Matrix_Identity();
    Matrix viewProjection = Matrix_Identity();
    Matrix inverseProjection = Matrix_Identity();
    Matrix inverseView = Matrix_Identity();
    Matrix inverseViewProjection = Matrix_Identity();
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    float speedX = 0, speedY = 0;  // negative: unlimited
    float borderX = 0, borderY = 0;
    float angle = 0;  // degrees
    int32_t target = -1;
    int32_t beginScript = -1, endScript = -1, updateScript = -1;
    bool is2D = true;
    bool rectangleChanged = false;

    void SetViewMat(const float* values);
    void SetProjMat(const float* values);
    void Build2D(float centreX, float centreY);
    void BuildPerspective(float centreX, float centreY);
    bool IsPerspective() const { return projection.At(2, 3) != 0.0f; }
    // Rebuilds the matrices around the rectangle's centre, keeping the kind
    // of projection.
    void Rebuild();
    // Makes the camera's matrices the device's (the y axis flipped); an
    // orthographic camera also sets the device's view rectangle.
    void Apply() const;
    // Runs one of the camera's scripts (nothing for -1) with the camera's id
    // as the event object.
    void RunScript(int32_t script) const;

private:
    void Recompute();
};

// The inverse of a 4 x 4 matrix; the identity for a singular one.
Matrix Matrix_Inverse(const Matrix& m);

class CCameraManager {
public:
    CCamera* CreateCamera();
    // A 2D camera centred on a room view's rectangle, with the view's speeds,
    // borders and followed object (angle 0).
    CCamera* CreateCameraFromView(const RoomView& view);
    // A new camera with the source's rectangle, follow settings, angle,
    // scripts and matrices; none when the source does not exist.
    CCamera* CopyCamera(int32_t id);
    CCamera* GetCamera(int32_t id);
    // The index the camera had, or -1.
    int32_t DestroyCamera(int32_t id);
    // -1 makes none active; an unknown id changes nothing.
    void SetActive(int32_t id);
    CCamera* GetActive() const { return m_active; }
    void Clear();
    int32_t Count() const { return m_count; }

    // The instance camera scripts run as outside object mode: made at room
    // start, deleted at room end.
    CInstance* EnsureScriptInstance();
    void DeleteScriptInstance();
    CInstance* ScriptInstance() const { return m_scriptInstance; }

    // The script instance is left to room end: at process exit the lists a
    // CInstance leaves on deletion may already be gone.
    ~CCameraManager() {
        m_scriptInstance = nullptr;
        Clear();
    }

private:
    int32_t m_nextId = 0;
    CCamera* m_active = nullptr;
    CCamera** m_cameras = nullptr;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    int32_t m_lastFound = -1;
    CInstance* m_scriptInstance = nullptr;
};

extern CCameraManager g_CameraManager;
// The camera plain 2D views are set through; -1 when none.
extern int32_t g_DefaultCameraId;

// Whether the game's rooms use cameras and the active one is not a plain 2D
// camera: its picture has no view rectangle to tile up to or cull against.
bool GR_Camera_ActiveIsNot2D();
// Creates a camera and makes it the default one.
void GR_Camera_InitDefault();
// A plain view rectangle through the default camera (nothing without
// one): a 2D camera takes the rectangle, a perspective one looks at its
// centre; the camera becomes the active one.
void GR_D3D_SetCameraView(float x, float y, float w, float h, float angle);
// The plain 2D view rectangle: through the default camera when the game's
// rooms use cameras and that camera exists, else the device's view setter.
void GR_SetPlainView(float x, float y, float w, float h, float angle);
