// The direct moves of the motion built-ins; they act on one instance through
// its setters.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Base/Common_Random.h"
#include "Object/Instance.h"
#include "Object/Instance_BBox.h"
#include "Object/Instance_MotionPlanning.h"
#include "Object/Instance_Query.h"
#include "Room/Room_Class.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr double PI_F = 3.1415927410125732;
constexpr int32_t RANDOM_ATTEMPTS = 100;
constexpr int32_t DEFAULT_STEPS = 1000;
constexpr double SNAPPED_TOLERANCE = 0.001;
constexpr int32_t BOUNCE_TRIES = 35;
constexpr double BOUNCE_ANGLE_STEP = 10.0;

double Radians(double degrees) { return degrees * PI_F / 180.0; }
double Round(double value) { return std::nearbyint(value); }

int32_t RoomWidth() { return Run_CurrentRoom ? Run_CurrentRoom->width : 0; }
int32_t RoomHeight() { return Run_CurrentRoom ? Run_CurrentRoom->height : 0; }

bool IsFree(CInstance* instance, float x, float y, bool all) {
    return all ? Collision_PlaceEmpty(instance, x, y) : Collision_PlaceFree(instance, x, y);
}

// Limits past the 32-bit range are held at its end; NaN counts as no limit.
int32_t StepCount(float maxdist) {
    if (!(maxdist > 0.0f)) return DEFAULT_STEPS;
    return int32_t(std::min(Round(maxdist), double(INT32_MAX)));
}

struct Step {
    float dx;
    float dy;
};

Step UnitStep(float direction) {
    const double radians = Radians(direction);
    return {float(std::cos(radians)), float(-std::sin(radians))};
}

// A candidate in [start, end), or start itself when the range is empty.
double RandomIn(double start, double end) {
    const double extent = end - start;
    return extent >= 1.0 ? start + Random_Int(int32_t(std::min(extent, double(INT32_MAX)))) : start;
}

double SnapDown(double value, int32_t snap) { return snap > 0 ? snap * std::floor(value / snap) : value; }

void SimpleBounce(CInstance* instance, bool all) {
    const float x = instance->x;
    const float y = instance->y;
    const bool horizontalFree = IsFree(instance, x + instance->hspeed, y, all);
    const bool verticalFree = IsFree(instance, x, y + instance->vspeed, all);
    const bool diagonalFree = IsFree(instance, x + instance->hspeed, y + instance->vspeed, all);
    if (!horizontalFree) {
        instance->SetHSpeed(-instance->hspeed);
        if (!verticalFree) instance->SetVSpeed(-instance->vspeed);
    } else if (verticalFree) {
        if (!diagonalFree) {
            instance->SetHSpeed(-instance->hspeed);
            instance->SetVSpeed(-instance->vspeed);
        }
    } else {
        instance->SetVSpeed(-instance->vspeed);
    }
}

// Searches both ways from the direction for the first free place at speed's
// distance and leaves by the mirror of the two angles found.
void AdvancedBounce(CInstance* instance, bool all, bool hit) {
    const double base = Round(instance->direction / BOUNCE_ANGLE_STEP) * BOUNCE_ANGLE_STEP;
    auto freeAt = [&](double angle) {
        const double radians = Radians(angle);
        return IsFree(instance, float(instance->x + std::cos(radians) * instance->speed),
                      float(instance->y - std::sin(radians) * instance->speed), all);
    };
    double g = base;
    for (int32_t k = 1; k <= BOUNCE_TRIES; ++k) {
        g = base - k * BOUNCE_ANGLE_STEP;
        if (freeAt(g)) break;
        hit = true;
    }
    double h = base;
    for (int32_t k = 1; k <= BOUNCE_TRIES; ++k) {
        h = base + k * BOUNCE_ANGLE_STEP;
        if (freeAt(h)) {
            if (k == 1 && !hit) return;
            break;
        }
        hit = true;
    }
    instance->SetDirection(float(g + h + 180.0 - base));
}

}  // namespace

void Motion_Random(CInstance* instance, int32_t hsnap, int32_t vsnap) {
    double left = 0.0, right = RoomWidth(), top = 0.0, bottom = RoomHeight();
    if (Instance_GetMaskSprite(instance)) {
        instance->RefreshBoundingBox();
        left = Round(instance->x - instance->bbox_left);
        right = Round(RoomWidth() + instance->x - instance->bbox_right);
        top = Round(instance->y - instance->bbox_top);
        bottom = Round(RoomHeight() + instance->y - instance->bbox_bottom);
    }
    for (int32_t attempt = 0; attempt < RANDOM_ATTEMPTS; ++attempt) {
        const double x = SnapDown(RandomIn(left, right), hsnap);
        const double y = SnapDown(RandomIn(top, bottom), vsnap);
        if (Collision_PlaceFree(instance, float(x), float(y))) {
            instance->SetPosition(float(x), float(y));
            return;
        }
    }
}

bool Motion_PlaceSnapped(const CInstance* instance, float hsnap, float vsnap) {
    if (hsnap > 0.0f && std::fabs(instance->x - Round(instance->x / hsnap) * hsnap) >= SNAPPED_TOLERANCE)
        return false;
    if (vsnap > 0.0f && std::fabs(instance->y - Round(instance->y / vsnap) * vsnap) >= SNAPPED_TOLERANCE)
        return false;
    return true;
}

void Motion_Snap(CInstance* instance, float hsnap, float vsnap) {
    double x = instance->x;
    double y = instance->y;
    if (hsnap > 0.0f) x = Round(x / hsnap) * hsnap;
    if (vsnap > 0.0f) y = Round(y / vsnap) * vsnap;
    instance->SetPosition(float(x), float(y));
}

void Motion_TowardsPoint(CInstance* instance, float x, float y, float speed) {
    instance->SetHSpeed(x - instance->x);
    instance->SetVSpeed(y - instance->y);
    instance->SetSpeed(speed);
}

void Motion_Contact(CInstance* instance, float direction, float maxdist, bool all) {
    const Step step = UnitStep(direction);
    const int32_t steps = StepCount(maxdist);
    if (!IsFree(instance, instance->x, instance->y, all)) return;
    for (int32_t i = 0; i < steps; ++i) {
        const float x = instance->x + step.dx;
        const float y = instance->y + step.dy;
        if (!IsFree(instance, x, y, all)) return;
        instance->SetPosition(x, y);
    }
}

void Motion_Outside(CInstance* instance, float direction, float maxdist, bool all) {
    const Step step = UnitStep(direction);
    const int32_t steps = StepCount(maxdist);
    for (int32_t i = 0; i < steps && !IsFree(instance, instance->x, instance->y, all); ++i)
        instance->SetPosition(instance->x + step.dx, instance->y + step.dy);
}

void Motion_Bounce(CInstance* instance, bool advanced, bool all) {
    bool hit = false;
    if (!IsFree(instance, instance->x, instance->y, all)) {
        instance->SetPosition(instance->xprevious, instance->yprevious);
        hit = true;
    }
    if (advanced)
        AdvancedBounce(instance, all, hit);
    else
        SimpleBounce(instance, all);
}

void Motion_WrapMargin(CInstance* instance, bool hor, bool vert, float margin) {
    const float w = float(RoomWidth());
    const float h = float(RoomHeight());
    float x = instance->x;
    float y = instance->y;
    if (hor) {
        if (x < -margin) x += w + 2.0f * margin;
        if (x > w + margin) x -= w + 2.0f * margin;
    }
    if (vert) {
        if (y < -margin) y += h + 2.0f * margin;
        if (y > h + margin) y -= h + 2.0f * margin;
    }
    instance->SetPosition(x, y);
}

void Motion_Wrap(CInstance* instance, bool hor, bool vert) {
    const CSprite* sprite = Sprite_Get(instance->sprite_index);
    const float w = sprite ? float(sprite->GetWidth()) * instance->image_xscale : 0.0f;
    const float h = sprite ? float(sprite->GetHeight()) * instance->image_yscale : 0.0f;
    const float roomW = float(RoomWidth());
    const float roomH = float(RoomHeight());
    float x = instance->x;
    float y = instance->y;
    if (hor) {
        if (instance->hspeed < 0.0f && x < 0.0f)
            x = roomW + x + w;
        else if (instance->hspeed > 0.0f && x >= roomW)
            x = x - roomW - w;
    }
    if (vert) {
        if (instance->vspeed < 0.0f && y < 0.0f)
            y = roomH + y + h;
        else if (instance->vspeed > 0.0f && y >= roomH)
            y = y - roomH - h;
    }
    instance->SetPosition(x, y);
}
