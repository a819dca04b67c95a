// The step block gives way under the player's feet: stepped on (user event
// 0) it shows the first crumbling frame and breaks after its delay, at once
// with none, 6 steps later when the player dashed onto it. Its break is user
// event 2; it grows back after 40 steps unless the room says otherwise.
#include "world/terrain/Blocks.h"

namespace {

constexpr int STEP = 5;

}  // namespace

void qvl_Object_oBlockStep_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockStep_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::regentime] = 40;
    MARK(c); c[iv::delay] = 0;
    MARK(c); c[iv::breaking] = 0;
    MARK(c); c[iv::sboost] = 0;
}

// Repeats while the player stays on it change nothing.
void qvl_Object_oBlockStep_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockStep_Other_10"};
    if (rt::set(c[iv::breaking])) return;
    MARK(c); c[iv::breaking] = 1;
    if (c[iv::tileid] != 0) {
        MARK(c); const rt::Val exists = bi::tile_exists(c, c[iv::tileid]);
        if (rt::set(exists)) {
            MARK(c); bi::tile_delete(c, c[iv::tileid]);
        }
    }
    if (c[iv::sboost] != 0) {
        MARK(c); c[bv::alarm][0] = c[iv::delay] + 6;
    } else if (c[iv::delay] == 0) {
        MARK(c); bi::event_user(c, 2);
        return;
    } else {
        MARK(c); c[bv::alarm][0] = c[iv::delay];
    }
    MARK(c); c[bv::visible] = 1;
    MARK(c); c[bv::sprite_index] = spr::sBlockDestroy;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::image_index] = 0;
}

void qvl_Object_oBlockStep_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockStep_Alarm_0"};
    MARK(c); bi::event_user(c, 2);
}

void qvl_Object_oBlockStep_Other_12(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockStep_Other_12"};
    Block_Break(c, STEP);
}
