// The split mode: the majors shuffled among the major locations, and the
// expansions among the expansion locations, each from a pool of its own.
#include <initializer_list>

#include "modes/randomizer/RandomizerLists.h"

DynValue* qvl_Script_scr_rand_split_powerups(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_rand_split_powerups", result, argc, args};
    const rt::Val keptSeed = randomizer::SeedPass(c);
    const rt::Val pool = randomizer::NewList(c, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    MARK(c); bi::ds_list_shuffle(c, pool);
    randomizer::DrawInto(c, pool, {iv::mod_bombs, iv::mod_spider, iv::mod_charge, iv::mod_jumpball, iv::mod_hijump,
                                   iv::mod_ostrel, iv::mod_spacejump, iv::mod_speedbooster, iv::mod_screwattack,
                                   iv::mod_ice, iv::mod_wave, iv::mod_kirvex, iv::mod_plasma, iv::mod_gravity});
    // Emptied by the deal and never read again.
    MARK(c); bi::ds_list_destroy(c, pool);
    MARK(c); bi::random_set_seed(c, keptSeed);
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_split_items(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_split_items", result, argc, args};
    MARK(c); rt::Val keptSeed = bi::random_get_seed(c);
    MARK(c); bi::randomize(c);
    if (c.of(obj::oControl)[iv::mod_usemanualseed] == 1) {
        MARK(c); bi::random_set_seed(c, c.of(obj::oControl)[iv::mod_seed]);
    }
    MARK(c); c.of(obj::oControl)[iv::list_powerbombs] = randomizer::NewList(c, {1, 0, 0, 0});
    MARK(c); c.of(obj::oControl)[iv::list_locations] = randomizer::NewList(
        c, {52,  53,  54,  55,  56,  57,  60,  100, 101, 102, 104, 105, 106, 107, 109, 111, 150, 151, 152, 153, 154,
            155, 156, 159, 161, 163, 202, 203, 204, 205, 208, 210, 211, 214, 250, 252, 255, 257, 259, 303, 304, 307,
            308, 309, 51,  110, 162, 207, 209, 215, 256, 300, 305, 50,  103, 108, 157, 158, 200, 201, 251, 306});
    const rt::Val pool = c.of(obj::oControl)[iv::list_locations];
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 0) randomizer::Append(c, pool, {254});
    randomizer::Append(c, pool, {58, 59, 112, 160, 212, 213, 258, 301, 302});
    MARK(c); bi::ds_list_shuffle(c, pool);
    randomizer::DrawPool(c, {iv::mod_100, iv::mod_101, iv::mod_102, iv::mod_103, iv::mod_104, iv::mod_105, iv::mod_106,
                 iv::mod_107, iv::mod_108, iv::mod_109});
    randomizer::DrawPool(c, {iv::mod_58, iv::mod_59, iv::mod_112, iv::mod_160, iv::mod_212, iv::mod_213, iv::mod_258,
                 iv::mod_301, iv::mod_302});
    randomizer::DrawPool(c, {iv::mod_52,  iv::mod_53,  iv::mod_54,  iv::mod_55,  iv::mod_56,  iv::mod_57,  iv::mod_60,
                 iv::mod_111, iv::mod_150, iv::mod_151, iv::mod_152, iv::mod_153, iv::mod_154, iv::mod_155,
                 iv::mod_156, iv::mod_159, iv::mod_161, iv::mod_163, iv::mod_202, iv::mod_203, iv::mod_204,
                 iv::mod_205, iv::mod_208, iv::mod_210, iv::mod_211, iv::mod_214, iv::mod_250, iv::mod_252,
                 iv::mod_255, iv::mod_257, iv::mod_259, iv::mod_303, iv::mod_304, iv::mod_307, iv::mod_308,
                 iv::mod_309});
    randomizer::DrawPool(c, {iv::mod_51, iv::mod_110, iv::mod_162, iv::mod_207, iv::mod_209, iv::mod_215, iv::mod_256,
                 iv::mod_300, iv::mod_305});
    randomizer::DrawPool(c, {iv::mod_50, iv::mod_157, iv::mod_158, iv::mod_200, iv::mod_201, iv::mod_251});
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 0) {
        randomizer::DrawPool(c, {iv::mod_254});
    } else {
        MARK(c); c.of(obj::oControl)[iv::mod_254] = 254;
    }
    randomizer::DrawPool(c, {iv::mod_306});
    MARK(c); c.of(obj::oControl)[iv::mod_206] = 206;
    MARK(c); c.of(obj::oControl)[iv::mod_253] = 253;
    MARK(c); bi::random_set_seed(c, keptSeed);
    return c.ret();
}
