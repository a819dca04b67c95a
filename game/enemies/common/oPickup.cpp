// Pickups that dead enemies leave: they rest on whole pixels for 600 steps,
// fade by 0.01 a step and vanish; touching one restores its resource up to
// the cap. The big creatures scatter whole handfuls of them.

void qvl_Object_oPickup_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPickup_Create_0"};
    MARK(c); c[bv::image_speed] = 0.2;
    MARK(c); c[bv::alarm][0] = 600;
    MARK(c); c[bv::image_alpha] = 1;
    MARK(c); c[bv::x] = bi::round(c, c[bv::x]);
    MARK(c); c[bv::y] = bi::round(c, c[bv::y]);
}

void qvl_Object_oPickup_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPickup_Alarm_0"};
    MARK(c); c[bv::alarm][1] = 1;
}

void qvl_Object_oPickup_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPickup_Alarm_1"};
    MARK(c); c[bv::alarm][1] = 1;
    MARK(c); c[bv::image_alpha] -= 0.01;
    if (c[bv::image_alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oPickup_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPickup_Draw_0"};
    MARK(c); const rt::Val x = bi::round(c, c[bv::x]);
    MARK(c); const rt::Val y = bi::round(c, c[bv::y]);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], x, y, c[bv::image_xscale],
                                 c[bv::image_yscale], c[bv::image_angle], c[bv::image_blend], c[bv::image_alpha]);
}

namespace {

void Collect(rt::Ctx& c, rt::GVar resource, rt::GVar cap, double amount, const rt::Asset& sound) {
    MARK(c); c[resource] += amount;
    if (c[resource] > c[cap]) {
        MARK(c); c[resource] = c[cap];
    }
    MARK(c); scr::PlaySoundMono(c, sound);
    MARK(c); bi::instance_destroy(c);
}

}  // namespace

#define PICKUP_TOUCH(OBJECT, RESOURCE, CAP, AMOUNT, SOUND)                        \
    void qvl_Object_##OBJECT##_Collision_267(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Collision_267"};           \
        Collect(c, gv::RESOURCE, gv::CAP, AMOUNT, snd::SOUND);                    \
    }
PICKUP_TOUCH(oHPickup, playerhealth, maxhealth, 5, sndHPickup)
PICKUP_TOUCH(oHPickupBig, playerhealth, maxhealth, 20, sndHBigPickup)
PICKUP_TOUCH(oMPickup, missiles, maxmissiles, 2, sndMPickup)
PICKUP_TOUCH(oSMPickup, smissiles, maxsmissiles, 1, sndSMPickup)
PICKUP_TOUCH(oPBPickup, pbombs, maxpbombs, 1, sndPBPickup)
#undef PICKUP_TOUCH

namespace {

// Within 16 pixels of the point; the y offset is drawn first.
void Scattered(rt::Ctx& c, const rt::Asset& object) {
    MARK(c); const rt::Val dy = bi::random(c, 32);
    MARK(c); const rt::Val dx = bi::random(c, 32);
    MARK(c); bi::instance_create(c, c.arg(0) - 16 + dx, c.arg(1) - 16 + dy, object);
}

}  // namespace

DynValue* qvl_Script_monster_spawn_powerups(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_monster_spawn_powerups", result, argc, args};
    REPEAT(c.arg(2)) Scattered(c, obj::oHPickupBig);
    REPEAT(c.arg(3)) Scattered(c, obj::oMPickup);
    MARK(c); const rt::Val alphaAlive = bi::instance_exists(c, obj::oMAlpha);
    if (c[gv::maxsmissiles] > 0 && !rt::set(alphaAlive)) {
        const rt::Val q = c.arg(3) / 5;
        if (q < 1) {
            Scattered(c, obj::oSMPickup);
        } else {
            MARK(c); const rt::Val count = bi::floor(c, q);
            REPEAT(count) Scattered(c, obj::oSMPickup);
        }
    }
    return c.ret();
}
