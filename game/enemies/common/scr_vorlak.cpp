// The Vorlak: the tuning of the alpha and gamma stages by creature number,
// the census that moves the lava stage on when a group is dead, the scan
// notice, the developer jump to a creature, and gamma creation.

#include <cmath>

namespace {

// One row of the tuning table; NA leaves that variable as the stage's
// Create event set it (no tuned value is -1).
struct Tuning {
    double maxspeedx, maxspeedy, myaccelx, myaccely, chasedelay, awaydelay, awayoffsetx, awayoffsety, myhealth,
        damage, givebackhp, hitandrun, candodge, canspmove, canspmove2, elecrotspeed, fallondeath;
};
constexpr double NA = -1;

const Tuning TUNING[42] = {
    {2.5, 2, 0.07, 0.09, 110, 170, 5, -55, 50, 7, 100, 0, 0, 0, NA, NA, 1},
    {2.65, 1.8, 0.06, 0.1, 100, 150, -20, -40, 60, 8, 100, 0, 0, 0, NA, NA, 1},
    {2.8, 2.2, 0.05, 0.1, 180, 220, -20, -20, 70, 9, 100, 0, 0, 0, NA, NA, 0},
    {2.6, 2, 0.06, 0.08, 90, 190, 20, -42, 70, 10, 100, 0, 1, 0, NA, NA, 0},
    {2.8, 2, 0.07, 0.1, 120, 210, -50, -30, 70, 10, 100, 1, 0, 0, NA, NA, 0},
    {2.65, 1.8, 0.06, 0.1, 100, 120, -10, -38, 60, 10, 100, 0, 0, 0, NA, NA, 0},
    {3, 1.2, 0.06, 0.1, 120, 180, -40, -38, 60, 10, 100, 1, 1, 0, NA, NA, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 13, 100, 0, 1, 1, NA, NA, 0},
    {3.3, 2.8, 0.14, 0.09, 40, 190, -80, -10, 70, 15, 200, 0, 0, 0, NA, NA, 0},
    {3.2, 2.8, 0.12, 0.07, 100, 160, -60, -30, 70, 15, 200, 0, 0, 1, NA, NA, 0},
    {3.5, 3, 0.09, 0.1, 90, 250, -80, -30, 70, 18, 200, 0, 1, 1, NA, NA, 0},
    {3.8, 3.2, 0.08, 0.1, 90, 250, -20, 30, 70, 20, 200, 0, 1, 1, NA, NA, 0},
    {2.8, 1.2, 0.08, 0.1, 90, 150, -20, -80, 100, 25, 240, 0, 1, 1, 0, 5, 0},
    {2, 2.3, 0.08, 0.1, 90, 150, -10, -70, 100, 25, 240, 0, 1, 1, 0, 5, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 13, 100, 0, 1, 1, NA, NA, 0},
    {2.8, 1.1, 0.1, 0.07, 120, 130, -30, -70, 100, 28, 240, 0, 0, 1, 0, 5, 0},
    {2.8, 1.1, 0.1, 0.07, 120, 130, -30, -70, 100, 28, 240, 0, 0, 1, 1, 5, 0},
    {2.8, 1.1, 0.1, 0.07, 120, 130, -30, -70, 100, 28, 240, 0, 1, 1, 1, 5, 0},
    {3.8, 3.2, 0.08, 0.1, 90, 250, -20, -30, 70, 20, 200, 0, 1, 1, NA, NA, 0},
    {2.8, 1.8, 0.12, 0.09, 120, 130, -30, -70, 100, 28, 240, 0, 1, 1, 1, 5, 0},
    {2.8, 1.8, 0.12, 0.09, 120, 130, -30, -70, 100, 28, 240, 0, 1, 1, 1, 5, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 100, 28, 240, 0, 1, 1, 0, 5, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 100, 28, 240, 0, 1, 1, 1, 5, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 30, 200, 0, 1, 1, NA, NA, 0},
    {3.3, 1.2, 0.06, 0.1, 120, 180, -40, -38, 70, 30, 200, 1, 1, 0, NA, NA, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 30, 200, 0, 1, 1, NA, NA, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 100, 35, 240, 0, 1, 1, 0, 5, 0},
    {2.5, 2, 0.07, 0.09, 110, 170, 5, -55, 10, 7, 100, 0, 0, 0, NA, NA, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 100, 35, 240, 0, 1, 1, 0, 5, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 100, 35, 240, 0, 1, 1, 0, 5, 0},
    {2.5, 2, 0.07, 0.09, 110, 170, 5, -55, 10, 7, 100, 0, 0, 0, NA, NA, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 100, 35, 240, 0, 1, 1, 0, 5, 0},
    {2.5, 2, 0.07, 0.09, 110, 170, 5, -55, 10, 7, 100, 0, 0, 0, NA, NA, 0},
    {2.5, 2, 0.07, 0.09, 110, 170, 5, -55, 10, 7, 100, 0, 0, 0, NA, NA, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 30, 200, 0, 1, 1, NA, NA, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 30, 200, 0, 1, 1, NA, NA, 0},
    {3, 2, 0.1, 0.1, 80, 120, -10, -30, 70, 30, 200, 0, 1, 1, NA, NA, 0},
    {3.3, 1.2, 0.06, 0.1, 120, 180, -40, -38, 70, 30, 200, 1, 1, 0, NA, NA, 0},
    {3.3, 1.2, 0.06, 0.1, 120, 180, -40, -38, 70, 30, 200, 1, 1, 0, NA, NA, 0},
    {2.4, 2, 0.12, 0.09, 120, 130, -30, -70, 120, 35, 240, 0, 1, 1, 1, 5, 0},
    {2.4, 1.8, 0.12, 0.09, 180, 100, -50, -70, 120, 35, 240, 0, 1, 1, 0, 5, 0},
    {3.3, 1.2, 0.06, 0.1, 120, 180, -40, -38, 70, 30, 200, 1, 1, 0, NA, NA, 0},
};

void Assign(rt::Ctx& c, const Tuning& t) {
    const struct {
        rt::IVar v;
        double value;
    } fields[] = {
        {iv::maxspeedx, t.maxspeedx},   {iv::maxspeedy, t.maxspeedy},     {iv::myaccelx, t.myaccelx},
        {iv::myaccely, t.myaccely},     {iv::chasedelay, t.chasedelay},   {iv::awaydelay, t.awaydelay},
        {iv::awayoffsetx, t.awayoffsetx}, {iv::awayoffsety, t.awayoffsety}, {iv::myhealth, t.myhealth},
        {iv::damage, t.damage},         {iv::givebackhp, t.givebackhp},   {iv::hitandrun, t.hitandrun},
        {iv::candodge, t.candodge},     {iv::canspmove, t.canspmove},     {iv::canspmove2, t.canspmove2},
        {iv::elecrotspeed, t.elecrotspeed}, {iv::fallondeath, t.fallondeath},
    };
    for (const auto& f : fields) {
        if (f.value == NA) continue;
        MARK(c); c[f.v] = f.value;
    }
}

// The numbers whose flags must all be 1 (exactly) for each lava stage.
const struct {
    int first, last;
} STAGES[11] = {{0, 0}, {1, 4}, {5, 12}, {13, 22}, {23, 24}, {25, 26}, {27, 32}, {0, 40}, {41, 41}, {42, 42},
                {43, 45}};

bool AllDead(rt::Ctx& c, int first, int last) {
    for (int n = first; n <= last; ++n)
        if (!(c[gv::vordead][n] == 1)) return false;
    return true;
}

// The developer jump: the room, x and y of creatures 0 to 12.
const struct {
    const rt::Asset* room;
    double x, y;
} JUMPS[13] = {
    {&rm::rm_a0h05, 624, 128}, {&rm::rm_a1h06, 16, 128},  {&rm::rm_a1b03, 16, 160},  {&rm::rm_a1b04, 1264, 160},
    {&rm::rm_a1b05, 16, 160},  {&rm::rm_a2h01, 1264, 160}, {&rm::rm_a2a09, 16, 208},  {&rm::rm_a2a05, 16, 192},
    {&rm::rm_a2h03, 624, 128}, {&rm::rm_a2c04, 16, 144},  {&rm::rm_a2c06, 1584, 624}, {&rm::rm_a2c08, 16, 384},
    {&rm::rm_a2c07, 602, 144},
};

}  // namespace

DynValue* qvl_Script_set_monster_vars(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_monster_vars", result, argc, args};
    MARK(c); c[iv::hitandrun] = 0;
    MARK(c); c[iv::candodge] = 0;
    MARK(c); c[iv::canspmove] = 0;
    MARK(c); c[iv::givebackhp] = 1000;
    MARK(c); c[iv::fallondeath] = 0;
    const double number = std::trunc(c.arg(0).real());
    if (number >= 0 && number <= 41) Assign(c, TUNING[int(number)]);
    MARK(c); c[iv::starthealth] = c[iv::myhealth];
    if (c[gv::difficulty] == 0) {
        MARK(c); c[iv::myhealth] -= 10;
    }
    if (c[gv::difficulty] >= 2) {
        MARK(c); c[iv::maxspeedx] *= 1.5;
        MARK(c); c[iv::maxspeedy] *= 1.2;
        MARK(c); c[iv::myaccelx] *= 1.5;
        MARK(c); c[iv::myaccely] *= 1.2;
    }
    MARK(c); c[iv::myhealth] = c[iv::myhealth] * c[gv::mod_alphagammaH];
    MARK(c); c[iv::damage] = c[iv::damage] * c[gv::mod_alphagammaD];
    return c.ret();
}

DynValue* qvl_Script_check_areaclear(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_check_areaclear", result, argc, args};
    for (int stage = 0; stage < 11; ++stage) {
        if (!(c[gv::lavastate] == stage) || !AllDead(c, STAGES[stage].first, STAGES[stage].last)) continue;
        MARK(c); bi::instance_create(c, 0, 0, obj::oBigQuake);
        if (stage == 4) {
            MARK(c); c[gv::timeofday] = 1;
        }
        MARK(c); c[gv::lavastate] = stage + 1;
    }
    return c.ret();
}

DynValue* qvl_Script_scan_monsters(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scan_monsters", result, argc, args};
    MARK(c); const rt::Val showing = bi::instance_exists(c, obj::oScanMonster);
    if (rt::set(showing)) return c.ret();
    MARK(c); c[iv::lognumber] = bi::instance_create(c, 0, 0, obj::oScanMonster);
    MARK(c); c.of(c[iv::lognumber])[iv::ammount] = c.arg(0);
    MARK(c); c.of(c[iv::lognumber])[iv::eventno] = c.arg(1);
    return c.ret();
}

// A number outside 0 to 12 names no creature with a known place: nothing
// is revived and the game stays where it is.
DynValue* qvl_Script_goto_monster(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_goto_monster", result, argc, args};
    MARK(c); c[iv::vor] = bi::get_integer(c, "Goto Monster...", 0);
    const double number = std::trunc(c[iv::vor].get().real());
    if (!(number >= 0 && number <= 12)) return c.ret();
    MARK(c); c[gv::vordead][c[iv::vor]] = 0;
    const auto& jump = JUMPS[int(number)];
    MARK(c); c[iv::targetx] = jump.x;
    MARK(c); c[iv::targety] = jump.y;
    MARK(c); c[iv::targetroom] = *jump.room;
    if (number == 12) {
        MARK(c); c[gv::vordead][11] = 1;
    }
    MARK(c); c[gv::targetx] = c[iv::targetx];
    MARK(c); c[gv::camstartx] = c[iv::targetx];
    MARK(c); c[gv::targety] = c[iv::targety];
    MARK(c); c[gv::camstarty] = c[iv::targety];
    MARK(c); bi::room_goto(c, c[iv::targetroom]);
    return c.ret();
}

DynValue* qvl_Script_create_gamma(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_create_gamma", result, argc, args};
    MARK(c); c[iv::vor] = bi::instance_create(c, c.arg(0), c.arg(1), obj::oMGamma);
    MARK(c); c.of(c[iv::vor])[iv::facing] = c.arg(3);
    MARK(c); c.of(c[iv::vor])[iv::myid] = c.arg(2);
    const rt::Val number = c.arg(2);
    WITH(c, c[iv::vor]) {
        MARK(c); scr::set_monster_vars(c, number);
        MARK(c); c[iv::shell] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oMAlphaShell);
        const rt::Target shell = c.of(c[iv::shell]);
        MARK(c); shell[bv::sprite_index] = spr::sMGammaShell;
        MARK(c); shell[iv::damage] = c[iv::damage];
        MARK(c); shell[iv::hpush] = 5;
        MARK(c); shell[iv::vpush] = -3;
        MARK(c); bi::event_user(c, 3);
    }
    if (c[gv::monstersalive] == 0) {
        MARK(c); scr::sfx_stop(c, snd::sndMGammaIntro);
        MARK(c); scr::sfx_play(c, snd::sndMGammaIntro);
        MARK(c); scr::mus_gamma_monster(c);
    }
    MARK(c); c[gv::monstersalive] += 1;
    return c.ret();
}
