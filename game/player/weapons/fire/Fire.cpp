#include "player/weapons/fire/Fire.h"

namespace {

// Directions by aimdirection, in the order the aims are tested.
constexpr double AIM_DIRECTIONS[] = {0, 180, 45, 135, 315, 225, 90, 270};

bool Is(rt::Ctx& c, rt::IVar named) { return c[iv::state] == c[named]; }

}  // namespace

void Fire_Aimed(rt::Ctx& c, const rt::Script& script) {
    for (int aim = 0; aim < 8; ++aim) {
        if (c[iv::aimdirection] == aim) {
            MARK(c); script(c, AIM_DIRECTIONS[aim]);
        }
    }
}

bool Fire_UprightPose(rt::Ctx& c) {
    return Is(c, iv::STANDING) || Is(c, iv::RUNNING) || Is(c, iv::DUCKING) ||
           (Is(c, iv::JUMPING) && c[iv::vjump] == 1) || (Is(c, iv::GRABBEDQUEEN) && c[bv::image_index] == 2);
}

bool Fire_GripPose(rt::Ctx& c) {
    return Is(c, iv::GRIP) && ((c[iv::facing] == c[iv::RIGHT] && c[iv::aimdirection] != 0) ||
                               (c[iv::facing] == c[iv::LEFT] && c[iv::aimdirection] != 1));
}
