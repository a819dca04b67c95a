// The logic scripts that no other game code calls: a draw refusing bombs,
// power bomb tanks, the speed booster or the space jump by argument pairs,
// and the four coin shuffles.
#include "modes/randomizer/PoolDraws.h"
#include "modes/randomizer/RandomizerLists.h"

DynValue* qvl_Script_scr_logic_misc(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_logic_misc", result, argc, args};
    bool refusing[4];
    for (int n = 0; n < 4; ++n) refusing[n] = c.arg(2 * n) == 1 && c.arg(2 * n + 1) != 1;
    // A check refuses only when its pair says so; an undefined entry reads as 0.
    auto count = [&](const rt::Val& entry) {
        const rt::Val item = entry.undefined() ? rt::Val(0) : entry;
        return !(refusing[0] && item == 0) +
               !(refusing[1] && randomizer::IsOneOf(item, {58, 59, 112, 160, 212, 213, 258, 301, 302})) +
               !(refusing[2] && item == 7) + !(refusing[3] && item == 6);
    };
    rt::Val candidate =
        randomizer::GuardedTake(c, "scr_logic_misc", [&](const rt::Val& item) { return count(item) == 4; });
    MARK(c); c[iv::checkcounter] = count(candidate);
    MARK(c); c[iv::temp_mod] = candidate;
    return c.ret(candidate);
}

namespace {

DynValue* CoinShuffle(rt::Ctx& c, rt::IVar list) {
    const rt::Val coins = c.of(obj::oControl)[list];
    MARK(c); bi::ds_list_shuffle(c, coins);
    return c.ret(randomizer::Last(c, coins));
}

}  // namespace

DynValue* qvl_Script_scr_logic_bomb_shuffle(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_logic_bomb_shuffle", result, argc, args};
    return CoinShuffle(c, iv::list_bombs);
}

DynValue* qvl_Script_scr_logic_PB_shuffle(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_logic_PB_shuffle", result, argc, args};
    return CoinShuffle(c, iv::list_powerbombs);
}

DynValue* qvl_Script_scr_logic_SB_shuffle(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_logic_SB_shuffle", result, argc, args};
    return CoinShuffle(c, iv::list_speedbooster);
}

DynValue* qvl_Script_scr_logic_SJ_shuffle(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_logic_SJ_shuffle", result, argc, args};
    return CoinShuffle(c, iv::list_spacejump);
}
