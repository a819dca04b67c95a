// Splashes play once on the liquid's surface, following its wave; a big
// splash of a diving player streams bubbles while it plays.

void qvl_Object_oSplash_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSplash_Create_0"};
    if (c[gv::watertype] == 1) {
        MARK(c); c[bv::sprite_index] = spr::sLavaSplash;
    }
    MARK(c); c[bv::image_speed] = 0.5;
    MARK(c); c[iv::bubbles] = 0;
}

void qvl_Object_oSplash_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSplash_Step_0"};
    MARK(c); c[bv::y] = c[gv::waterlevel];
    if (c[gv::watertype] == 0) {
        MARK(c); const rt::Val water = bi::instance_exists(c, obj::oWater);
        if (rt::set(water)) {
            MARK(c); c[bv::y] += c.of(obj::oWater)[iv::yoffset];
        }
    }
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    MARK(c); const rt::Val bubbling = bi::floor(c, c[iv::bubbles]);
    const rt::Target p = c.of(obj::oCharacter);
    if (bubbling > 0 && p[bv::y] > c[gv::waterlevel] + c[gv::wateroffset]) {
        MARK(c); const rt::Val dx = bi::random_range(c, -6, 6);
        MARK(c); const rt::Val dy = bi::random_range(c, -20, 8);
        MARK(c); bi::instance_create(c, p[bv::x] + dx, p[bv::y] + dy, obj::oLBubble);
    }
}

void qvl_Object_oSplash_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSplash_Other_7"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oSmallSplash_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSmallSplash_Create_0"};
    if (c[gv::watertype] == 1) {
        MARK(c); c[bv::sprite_index] = spr::sLavaSplashSM;
    }
    MARK(c); c[bv::image_speed] = 0.5;
}

// With no water surface (a deep-water room) the offset counts as 0; reading
// the variable of an object without instances would give no number.
void qvl_Object_oSmallSplash_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSmallSplash_Step_0"};
    MARK(c); c[bv::y] = c[gv::waterlevel];
    if (c[gv::watertype] != 0) return;
    MARK(c); const rt::Val water = bi::instance_exists(c, obj::oWater);
    if (rt::set(water)) {
        MARK(c); c[bv::y] += c.of(obj::oWater)[iv::yoffset];
    }
}

void qvl_Object_oSmallSplash_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSmallSplash_Other_7"};
    MARK(c); bi::instance_destroy(c);
}
