// The title screen: the scrolling backdrop that times the opening and its
// skip, the two credit lines, the logo layer that hands over to the main
// menu, and the start prompt with its flicker after the press.
#include <cmath>

#include "interface/title/MenuInput.h"

namespace {

constexpr double WHITE = 16777215;
constexpr double DARK_GREEN = 32768;

// Either confirm, cancel or start, freshly pressed or held into a second step.
bool AnyPress(rt::Ctx& c, bool (*test)(rt::Ctx&, rt::IVar, rt::IVar)) {
    return test(c, iv::kMenu1, iv::kMenu1PushedSteps) || test(c, iv::kMenu2, iv::kMenu2PushedSteps) ||
           test(c, iv::kStart, iv::kStartPushedSteps);
}

void EndOpening(rt::Ctx& c) {
    WITH(c, obj::oPressStart) {
        MARK(c); c[bv::visible] = 1;
    }
    WITH(c, obj::oDrawTitleBG) {
        MARK(c); c[iv::fadein] = 1;
    }
    WITH(c, obj::oTitleText1) {
        MARK(c); bi::instance_destroy(c);
    }
    WITH(c, obj::oTitleText2) {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); c[iv::active] = 1;
}

// The credit lines fade in over 20 steps and out over 50 after their hold.
void CreditStep(rt::Ctx& c, double hold) {
    if (rt::set(c[iv::statetime] < 100) && rt::set(c[bv::image_alpha] < 1)) {
        MARK(c); c[bv::image_alpha] += 0.05;
    }
    if (rt::set(c[iv::statetime] > hold)) {
        if (rt::set(c[bv::image_alpha] > 0)) {
            MARK(c); c[bv::image_alpha] -= 0.02;
        } else {
            MARK(c); bi::instance_destroy(c);
        }
    }
    MARK(c); c[iv::statetime] += 1;
}

void PromptTexts(rt::Ctx& c) {
    MARK(c); c[iv::pr_start_str] = scr::get_text(c, "Title", "PressStart");
    MARK(c); c[iv::to_start_str] = scr::get_text(c, "Android", "TouchStart");
    MARK(c); c[iv::i] = 0;
}

rt::Val PromptText(rt::Ctx& c) {
    if (c[bv::os_type] == 4 && c[gv::joydetected] == 0) return c[iv::to_start_str];
    return c[iv::pr_start_str];
}

void WrapPhase(rt::Ctx& c, double step) {
    MARK(c); c[iv::i] += step;
    if (rt::set(c[iv::i] > 99999999)) {
        MARK(c); c[iv::i] = 0;
    }
}

}  // namespace

void qvl_Object_oTitleAnimation_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleAnimation_Create_0"};
    MARK(c); c[iv::bgyoff] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[iv::canskip] = 0;
    MARK(c); c[iv::anitime] = c.of(obj::oControl)[iv::mod_backgroundspeed];
    MARK(c); c[iv::subim] = 0;
    MARK(c); c[bv::alarm][0] = c[iv::anitime];
}

void qvl_Object_oTitleAnimation_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleAnimation_Alarm_0"};
    MARK(c); c[iv::subim] += 1;
    MARK(c); c[bv::alarm][0] = c[iv::anitime];
}

void qvl_Object_oTitleAnimation_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleAnimation_Step_0"};
    if (rt::set(c[iv::bgyoff] < 400)) {
        MARK(c); c[iv::bgyoff] += 0.25;
    }
    if (c[iv::statetime] == 60) {
        MARK(c); c[iv::canskip] = 1;
    }
    if (c[iv::active] == 0) {
        if (c[iv::statetime] == 300) {
            MARK(c); bi::instance_create(c, 160, 120, obj::oTitleText1);
        }
        if (c[iv::statetime] == 900) {
            MARK(c); bi::instance_create(c, 160, 120, obj::oTitleText2);
        }
    }
    if (c[iv::active] == 0 &&
        (c[iv::statetime] == 1600 || (c[iv::canskip] == 1 && AnyPress(c, title::Held))))
        EndOpening(c);
    if (rt::set(c[iv::active] > 0.5)) {
        MARK(c); c[iv::bgyoff] = bi::lerp(c, c[iv::bgyoff], 400, 0.02);
    }
    MARK(c); c[iv::statetime] += 1;
}

void qvl_Object_oTitleAnimation_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleAnimation_Draw_0"};
    MARK(c); bi::draw_sprite(c, spr::sTitleAnimated, std::trunc(rt::Val(c[iv::subim]).real()), 0, -c[iv::bgyoff]);
}

void qvl_Object_oTitleText1_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleText1_Create_0"};
    MARK(c); c[iv::mytext] = scr::get_text(c, "Title", "BasedOnAGameBy");
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::statetime] = 0;
}

void qvl_Object_oTitleText1_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleText1_Step_0"};
    CreditStep(c, 300);
}

void qvl_Object_oTitleText1_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleText1_Draw_0"};
    MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha]);
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall2]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    MARK(c); bi::draw_set_halign(c, 1);
    MARK(c); bi::draw_text(c, c[bv::x], c[bv::y] - 16, c[iv::mytext]);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_self(c);
}

void qvl_Object_oTitleText2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleText2_Create_0"};
    MARK(c); c[iv::mytext] = scr::get_text(c, "Misc", "Vorlak2");
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::statetime] = 0;
}

void qvl_Object_oTitleText2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleText2_Step_0"};
    CreditStep(c, 500);
}

void qvl_Object_oTitleText2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTitleText2_Draw_0"};
    MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha]);
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); bi::draw_set_halign(c, 1);
    MARK(c); bi::draw_set_colour(c, 0);
    MARK(c); bi::draw_text(c, c[bv::x] + 1, c[bv::y] - 7, c[iv::mytext]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    MARK(c); bi::draw_text(c, c[bv::x], c[bv::y] - 8, c[iv::mytext]);
    MARK(c); bi::draw_set_alpha(c, 1);
}

void qvl_Object_oDrawTitleBG_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDrawTitleBG_Create_0"};
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::fadeout] = 0;
    MARK(c); c[iv::fadein] = 0;
}

void qvl_Object_oDrawTitleBG_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDrawTitleBG_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
    MARK(c); c[iv::fadein] = 0;
}

void qvl_Object_oDrawTitleBG_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDrawTitleBG_Step_0"};
    if (rt::set(c[iv::fadein] > 0.5) && rt::set(c[bv::image_alpha] < 1)) {
        MARK(c); c[bv::image_alpha] += 0.05;
    }
    if (!rt::set(c[iv::fadeout] > 0.5)) return;
    MARK(c); c[bv::image_alpha] -= 0.05;
    if (rt::set(c[bv::image_alpha] <= 0)) {
        MARK(c); c[gv::gamestarted] = 1;
        MARK(c); bi::instance_create(c, 0, 0, obj::oGameSelMenu);
        MARK(c); bi::instance_create(c, 0, 0, obj::oCheats);
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oDrawTitleBG_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDrawTitleBG_Draw_0"};
    MARK(c); bi::draw_background_ext(c, bg::bgKT4VTitle, c.of(obj::oControl)[iv::mod_xcoordinate],
                                     c.of(obj::oControl)[iv::mod_ycoordinate], 1, 1, 0, -1, c[bv::image_alpha]);
    MARK(c); bi::draw_background_ext(c, bg::bgURL, 198, 232, 1, 1, 0, -1, c[bv::image_alpha]);
    MARK(c); bi::draw_set_font(c, c[gv::fontVersion]);
    MARK(c); rt::Val width = bi::string_width(c, c[gv::kt4v_version]);
    MARK(c); bi::draw_background_ext(c, bg::bgVersion, 0, 0, width + 1, 1, 0, -1, c[bv::image_alpha]);
    MARK(c); bi::draw_text_colour(c, 1, 1, c[gv::kt4v_version], -1, -1, -1, -1, c[bv::image_alpha]);
}

void qvl_Object_oPressStart_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart_Create_0"};
    PromptTexts(c);
}

void qvl_Object_oPressStart_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart_Step_0"};
    WrapPhase(c, 0.05);
    MARK(c); rt::Val wave = bi::sin(c, c[iv::i]);
    MARK(c); rt::Val size = bi::abs(c, wave);
    MARK(c); c[bv::image_alpha] = size + 0.1;
    if (rt::set(c[bv::visible]) && AnyPress(c, title::Fresh)) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oPressStart2);
        WITH(c, obj::oDrawTitleBG) {
            MARK(c); c[bv::alarm][0] = 60;
        }
        MARK(c); scr::sfx_play(c, snd::sndStartButton);
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oPressStart_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); bi::draw_set_halign(c, 1);
    const rt::Val text = PromptText(c);
    MARK(c); scr::draw_cool_text(c, c[bv::x], c[bv::y], text, WHITE, 0, DARK_GREEN, c[bv::image_alpha]);
    MARK(c); bi::draw_set_halign(c, 0);
}

void qvl_Object_oPressStart2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart2_Create_0"};
    PromptTexts(c);
    MARK(c); c[bv::alarm][0] = 40;
}

void qvl_Object_oPressStart2_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart2_Alarm_0"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oPressStart2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart2_Step_0"};
    WrapPhase(c, 1.6);
    MARK(c); c[bv::image_alpha] = bi::sin(c, c[iv::i]);
}

void qvl_Object_oPressStart2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPressStart2_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); bi::draw_set_halign(c, 1);
    const rt::Val text = PromptText(c);
    MARK(c); bi::draw_text(c, c[bv::x], c[bv::y], text);
    MARK(c); scr::draw_cool_text(c, c[bv::x], c[bv::y], text, 0, WHITE, WHITE, c[bv::image_alpha]);
    MARK(c); bi::draw_set_halign(c, 0);
}
