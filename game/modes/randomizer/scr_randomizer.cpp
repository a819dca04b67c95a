// The classic randomizer: the driver seeds the generator, draws a run type
// among the admitted runs, runs that run's class pass for the 14 majors and,
// with expansions randomized, the expansion pass; each pass leaves the
// generator on the seed it found.
#include "modes/randomizer/RandomizerLists.h"

namespace {

using randomizer::DrawInto;

// The majors after the three early locations, in the order they are dealt.
void DrawLaterMajors(rt::Ctx& c, const rt::Val& pool) {
    DrawInto(c, pool, {iv::mod_jumpball, iv::mod_hijump, iv::mod_ostrel, iv::mod_spacejump, iv::mod_speedbooster,
                       iv::mod_screwattack, iv::mod_ice, iv::mod_wave, iv::mod_kirvex, iv::mod_plasma,
                       iv::mod_gravity});
}

// The bomb and screw-attack runs, on a pool of the other 13 majors: `placed`
// goes to the early location of a drawn pick; with expansions randomized the
// other early locations refuse `refused`, whose draw is put back by a
// reshuffle (eleven other numbers lie in the pool, so a draw soon passes).
void EarlyPickPass(rt::Ctx& c, const rt::Val& pool, int placed, int refused) {
    MARK(c); bi::ds_list_shuffle(c, pool);
    const rt::Val picks = randomizer::NewList(c, {0, 1, 2});
    MARK(c); bi::ds_list_shuffle(c, picks);
    const rt::Val pick = randomizer::Last(c, picks);
    const rt::IVar early[] = {iv::mod_bombs, iv::mod_spider, iv::mod_charge};
    for (int n = 0; n < 3; ++n) {
        if (pick == n) {
            MARK(c); c.of(obj::oControl)[early[n]] = placed;
        } else if (c.of(obj::oControl)[iv::mod_randomitems] == 1) {
            for (;;) {
                MARK(c); rt::Val size = bi::ds_list_size(c, pool);
                MARK(c); c.of(obj::oControl)[early[n]] = bi::ds_list_find_value(c, pool, size - 1);
                if (c.of(obj::oControl)[early[n]] != refused) {
                    MARK(c); bi::ds_list_delete(c, pool, size - 1);
                    break;
                }
                MARK(c); bi::ds_list_shuffle(c, pool);
            }
        } else {
            DrawInto(c, pool, early[n]);
        }
    }
    DrawLaterMajors(c, pool);
    MARK(c); bi::ds_list_destroy(c, pool);
    MARK(c); bi::ds_list_destroy(c, picks);
}

}  // namespace

DynValue* qvl_Script_scr_randomizer(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer", result, argc, args};
    const rt::Val entrySeed = randomizer::SeedPass(c);
    MARK(c); rt::Val runs = bi::ds_list_create(c);
    const bool randomItems = c.of(obj::oControl)[iv::mod_randomitems] == 1;
    if (c.of(obj::oControl)[iv::mod_bombrun] == 1 && randomItems) {
        MARK(c); bi::ds_list_add(c, runs, 0);
    }
    if (c.of(obj::oControl)[iv::mod_screwattackrun] == 1 && randomItems) {
        MARK(c); bi::ds_list_add(c, runs, 1);
    }
    if (c.of(obj::oControl)[iv::mod_powerbombrun] == 1 && randomItems) {
        MARK(c); bi::ds_list_add(c, runs, 2);
    }
    if (c.of(obj::oControl)[iv::mod_bombrun] == 0 && c.of(obj::oControl)[iv::mod_screwattackrun] == 0 &&
        c.of(obj::oControl)[iv::mod_powerbombrun] == 0) {
        MARK(c); bi::ds_list_add(c, runs, 0);
    }
    MARK(c); bi::ds_list_shuffle(c, runs);
    rt::Val runType = randomizer::Last(c, runs);
    // The run list lives only for the draw.
    MARK(c); bi::ds_list_destroy(c, runs);
    if (runType.undefined() || c.of(obj::oControl)[iv::mod_randomitems] == 0) runType = 0;
    if (runType == 1) {
        MARK(c); scr::scr_randomizer_screwattack(c);
    } else if (runType == 2) {
        MARK(c); scr::scr_randomizer_powerbombs(c);
    } else {
        MARK(c); scr::scr_randomizer_bombs(c);
    }
    MARK(c); bi::random_set_seed(c, entrySeed);
    if (c.of(obj::oControl)[iv::mod_randomitems] == 1) {
        MARK(c); scr::scr_randomizer_items(c, runType);
    }
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_bombs(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_bombs", result, argc, args};
    const rt::Val pool = randomizer::NewList(c, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    EarlyPickPass(c, pool, 0, 8);
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_screwattack(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_screwattack", result, argc, args};
    const rt::Val pool = randomizer::NewList(c, {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14});
    EarlyPickPass(c, pool, 8, 0);
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_powerbombs(CInstance* self, CInstance* other, DynValue* result, int argc,
                                               DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_powerbombs", result, argc, args};
    const rt::Val pool = randomizer::NewList(c, {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14});
    MARK(c); bi::ds_list_shuffle(c, pool);
    DrawInto(c, pool, {iv::mod_bombs, iv::mod_spider, iv::mod_charge});
    randomizer::Append(c, pool, {0, 8});
    MARK(c); bi::ds_list_shuffle(c, pool);
    DrawLaterMajors(c, pool);
    MARK(c); bi::ds_list_destroy(c, pool);
    return c.ret();
}

// Four scripts of the randomizer that have no statements.
DynValue* qvl_Script_scr_randomizer_encrypted(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_encrypted", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_read(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_read", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_scr_rand_encrypt_read(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_rand_encrypt_read", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_scr_rand_encrypt_write(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_rand_encrypt_write", result, argc, args};
    return c.ret();
}
