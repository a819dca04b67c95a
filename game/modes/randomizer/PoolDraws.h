// Draws from the shared pool `list_locations` of oControl that refuse some
// items: the last entry is tested, and a refused one costs a reshuffle of the
// whole pool before the next look. When no entry left in the pool passes, the
// draw takes the last one (undefined from an empty pool) and says so on the
// console rather than reshuffling forever.
#pragma once

#include <initializer_list>

namespace randomizer {

rt::Val Pool(rt::Ctx& c);
rt::Val EntryAt(rt::Ctx& c, const rt::Val& pool, int position);
bool IsMajor(const rt::Val& item);
bool IsMajorOrEnergyTank(const rt::Val& item);
bool IsOneOf(const rt::Val& item, std::initializer_list<int> numbers);
bool Flag(rt::Ctx& c, rt::IVar flag);  // a flag of oControl equal to 1
void NoEntryPasses(rt::Ctx& c, const char* draw);

// The candidate that `rule` accepts (it answers whether a candidate passes),
// taken out of the pool.
template <class Rule>
rt::Val GuardedTake(rt::Ctx& c, const char* draw, Rule rule) {
    const rt::Val pool = Pool(c);
    rt::Val candidate;
    for (;;) {
        MARK(c); rt::Val size = bi::ds_list_size(c, pool);
        MARK(c); candidate = bi::ds_list_find_value(c, pool, size - 1);
        if (rule(candidate)) break;
        bool any = false;
        for (int n = 0; n < size.i32() && !any; ++n) any = rule(EntryAt(c, pool, n));
        if (!any) {
            NoEntryPasses(c, draw);
            break;
        }
        MARK(c); bi::ds_list_shuffle(c, pool);
    }
    MARK(c); rt::Val size = bi::ds_list_size(c, pool);
    MARK(c); bi::ds_list_delete(c, pool, size - 1);
    return candidate;
}

}  // namespace randomizer
