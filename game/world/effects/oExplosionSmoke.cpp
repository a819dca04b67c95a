// A large explosion staged over an area: a centre blast at once, bursts of
// explosions and smoke every 5 steps, then rising puffs until the end.

namespace {

// A random point of the area, x drawn first.
void RandomPoint(rt::Ctx& c, rt::Val& px, rt::Val& py) {
    MARK(c); px = bi::random_range(c, c[bv::x] - c[iv::width] / 2, c[bv::x] + c[iv::width] / 2);
    MARK(c); py = bi::random_range(c, c[bv::y] - c[iv::height] / 2, c[bv::y] + c[iv::height] / 2);
}

void Drift(rt::Ctx& c) {
    const rt::Target e = c.of(c[iv::expl]);
    MARK(c); e[bv::depth] = -300;
    MARK(c); e[bv::direction] = bi::random_range(c, c[iv::expl_dir] - 5, c[iv::expl_dir] + 5);
    MARK(c); e[bv::speed] = bi::random(c, c[iv::expl_spd]);
}

}  // namespace

void qvl_Object_oExplosionSmoke_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oExplosionSmoke_Create_0"};
    MARK(c); c[bv::alarm][0] = 5;
    MARK(c); c[iv::explosions] = 5;
    MARK(c); c[iv::smoke_steps] = 60;
    MARK(c); c[iv::width] = 32;
    MARK(c); c[iv::height] = 32;
    MARK(c); c[iv::expl_dir] = 0;
    MARK(c); c[iv::expl_spd] = 0;
    MARK(c); c[iv::density] = 1;
    MARK(c); c[iv::expl] = scr::make_explosion1big(c, c[bv::x], c[bv::y]);
    MARK(c); c.of(c[iv::expl])[bv::depth] = -300;
}

void qvl_Object_oExplosionSmoke_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oExplosionSmoke_Alarm_0"};
    rt::Val px, py;
    REPEAT(c[iv::density]) {
        RandomPoint(c, px, py);
        MARK(c); c[iv::expl] = scr::make_explosion1(c, px, py);
        Drift(c);
        RandomPoint(c, px, py);
        MARK(c); c[iv::expl] = scr::make_smoke_explosion(c, px, py);
        Drift(c);
    }
    MARK(c); c[iv::explosions] = c[iv::explosions] - 1;
    if (c[iv::explosions] > 0) {
        MARK(c); c[bv::alarm][0] = 5;
    } else {
        MARK(c); c[bv::alarm][1] = 5;
        MARK(c); c[bv::alarm][2] = c[iv::smoke_steps];
    }
}

void qvl_Object_oExplosionSmoke_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oExplosionSmoke_Alarm_1"};
    rt::Val px, py;
    RandomPoint(c, px, py);
    MARK(c); c[iv::expl] = scr::make_smoke_explosion2(c, px, py);
    const rt::Target e = c.of(c[iv::expl]);
    MARK(c); e[bv::depth] = -300;
    MARK(c); e[bv::direction] = 90;
    MARK(c); e[bv::speed] = 1;
    MARK(c); e[bv::image_alpha] = 0.7;
    MARK(c); c[bv::alarm][1] = 3;
}

void qvl_Object_oExplosionSmoke_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oExplosionSmoke_Alarm_2"};
    MARK(c); bi::instance_destroy(c);
}
