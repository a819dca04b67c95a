// The expansion pass: the 74 expansions dealt over their locations from one
// pool, in three stages whose order and the moment the power bomb tanks join
// the pool depend on the run type (0 bombs, 1 screw attack, 2 power bombs).
#include "modes/randomizer/RandomizerLists.h"

DynValue* qvl_Script_scr_randomizer_items(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_items", result, argc, args};
    using randomizer::Append;
    using randomizer::DrawInto;
    const rt::Val runType = c.arg(0);
    const rt::Val entrySeed = randomizer::SeedPass(c);

    const rt::Val pool = randomizer::NewList(
        c, {52,  53,  54,  55,  56,  57,  60,  100, 101, 102, 104, 105, 106, 107, 109, 111, 150, 151, 152, 153, 154, 155,
            156, 159, 161, 163, 202, 203, 204, 205, 208, 210, 211, 214, 250, 252, 255, 257, 259, 303, 304, 307, 308, 309});
    Append(c, pool, {51, 110, 162, 207, 209, 215, 256, 300, 305});
    Append(c, pool, {50, 103, 108, 157, 158, 200, 201, 251, 306});
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 0) Append(c, pool, {254});
    if (runType == 0) Append(c, pool, {58, 59, 112, 160, 212, 213, 258, 301, 302});
    MARK(c); bi::ds_list_shuffle(c, pool);

    DrawInto(c, pool, {iv::mod_101, iv::mod_102, iv::mod_104, iv::mod_105, iv::mod_106});
    if (runType == 2) {
        MARK(c); c.of(obj::oControl)[iv::mod_108] = 58;
    } else {
        DrawInto(c, pool, iv::mod_108);
    }
    DrawInto(c, pool, iv::mod_109);
    if (runType == 1) {
        Append(c, pool, {58, 59, 112, 160, 212, 213, 258, 301, 302});
        MARK(c); bi::ds_list_shuffle(c, pool);
    }
    DrawInto(c, pool, {iv::mod_100, iv::mod_103, iv::mod_107, iv::mod_111, iv::mod_112});
    if (runType == 2) {
        Append(c, pool, {59, 112, 160, 212, 213, 258, 301, 302});
        MARK(c); bi::ds_list_shuffle(c, pool);
    }
    DrawInto(c, pool, {iv::mod_58,  iv::mod_59,  iv::mod_160, iv::mod_212, iv::mod_213, iv::mod_258, iv::mod_301,
                       iv::mod_302, iv::mod_52,  iv::mod_53,  iv::mod_54,  iv::mod_55,  iv::mod_56,  iv::mod_57,
                       iv::mod_60,  iv::mod_150, iv::mod_151, iv::mod_152, iv::mod_153, iv::mod_154, iv::mod_155,
                       iv::mod_156, iv::mod_159, iv::mod_161, iv::mod_163, iv::mod_202, iv::mod_203, iv::mod_204,
                       iv::mod_205, iv::mod_208, iv::mod_210, iv::mod_211, iv::mod_214, iv::mod_250, iv::mod_252,
                       iv::mod_255, iv::mod_257, iv::mod_259, iv::mod_303, iv::mod_304, iv::mod_307, iv::mod_308,
                       iv::mod_309, iv::mod_51,  iv::mod_110, iv::mod_162, iv::mod_207, iv::mod_209, iv::mod_215,
                       iv::mod_256, iv::mod_300, iv::mod_305, iv::mod_50,  iv::mod_157, iv::mod_158, iv::mod_200,
                       iv::mod_201, iv::mod_251});
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 0) {
        DrawInto(c, pool, iv::mod_254);
    } else {
        MARK(c); c.of(obj::oControl)[iv::mod_254] = 254;
    }
    DrawInto(c, pool, iv::mod_306);
    MARK(c); c.of(obj::oControl)[iv::mod_206] = 206;
    MARK(c); c.of(obj::oControl)[iv::mod_253] = 253;
    MARK(c); bi::ds_list_destroy(c, pool);
    MARK(c); bi::random_set_seed(c, entrySeed);
    return c.ret();
}
