// The gravity chamber's sequence: the chamber closes, lights up, grants the
// gravity suit, opens again, and the item message follows. It draws nothing
// itself; the chamber's own objects show it.
#include "player/weapons/damage/SuitChange.h"

void qvl_Object_oGravitySuitChangeFX_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGravitySuitChangeFX_Create_0"};
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::statetime] = 0;
    SuitChange_TakeControl(c);
    MARK(c); c[iv::lights] = -4;
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", "GravitySuit");
    MARK(c); c[iv::text2] = scr::get_text(c, "Items", "GravitySuit_Text");
}

// Each phase acts on entry (statetime 0) and hands over when its time is up;
// the next phase's entry runs in the same step.
void qvl_Object_oGravitySuitChangeFX_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGravitySuitChangeFX_Step_0"};
    if (c[iv::state] == 0 && c[iv::statetime] == 60) {
        MARK(c); c[iv::state] = 1;
        MARK(c); c[iv::statetime] = 0;
    }
    if (c[iv::state] == 1) {
        if (c[iv::statetime] == 0) {
            // The closing halves are drawn in front of the player.
            WITH(c, obj::oGravityPod) {
                MARK(c); c[iv::closed] = 1;
                MARK(c); c[bv::depth] = -100;
            }
        }
        if (c[iv::statetime] == 120) {
            MARK(c); c[iv::state] = 2;
            MARK(c); c[iv::statetime] = 0;
        }
    }
    if (c[iv::state] == 2) {
        if (c[iv::statetime] == 0) {
            MARK(c); c[iv::lights] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oGravityPodLights);
            MARK(c); scr::sfx_loop(c, snd::sndOstrelLoop);
        }
        if (c[iv::statetime] == 180) {
            WITH(c, c[iv::lights]) {
                MARK(c); bi::instance_destroy(c);
            }
            MARK(c); c[iv::state] = 3;
            MARK(c); c[iv::statetime] = 0;
            MARK(c); scr::sfx_stop(c, snd::sndOstrelLoop);
        }
    }
    if (c[iv::state] == 3) {
        if (c[iv::statetime] == 0) {
            WITH(c, obj::oGravityPod) {
                MARK(c); c[iv::closed] = 0;
            }
            MARK(c); c[gv::item][9] = 1;
            MARK(c); c[gv::currentsuit] = 2;
            MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oGravityOverlay);
            MARK(c); scr::sfx_play(c, snd::sndA4DoorOpen);
        }
        if (c[iv::statetime] == 120) {
            MARK(c); c[iv::state] = 4;
            MARK(c); c[iv::statetime] = 0;
        }
    }
    if (c[iv::state] == 4 && c[iv::statetime] == 320) {
        WITH(c, obj::oGravityPod) {
            MARK(c); c[bv::depth] = 50;
        }
        MARK(c); c[gv::enablecontrol] = 1;
        MARK(c); bi::event_user(c, 0);
    }
    // The player drifts to the room's middle and down to the chamber's floor.
    WITH(c, obj::oCharacter) {
        const rt::Val middle = c[bv::room_width] / 2;
        if (c[bv::x] > middle) {
            MARK(c); c[bv::x] -= 1;
        }
        if (c[bv::x] < middle) {
            MARK(c); c[bv::x] += 1;
        }
        if (c[bv::y] < 160) {
            MARK(c); c[bv::y] += 1;
        }
    }
    MARK(c); c[iv::statetime] += 1;
}

// The suit is taken: counted, marked on the map and announced.
void qvl_Object_oGravitySuitChangeFX_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGravitySuitChangeFX_Other_10"};
    MARK(c); c[gv::item][9] = 1;
    MARK(c); c[gv::itemstaken] += 1;
    MARK(c); c[iv::sx] = bi::floor(c, c[bv::x] / 320);
    MARK(c); c[iv::sy] = bi::floor(c, (c[bv::y] - 8) / 240);
    MARK(c); c[gv::dmap](c[iv::sx] + c[gv::mapoffsetx], c[iv::sy] + c[gv::mapoffsety]) = 2;
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 2);
    }
    MARK(c); c[gv::itemtype] = 0;
    MARK(c); scr::display_itemmsg(c, c[iv::text1], c[iv::text2], "", "");
    MARK(c); bi::instance_destroy(c);
}
