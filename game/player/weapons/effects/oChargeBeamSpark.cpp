// The charge glow at the arm cannon (oChargeBeamSpark1) and the particles
// that gather into it (oChargeBeamSpark2). Both take their colour from the
// beam upgrades, tested wave, plasma, ice, so the one tested last wins; the
// Kirvex beam has no sprites of its own.

namespace {

struct SparkSprites {
    const rt::Asset* charging;
    const rt::Asset* full;
    const rt::Asset* particle;
};
// The plain beam's sprites first, then those of each upgrade flag in turn.
const SparkSprites PLAIN = {&spr::sChargeBeamSpark1, &spr::sChargeBeamSpark1B, &spr::sChargeBeamSpark2};
const struct {
    rt::GVar flag;
    SparkSprites sprites;
} UPGRADES[] = {
    {gv::wbeam, {&spr::sChargeWBeamSpark1, &spr::sChargeWBeamSpark1B, &spr::sChargeWBeamSpark2}},
    {gv::pbeam, {&spr::sChargePBeamSpark1, &spr::sChargePBeamSpark1B, &spr::sChargePBeamSpark2}},
    {gv::ibeam, {&spr::sChargeIBeamSpark1, &spr::sChargeIBeamSpark1B, &spr::sChargeIBeamSpark2}},
};

void TakeColour(rt::Ctx& c, const rt::Asset* SparkSprites::*kind) {
    MARK(c); c[bv::sprite_index] = *(PLAIN.*kind);
    for (const auto& upgrade : UPGRADES) {
        if (rt::set(c[upgrade.flag])) {
            MARK(c); c[bv::sprite_index] = *(upgrade.sprites.*kind);
        }
    }
}

bool Charging(rt::Ctx& c, const SparkSprites& sprites) { return c[bv::sprite_index] == rt::Val(*sprites.charging); }

// Each charging glow becomes its full one, keeping the frame.
void ShowFullCharge(rt::Ctx& c) {
    if (Charging(c, PLAIN)) {
        MARK(c); c[bv::sprite_index] = *PLAIN.full;
    }
    for (const auto& upgrade : UPGRADES) {
        if (Charging(c, upgrade.sprites)) {
            MARK(c); c[bv::sprite_index] = *upgrade.sprites.full;
        }
    }
}

// The glow sits a little ahead of the shot origin along the aim (0 right,
// 1 left, 2 up-right, 3 up-left, 4 down-right, 5 down-left, 6 up, 7 down).
constexpr double NUDGE_X[8] = {2, -2, 3, -3, 3, -3, 0, 0};
constexpr double NUDGE_Y[8] = {0, 0, -3, -3, 3, 3, -2, 2};

void FollowCannon(rt::Ctx& c) {
    const rt::Target p = c.of(obj::oCharacter);
    MARK(c); c[bv::x] = p[bv::x] + p[iv::aspr2x];
    MARK(c); c[bv::y] = p[bv::y] + p[iv::aspr2y];
    for (int aim = 0; aim < 8; ++aim) {
        if (p[iv::aimdirection] == aim) {
            MARK(c); c[bv::x] += NUDGE_X[aim];
            MARK(c); c[bv::y] += NUDGE_Y[aim];
        }
    }
}

// At most one particle a step, at most four at once, anywhere within 30
// pixels of the glow on each axis.
void Scatter(rt::Ctx& c) {
    MARK(c); const rt::Val particles = bi::instance_number(c, obj::oChargeBeamSpark2);
    if (particles <= 3) {
        MARK(c); const rt::Val across = bi::random(c, 60);
        MARK(c); const rt::Val down = bi::random(c, 60);
        MARK(c); bi::instance_create(c, c[bv::x] + 30 - across, c[bv::y] + 30 - down, obj::oChargeBeamSpark2);
    }
}

// A full charge draws the enemies' drops within 100 pixels of the glow
// toward the point 20 pixels above the player: 1 pixel a step from 120
// pixels away, 3 from 40 inward (a drop on the point itself: 3).
void PullPickups(rt::Ctx& c) {
    MARK(c); const bool any = rt::set(bi::instance_exists(c, obj::oPickup));
    if (!(any && c.of(obj::oCharacter)[iv::chargebeam] >= 1)) return;
    WITH(c, obj::oPickup) {
        MARK(c); const rt::Val reach = bi::distance_to_object(c, obj::oChargeBeamSpark1);
        if (!(reach < 100)) continue;
        const rt::Target p = c.of(obj::oCharacter);
        const rt::Val tx = p[bv::x], ty = p[bv::y] - 20;
        MARK(c); const rt::Val distance = bi::distance_to_point(c, tx, ty);
        MARK(c); const rt::Val speed = bi::clamp(c, 120 / distance, 1, 3);
        MARK(c); const rt::Val across = bi::point_direction(c, c[bv::x], c[bv::y], tx, ty);
        MARK(c); c[bv::x] += bi::lengthdir_x(c, speed, across);
        MARK(c); const rt::Val down = bi::point_direction(c, c[bv::x], c[bv::y], tx, ty);
        MARK(c); c[bv::y] += bi::lengthdir_y(c, speed, down);
    }
}

// The instance destroys itself when no instance of `object` exists; true then.
bool EndsWithout(rt::Ctx& c, const rt::Asset& object) {
    MARK(c); const bool exists = rt::set(bi::instance_exists(c, object));
    if (exists) return false;
    MARK(c); bi::instance_destroy(c);
    return true;
}

}  // namespace

void qvl_Object_oChargeBeamSpark1_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBeamSpark1_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
    TakeColour(c, &SparkSprites::charging);
}

// A lost charge ends the glow, yet the rest of the step still runs: the
// particle made then finds no glow in its first step and goes.
void qvl_Object_oChargeBeamSpark1_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBeamSpark1_Step_0"};
    if (EndsWithout(c, obj::oCharacter)) return;
    const rt::Target p = c.of(obj::oCharacter);
    if (p[iv::chargebeam] == 0) {
        MARK(c); bi::instance_destroy(c);
    } else {
        FollowCannon(c);
    }
    if (p[iv::chargebeam] >= 1) ShowFullCharge(c);
    Scatter(c);
    PullPickups(c);
}

// The charging glow plays its 14 frames once, then keeps cycling the last two.
void qvl_Object_oChargeBeamSpark1_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBeamSpark1_Other_7"};
    bool charging = Charging(c, PLAIN);
    for (const auto& upgrade : UPGRADES) charging = charging || Charging(c, upgrade.sprites);
    if (charging) {
        MARK(c); c[bv::image_index] = 12;
    }
}

void qvl_Object_oChargeBeamSpark2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBeamSpark2_Create_0"};
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::scale] = 1;
}

// A particle fades in over ten steps while it shrinks from 1.4 to 0.5,
// rides along with the glow's own movement and closes a tenth of the
// remaining gap each step; it goes on reaching the glow, when the glow is
// gone, or when the player spins in a jump.
void qvl_Object_oChargeBeamSpark2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBeamSpark2_Step_0"};
    if (EndsWithout(c, obj::oCharacter)) return;
    TakeColour(c, &SparkSprites::particle);
    if (EndsWithout(c, obj::oChargeBeamSpark1)) return;
    const rt::Target glow = c.of(obj::oChargeBeamSpark1);
    if (c[bv::image_alpha] < 1) {
        MARK(c); c[bv::image_alpha] += 0.1;
    }
    MARK(c); c[iv::scale] = 1.5 - c[bv::image_alpha];
    if (glow[bv::x] != glow[bv::xprevious]) {
        MARK(c); c[bv::x] += glow[bv::x] - glow[bv::xprevious];
    }
    if (glow[bv::y] != glow[bv::yprevious]) {
        MARK(c); c[bv::y] += glow[bv::y] - glow[bv::yprevious];
    }
    if (c[bv::x] != glow[bv::x]) {
        MARK(c); c[bv::x] += (glow[bv::x] - c[bv::x]) / 10;
    }
    if (c[bv::y] != glow[bv::y]) {
        MARK(c); c[bv::y] += (glow[bv::y] - c[bv::y]) / 10;
    }
    MARK(c); const rt::Val distance = bi::distance_to_point(c, glow[bv::x], glow[bv::y]);
    const rt::Target p = c.of(obj::oCharacter);
    if (distance < 2 || (p[iv::state] == 15 && p[iv::vjump] == 0)) {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oChargeBeamSpark2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBeamSpark2_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, c[bv::x], c[bv::y], c[iv::scale], c[iv::scale], 0, -1,
                                 c[bv::image_alpha]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}
