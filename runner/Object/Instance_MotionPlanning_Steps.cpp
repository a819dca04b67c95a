// The straight and potential-field steps towards a goal, and the paths
// recorded by running them ahead of time.
#include <cmath>

#include "Object/Instance.h"
#include "Object/Instance_MotionPlanning.h"
#include "Object/Instance_Query.h"
#include "Path/Path_Class.h"

PotentialSettings g_PotentialSettings{30.0f, 10.0f, 3.0f, true};

namespace {

constexpr double PI_F = 3.1415927410125732;
constexpr float RECORDED_SPEED = 100.0f;
// A potential walk that stops lengthening for this many rounds is stuck.
constexpr int32_t UNCHANGED_ROUNDS_LIMIT = 100;
// The most points a recorded walk holds. A step tiny beside the distance
// would otherwise record for hours: every point added recomputes the path.
constexpr int32_t RECORDED_POINTS_LIMIT = 4096;

double Radians(double degrees) { return degrees * PI_F / 180.0; }

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Moves onto the place when it is free, facing the way it moved.
void MoveWhenFree(CInstance* instance, float x, float y, int32_t target, bool checkall) {
    if (!Motion_IsPlaceFree(instance, x, y, target, checkall)) return;
    instance->SetDirection(float(Motion_PointDirection(instance->x, instance->y, x, y)));
    instance->SetPosition(x, y);
}

bool PotentialTryDirection(double direction, CInstance* instance, float stepsize, int32_t target, bool checkall) {
    if (Motion_AngleDifference(direction, instance->direction) > g_PotentialSettings.maxrot) return false;
    const double radians = Radians(direction);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double ahead = double(stepsize) * g_PotentialSettings.ahead;
    if (!Motion_IsPlaceFree(instance, float(instance->x + c * ahead), float(instance->y - s * ahead), target,
                            checkall))
        return false;
    const float x = float(instance->x + c * stepsize);
    const float y = float(instance->y - s * stepsize);
    if (!Motion_IsPlaceFree(instance, x, y, target, checkall)) return false;
    instance->SetDirection(float(direction));
    instance->SetPosition(x, y);
    return true;
}

// Where the instance stood and faced before a walk was recorded.
struct SavedPlace {
    explicit SavedPlace(CInstance* instance)
        : instance(instance), x(instance->x), y(instance->y), direction(instance->direction) {}
    void Restore() const {
        instance->SetPosition(x, y);
        instance->SetDirection(direction);
    }
    CInstance* instance;
    float x;
    float y;
    float direction;
};

void StartRecording(CPath* path) {
    path->Clear();
    path->SetKind(PATH_KIND_STRAIGHT);
    path->SetClosed(false);
}

}  // namespace

double Motion_PointDirection(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0) return dy > 0.0 ? 270.0 : dy < 0.0 ? 90.0 : 0.0;
    const double a = std::atan2(dy, dx) * 180.0 / PI_F;
    return a <= 0.0 ? -a : 360.0 - a;
}

double Motion_AngleDifference(double a, double b) {
    a = std::fmod(a, 360.0);
    if (a < 0.0) a += 360.0;
    b = std::fmod(b, 360.0);
    if (b < 0.0) b += 360.0;
    const double difference = std::fabs(b - a);
    return difference > 180.0 ? 360.0 - difference : difference;
}

bool Motion_IsPlaceFree(CInstance* instance, float x, float y, int32_t target, bool checkall) {
    if (target == TARGET_ALL)
        return checkall ? Collision_PlaceEmpty(instance, x, y) : Collision_PlaceFree(instance, x, y);
    return !Collision_PlaceMeeting(instance, target, x, y);
}

bool Motion_LinearStep(CInstance* instance, float x, float y, float stepsize, int32_t target, bool checkall) {
    if (instance->x == x && instance->y == y) return true;
    const float d = Distance(instance->x, instance->y, x, y);
    if (stepsize >= d) {
        MoveWhenFree(instance, x, y, target, checkall);
        return true;
    }
    const float f = stepsize / d;
    MoveWhenFree(instance, instance->x + (x - instance->x) * f, instance->y + (y - instance->y) * f, target, checkall);
    return false;
}

bool Motion_PotentialStep(CInstance* instance, float x, float y, float stepsize, int32_t target, bool checkall) {
    if (instance->x == x && instance->y == y) return true;
    if (stepsize >= Distance(instance->x, instance->y, x, y)) {
        MoveWhenFree(instance, x, y, target, checkall);
        return true;
    }
    const double goal = Motion_PointDirection(instance->x, instance->y, x, y);
    for (double m = 0.0; m < 180.0; m += g_PotentialSettings.rotstep) {
        if (PotentialTryDirection(goal - m, instance, stepsize, target, checkall)) return false;
        if (PotentialTryDirection(goal + m, instance, stepsize, target, checkall)) return false;
    }
    if (g_PotentialSettings.onspot) instance->SetDirection(instance->direction + g_PotentialSettings.maxrot);
    return false;
}

void Motion_PotentialSettings(float maxrot, float rotstep, float ahead, bool onspot) {
    g_PotentialSettings.maxrot = maxrot < 1.0f ? 1.0f : maxrot;
    g_PotentialSettings.rotstep = rotstep < 1.0f ? 1.0f : rotstep;
    g_PotentialSettings.ahead = ahead < 1.0f ? 1.0f : ahead;
    g_PotentialSettings.onspot = onspot;
}

int32_t Motion_LinearPath(CInstance* instance, CPath* path, float x, float y, float stepsize, int32_t target,
                          bool checkall) {
    if (!path || stepsize <= 0.0f) return 0;
    const SavedPlace saved(instance);
    StartRecording(path);
    while (path->GetNumber() < RECORDED_POINTS_LIMIT) {
        const float fromX = instance->x;
        const float fromY = instance->y;
        path->AddPoint(fromX, fromY, RECORDED_SPEED);
        if (Motion_LinearStep(instance, x, y, stepsize, target, checkall)) {
            path->AddPoint(x, y, RECORDED_SPEED);
            saved.Restore();
            return 1;
        }
        if (instance->x == fromX && instance->y == fromY) break;
    }
    saved.Restore();
    return 0;
}

int32_t Motion_PotentialPath(CInstance* instance, CPath* path, float x, float y, float stepsize, float factor,
                             int32_t target, bool checkall) {
    if (!path || factor < 1.0f || stepsize <= 0.0f) return 0;
    const SavedPlace saved(instance);
    StartRecording(path);
    path->AddPoint(instance->x, instance->y, RECORDED_SPEED);
    const float limit = factor * Distance(instance->x, instance->y, x, y);
    float previousLength = path->GetLength();
    int32_t unchanged = 0;
    while (path->GetNumber() < RECORDED_POINTS_LIMIT) {
        if (Motion_PotentialStep(instance, x, y, stepsize, target, checkall)) {
            path->AddPoint(x, y, RECORDED_SPEED);
            saved.Restore();
            return 1;
        }
        path->AddPoint(instance->x, instance->y, RECORDED_SPEED);
        const float length = path->GetLength();
        if (length > limit) break;
        if (length == previousLength) {
            if (++unchanged > UNCHANGED_ROUNDS_LIMIT) break;
        } else {
            unchanged = 0;
        }
        previousLength = length;
    }
    saved.Restore();
    return 0;
}
