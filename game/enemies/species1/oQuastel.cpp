// Two crawlers built on the Helvin, differing only in looks and a few
// values; the Thistrel starts on a random frame.

#include "enemies/species1/Species.h"

void qvl_Object_oQuastel_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oQuastel_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::frozenspr] = spr::sQuastelFrozen;
    MARK(c); c[iv::facing] = 1;
}

// A start frame of 8, one past the last, is shown as frame 0. The freeze
// threshold is worked out again on the Thistrel's own health.
void qvl_Object_oThistrel_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oThistrel_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::frozenspr] = spr::sThistrelFrozen;
    MARK(c); c[iv::myhealth] = 12;
    MARK(c); const rt::Val frames = bi::sprite_get_number(c, c[bv::sprite_index]);
    MARK(c); c[bv::image_index] = bi::irandom_range(c, 0, frames);
    Enemy_RandomizedFreezeHp(c);
}
