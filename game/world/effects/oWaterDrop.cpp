// A drip: a drop forms at its place, falls, and bursts into water particles
// with a drip sound on the player, an enemy, a solid or the water line; a new
// drop then starts at the same place. A drop left hanging is replaced.

void qvl_Object_oWaterDrop_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Create_0"};
    MARK(c); c[iv::startx] = c[bv::x];
    MARK(c); c[iv::starty] = c[bv::y];
    MARK(c); const rt::Val wait = bi::random(c, 500);
    MARK(c); c[bv::alarm][0] = wait + 10;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[bv::alarm][2] = 1;
}

void qvl_Object_oWaterDrop_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Alarm_0"};
    MARK(c); c[bv::image_speed] = 0.2;
    MARK(c); c[bv::visible] = 1;
    MARK(c); c[bv::alarm][1] = 300;
}

void qvl_Object_oWaterDrop_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Other_7"};
    MARK(c); c[bv::image_single] = 3;
    MARK(c); c[bv::gravity_direction] = 270;
    MARK(c); c[bv::gravity] = 0.2;
}

void qvl_Object_oWaterDrop_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Alarm_2"};
    if (c[gv::waterlevel] == 0) return;
    if (c[bv::y] >= c[gv::waterlevel] - 8) {
        MARK(c); c[bv::y] = c[gv::waterlevel];
        MARK(c); bi::instance_create(c, c[bv::x], c[gv::waterlevel], obj::oSmallSplash);
        MARK(c); bi::event_user(c, 0);
    }
    MARK(c); c[bv::alarm][2] = 2;
}

namespace {

void Burst(rt::Ctx& c) {
    MARK(c); bi::event_user(c, 0);
}

}  // namespace

void qvl_Object_oWaterDrop_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Collision_267"};
    Burst(c);
}

void qvl_Object_oWaterDrop_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Collision_268"};
    Burst(c);
}

void qvl_Object_oWaterDrop_Collision_281(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Collision_281"};
    Burst(c);
}

// Only a falling drop bursts.
void qvl_Object_oWaterDrop_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Other_10"};
    if (c[bv::vspeed] == 0) return;
    REPEAT(4) {
        MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y] + 2, obj::oFXAnimSpark);
        const rt::Target e = c.of(c[iv::expl]);
        MARK(c); e[bv::image_speed] = 0.2;
        MARK(c); e[iv::additive] = 0;
        MARK(c); e[bv::sprite_index] = spr::sWaterParticle;
        MARK(c); const rt::Val turn = bi::random(c, 90);
        MARK(c); e[bv::direction] = turn + 45;
        MARK(c); const rt::Val push = bi::random(c, 1);
        MARK(c); e[bv::speed] = push + 1;
        MARK(c); e[bv::gravity_direction] = 270;
        MARK(c); e[bv::gravity] = 0.2;
    }
    MARK(c); const rt::Val pick = bi::random(c, 3);
    MARK(c); c[iv::soundamb] = bi::floor(c, pick);
    const rt::Asset* const sounds[] = {&snd::sndWaterDrop1, &snd::sndWaterDrop2, &snd::sndWaterDrop3};
    for (int s = 0; s < 3; ++s) {
        if (c[iv::soundamb] == s) {
            MARK(c); scr::PlaySoundVisible(c, *sounds[s], c[bv::x], c[bv::y]);
        }
    }
    MARK(c); bi::instance_create(c, c[iv::startx], c[iv::starty], obj::oWaterDrop);
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oWaterDrop_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterDrop_Alarm_1"};
    MARK(c); bi::instance_create(c, c[iv::startx], c[iv::starty], obj::oWaterDrop);
    MARK(c); bi::instance_destroy(c);
}
