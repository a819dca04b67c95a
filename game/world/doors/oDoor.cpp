// Doors: a closed door is backed by a solid block; a weapon its lock allows
// opens it, a player entering through it finds it open and it closes behind
// them; a broken lock with an event number stays broken on later visits.
#include "world/doors/Doors.h"

namespace {

// A 16 x 64 solid over the doorway.
void MakeBlock(rt::Ctx& c) {
    MARK(c); c[iv::block] = bi::instance_create(c, c[bv::x] - 8, c[bv::y], obj::oSolid1);
    MARK(c); c.of(c[iv::block])[bv::image_yscale] = 4;
}

void RemoveBlock(rt::Ctx& c) {
    WITH(c, c[iv::block]) {
        MARK(c); bi::instance_destroy(c);
    }
}

void Open(rt::Ctx& c) {
    MARK(c); bi::event_user(c, 1);
}

}  // namespace

void qvl_Object_oDoor_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Create_0"};
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[iv::open] = 0;
    MakeBlock(c);
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[iv::lock] = 0;
    MARK(c); c[iv::lockdelay] = 0;
    MARK(c); c[iv::showlock] = 1;
    MARK(c); c[iv::lockspr] = spr::sDoor1Locks;
    MARK(c); c[iv::event] = -1;
    MARK(c); c[iv::highlight] = 0;
    MARK(c); c[iv::hltimer] = 0;
    MARK(c); c[iv::hlalpha] = 0;
    MARK(c); c[iv::stayopen] = 0;
    MARK(c); c[bv::alarm][2] = 10;
}

#define DOOR_VARIANT(OBJECT, LOCKS)                                           \
    void qvl_Object_##OBJECT##_Create_0(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Create_0"};           \
        MARK(c); bi::event_inherited(c);                                     \
        MARK(c); c[iv::lockspr] = spr::LOCKS;                                \
    }
DOOR_VARIANT(oDoorA4, sDoorA4Locks)
DOOR_VARIANT(oDoorA5, sDoorA5Locks)
DOOR_VARIANT(oDoorA8, sDoorA8Locks)
#undef DOOR_VARIANT

// One step after creation, when the room's creation codes have run.
void qvl_Object_oDoor_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Alarm_0"};
    MARK(c); const rt::Val entering = bi::collision_rectangle(c, c[bv::x] - 8, c[bv::y], c[bv::x] + 8, c[bv::y] + 64,
                                                              obj::oCharacter, true, true);
    if (rt::set(entering)) {
        MARK(c); bi::event_user(c, 2);
    }
    if (c[iv::event] > 0 && c[gv::event][c[iv::event]] > 0) {
        MARK(c); c[iv::lock] = 0;
        MARK(c); c[iv::stayopen] = 0;
    }
}

// Closes behind the player once they are more than 20 pixels away.
void qvl_Object_oDoor_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Alarm_1"};
    if (!(c[iv::open] >= 1 && c[iv::stayopen] == 0)) return;
    MARK(c); const rt::Val away = bi::abs(c, c.of(obj::oCharacter)[bv::x] - c[bv::x]);
    if (away > 20) {
        MARK(c); bi::event_user(c, 0);
    } else {
        MARK(c); c[bv::alarm][1] = 5;
    }
}

void qvl_Object_oDoor_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Alarm_2"};
    MARK(c); const rt::Val blocked = bi::instance_exists(c, c[iv::block]);
    if (rt::set(blocked) && c[iv::open] == 1) RemoveBlock(c);
    MARK(c); c[bv::alarm][2] = 30;
}

void qvl_Object_oDoor_Alarm_3(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Alarm_3"};
    MARK(c); scr::sfx_play_single(c, snd::sndDoorUnlock);
}

void qvl_Object_oDoor_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Step_0"};
    if (c[iv::open] == 1 && c[bv::image_index] < doors::LastFrame(c)) {
        MARK(c); c[bv::image_index] += 0.5;
    }
    if (c[iv::open] != 0) return;
    if (c[bv::image_index] > 0) {
        MARK(c); c[bv::image_index] -= 0.5;
    } else if (c[iv::showlock] == 0) {
        if (c[iv::lockdelay] > 0) {
            MARK(c); c[iv::lockdelay] -= 1;
        } else {
            MARK(c); c[iv::showlock] = 1;
            if (c[iv::lock] == 4) {
                MARK(c); scr::sfx_play_single(c, snd::sndDoorLock);
            }
        }
    }
    if (rt::set(c[iv::highlight])) {
        MARK(c); c[iv::hltimer] += 0.15;
        if (c[iv::hltimer] > 99999999) {
            MARK(c); c[iv::hltimer] = 0;
        }
        MARK(c); const rt::Val wave = bi::sin(c, c[iv::hltimer]);
        MARK(c); const rt::Val size = bi::abs(c, wave);
        MARK(c); c[iv::hlalpha] = bi::min(c, size, 1);
    }
}

// Close.
void qvl_Object_oDoor_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Other_10"};
    if (c[iv::open] != 1) return;
    MakeBlock(c);
    MARK(c); scr::sfx_play_single(c, snd::sndDoorClose);
    MARK(c); c[iv::open] = 0;
    MARK(c); c[iv::lockdelay] = 2;
    MARK(c); c[iv::showlock] = 0;
}

// Open, with the sound, remembering the broken lock.
void qvl_Object_oDoor_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Other_11"};
    RemoveBlock(c);
    MARK(c); scr::sfx_play(c, snd::sndDoorOpen);
    MARK(c); c[iv::open] = 1;
    if (c[iv::event] > 0 && c[gv::event][c[iv::event]] == 0) {
        MARK(c); c[gv::event][c[iv::event]] = 1;
    }
}

// Open at once for a player entering through the doorway.
void qvl_Object_oDoor_Other_12(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Other_12"};
    RemoveBlock(c);
    MARK(c); c[iv::open] = 1;
    MARK(c); c[bv::image_index] = doors::LastFrame(c);
    MARK(c); c[bv::alarm][1] = 1;
}

// Release a game lock.
void qvl_Object_oDoor_Other_13(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Other_13"};
    if (c[iv::lock] != 4) return;
    MARK(c); c[iv::lock] = 0;
    MARK(c); c[iv::highlight] = 1;
    MARK(c); c[bv::alarm][3] = 30;
}

// A beam opens an unlocked door and deflects off a locked one; a wave beam
// passes on either way.
void qvl_Object_oDoor_Collision_439(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Collision_439"};
    if (c[iv::open] != 0) return;
    const bool opens = c[iv::lock] == 0;
    if (opens) Open(c);
    if (rt::set(c.of(rt::OTHER)[iv::wbeam])) return;
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, opens ? 0 : 1);
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oDoor_Collision_438(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Collision_438"};
    if (c[iv::open] != 0) return;
    const rt::Val lock = c[iv::lock];
    if (lock == 0 || lock == 1 || (lock == 2 && c.of(rt::OTHER)[iv::smissile] == 1)) Open(c);
}

void qvl_Object_oDoor_Collision_435(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Collision_435"};
    if (c[iv::open] == 0 && c[iv::lock] == 0) Open(c);
}

void qvl_Object_oDoor_Collision_437(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Collision_437"};
    if (c[iv::open] == 0 && (c[iv::lock] == 0 || c[iv::lock] == 3)) Open(c);
}

void qvl_Object_oDoor_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Destroy_0"};
    RemoveBlock(c);
}

void qvl_Object_oDoor_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDoor_Draw_0"};
    MARK(c); bi::draw_self(c);
    if (!(c[iv::open] == 0 && c[iv::showlock] == 1)) return;
    MARK(c); bi::draw_sprite_ext(c, c[iv::lockspr], c[iv::lock], c[bv::x], c[bv::y], c[bv::image_xscale], 1, 0,
                                 doors::WHITE, 1);
    if (rt::set(c[iv::highlight])) {
        MARK(c); bi::draw_sprite_ext(c, c[iv::lockspr], 4, c[bv::x], c[bv::y], c[bv::image_xscale], 1, 0,
                                     doors::WHITE, c[iv::hlalpha]);
    }
}

void qvl_Object_oGreyDoorTrigger_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGreyDoorTrigger_Collision_267"};
    MARK(c); bi::instance_destroy(c);
}
