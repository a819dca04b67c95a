// Spark particles fly, bounce and fade, drawn as a glowing streak through
// their last five positions; white particles shoot out, slow by friction and
// fade once slow.

void qvl_Object_oSparkParticle_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSparkParticle_Create_0"};
    MARK(c); c[bv::direction] = bi::random(c, 360);
    MARK(c); c[bv::speed] = bi::random(c, 3);
    MARK(c); c[bv::gravity_direction] = 270;
    MARK(c); c[bv::gravity] = 0.2;
    MARK(c); const rt::Val wait = bi::random(c, 120);
    MARK(c); c[bv::alarm][0] = 60 + wait;
    for (int k = 0; k < 5; ++k) {
        MARK(c); c[iv::tposx][k] = c[bv::x];
    }
    for (int k = 0; k < 5; ++k) {
        MARK(c); c[iv::tposy][k] = c[bv::y];
    }
    MARK(c); c[iv::mycolor] = 65535;
}

void qvl_Object_oSparkParticle_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSparkParticle_Alarm_0"};
    MARK(c); c[bv::image_alpha] = c[bv::image_alpha] - 0.01;
    if (c[bv::image_alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); c[bv::alarm][0] = 1;
}

void qvl_Object_oSparkParticle_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSparkParticle_Step_0"};
    for (int k = 4; k > 0; --k) {
        MARK(c); c[iv::tposx][k] = c[iv::tposx][k - 1];
    }
    MARK(c); c[iv::tposx][0] = c[bv::x];
    for (int k = 4; k > 0; --k) {
        MARK(c); c[iv::tposy][k] = c[iv::tposy][k - 1];
    }
    MARK(c); c[iv::tposy][0] = c[bv::y];
}

void qvl_Object_oSparkParticle_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSparkParticle_Collision_268"};
    MARK(c); bi::move_bounce_all(c, false);
    MARK(c); c[bv::speed] = c[bv::speed] * 0.4;
}

void qvl_Object_oSparkParticle_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSparkParticle_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_set_colour(c, c[iv::mycolor]);
    MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha] * 0.8);
    MARK(c); bi::draw_line(c, c[bv::x], c[bv::y], c[iv::tposx][0], c[iv::tposy][0]);
    const double fading[] = {0.6, 0.4, 0.2, 0.1};
    for (int k = 0; k < 4; ++k) {
        MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha] * fading[k]);
        MARK(c); bi::draw_line(c, c[iv::tposx][k], c[iv::tposy][k], c[iv::tposx][k + 1], c[iv::tposy][k + 1]);
    }
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oWhiteParticle_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWhiteParticle_Create_0"};
    MARK(c); c[bv::direction] = bi::random(c, 360);
    MARK(c); const rt::Val thrust = bi::random(c, 10);
    MARK(c); c[bv::speed] = 2 + thrust;
    MARK(c); c[bv::friction] = 0.3;
    MARK(c); c[bv::image_index] = bi::random(c, 2);
    MARK(c); c[bv::image_alpha] = 1;
}

void qvl_Object_oWhiteParticle_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWhiteParticle_Step_0"};
    if (c[bv::speed] >= 5) return;
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] = c[bv::image_alpha] - 0.02;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oWhiteParticle_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWhiteParticle_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], c[bv::x], c[bv::y], 1, 1, 0, -1,
                                 c[bv::image_alpha]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}
