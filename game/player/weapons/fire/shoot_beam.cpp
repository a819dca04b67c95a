// One trigger of the beam weapon: the muzzle flash, one to three projectiles
// set up from the beam upgrades and the shot table, the player's cooldown,
// and one firing sound.
#include <cmath>
#include <initializer_list>

namespace {

// A scale the table leaves out keeps the projectile's own.
constexpr double KEEP = -1;

struct ShotLook {
    const rt::Asset* sprite;
    double xscale, yscale;
    double offset;
    const rt::Asset* sound;
};

// One combination of the flags ibeam, wbeam, pbeam, sbeam.
struct ShotRow {
    double i, w, p, s;
    ShotLook uncharged, charged;
};

// clang-format off
const ShotRow SHOTS[] = {
    {0, 0, 0, 0, {&spr::sBeam, KEEP, KEEP, 0, &snd::sndFireBeam},         {&spr::sBeam2, KEEP, KEEP, 4, &snd::sndFireBeamC}},
    {0, 1, 0, 0, {&spr::sWBeam, KEEP, KEEP, 10, &snd::sndFireBeamW},      {&spr::sWBeam2, KEEP, KEEP, 10, &snd::sndFireBeamCW}},
    {1, 0, 0, 0, {&spr::sIBeam, KEEP, KEEP, 0, &snd::sndFireBeamI},       {&spr::sIBeam2, 1.4, KEEP, 0, &snd::sndFireBeamCI}},
    {0, 0, 1, 0, {&spr::sPBeam, KEEP, KEEP, 4, &snd::sndFireBeamP},       {&spr::sPBeam2, KEEP, KEEP, 4, &snd::sndFireBeamCP}},
    {0, 0, 0, 1, {&spr::sSBeam, KEEP, KEEP, 5, &snd::sndFireBeamS},       {&spr::sSBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCS}},
    {0, 1, 0, 1, {&spr::sWBeam, KEEP, KEEP, 12, &snd::sndFireBeamSW},     {&spr::sWBeam2, KEEP, KEEP, 12, &snd::sndFireBeamCSW}},
    {1, 0, 0, 1, {&spr::sISBeam, 0.6, KEEP, 8, &snd::sndFireBeamSI},      {&spr::sISBeam, 1.2, KEEP, 8, &snd::sndFireBeamCSI}},
    {0, 0, 1, 1, {&spr::sSPBeam, KEEP, KEEP, 8, &snd::sndFireBeamSP},     {&spr::sSPBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCSP}},
    {1, 1, 0, 0, {&spr::sIWBeam, KEEP, KEEP, 8, &snd::sndFireBeamWI},     {&spr::sIWBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCWI}},
    {0, 1, 1, 0, {&spr::sPBeam, KEEP, KEEP, 8, &snd::sndFireBeamWP},      {&spr::sPBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCWP}},
    {1, 0, 1, 0, {&spr::sIPBeam, 0.6, 0.6, 8, &snd::sndFireBeamIP},       {&spr::sIPBeam, KEEP, KEEP, 8, &snd::sndFireBeamCIP}},
    {1, 1, 0, 1, {&spr::sIWBeam, KEEP, KEEP, 8, &snd::sndFireBeamSWI},    {&spr::sIWBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCSWI}},
    {0, 1, 1, 1, {&spr::sPBeam, KEEP, KEEP, 8, &snd::sndFireBeamSWP},     {&spr::sPBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCSWP}},
    {1, 0, 1, 1, {&spr::sISPBeam, KEEP, KEEP, 8, &snd::sndFireBeamSIP},   {&spr::sISPBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCSIP}},
    {1, 1, 1, 0, {&spr::sIPBeam, 0.6, 0.6, 8, &snd::sndFireBeamWIP},      {&spr::sIPBeam, KEEP, KEEP, 8, &snd::sndFireBeamCWIP}},
    {1, 1, 1, 1, {&spr::sISWPBeam, KEEP, KEEP, 8, &snd::sndFireBeamSWIP}, {&spr::sISWPBeam2, KEEP, KEEP, 8, &snd::sndFireBeamCSWIP}},
};
// clang-format on

bool On(rt::Ctx& c, rt::GVar flag) { return c[flag] > 0.5; }
bool Truncated(rt::Ctx& c, rt::GVar flag) { return std::trunc(c[flag].get().real()) > 0; }

// The row whose four flags equal the globals; none for a flag other than 0
// or 1.
const ShotRow* RowOf(rt::Ctx& c) {
    for (const ShotRow& row : SHOTS)
        if (c[gv::ibeam] == row.i && c[gv::wbeam] == row.w && c[gv::pbeam] == row.p && c[gv::sbeam] == row.s)
            return &row;
    return nullptr;
}

const ShotLook* LookOf(const ShotRow* row, bool charged) {
    if (!row) return nullptr;
    return charged ? &row->charged : &row->uncharged;
}

void SetUpLook(rt::Ctx& c, const rt::Target& beam, const ShotLook& look) {
    MARK(c); beam[bv::sprite_index] = *look.sprite;
    if (look.xscale != KEEP) {
        MARK(c); beam[bv::image_xscale] = look.xscale;
    }
    if (look.yscale != KEEP) {
        MARK(c); beam[bv::image_yscale] = look.yscale;
    }
    MARK(c); beam[iv::offset] = look.offset;
}

void SetUpGlow(rt::Ctx& c, const rt::Target& beam, const rt::Val& dir, bool charged) {
    MARK(c); beam[bv::image_angle] = dir;
    MARK(c); beam[iv::fcolor] = bi::make_colour_rgb(c, 180, 180, 45);
    MARK(c); beam[iv::falpha] = 0.4;
    MARK(c); beam[iv::fxscale] = 0.6;
    MARK(c); beam[iv::fyscale] = 0.6;
    if (On(c, gv::wbeam)) {
        MARK(c); beam[iv::fcolor] = bi::make_colour_rgb(c, 240, 150, 210);
    }
    if (On(c, gv::pbeam)) {
        MARK(c); beam[iv::fcolor] = bi::make_colour_rgb(c, 120, 250, 210);
    }
    if (On(c, gv::ibeam)) {
        MARK(c); beam[iv::fcolor] = bi::make_colour_rgb(c, 75, 220, 255);
    }
    if (On(c, gv::sbeam)) {
        MARK(c); beam[iv::fxscale] = 0.8;
    }
    if (charged) {
        MARK(c); beam[iv::fxscale] = 1;
        MARK(c); beam[iv::fyscale] = 1;
    }
}

// Each upgrade scales the damage and lengthens the cooldown, in this order,
// so the double-precision products come out as the game's.
void SetUpDamage(rt::Ctx& c, const rt::Target& beam, bool charged, bool pair) {
    MARK(c); c[iv::nofire] = 5;
    MARK(c); beam[iv::damage] = 5;
    MARK(c); beam[iv::chargebeam] = 0;
    struct Upgrade {
        rt::GVar flag;
        double factor, cooldown;
    };
    for (const Upgrade& u : {Upgrade{gv::wbeam, 1.5, 2}, Upgrade{gv::ibeam, 1.5, 2}, Upgrade{gv::sbeam, 0.8, 2},
                             Upgrade{gv::pbeam, 1.2, 3}}) {
        if (On(c, u.flag)) {
            MARK(c); beam[iv::damage] *= u.factor;
            MARK(c); c[iv::nofire] += u.cooldown;
        }
    }
    if (charged) {
        MARK(c); beam[iv::damage] *= 3;
        MARK(c); beam[iv::chargebeam] = 1;
        if (pair) {
            MARK(c); beam[iv::damage] *= 0.6;
        }
    }
}

// Shots to the side start 4 pixels back and, to the left, a pixel higher
// unless the player hangs from a ledge; shots up start 4 pixels lower.
void Nudge(rt::Ctx& c, const rt::Target& beam) {
    if (c[iv::aimdirection] == 1) {
        MARK(c); beam[bv::x] += 4;
        if (c[iv::state] != c[iv::GRIP]) {
            MARK(c); beam[bv::y] -= 1;
        }
    }
    if (c[iv::aimdirection] == 0) {
        MARK(c); beam[bv::x] -= 4;
    }
    if (c[iv::aimdirection] == 6) {
        MARK(c); beam[bv::y] += 4;
        if (c[iv::facing] == c[iv::LEFT]) {
            MARK(c); beam[bv::x] += 1;
        }
    }
}

}  // namespace

DynValue* qvl_Script_shoot_beam(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_shoot_beam", result, argc, args};
    const rt::Val dir = c.arg(0);
    if (c[iv::chargebeam] < 1) {
        MARK(c); c[iv::chargebeam] = 0;
    }
    // The charge is now 0 or full: the shot is charged when it is full.
    const bool charged = c[iv::chargebeam] >= 1;
    MARK(c); bi::instance_create(c, c[bv::x] + c[iv::aspr2x], c[bv::y] + c[iv::aspr2y], obj::oMflash);
    // A charged wave shot without the Kirvex spread is two projectiles, each
    // at 0.6 of the charged damage.
    const bool pair = Truncated(c, gv::wbeam) && !On(c, gv::sbeam);
    MARK(c); c[iv::beams] = 1;
    if (pair && charged) {
        MARK(c); c[iv::beams] = 2;
    }
    if (On(c, gv::sbeam)) {
        MARK(c); c[iv::beams] = 3;
    }
    MARK(c); c[iv::i] = 0;
    REPEAT(c[iv::beams]) {
        MARK(c); c[iv::beam] = bi::instance_create(c, c[bv::x] + c[iv::aspr2x], c[bv::y] + c[iv::aspr2y], obj::oBeam);
        const rt::Target beam = c.of(c[iv::beam]);
        MARK(c); beam[iv::ibeam] = c[gv::ibeam];
        MARK(c); beam[iv::wbeam] = c[gv::wbeam];
        MARK(c); beam[iv::pbeam] = c[gv::pbeam];
        MARK(c); beam[iv::sbeam] = c[gv::sbeam];
        MARK(c); beam[iv::beamid] = c[iv::i];
        MARK(c); beam[bv::direction] = dir;
        MARK(c); beam[iv::maindir] = dir;
        MARK(c); beam[bv::speed] = 6.4;
        MARK(c); beam[iv::offset] = 0;
        if (On(c, gv::wbeam)) {
            MARK(c); c[gv::wbdir] = On(c, gv::wbdir) ? 0 : 1;
            MARK(c); beam[iv::wbeamdir] = c[gv::wbdir];
            MARK(c); beam[bv::speed] = 9;
            MARK(c); beam[bv::depth] = -1000;
        }
        if (On(c, gv::ibeam)) {
            MARK(c); const rt::Val delay = bi::random(c, 5);
            MARK(c); beam[bv::alarm][0] = delay + 1;
        }
        if (On(c, gv::pbeam)) {
            MARK(c); beam[bv::alarm][1] = 1;
        }
        if (charged) {
            MARK(c); beam[bv::speed] = 12;
        }
        SetUpGlow(c, beam, dir, charged);
        SetUpDamage(c, beam, charged, pair);
        Nudge(c, beam);
        const ShotLook* look = LookOf(RowOf(c), charged);
        if (look) SetUpLook(c, beam, *look);
        if (beam[iv::offset] != 0) {
            WITH(c, c[iv::beam]) {
                MARK(c); scr::beam_offset(c, c[iv::offset], c[iv::maindir]);
            }
        }
        MARK(c); c[iv::i] += 1;
    }
    const ShotLook* look = LookOf(RowOf(c), charged);
    if (look) {
        MARK(c); scr::PlaySoundMono(c, *look->sound);
    }
    return c.ret();
}
