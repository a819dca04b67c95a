// Debris and ice shards: thrown upwards, falling, spinning, bouncing off
// solids, then fading. Debris splashes in and out of water and clatters;
// shards slow down in any liquid and give off one sparkle. At most 60 shards.

namespace {

rt::Val SolidAcross(rt::Ctx& c, double x1, double y1, double x2, double y2) {
    MARK(c); return bi::collision_line(c, c[bv::x] + x1, c[bv::y] + y1, c[bv::x] + x2, c[bv::y] + y2, obj::oSolid,
                                       false, false);
}

bool FreeAt(rt::Ctx& c, double dx, double dy) {
    MARK(c); const rt::Val hit = bi::collision_point(c, c[bv::x] + dx, c[bv::y] + dy, obj::oSolid, false, false);
    return hit == rt::NOONE;
}

// A piece born in or against a solid moves 10 pixels once, trying left,
// right, down and up; false when none applied.
bool Nudge(rt::Ctx& c) {
    const rt::Val across = SolidAcross(c, -2, 0, 2, 0);
    if (across != rt::NOONE && FreeAt(c, -10, 0)) {
        MARK(c); c[bv::x] -= 10;
        return true;
    }
    if (across != rt::NOONE && FreeAt(c, 10, 0)) {
        MARK(c); c[bv::x] += 10;
        return true;
    }
    const rt::Val down = SolidAcross(c, 0, -2, 0, 2);
    if (down != rt::NOONE && FreeAt(c, 0, 10)) {
        MARK(c); c[bv::y] += 10;
        return true;
    }
    if (down != rt::NOONE && FreeAt(c, 0, -10)) {
        MARK(c); c[bv::y] -= 10;
        return true;
    }
    return false;
}

// The surface a piece of debris reacts to; false when the room has none.
bool WaterSurface(rt::Ctx& c, rt::Val& surface) {
    if (c[gv::waterlevel] == 0 || c[gv::watertype] != 0) return false;
    MARK(c); const rt::Val water = bi::instance_exists(c, obj::oWater);
    if (!rt::set(water)) return false;
    surface = c[gv::waterlevel] + c.of(obj::oWater)[iv::yoffset];
    return true;
}

// Both kinds fly 40 to 70 steps before they fade, spinning at up to 10
// degrees a step either way.
void FlightAndSpin(rt::Ctx& c) {
    MARK(c); const rt::Val flight = bi::random(c, 30);
    MARK(c); c[bv::alarm][0] = 40 + flight;
    MARK(c); const rt::Val spin = bi::random(c, 20);
    MARK(c); c[iv::rotspeed] = spin - 10;
}

// A held frame out of `last` + 1 (the first and last half as often), thrown
// upwards at `top` less up to `arc` degrees, at `base` plus up to `thrust`
// pixels a step, under gravity.
void Throw(rt::Ctx& c, const rt::Val& last, double arc, double top, double base, double thrust) {
    MARK(c); const rt::Val pick = bi::random(c, last);
    MARK(c); c[bv::image_index] = bi::round(c, pick);
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); const rt::Val turn = bi::random(c, arc);
    MARK(c); c[bv::direction] = top - turn;
    MARK(c); const rt::Val push = bi::random(c, thrust);
    MARK(c); c[bv::speed] = base + push;
    MARK(c); c[bv::gravity] = 0.2;
    MARK(c); c[bv::gravity_direction] = 270;
}

void Spin(rt::Ctx& c) {
    MARK(c); c[bv::image_angle] = c[bv::image_angle] + c[iv::rotspeed];
}

// Both kinds fade the same way once their flight ends.
void FadeTick(rt::Ctx& c) {
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] = c[bv::image_alpha] - 0.1;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); c[bv::alarm][0] = 1;
}

void Bounce(rt::Ctx& c, double keep) {
    MARK(c); bi::move_bounce_all(c, false);
    MARK(c); c[bv::speed] = c[bv::speed] * keep;
    if (c[bv::speed] > 0.5) {
        MARK(c); c[iv::rotspeed] = -c[iv::rotspeed];
    }
}

}  // namespace

void qvl_Object_oDebris_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDebris_Create_0"};
    FlightAndSpin(c);
    MARK(c); const rt::Val frames = bi::sprite_get_number(c, c[bv::sprite_index]);
    Throw(c, frames - 1, 180, 180, 0.5, 6);
    MARK(c); c[iv::canbounce] = 1;
    MARK(c); c[bv::alarm][1] = 1;
    MARK(c); c[iv::inwater] = 0;
    MARK(c); c[iv::playsound] = 1;
    if (Nudge(c)) return;
    rt::Val surface;
    if (!WaterSurface(c, surface)) return;
    if (c[bv::y] > surface) {
        MARK(c); c[iv::inwater] = 1;
    } else if (c[bv::y] < surface) {
        MARK(c); c[iv::inwater] = 0;
    }
}

void qvl_Object_oDebris_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDebris_Alarm_0"};
    FadeTick(c);
}

void qvl_Object_oDebris_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDebris_Alarm_1"};
    MARK(c); c[iv::canbounce] = 1;
}

void qvl_Object_oDebris_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDebris_Step_0"};
    Spin(c);
    rt::Val surface;
    if (WaterSurface(c, surface)) {
        if (c[bv::y] > surface) {
            if (c[iv::inwater] == 0) {
                MARK(c); c[iv::inwater] = 1;
                MARK(c); c[bv::speed] = c[bv::speed] / 2;
                MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oSmallSplash);
            }
            MARK(c); c[iv::inwater] = 1;
        } else if (c[bv::y] < surface) {
            if (c[iv::inwater] == 1) {
                MARK(c); c[iv::inwater] = 0;
                MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oSmallSplash);
            }
            MARK(c); c[iv::inwater] = 0;
        }
    }
    if (c[iv::inwater] == 1) {
        MARK(c); c[bv::gravity] = 0.1;
    } else {
        MARK(c); c[bv::gravity] = 0.2;
    }
}

void qvl_Object_oDebris_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDebris_Collision_268"};
    if (c[iv::canbounce] != 1) return;
    Bounce(c, 0.5);
    if (c[iv::playsound] != 1 || c[bv::speed] <= 1) return;
    MARK(c); const rt::Val chance = bi::random(c, 1);
    if (chance >= 0.5) return;
    MARK(c); const rt::Val pick = bi::random(c, 3);
    MARK(c); c[iv::soundamb] = bi::floor(c, pick);
    const rt::Asset* const sounds[] = {&snd::sndDebris1, &snd::sndDebris2, &snd::sndDebris3};
    for (int s = 0; s < 3; ++s) {
        if (c[iv::soundamb] == s) {
            MARK(c); scr::PlaySoundVisible(c, *sounds[s], c[bv::x], c[bv::y]);
        }
    }
}

void qvl_Object_oIceShard_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIceShard_Create_0"};
    MARK(c); const rt::Val shards = bi::instance_number(c, obj::oIceShard);
    if (shards > 60) {
        MARK(c); bi::instance_destroy(c);
    }
    FlightAndSpin(c);
    Throw(c, 3, 160, 170, 1, 5);
    MARK(c); const rt::Val sparkle = bi::random(c, 50);
    MARK(c); c[bv::alarm][1] = 5 + sparkle;
    MARK(c); const rt::Val size = bi::random(c, 0.8);
    MARK(c); c[iv::scale] = 0.2 + size;
    Nudge(c);
}

void qvl_Object_oIceShard_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIceShard_Alarm_0"};
    FadeTick(c);
}

void qvl_Object_oIceShard_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIceShard_Alarm_1"};
    MARK(c); const rt::Val rx = bi::random(c, 16);
    MARK(c); const rt::Val dx = bi::floor(c, rx - 8);
    MARK(c); const rt::Val ry = bi::random(c, 16);
    MARK(c); const rt::Val dy = bi::floor(c, ry - 8);
    MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x] + dx, c[bv::y] + dy, obj::oFXAnimSpark);
    const rt::Target spark = c.of(c[iv::spark]);
    MARK(c); spark[bv::gravity_direction] = 270;
    MARK(c); spark[bv::gravity] = 0.1;
    MARK(c); spark[bv::sprite_index] = spr::sIBeamFXA;
    MARK(c); spark[bv::image_speed] = 0.3;
    MARK(c); spark[bv::image_index] = 0;
    MARK(c); spark[bv::depth] = -10;
}

// Below any liquid's surface, lava included, a shard slows down.
void qvl_Object_oIceShard_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIceShard_Step_0"};
    Spin(c);
    if (c[gv::waterlevel] != 0 && c[bv::y] > c[gv::waterlevel] + c[gv::wateroffset]) {
        MARK(c); c[bv::gravity] = 0.05;
        MARK(c); c[bv::friction] = 0.1;
    } else {
        MARK(c); c[bv::gravity] = 0.2;
        MARK(c); c[bv::friction] = 0;
    }
}

void qvl_Object_oIceShard_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIceShard_Collision_268"};
    Bounce(c, 0.6);
}

void qvl_Object_oIceShard_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIceShard_Draw_0"};
    MARK(c); bi::draw_sprite_ext(c, spr::sIceShard, c[bv::image_index], c[bv::x], c[bv::y], c[iv::scale], c[iv::scale],
                                 c[bv::image_angle], -1, c[bv::image_alpha]);
}
