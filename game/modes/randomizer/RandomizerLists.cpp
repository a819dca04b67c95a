#include "modes/randomizer/RandomizerLists.h"

namespace randomizer {

rt::Val NewList(rt::Ctx& c, std::initializer_list<int> numbers) {
    MARK(c); rt::Val list = bi::ds_list_create(c);
    Append(c, list, numbers);
    return list;
}

void Append(rt::Ctx& c, const rt::Val& list, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        MARK(c); bi::ds_list_add(c, list, n);
    }
}

rt::Val Last(rt::Ctx& c, const rt::Val& list) {
    MARK(c); rt::Val size = bi::ds_list_size(c, list);
    MARK(c); rt::Val entry = bi::ds_list_find_value(c, list, size - 1);
    return entry;
}

void DrawInto(rt::Ctx& c, const rt::Val& list, rt::IVar location) {
    MARK(c); rt::Val size = bi::ds_list_size(c, list);
    MARK(c); c.of(obj::oControl)[location] = bi::ds_list_find_value(c, list, size - 1);
    MARK(c); bi::ds_list_delete(c, list, size - 1);
}

void DrawInto(rt::Ctx& c, const rt::Val& list, std::initializer_list<rt::IVar> locations) {
    for (rt::IVar location : locations) DrawInto(c, list, location);
}

void DrawPool(rt::Ctx& c, std::initializer_list<rt::IVar> locations) {
    for (rt::IVar location : locations) {
        MARK(c); c.of(obj::oControl)[location] = scr::scr_random_draw_pool(c);
    }
}

rt::Val SeedPass(rt::Ctx& c) {
    MARK(c); rt::Val entry = bi::random_get_seed(c);
    MARK(c); bi::randomize(c);
    MARK(c); c.of(obj::oControl)[iv::seed] = bi::random_get_seed(c);
    MARK(c); bi::random_set_seed(c, c.of(obj::oControl)[iv::seed]);
    if (c.of(obj::oControl)[iv::mod_usemanualseed] == 1) {
        MARK(c); bi::random_set_seed(c, c.of(obj::oControl)[iv::mod_seed]);
        MARK(c); c.of(obj::oControl)[iv::seed] = c.of(obj::oControl)[iv::mod_seed];
    }
    return entry;
}

}  // namespace randomizer
