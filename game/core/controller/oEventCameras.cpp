// The scripted cameras: the event cameras take view 0 for a scripted look
// with the player frozen and hand it back to the camera; the object camera
// holds the camera on the midpoint between a boss and the player while the
// player is near it.

#include <initializer_list>

namespace {

// Control off, the player's flags cleared, a super jump turned into an
// ordinary one at rest, and a flash.
void FreezePlayer(rt::Ctx& c) {
    MARK(c); c[gv::enablecontrol] = 0;
    WITH(c, obj::oCharacter) {
        for (rt::IVar flag : {iv::kLeft, iv::kRight, iv::kUp, iv::kDown, iv::kJump, iv::kJumpPressed, iv::kRun,
                              iv::kAim, iv::kFire, iv::kMissile}) {
            MARK(c); c[flag] = 0;
        }
        if (c[iv::state] == c[iv::SUPERJUMP]) {
            MARK(c); c[iv::state] = c[iv::JUMPING];
            MARK(c); c[iv::vjump] = 1;
            MARK(c); c[iv::xVel] = 0;
            MARK(c); c[iv::yVel] = 0;
            MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        }
    }
    MARK(c); bi::instance_create(c, 0, 0, obj::oScreenFlash2);
}

void Glide(rt::Ctx& c) {
    if (c[bv::x] != c[iv::targetx]) {
        MARK(c); c[bv::x] += (c[iv::targetx] - c[bv::x]) / c[iv::ratio];
    }
    if (c[bv::y] != c[iv::targety]) {
        MARK(c); c[bv::y] += (c[iv::targety] - c[bv::y]) / c[iv::ratio];
    }
}

}  // namespace

void qvl_Object_oEventCamera_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera_Create_0"};
    FreezePlayer(c);
}

void qvl_Object_oEventCamera_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera_Step_0"};
    Glide(c);
    MARK(c); c.of(obj::oCharacter)[iv::xVel] = 0;
}

void qvl_Object_oEventCamera_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera_Alarm_0"};
    MARK(c); c[bv::view_object][0] = obj::oCamera;
    MARK(c); c[gv::enablecontrol] = 1;
    MARK(c); bi::instance_create(c, 0, 0, obj::oScreenFlash2);
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oEventCamera2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera2_Create_0"};
    FreezePlayer(c);
    MARK(c); c[iv::roomstart] = 0;
    MARK(c); c[iv::followplayer] = 60;
}

void qvl_Object_oEventCamera2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera2_Step_0"};
    if (c[iv::roomstart] > 0.5) {
        MARK(c); c[iv::targetx] = c.of(obj::oCharacter)[bv::x];
        MARK(c); c[iv::targety] = c.of(obj::oCharacter)[bv::y] - 12;
    }
    Glide(c);
}

void qvl_Object_oEventCamera2_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera2_Alarm_0"};
    MARK(c); c[iv::ratio] = 8;
    MARK(c); c[iv::roomstart] = 1;
    MARK(c); c[bv::alarm][1] = c[iv::followplayer];
    MARK(c); c[gv::enablecontrol] = 1;
}

void qvl_Object_oEventCamera2_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEventCamera2_Alarm_1"};
    MARK(c); c[bv::view_object][0] = obj::oCamera;
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oObjectCamera_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oObjectCamera_Create_0"};
    MARK(c); c[iv::target_obj] = -4;
    MARK(c); c[iv::dist_x] = 280;
    MARK(c); c[iv::dist_y] = 180;
}

void qvl_Object_oObjectCamera_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oObjectCamera_Step_0"};
    MARK(c); const rt::Val exists = bi::instance_exists(c, c[iv::target_obj]);
    if (!rt::set(exists)) return;
    const rt::Target target = c.of(c[iv::target_obj]);
    const rt::Target player = c.of(obj::oCharacter);
    MARK(c); c[bv::x] = target[bv::x] + (player[bv::x] - target[bv::x]) / 2;
    MARK(c); c[bv::y] = target[bv::y] + (player[bv::y] - target[bv::y]) / 2;
    MARK(c); const rt::Val dx = bi::abs(c, player[bv::x] - target[bv::x]);
    MARK(c); const rt::Val dy = bi::abs(c, player[bv::y] - target[bv::y]);
    if (!(dx < c[iv::dist_x] && dy < c[iv::dist_y])) return;
    const rt::Target camera = c.of(obj::oCamera);
    if (camera[iv::focus] == 0) {
        MARK(c); camera[iv::focus] = 1;
        MARK(c); camera[iv::focustime] = 0;
    }
    MARK(c); camera[iv::focustime] += 1;
    MARK(c); camera[iv::lockx] = 1;
    MARK(c); camera[iv::locky] = 1;
    MARK(c); camera[iv::targetx] = c[bv::x];
    MARK(c); camera[iv::targety] = c[bv::y];
    MARK(c); camera[iv::snapx] = 0;
    MARK(c); camera[iv::snapy] = 0;
    MARK(c); camera[iv::smoothout] = 40;
    MARK(c); camera[bv::alarm][0] = 2;
}
