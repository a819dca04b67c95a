// The pool's draws for the pure-random and split modes: the plain draw, the
// speed-booster wall draw with its wall flags, the conditional draws of
// single locations, and the item class tests.
#include <cmath>
#include <initializer_list>

#include "modes/randomizer/PoolDraws.h"

namespace {

using randomizer::Flag;
using randomizer::IsOneOf;

// Sets `checkcounter` to the tests the taken candidate passed, as each look
// of these draws counts them.
template <class Count>
rt::Val CountedTake(rt::Ctx& c, const char* draw, int tests, Count count) {
    rt::Val candidate = randomizer::GuardedTake(c, draw, [&](const rt::Val& item) { return count(item) == tests; });
    MARK(c); c[iv::checkcounter] = count(candidate);
    return candidate;
}

// Walls between the speed booster and the draws of locations 111 and 112.
int WallCount(rt::Ctx& c) {
    return (Flag(c, iv::bombs_wall) || Flag(c, iv::spring_wall)) + Flag(c, iv::spider_wall) +
           Flag(c, iv::spacejump_wall) + Flag(c, iv::hijump_wall);
}

int SpiderSpringSpaceWalls(rt::Ctx& c) {
    return Flag(c, iv::bombs_wall) + (Flag(c, iv::spider_wall) && Flag(c, iv::spring_wall)) +
           Flag(c, iv::spacejump_wall);
}

// The speed booster refused behind more than one wall or behind the screw
// attack's; and no early-game item at both 111 and 112.
int CountLocation111Or112(rt::Ctx& c, const rt::Val& item, int walls, rt::IVar otherLocation,
                          std::initializer_list<int> early) {
    const rt::Val other = c.of(obj::oControl)[otherLocation];
    return !(item == 7 && walls > 1) + !(item == 7 && Flag(c, iv::screw_wall)) +
           !(IsOneOf(item, early) && IsOneOf(other, early));
}

}  // namespace

DynValue* qvl_Script_scr_random_draw_pool(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_pool", result, argc, args};
    const rt::Val pool = randomizer::Pool(c);
    MARK(c); rt::Val size = bi::ds_list_size(c, pool);
    MARK(c); rt::Val item = bi::ds_list_find_value(c, pool, size - 1);
    MARK(c); bi::ds_list_delete(c, pool, size - 1);
    return c.ret(item);
}

DynValue* qvl_Script_scr_logic_SB_wall(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_logic_SB_wall", result, argc, args};
    const bool space = c.arg(0) == 1, gravity = c.arg(1) == 1, screw = c.arg(2) == 1, spider = c.arg(3) == 1,
               spring = c.arg(4) == 1;
    const rt::Val candidate = CountedTake(c, "scr_logic_SB_wall", 7, [&](const rt::Val& item) {
        return (c.of(obj::oControl)[iv::threecount] > 2 || !IsOneOf(item, {0, 4, 6})) + (space || item != 6) +
               (gravity || item != 9) + (screw || item != 8) + (spider || item != 2) + (spring || item != 3) +
               (item != 7);
    });
    MARK(c); scr::scr_randomizer_pure_wall(c, candidate);
    MARK(c); scr::scr_randomizer_pure_vars(c, candidate);
    return c.ret(candidate);
}

DynValue* qvl_Script_scr_randomizer_pure_wall(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_pure_wall", result, argc, args};
    const struct {
        int item;
        rt::IVar flag;
    } walls[] = {{0, iv::bombs_wall},  {2, iv::spider_wall},    {3, iv::spring_wall}, {4, iv::hijump_wall},
                 {5, iv::ostrel_wall}, {6, iv::spacejump_wall}, {8, iv::screw_wall},  {9, iv::gravity_wall}};
    const rt::Val item = c.arg(0);
    if (item.undefined()) return c.ret();
    const double whole = std::trunc(item.real());
    for (const auto& wall : walls) {
        if (wall.item == whole) {
            MARK(c); c.of(obj::oControl)[wall.flag] = 1;
        }
    }
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_pure_vars(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_pure_vars", result, argc, args};
    const rt::Val item = c.arg(0);
    if (item.undefined()) return c.ret();
    const double whole = std::trunc(item.real());
    if (whole == 0 || whole == 4 || whole == 6) {
        MARK(c); c.of(obj::oControl)[iv::threecount] += 1;
    }
    return c.ret();
}

DynValue* qvl_Script_scr_randomizer_pure_area2(CInstance* self, CInstance* other, DynValue* result, int argc,
                                               DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_randomizer_pure_area2", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_scr_random_draw_gravity(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_gravity", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_gravity", 2, [&](const rt::Val& item) {
        return !(item == 7 && Flag(c, iv::gravity_wall)) + (item != 9);
    }));
}

DynValue* qvl_Script_scr_random_draw_screw(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_screw", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_screw", 1, [&](const rt::Val& item) { return int(item != 8); }));
}

DynValue* qvl_Script_scr_random_draw_gravity_spider(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_gravity_spider", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_gravity_spider", 3, [&](const rt::Val& item) {
        return !(item == 7 && (Flag(c, iv::gravity_wall) || Flag(c, iv::spider_wall))) + (item != 9) + (item != 2);
    }));
}

DynValue* qvl_Script_scr_random_draw_spider_spring_space_111(CInstance* self, CInstance* other, DynValue* result,
                                                             int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_spider_spring_space_111", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_spider_spring_space_111", 2, [&](const rt::Val& item) {
        return !(item == 7 && SpiderSpringSpaceWalls(c) > 1) + !(item == 7 && Flag(c, iv::screw_wall));
    }));
}

DynValue* qvl_Script_scr_random_draw_spider_spring_space_112(CInstance* self, CInstance* other, DynValue* result,
                                                             int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_spider_spring_space_112", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_spider_spring_space_112", 3, [&](const rt::Val& item) {
        return CountLocation111Or112(c, item, SpiderSpringSpaceWalls(c), iv::mod_111, {0, 2, 3, 6, 7});
    }));
}

DynValue* qvl_Script_scr_random_draw_111(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_111", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_111", 3, [&](const rt::Val& item) {
        return CountLocation111Or112(c, item, WallCount(c), iv::mod_112, {0, 2, 3, 4, 6, 7});
    }));
}

DynValue* qvl_Script_scr_random_draw_112(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_112", result, argc, args};
    return c.ret(CountedTake(c, "scr_random_draw_112", 3, [&](const rt::Val& item) {
        return CountLocation111Or112(c, item, WallCount(c), iv::mod_111, {0, 2, 3, 4, 6, 7});
    }));
}

DynValue* qvl_Script_scr_random_draw_spider(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_random_draw_spider", result, argc, args};
    return c.ret(randomizer::GuardedTake(c, "scr_random_draw_spider", [&](const rt::Val& item) {
        return !IsOneOf(item, {2, 6, 7}) ||
               (item != 2 && c.of(obj::oControl)[iv::spider_wall] == 0 && c.of(obj::oControl)[iv::spacejump_wall] == 0);
    }));
}

DynValue* qvl_Script_scr_PU(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_PU", result, argc, args};
    return c.ret(randomizer::IsMajor(c.arg(0)) ? 1 : 0);
}

DynValue* qvl_Script_scr_PUorET(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_PUorET", result, argc, args};
    return c.ret(randomizer::IsMajorOrEnergyTank(c.arg(0)) ? 1 : 0);
}
