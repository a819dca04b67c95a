// Elevators: the in-room platform that carries the player between two stops
// of one tall room, and the inter-room platform that launches the player up
// or down a shaft of several rooms, whose ride the player's own step makes.
#include "world/doors/Doors.h"

namespace {

// A 32 x 16 solid under the platform.
rt::Val MakeSolid(rt::Ctx& c) {
    MARK(c); const rt::Val solid = bi::instance_create(c, c[bv::x] - 16, c[bv::y], obj::oSolid1);
    MARK(c); c.of(solid)[bv::image_xscale] = 2;
    return solid;
}

// The player stands or ducks on the platform's centre holding the control
// of the ride's direction.
bool RideAsked(rt::Ctx& c) {
    MARK(c); const rt::Val on = doors::PlayerOn(c, c[bv::x] - 9, c[bv::x] + 9, c[bv::y] - 2);
    if (!(c[iv::state] == 0 && doors::Held(c[iv::active]) && on == 1)) return false;
    const rt::Val playerState = c.of(obj::oCharacter)[iv::state];
    if (!(playerState == 10 || playerState == 12)) return false;
    return (c[iv::elev_dir] == 1 && doors::Held(c.of(obj::oControl)[iv::kUp])) ||
           (c[iv::elev_dir] == 0 && doors::Held(c.of(obj::oControl)[iv::kDown]));
}

}  // namespace

void qvl_Object_oElevator_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oElevator_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
    MARK(c); c[gv::savexpos] = c[bv::x];
    MARK(c); c[iv::active] = 1;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::targety] = 0;
    MARK(c); c[iv::mysolid] = MakeSolid(c);
    MARK(c); c[iv::elev_dir] = 0;
    MARK(c); c[iv::target_top] = 0;
    MARK(c); c[iv::target_bottom] = 0;
    MARK(c); c[bv::alarm][0] = 1;
}

void qvl_Object_oElevator_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oElevator_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oElevator_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oElevator_Alarm_1"};
    MARK(c); c[iv::active] = 1;
}

// Waits at the stop of the player's half of the room; the next ride goes to
// the other stop.
void qvl_Object_oElevator_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oElevator_Other_10"};
    if (c.of(obj::oCharacter)[bv::y] < c[bv::room_height] / 2) {
        MARK(c); c[bv::y] = c[iv::target_top];
        MARK(c); c[iv::targety] = c[iv::target_bottom];
        MARK(c); c[iv::elev_dir] = 0;
    } else {
        MARK(c); c[bv::y] = c[iv::target_bottom];
        MARK(c); c[iv::targety] = c[iv::target_top];
        MARK(c); c[iv::elev_dir] = 1;
    }
    MARK(c); c.of(c[iv::mysolid])[bv::y] = c[bv::y];
}

void qvl_Object_oElevator_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oElevator_Step_0"};
    if (RideAsked(c)) {
        MARK(c); c[iv::state] = 1;
        MARK(c); c[iv::statetime] = 0;
        WITH(c, obj::oCharacter) {
            MARK(c); c[iv::state] = c[iv::ELEVATOR];
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::canrun] = 0;
            doors::FaceFront(c);
        }
    }
    if (c[iv::state] == 1) {
        if (c[iv::statetime] == 20) {
            MARK(c); scr::sfx_loop(c, snd::sndElevatorLoop);
        }
        // Stops an odd distance apart would otherwise be stepped over for
        // ever, the player held: the last step stops on the target.
        if (c[iv::statetime] > 20) {
            if (c[bv::y] < c[iv::targety]) {
                MARK(c); c[bv::y] = bi::min(c, c[bv::y] + 2, c[iv::targety]);
            }
            if (c[bv::y] > c[iv::targety]) {
                MARK(c); c[bv::y] = bi::max(c, c[bv::y] - 2, c[iv::targety]);
            }
        }
        MARK(c); c.of(obj::oCharacter)[bv::y] = c[bv::y];
        MARK(c); c.of(c[iv::mysolid])[bv::y] = c[bv::y];
        if (c[bv::y] == c[iv::targety]) {
            WITH(c, obj::oCharacter) {
                MARK(c); c[iv::state] = c[iv::IDLE];
                MARK(c); c[iv::statetime] = 0;
            }
            MARK(c); c[iv::state] = 0;
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::active] = 0;
            MARK(c); c[bv::alarm][1] = 60;
            MARK(c); scr::sfx_stop(c, snd::sndElevatorLoop);
            MARK(c); bi::event_user(c, 0);
        }
    }
    MARK(c); c[iv::statetime] += 1;
}

void qvl_Object_oWDElevator_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
    MARK(c); c[gv::savexpos] = c[bv::x];
    MARK(c); c[iv::active] = 1;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::mysolid] = rt::NOONE;
    MARK(c); c[bv::alarm][2] = 1;
    MARK(c); c[iv::elev_dir] = 0;
    MARK(c); c[iv::bottom] = 0;
    MARK(c); c[iv::target_x] = c[bv::x];
    MARK(c); c[iv::target_y] = c[bv::y];
    MARK(c); c[iv::target_room] = c[bv::room];
    MARK(c); c[bv::alarm][0] = 1;
}

// A player arriving on a ride finds the platform hidden.
void qvl_Object_oWDElevator_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Alarm_0"};
    if (c.of(obj::oCharacter)[iv::state] == 51) {
        MARK(c); bi::event_user(c, 0);
    }
}

void qvl_Object_oWDElevator_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Alarm_1"};
    MARK(c); c[iv::active] = 1;
}

// A solid for a player level with the platform or above it; a player below
// it who is not riding removes it, unless it is the shaft's bottom end.
void qvl_Object_oWDElevator_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Alarm_2"};
    if (c.of(obj::oCharacter)[bv::y] <= c[bv::y]) {
        MARK(c); c[iv::mysolid] = MakeSolid(c);
    } else if (c.of(obj::oCharacter)[iv::state] != 51 && c[iv::bottom] == 0) {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oWDElevator_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Step_0"};
    if (RideAsked(c)) {
        MARK(c); c[iv::state] = 1;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[gv::savexpos] = c[bv::x];
        WITH(c, obj::oCharacter) {
            MARK(c); c[iv::state] = c[iv::WDELEVATOR];
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::canrun] = 0;
        }
        const rt::Target player = c.of(obj::oCharacter);
        MARK(c); player[iv::elevator_target_room] = c[iv::target_room];
        MARK(c); player[iv::elevator_target_x] = c[iv::target_x];
        MARK(c); player[iv::elevator_target_y] = c[iv::target_y];
    }
    if (c[iv::state] == 1 && c[iv::statetime] == 20) {
        MARK(c); scr::sfx_loop(c, snd::sndElevatorLoop);
        MARK(c); c.of(obj::oCharacter)[iv::yVel] = c[iv::elev_dir] == 0 ? 1 : -1;
    }
    if (c[bv::image_alpha] < 1) {
        MARK(c); c[bv::image_alpha] += 0.025;
    }
    MARK(c); c[iv::statetime] += 1;
}

void qvl_Object_oWDElevator_Step_2(CInstance*, CInstance*) {}

// Hidden while the player rides away on the effect platform.
void qvl_Object_oWDElevator_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Other_10"};
    MARK(c); c[bv::visible] = 0;
    WITH(c, c[iv::mysolid]) {
        MARK(c); bi::instance_destroy(c);
    }
}

// Shown again when the player stops on it at the ride's end.
void qvl_Object_oWDElevator_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevator_Other_11"};
    MARK(c); c[bv::visible] = 1;
    MARK(c); c[iv::mysolid] = MakeSolid(c);
}

void qvl_Object_oWDElevatorFX_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWDElevatorFX_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
}
