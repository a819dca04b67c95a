#include "Object/Instance_Motion.h"

#include <cmath>

#include "Path/Path_Main.h"
#include "Run/Run_Event.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_LoadState.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

// Single precision, as every angle of the instance is; widened for the maths.
constexpr double PI_F = 3.1415927410125732;
// Motion values this close to a whole number are taken as that number, so
// that sums of sines and cosines do not leave 89.99999 where 90 was meant.
constexpr double SNAP_TOLERANCE = double(0.0001f);

// Beyond this magnitude a whole turn is no longer representable as a change
// of a float, so stepping by 360 would never end.
constexpr float TURN_STEPPING_LIMIT = 16777216.0f;

double Radians(double degrees) { return degrees * PI_F / 180.0; }

float Snap(double value) {
    const double whole = std::nearbyint(value);
    return float(std::fabs(value - whole) < SNAP_TOLERANCE ? whole : value);
}

}  // namespace

void CInstance::UpdateDirectionSpeed() {
    const double h = hspeed;
    const double v = vspeed;
    double angle;
    if (h != 0.0) {
        const double a = std::atan2(v, h) * 180.0 / PI_F;
        angle = a <= 0.0 ? -a : 360.0 - a;
    } else {
        angle = v > 0.0 ? 270.0 : v < 0.0 ? 90.0 : 0.0;
    }
    direction = float(std::fmod(double(Snap(angle)), 360.0));
    speed = Snap(std::sqrt(h * h + v * v));
    Moved();
}

void CInstance::UpdateHVSpeed() {
    const double radians = Radians(direction);
    hspeed = Snap(double(speed) * std::cos(radians));
    vspeed = Snap(-double(speed) * std::sin(radians));
    Moved();
}

void CInstance::SetDirection(float value) {
    if (std::fabs(value) > TURN_STEPPING_LIMIT) value = std::fmod(value, 360.0f);
    while (value < 0.0f) value += 360.0f;
    while (value > 360.0f) value -= 360.0f;
    direction = std::fmod(value, 360.0f);
    UpdateHVSpeed();
}

void CInstance::SetSpeed(float value) {
    if (value == speed) return;
    speed = value;
    UpdateHVSpeed();
}

void CInstance::SetHSpeed(float value) {
    if (value == hspeed) return;
    hspeed = value;
    UpdateDirectionSpeed();
}

void CInstance::SetVSpeed(float value) {
    if (value == vspeed) return;
    vspeed = value;
    UpdateDirectionSpeed();
}

void CInstance::AddMotion(float angle, float amount) {
    const double radians = Radians(angle);
    hspeed = float(double(hspeed) + std::cos(radians) * amount);
    vspeed = float(double(vspeed) - std::sin(radians) * amount);
    UpdateDirectionSpeed();
}

void CInstance::ApplyFrictionGravity() {
    if (friction != 0.0f) {
        const float slowed = speed > 0.0f ? speed - friction : speed + friction;
        if ((speed > 0.0f && slowed < 0.0f) || (speed < 0.0f && slowed > 0.0f)) {
            speed = 0.0f;
            UpdateHVSpeed();
        } else if (speed != 0.0f && slowed != speed) {
            speed = slowed;
            UpdateHVSpeed();
        }
    }
    if (gravity != 0.0f) AddMotion(gravity_direction, gravity);
}

void CInstance::StartPath(int32_t index, float newSpeed, float scale, float orientation, bool relative,
                          int32_t endAction) {
    path_index = index;
    if (index < 0) return;
    const CPath* path = Path_Get(index);
    if (!path || !(path->GetLength() > 0.0f)) {
        path_index = -1;
        return;
    }
    path_speed = newSpeed;
    path_position = newSpeed < 0.0f ? 1.0f : 0.0f;
    path_positionprevious = path_position;
    path_scale = scale;
    if (scale < 0.0f) {
        path_index = -1;
        return;
    }
    path_orientation = orientation;
    path_endaction = endAction;
    if (relative) {
        path_xstart = x;
        path_ystart = y;
    } else {
        SetPosition(path->GetX(path_position), path->GetY(path_position));
        path_xstart = path->GetX(0.0f);
        path_ystart = path->GetY(0.0f);
    }
}

bool CInstance::AdvancePath() {
    if (path_index < 0) return false;
    const CPath* path = Path_Get(path_index);
    if (!path) return false;
    const float length = path->GetLength();
    if (!(length > 0.0f)) return false;

    const double orientation = Radians(path_orientation);
    const double c = std::cos(orientation);
    const double s = std::sin(orientation);
    // The path's offset from its start, turned by the orientation and scaled.
    auto placed = [&](float dx, float dy, float* tx, float* ty) {
        *tx = float((s * dy + c * dx) * path_scale);
        *ty = float((c * dy - s * dx) * path_scale);
    };

    float t = path_position;
    path_positionprevious = t;
    t += path_speed * (path->GetSpeed(t) / (path_scale * 100.0f)) / length;
    bool reached = false;
    if (t >= 1.0f || t <= 0.0f) {
        reached = path_speed != 0.0f;
        // A backward follower that lands exactly on 0 has reached the start
        // as surely as one that went past it.
        const bool atStart = t < 0.0f || (t == 0.0f && path_speed < 0.0f);
        switch (path_endaction) {
            case 0:
                if (path_speed != 0.0f) {
                    t = 1.0f;
                    path_index = -1;
                }
                break;
            case 1:
                t += atStart ? 1.0f : -1.0f;
                break;
            case 2: {
                float dx, dy;
                placed(path->GetX(1.0f) - path->GetX(0.0f), path->GetY(1.0f) - path->GetY(0.0f), &dx, &dy);
                if (atStart) {
                    path_xstart -= dx;
                    path_ystart -= dy;
                    t += 1.0f;
                } else {
                    path_xstart += dx;
                    path_ystart += dy;
                    t -= 1.0f;
                }
                break;
            }
            case 3:
                if (atStart) {
                    t = -t;
                    path_speed = std::fabs(path_speed);
                } else {
                    t = 2.0f - t;
                    path_speed = -std::fabs(path_speed);
                }
                break;
            default:
                t = 1.0f;
                path_index = -1;
                break;
        }
    }
    path_position = t;

    float tx, ty;
    placed(path->GetX(t) - path->GetX(0.0f), path->GetY(t) - path->GetY(0.0f), &tx, &ty);
    tx += path_xstart;
    ty += path_ystart;
    SetHSpeed(tx - x);
    SetVSpeed(ty - y);
    if (speed != 0.0f) {
        speed = 0.0f;
        UpdateHVSpeed();
    }
    SetPosition(tx, ty);
    return reached;
}

void Instance_AdvanceAnimation(CInstance* instance) {
    float step = instance->image_speed;
    if (g_GameHeader.newFormat) {
        const CSprite* sprite = Sprite_Get(instance->sprite_index);
        const double rate = g_GameSpeedTiming.GetFPS();
        step = sprite && rate != 0.0 ? float(double(step) * sprite->GetPlaybackSpeed() / rate) : 0.0f;
    }
    instance->image_index += step;
    const float frames = float(instance->GetImageNumber());
    if (std::trunc(instance->image_index) >= frames)
        instance->image_index -= frames;
    else if (instance->image_index < 0.0f)
        instance->image_index += frames;
    else
        return;
    Instance_PerformEvent(instance, instance, EVENT_OTHER, 7);
}
