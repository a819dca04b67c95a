// The gallery: three ending pictures behind thumbnails, locked ones drawn as
// silhouettes that the cursor passes over, and an Exit row back to the main
// menu.
#include "interface/title/MenuInput.h"

namespace {

bool Locked(rt::Ctx& c) { return c[gv::gallery][c[gv::curropt]] == 0; }

// Passes over locked pictures, wrapping at the ends.
void Skip(rt::Ctx& c, double direction) {
    REPEAT(3) {
        if (!Locked(c)) continue;
        MARK(c); c[gv::curropt] += direction;
        if (direction > 0 && rt::set(c[gv::curropt] > c[iv::lastitem])) {
            MARK(c); c[gv::curropt] = 0;
        }
        if (direction < 0 && rt::set(c[gv::curropt] < 0)) {
            MARK(c); c[gv::curropt] = c[iv::lastitem];
        }
    }
}

// The first unlocked picture from the left, without wrapping.
void FirstUnlocked(rt::Ctx& c) {
    MARK(c); c[gv::curropt] = 0;
    REPEAT(3) {
        if (Locked(c)) {
            MARK(c); c[gv::curropt] += 1;
        }
    }
}

}  // namespace

void qvl_Object_oGalleryMenu_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryMenu_Create_0"};
    FirstUnlocked(c);
    MARK(c); c[iv::lastitem] = 2;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[bv::alarm][0] = 5;
    MARK(c); c[iv::img_alpha] = 0;
    MARK(c); c[iv::img_fadeout] = 0;
    MARK(c); c[iv::bg_id] = -4;
    MARK(c); c[iv::op3] = bi::instance_create(c, 16, 216, obj::oPauseOption);
    MARK(c); c.of(c[iv::op3])[iv::optionid] = 3;
    MARK(c); c.of(c[iv::op3])[iv::ltext] = scr::get_text(c, "GlobalOptions", "Exit");
}

void qvl_Object_oGalleryMenu_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryMenu_Alarm_0"};
    MARK(c); c[iv::active] = 1;
}

void qvl_Object_oGalleryMenu_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryMenu_Step_0"};
    if (!rt::set(c[iv::active] > 0.5)) return;
    if (c[iv::state] == 1) {
        if (title::Fresh(c, iv::kRight, iv::kRightPushedSteps)) {
            MARK(c); c[gv::curropt] += 1;
            if (rt::set(c[gv::curropt] > c[iv::lastitem])) {
                MARK(c); c[gv::curropt] = 0;
            }
            Skip(c, 1);
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (title::Fresh(c, iv::kLeft, iv::kLeftPushedSteps)) {
            MARK(c); c[gv::curropt] -= 1;
            if (rt::set(c[gv::curropt] < 0)) {
                MARK(c); c[gv::curropt] = c[iv::lastitem];
            }
            Skip(c, -1);
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (title::FreshDown(c)) {
            MARK(c); c[gv::curropt] = 3;
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (title::FreshUp(c)) {
            FirstUnlocked(c);
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (title::FreshConfirm(c)) {
            MARK(c); scr::sfx_play(c, snd::sndMenuSel);
            if (rt::set(c[gv::curropt] >= 0) && rt::set(c[gv::curropt] <= c[iv::lastitem])) {
                MARK(c); bi::event_user(c, 0);
            }
            if (c[gv::curropt] == 3) {
                MARK(c); c[gv::curropt] = 4;
                MARK(c); bi::room_goto(c, rm::titleroom);
            }
        }
    }
    if (c[iv::state] == 2) {
        if (c[iv::img_fadeout] == 0) {
            if (rt::set(c[iv::img_alpha] < 1)) {
                MARK(c); c[iv::img_alpha] += 0.05;
            }
        } else if (rt::set(c[iv::img_alpha] > 0)) {
            MARK(c); c[iv::img_alpha] -= 0.05;
        } else {
            MARK(c); c[iv::active] = 0;
            MARK(c); c[bv::alarm][0] = 5;
            MARK(c); c[iv::state] = 1;
        }
        if (title::FreshConfirm(c) && c[iv::img_alpha] == 1 && c[iv::img_fadeout] == 0) {
            MARK(c); c[iv::img_fadeout] = 1;
        }
    }
}

void qvl_Object_oGalleryMenu_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryMenu_Other_10"};
    const rt::Asset* pictures[] = {&bg::bgEnding1, &bg::bgEnding2, &bg::bgEnding3};
    for (int n = 0; n < 3; ++n) {
        if (c[gv::curropt] == n) {
            MARK(c); c[iv::bg_id] = *pictures[n];
        }
    }
    MARK(c); c[iv::state] = 2;
    MARK(c); c[iv::img_alpha] = 0;
    MARK(c); c[iv::img_fadeout] = 0;
}

void qvl_Object_oGalleryMenu_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryMenu_Draw_0"};
    if (c[iv::bg_id] != -4) {
        MARK(c); bi::draw_background_ext(c, c[iv::bg_id], 0, 0, 1, 1, 0, -1, c[iv::img_alpha]);
    }
}

void qvl_Object_oGalleryOption_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryOption_Create_0"};
    MARK(c); c[iv::optionid] = 0;
    MARK(c); c[iv::bg] = bg::bgGalTN1;
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::enabled] = 0;
}

void qvl_Object_oGalleryOption_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryOption_Other_4"};
    MARK(c); c[iv::enabled] = c[gv::gallery][c[iv::optionid]];
}

void qvl_Object_oGalleryOption_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryOption_Step_0"};
    if (c[gv::curropt] == c[iv::optionid]) {
        if (rt::set(c[bv::image_alpha] < 1)) {
            MARK(c); c[bv::image_alpha] += 0.1;
        }
    } else if (rt::set(c[bv::image_alpha] > 0)) {
        MARK(c); c[bv::image_alpha] -= 0.05;
    }
    MARK(c); rt::Val low = bi::max(c, c[bv::image_alpha], 0);
    MARK(c); c[bv::image_alpha] = bi::min(c, low, 1);
}

void qvl_Object_oGalleryOption_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGalleryOption_Draw_0"};
    const rt::Val level = 55 + 200 * c[bv::image_alpha];
    const int grey = level.i32();
    rt::Val blend = 0;
    if (c[iv::enabled] != 0) {
        MARK(c); blend = bi::make_colour_rgb(c, grey, grey, grey);
    }
    MARK(c); bi::draw_background_ext(c, c[iv::bg], c[bv::x], c[bv::y], 1, 1, 0, blend, 1);
}
