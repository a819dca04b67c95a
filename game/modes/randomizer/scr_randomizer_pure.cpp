// The pure-random mode: majors and expansions share one pool dealt over all
// 88 locations, the speed-booster walls and a few locations refusing some
// items; coin lists decide whether three locations accept anything.
#include <initializer_list>
#include <utility>

#include "modes/randomizer/PoolDraws.h"
#include "modes/randomizer/RandomizerLists.h"

namespace {

using randomizer::DrawPool;
using randomizer::Flag;
using randomizer::IsOneOf;

// A list of oControl with its entries, shuffled when asked.
void MakeList(rt::Ctx& c, rt::IVar variable, std::initializer_list<int> entries, bool shuffled) {
    MARK(c); c.of(obj::oControl)[variable] = bi::ds_list_create(c);
    randomizer::Append(c, c.of(obj::oControl)[variable], entries);
    if (shuffled) {
        MARK(c); bi::ds_list_shuffle(c, c.of(obj::oControl)[variable]);
    }
}

rt::Val Coin(rt::Ctx& c, rt::IVar list) { return randomizer::Last(c, c.of(obj::oControl)[list]); }

void Take(rt::Ctx& c, rt::IVar location, const rt::Val& item) {
    MARK(c); c.of(obj::oControl)[location] = item;
}

// Bombs, high jump and space jump are refused once the walls took two.
bool ThreeAllowed(rt::Ctx& c, const rt::Val& item) {
    return !(IsOneOf(item, {0, 4, 6}) && c.of(obj::oControl)[iv::threecount] > 1);
}

void GuardedTakes(rt::Ctx& c) {
    const char* draw = "scr_randomizer_pure";
    auto powerUp = [](const rt::Val& item) { return randomizer::IsMajorOrEnergyTank(item); };
    Take(c, iv::mod_plasma, randomizer::GuardedTake(c, draw, powerUp));
    Take(c, iv::mod_spacejump, randomizer::GuardedTake(c, draw, powerUp));
    for (const auto& coin : {std::pair<rt::IVar, rt::IVar>{iv::mod_ice, iv::list_ibeam},
                             std::pair<rt::IVar, rt::IVar>{iv::mod_50, iv::list_genesis},
                             std::pair<rt::IVar, rt::IVar>{iv::mod_jumpball, iv::list_jumpball}}) {
        const bool anything = Coin(c, coin.second) == 1;
        Take(c, coin.first, randomizer::GuardedTake(c, draw, [&](const rt::Val& item) {
                 return anything || randomizer::IsMajorOrEnergyTank(item);
             }));
    }
    Take(c, iv::mod_53, randomizer::GuardedTake(c, draw, [&](const rt::Val& item) {
             return item != 0 && !(item == 7 && !(c.of(obj::oControl)[iv::bombs_wall] == 0 &&
                                                  c.of(obj::oControl)[iv::spacejump_wall] == 0));
         }));
    Take(c, iv::mod_57, randomizer::GuardedTake(c, draw, [&](const rt::Val& item) {
             return !IsOneOf(item, {4, 6}) && !(item == 7 && !(c.of(obj::oControl)[iv::spacejump_wall] == 0 &&
                                                                c.of(obj::oControl)[iv::hijump_wall] == 0));
         }));
    auto noScrew = [&](const rt::Val& item) {
        return item != 8 && !(item == 7 && !(c.of(obj::oControl)[iv::screw_wall] == 0));
    };
    Take(c, iv::mod_259, randomizer::GuardedTake(c, draw, noScrew));
    Take(c, iv::mod_300, randomizer::GuardedTake(c, draw, noScrew));
    Take(c, iv::mod_160, randomizer::GuardedTake(c, draw, [&](const rt::Val& item) {
             return !(item == 7 && !(c.of(obj::oControl)[iv::screw_wall] == 0)) && ThreeAllowed(c, item);
         }));
    Take(c, iv::mod_158, randomizer::GuardedTake(c, draw, [&](const rt::Val& item) { return ThreeAllowed(c, item); }));
}

void WallDraws(rt::Ctx& c) {
    const struct {
        rt::IVar location;
        int space, gravity, screw, spider, spring;
    } walls[] = {
        {iv::mod_54, 1, 1, 1, 1, 1},  {iv::mod_55, 1, 1, 1, 1, 1},  {iv::mod_110, 1, 1, 0, 1, 0},
        {iv::mod_161, 1, 1, 1, 1, 1}, {iv::mod_162, 1, 1, 1, 1, 1}, {iv::mod_201, 1, 1, 1, 1, 1},
        {iv::mod_204, 1, 1, 1, 1, 1}, {iv::mod_205, 1, 1, 1, 1, 1}, {iv::mod_207, 1, 1, 1, 1, 1},
        {iv::mod_208, 1, 1, 1, 1, 1}, {iv::mod_209, 1, 1, 1, 1, 1}, {iv::mod_212, 0, 1, 1, 1, 1},
        {iv::mod_301, 1, 1, 1, 1, 1}, {iv::mod_305, 1, 0, 1, 1, 1}, {iv::mod_306, 0, 0, 1, 1, 1},
        {iv::mod_307, 1, 0, 1, 1, 1}, {iv::mod_309, 1, 0, 1, 1, 1}, {iv::mod_255, 1, 1, 1, 1, 1},
    };
    for (const auto& w : walls) {
        MARK(c); c.of(obj::oControl)[w.location] =
            scr::scr_logic_SB_wall(c, w.space, w.gravity, w.screw, w.spider, w.spring);
    }
}

}  // namespace

DynValue* qvl_Script_scr_randomizer_pure(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_pure", result, argc, args};
    const rt::Val keptSeed = randomizer::SeedPass(c);
    MakeList(c, iv::list_bombs, {1, 0}, false);
    MakeList(c, iv::list_powerbombs, {1}, false);
    MakeList(c, iv::list_speedbooster, {1, 0}, true);
    MakeList(c, iv::list_spacejump, {0}, true);
    MakeList(c, iv::list_vathrin, {0}, true);
    MakeList(c, iv::list_genesis, {1, 0, 0, 0, 0}, true);
    MakeList(c, iv::list_ibeam, {1, 0, 0, 0, 0}, true);
    MakeList(c, iv::list_jumpball, {1, 1, 0, 0}, true);
    MakeList(c, iv::list_33percent, {1, 0, 0}, true);

    MakeList(c, iv::list_locations,
             {52,  53,  54,  55,  56,  57,  60,  100, 101, 102, 104, 105, 106, 107, 109, 111, 150, 151,
              152, 153, 154, 155, 156, 159, 161, 163, 202, 203, 204, 205, 208, 210, 211, 214, 250, 252,
              255, 257, 259, 303, 304, 307, 308, 309, 51,  110, 162, 207, 209, 215, 256, 300, 305, 50,
              103, 108, 157, 158, 200, 201, 251, 306},
             false);
    const rt::Val pool = randomizer::Pool(c);
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 0) randomizer::Append(c, pool, {254});
    randomizer::Append(c, pool, {58, 59, 112, 160, 212, 213, 258, 301, 302});
    MARK(c); bi::ds_list_shuffle(c, pool);
    randomizer::DrawInto(c, pool, {iv::mod_51, iv::mod_56, iv::mod_60});
    randomizer::Append(c, pool, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    MARK(c); bi::ds_list_shuffle(c, pool);

    for (rt::IVar wall : {iv::bombs_wall, iv::spider_wall, iv::spring_wall, iv::hijump_wall, iv::spacejump_wall,
                          iv::screw_wall, iv::gravity_wall, iv::ostrel_wall, iv::threecount}) {
        MARK(c); c.of(obj::oControl)[wall] = 0;
    }
    WallDraws(c);
    GuardedTakes(c);

    DrawPool(c, {iv::mod_gravity, iv::mod_screwattack, iv::mod_hijump, iv::mod_speedbooster, iv::mod_wave,
                 iv::mod_kirvex, iv::mod_bombs, iv::mod_spider, iv::mod_ostrel, iv::mod_charge});
    DrawPool(c, {iv::mod_100, iv::mod_101, iv::mod_102, iv::mod_103, iv::mod_104, iv::mod_105, iv::mod_106,
                 iv::mod_107, iv::mod_108, iv::mod_109, iv::mod_52, iv::mod_152, iv::mod_163});
    MARK(c); c.of(obj::oControl)[iv::mod_111] = scr::scr_random_draw_111(c);
    DrawPool(c, {iv::mod_150, iv::mod_151, iv::mod_153, iv::mod_154, iv::mod_155, iv::mod_156, iv::mod_159,
                 iv::mod_202, iv::mod_203, iv::mod_210, iv::mod_211, iv::mod_214, iv::mod_250, iv::mod_252});
    MARK(c); c.of(obj::oControl)[iv::mod_257] = scr::scr_random_draw_spider(c);
    MARK(c); c.of(obj::oControl)[iv::mod_303] = scr::scr_random_draw_gravity_spider(c);
    DrawPool(c, {iv::mod_304, iv::mod_308, iv::mod_215, iv::mod_256});
    MARK(c); c.of(obj::oControl)[iv::mod_206] = 206;
    DrawPool(c, {iv::mod_157, iv::mod_200, iv::mod_251});
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 0) {
        DrawPool(c, {iv::mod_254});
    } else {
        MARK(c); c.of(obj::oControl)[iv::mod_254] = 254;
    }
    MARK(c); c.of(obj::oControl)[iv::mod_302] = scr::scr_random_draw_gravity(c);
    DrawPool(c, {iv::mod_58, iv::mod_59});
    MARK(c); c.of(obj::oControl)[iv::mod_112] = scr::scr_random_draw_112(c);
    DrawPool(c, {iv::mod_213, iv::mod_258});
    MARK(c); c.of(obj::oControl)[iv::mod_253] = 253;

    for (rt::IVar list : {iv::list_bombs, iv::list_powerbombs, iv::list_speedbooster, iv::list_spacejump,
                          iv::list_vathrin, iv::list_genesis, iv::list_ibeam, iv::list_jumpball, iv::list_33percent,
                          iv::list_locations}) {
        MARK(c); bi::ds_list_destroy(c, c.of(obj::oControl)[list]);
    }
    MARK(c); bi::random_set_seed(c, keptSeed);
    return c.ret();
}
