// The 74 numbered expansions: each Create runs the parent's, names the
// message of its kind and takes its item number; each Collision runs its
// kind's collection script (the notice, the parent's collection, the
// capacity raised and refilled).
#include "world/items/ItemNumbers.h"

namespace {

void ExpansionCreate(rt::Ctx& c, items::Kind kind, int number) {
    MARK(c); bi::event_inherited(c);
    switch (kind) {
    case items::Kind::M: MARK(c); scr::scr_missile_create(c); break;
    case items::Kind::SM: MARK(c); scr::scr_supermissile_create(c); break;
    case items::Kind::ETank: MARK(c); scr::scr_energytank_create(c); break;
    case items::Kind::PB: MARK(c); scr::scr_powerbomb_create(c); break;
    }
    MARK(c); c[iv::itemid] = number;
}

void ExpansionCollision(rt::Ctx& c, items::Kind kind) {
    switch (kind) {
    case items::Kind::M: MARK(c); scr::scr_missile_character_event(c); break;
    case items::Kind::SM: MARK(c); scr::scr_supermissile_character_event(c); break;
    case items::Kind::ETank: MARK(c); scr::scr_energytank_character_event(c); break;
    case items::Kind::PB: MARK(c); scr::scr_powerbomb_character_event(c); break;
    }
}

}  // namespace

#define ITEM_EXPANSION_EVENTS(KIND, N)                                                        \
    void qvl_Object_oItem##KIND##_##N##_Create_0(CInstance* self, CInstance* other) {       \
        rt::Ctx c{self, other, "qvl_Object_oItem" #KIND "_" #N "_Create_0"};                 \
        ExpansionCreate(c, items::Kind::KIND, N);                                            \
    }                                                                                         \
    void qvl_Object_oItem##KIND##_##N##_Collision_267(CInstance* self, CInstance* other) {  \
        rt::Ctx c{self, other, "qvl_Object_oItem" #KIND "_" #N "_Collision_267"};            \
        ExpansionCollision(c, items::Kind::KIND);                                            \
    }
ITEM_EXPANSIONS(ITEM_EXPANSION_EVENTS)
#undef ITEM_EXPANSION_EVENTS
