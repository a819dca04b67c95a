#include <cmath>
#include <initializer_list>

#include "modes/randomizer/PoolDraws.h"

namespace randomizer {

rt::Val Pool(rt::Ctx& c) { return c.of(obj::oControl)[iv::list_locations]; }

rt::Val EntryAt(rt::Ctx& c, const rt::Val& pool, int position) {
    MARK(c); rt::Val entry = bi::ds_list_find_value(c, pool, position);
    return entry;
}

bool IsOneOf(const rt::Val& item, std::initializer_list<int> numbers) {
    for (int n : numbers)
        if (item == n) return true;
    return false;
}

namespace {

bool Truncates(const rt::Val& item, std::initializer_list<int> numbers) {
    if (item.undefined()) return false;
    const double whole = std::trunc(item.real());
    for (int n : numbers)
        if (whole == n) return true;
    return false;
}

}  // namespace

bool IsMajor(const rt::Val& item) { return Truncates(item, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}); }

bool IsMajorOrEnergyTank(const rt::Val& item) {
    return IsMajor(item) || Truncates(item, {50, 103, 108, 157, 158, 200, 201, 251, 254, 306});
}

bool Flag(rt::Ctx& c, rt::IVar flag) { return c.of(obj::oControl)[flag] == 1; }

void NoEntryPasses(rt::Ctx& c, const char* draw) {
    MARK(c); bi::show_debug_message(c, rt::Val(draw) + ": no entry of the pool passes its rule");
}

}  // namespace randomizer
