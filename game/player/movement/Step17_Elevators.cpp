// Riding elevators. The ordinary elevator moves the character itself; here
// the character is only held on its centre, stopped and turned to the
// viewer. On the second kind the character rides: a moving copy of the
// platform follows it up or down the shaft, the speed builds up to 6, eases
// off near the destination in the destination room, and the character is
// put down exactly on it.
#include "player/movement/CharacterSpecial.h"

namespace {

void Settle(rt::Ctx& c) {
    MARK(c); c[iv::charge] = 0;
    if (c[iv::statetime] == 0) {
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::yVel] = 0;
    }
    if (c[iv::statetime] == 5) {
        MARK(c); c[iv::facing] = 0;
    }
}

void RaiseOnElevators(rt::Ctx& c, int userEvent) {
    WITH(c, obj::oWDElevator) {
        MARK(c); bi::event_user(c, userEvent);
    }
}

bool InTargetRoom(rt::Ctx& c) { return c[bv::room] == c[iv::elevator_target_room]; }

rt::Val TargetDistance(rt::Ctx& c) {
    MARK(c); return bi::point_distance(c, c[bv::x], c[bv::y], c[iv::elevator_target_x], c[iv::elevator_target_y]);
}

void Ride(rt::Ctx& c) {
    MARK(c); const bool platform = rt::set(bi::instance_exists(c, obj::oWDElevatorFX));
    if (!platform) {
        MARK(c); c[iv::ele_fx] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oWDElevatorFX);
    }
    const rt::Target fx = c.of(c[iv::ele_fx]);
    MARK(c); fx[bv::x] = c[bv::x];
    MARK(c); fx[bv::y] = c[bv::y] + c[iv::yVel];
    if (!InTargetRoom(c) || TargetDistance(c) > 32) {
        if (c[iv::yVel] > -6 && c[iv::yVel] < 0) {
            MARK(c); c[iv::yVel] -= 0.2;
        }
        if (c[iv::yVel] > 0 && c[iv::yVel] < 6) {
            MARK(c); c[iv::yVel] += 0.2;
        }
    } else {
        MARK(c); const rt::Val speed = bi::abs(c, c[iv::yVel]);
        if (speed > 0.5) {
            MARK(c); c[iv::yVel] *= 0.8;
        }
    }
    if (!InTargetRoom(c) || !(TargetDistance(c) <= 1.5)) return;
    MARK(c); c[bv::x] = c[iv::elevator_target_x];
    MARK(c); c[bv::y] = c[iv::elevator_target_y];
    MARK(c); c[iv::state] = c[iv::IDLE];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); scr::sfx_stop(c, snd::sndElevatorLoop);
    WITH(c, c[iv::ele_fx]) {
        MARK(c); bi::instance_destroy(c);
    }
    RaiseOnElevators(c, 1);
}

}  // namespace

void CharacterStep_Elevators(rt::Ctx& c) {
    if (Character_Is(c, iv::ELEVATOR)) {
        Character_WalkToSavePoint(c, false);
        Settle(c);
    }
    if (!Character_Is(c, iv::WDELEVATOR)) return;
    Settle(c);
    if (c[iv::statetime] < 20) Character_WalkToSavePoint(c, false);
    if (c[iv::statetime] == 20) {
        MARK(c); c[iv::ele_fx] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oWDElevatorFX);
        RaiseOnElevators(c, 0);
    }
    if (c[iv::statetime] > 20) Ride(c);
}
