// Bubbles rise through the liquid and fade just below its surface. A worm's
// wake bubble glides and slows instead of rising. Off-view bubbles are not
// drawn, and are dropped whenever the machine cannot keep 60 frames a second.

void qvl_Object_oLBubble_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLBubble_Create_0"};
    MARK(c); c[iv::fadeout] = 0;
    MARK(c); c[bv::direction] = 90;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::image_index] = bi::choose(c, 0, 1);
    MARK(c); c[bv::image_alpha] = 0.8;
    if (c[bv::y] < c[gv::waterlevel] + c[gv::wateroffset] + 6) {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); const rt::Val life = bi::random(c, 500);
    MARK(c); c[bv::alarm][0] = 120 + life;
    MARK(c); c[iv::ulvane] = 0;
    MARK(c); const rt::Val lava = bi::instance_exists(c, obj::oLavaSurface);
    if (rt::set(lava)) {
        MARK(c); c[bv::sprite_index] = spr::sBubbleL;
    }
}

void qvl_Object_oLBubble_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLBubble_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
}

void qvl_Object_oLBubble_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLBubble_Step_1"};
    MARK(c); c[bv::visible] = 1;
}

void qvl_Object_oLBubble_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLBubble_Step_0"};
    if (rt::set(c[iv::fadeout])) {
        MARK(c); c[bv::image_alpha] -= 0.1;
        if (c[bv::image_alpha] <= 0) {
            MARK(c); bi::instance_destroy(c);
        }
    } else if (c[bv::y] < c[gv::waterlevel] + c[gv::wateroffset] + 10) {
        MARK(c); c[iv::fadeout] = 1;
    }
    if (rt::set(c[iv::ulvane])) {
        MARK(c); c[bv::speed] = bi::lerp(c, c[bv::speed], 0, 0.05);
        return;
    }
    if (c[bv::hspeed] != 0) {
        MARK(c); c[bv::hspeed] *= 0.9;
    }
    if (c[bv::vspeed] > -1) {
        MARK(c); c[bv::vspeed] -= 0.02;
    }
    if (c[bv::vspeed] > 2) {
        MARK(c); c[bv::vspeed] = 2;
    }
}

void qvl_Object_oLBubble_Other_40(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLBubble_Other_40"};
    MARK(c); c[bv::visible] = 0;
    if (c[bv::fps_real] < 60) {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oLBubble_Other_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLBubble_Other_0"};
    MARK(c); bi::instance_destroy(c);
}

// The three older bubble kinds, which nothing in the game makes.
namespace {

void FadeAway(rt::Ctx& c, double amount) {
    MARK(c); c[bv::image_alpha] -= amount;
    if (c[bv::image_alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
}

// Arms the fade: at once (in one step) when the room holds too many.
void ArmCrowded(rt::Ctx& c, const rt::Asset& kind, double base, double spread, double crowd) {
    MARK(c); const rt::Val life = bi::random(c, spread);
    MARK(c); c[bv::alarm][0] = base + life;
    MARK(c); const rt::Val count = bi::instance_number(c, kind);
    if (count >= crowd) {
        MARK(c); c[bv::alarm][0] = 1;
    }
}

void StartFade(rt::Ctx& c) {
    MARK(c); c[iv::fadingaway] = 1;
}

}  // namespace

void qvl_Object_oBubble_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble_Create_0"};
    MARK(c); c[iv::fadingaway] = 0;
    MARK(c); c[bv::direction] = 90;
    MARK(c); c[bv::speed] = 1;
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); const rt::Val life = bi::random(c, 120);
    MARK(c); c[bv::alarm][0] = 60 + life;
}

void qvl_Object_oBubble_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble_Alarm_0"};
    StartFade(c);
}

void qvl_Object_oBubble_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble_Step_0"};
    if (!rt::set(c[iv::fadingaway]) && c[bv::image_alpha] < 0.7) {
        MARK(c); c[bv::image_alpha] += 0.05;
    }
    if (rt::set(c[iv::fadingaway])) FadeAway(c, 0.05);
    if (c[bv::y] < c[gv::waterlevel] + 32) StartFade(c);
}

void qvl_Object_oBubble2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble2_Create_0"};
    MARK(c); c[iv::fadingaway] = 0;
    ArmCrowded(c, obj::oBubble2, 20, 100, 21);
}

void qvl_Object_oBubble2_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble2_Alarm_0"};
    StartFade(c);
}

void qvl_Object_oBubble2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble2_Step_0"};
    if (rt::set(c[iv::fadingaway])) FadeAway(c, 0.05);
    MARK(c); c[bv::hspeed] *= 0.94;
    if (c[bv::y] < c[gv::waterlevel] + 32) StartFade(c);
    if (c[bv::y] < c[gv::waterlevel] + 4) {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oBubble3_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble3_Create_0"};
    MARK(c); c[iv::fadingaway] = 0;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::image_index] = c[gv::watertype];
    ArmCrowded(c, obj::oBubble3, 20, 200, 21);
}

void qvl_Object_oBubble3_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble3_Alarm_0"};
    StartFade(c);
}

void qvl_Object_oBubble3_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBubble3_Step_0"};
    if (rt::set(c[iv::fadingaway])) FadeAway(c, 0.2);
    MARK(c); c[bv::hspeed] *= 0.94;
    if (c[bv::vspeed] > -0.5) {
        MARK(c); c[bv::vspeed] -= 0.08;
    }
    if (c[bv::y] < c[gv::waterlevel] + 8) StartFade(c);
    if (c[bv::y] < c[gv::waterlevel] + 4) {
        MARK(c); bi::instance_destroy(c);
    }
}
