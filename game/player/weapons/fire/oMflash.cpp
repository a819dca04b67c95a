// The muzzle flash: set ahead of the cannon by the aim, coloured by the
// beam upgrades, carried by the player's movement once its first frame has
// shown, gone when its two frames have played.

namespace {

struct FlashShift {
    double x, y;
};
// By aimdirection: right, left, up-right, up-left, down-right, down-left, up, down.
constexpr FlashShift SHIFTS[] = {{2, 0}, {-2, 0}, {3, -3}, {-3, -3}, {3, 3}, {-3, 3}, {0, -2}, {0, 2}};

}  // namespace

void qvl_Object_oMflash_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMflash_Create_0"};
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (rt::set(player)) {
        MARK(c); const rt::Val aim = c.of(obj::oCharacter)[iv::aimdirection];
        for (int a = 0; a < 8; ++a) {
            if (aim == a) {
                MARK(c); c[bv::x] += SHIFTS[a].x;
                MARK(c); c[bv::y] += SHIFTS[a].y;
            }
        }
    }
    MARK(c); c[bv::sprite_index] = spr::sMflash;
    if (c[gv::wbeam] > 0.5) {
        MARK(c); c[bv::sprite_index] = spr::sWMflash;
    }
    if (c[gv::pbeam] > 0.5) {
        MARK(c); c[bv::sprite_index] = spr::sPMflash;
    }
    if (c[gv::ibeam] > 0.5) {
        MARK(c); c[bv::sprite_index] = spr::sIMflash;
    }
    MARK(c); c[bv::image_speed] = 0.5;
}

void qvl_Object_oMflash_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMflash_Step_0"};
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    const rt::Target p = c.of(obj::oCharacter);
    if (p[bv::x] != p[bv::xprevious] && c[bv::image_index] > 0) {
        MARK(c); c[bv::x] += p[bv::x] - p[bv::xprevious];
    }
    if (p[bv::y] != p[bv::yprevious] && c[bv::image_index] > 0) {
        MARK(c); c[bv::y] += p[bv::y] - p[bv::yprevious];
    }
}

void qvl_Object_oMflash_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMflash_Other_7"};
    MARK(c); bi::instance_destroy(c);
}
