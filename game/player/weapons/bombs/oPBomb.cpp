// The power bomb: 60 steps of fuse, then four blast quarters that make one
// disc round it. Laid in the queen's belly (`special`) it starts her final
// explosion instead. Nothing sets it off early.
#include <initializer_list>

void qvl_Object_oPBomb_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBomb_Create_0"};
    MARK(c); c[bv::image_speed] = 0.25;
    MARK(c); c[bv::alarm][0] = 60;
    MARK(c); c[bv::alarm][1] = 30;
    MARK(c); scr::sfx_play(c, snd::sndPBombSet);
    MARK(c); c[iv::special] = 0;
}

void qvl_Object_oPBomb_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBomb_Alarm_1"};
    MARK(c); c[bv::image_speed] = 0.5;
}

void qvl_Object_oPBomb_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBomb_Alarm_0"};
    if (c[iv::special] == 0) {
        // The first quarter keeps angle 0: the quadrant up and to the left.
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oPBombExpl);
        for (const double angle : {90, 180, 270}) {
            MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oPBombExpl);
            MARK(c); c.of(c[iv::expl])[bv::image_angle] = angle;
        }
        MARK(c); scr::sfx_play(c, snd::sndPBombExpl);
    } else {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oQueenFinalExplosion);
    }
    MARK(c); bi::instance_destroy(c);
}
