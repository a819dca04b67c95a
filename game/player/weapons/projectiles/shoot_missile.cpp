// The missile launch: one shell of the selected kind leaves the arm with
// its trail; when a stock runs out the selection falls back, super missiles
// to missiles and missiles to none.

DynValue* qvl_Script_shoot_missile(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_shoot_missile", result, argc, args};
    const rt::Val dir = c.arg(0);
    if ((c[gv::currentweapon] == 1 && c[gv::missiles] > 0) || (c[gv::currentweapon] == 2 && c[gv::smissiles] > 0)) {
        MARK(c); const rt::Val msl =
            bi::instance_create(c, c[bv::x] + c[iv::aspr2x], c[bv::y] + c[iv::aspr2y], obj::oMissile);
        const rt::Target shell = c.of(msl);
        MARK(c); shell[bv::direction] = dir;
        MARK(c); shell[bv::speed] = 6.4;
        MARK(c); shell[bv::image_angle] = dir;
        MARK(c); scr::sfx_play(c, snd::sndFireMissile);
        WITH(c, msl) {
            MARK(c); scr::beam_offset(c, 4, c[bv::direction]);
        }
        if (dir == 180) {
            MARK(c); shell[bv::x] += 4;
            if (c[iv::state] != c[iv::GRIP]) {
                MARK(c); shell[bv::y] -= 1;
            }
        }
        if (dir == 0) {
            MARK(c); shell[bv::x] -= 4;
        }
        if (dir == 90) {
            MARK(c); shell[bv::y] += 4;
            if (c[iv::facing] == c[iv::LEFT]) {
                MARK(c); shell[bv::x] += 1;
            }
        }
        MARK(c); shell[iv::smissile] = c[gv::currentweapon] == 2 ? 1 : 0;
        if (c[gv::currentweapon] == 1) {
            MARK(c); c[gv::missiles] -= 1;
            MARK(c); shell[bv::sprite_index] = spr::sMissile;
            MARK(c); shell[iv::damage] = 20;
            MARK(c); c[iv::nofire] = 10;
        }
        if (c[gv::currentweapon] == 2) {
            MARK(c); c[gv::smissiles] -= 1;
            MARK(c); shell[bv::sprite_index] = spr::sSMissile;
            MARK(c); shell[iv::damage] = 100;
            MARK(c); scr::PlaySoundMono(c, snd::sndFlyby);
            MARK(c); c[iv::nofire] = 20;
        }
        WITH(c, msl) {
            MARK(c); c[iv::trail] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oMissileTrail);
            const rt::Target trail = c.of(c[iv::trail]);
            MARK(c); trail[bv::direction] = c[bv::direction];
            MARK(c); trail[iv::fadein_speed] = 0.04;
            if (c[gv::currentweapon] == 2) {
                MARK(c); trail[bv::sprite_index] = spr::sSMissileTrail1;
                MARK(c); trail[iv::fadein_speed] = 0.1;
            }
        }
    }
    if (c[gv::currentweapon] == 2 && c[gv::smissiles] == 0) {
        MARK(c); c[gv::currentweapon] = 1;
    }
    if (c[gv::currentweapon] == 1 && c[gv::missiles] == 0) {
        MARK(c); c[gv::currentweapon] = 0;
    }
    return c.ret();
}
