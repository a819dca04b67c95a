// Item spheres: a solid orb holding one item number that a beam or an
// explosion breaks, leaving a flash and the pickup of its number; a sphere
// whose item is collected does not appear. The decoy breaks only under
// bombs and power bombs and leaves nothing.
#include "world/items/ItemNumbers.h"
#include "world/items/Items.h"

namespace {

// A fading still copy of the sphere behind the new pickup and an additive
// flash in front of it.
void OpeningEffect(rt::Ctx& c) {
    MARK(c); c[iv::ballfade] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXTrail);
    const rt::Target copy = c.of(c[iv::ballfade]);
    MARK(c); copy[bv::sprite_index] = c[bv::sprite_index];
    MARK(c); copy[iv::fadespeed] = 0.1;
    MARK(c); copy[bv::depth] = 10;
    MARK(c); c[iv::ballfx] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXTrail);
    const rt::Target flash = c.of(c[iv::ballfx]);
    MARK(c); flash[bv::sprite_index] = spr::sItemBallFX;
    MARK(c); flash[iv::fadespeed] = 0.1;
    MARK(c); flash[iv::additive] = 1;
    MARK(c); flash[bv::depth] = -10;
}

// A placement that set no item number holds 1: the sphere flashes and
// yields nothing.
rt::Val HeldItem(rt::Ctx& c) {
    const rt::Val held = c[iv::myitem];
    return held.kind() == VALUE_UNSET || held.undefined() ? rt::Val(1) : held;
}

void Open(rt::Ctx& c) {
    MARK(c); bi::event_user(c, 0);
}

void RemoveBlock(rt::Ctx& c) {
    WITH(c, c[iv::myblock]) {
        MARK(c); bi::instance_destroy(c);
    }
}

}  // namespace

void qvl_Object_oItemBall_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBall_Create_0"};
    MARK(c); c[bv::image_speed] = 0.25;
    MARK(c); c[iv::myblock] = bi::instance_create(c, c[bv::x], c[bv::y] - 16, obj::oSolidItem);
}

void qvl_Object_oItemBall_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBall_Destroy_0"};
    RemoveBlock(c);
}

// A missile does not break the sphere: it explodes, and the explosion does.
void qvl_Object_oItemBall_Collision_440(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBall_Collision_440"};
    WITH(c, c.of(rt::OTHER)[bv::id]) {
        MARK(c); bi::event_user(c, 0);
    }
}

// Any beam breaks the sphere and ends there.
void qvl_Object_oItemBall_Collision_439(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBall_Collision_439"};
    Open(c);
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, 0);
        MARK(c); bi::instance_destroy(c);
    }
}

#define SPHERE_BREAKS_ON(OBJECT, WEAPON)                                                  \
    void qvl_Object_##OBJECT##_Collision_##WEAPON(CInstance* self, CInstance* other) {   \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Collision_" #WEAPON};              \
        Open(c);                                                                          \
    }
SPHERE_BREAKS_ON(oItemBall, 438)
SPHERE_BREAKS_ON(oItemBall, 437)
SPHERE_BREAKS_ON(oItemBall, 435)
SPHERE_BREAKS_ON(oItemBall, 379)
SPHERE_BREAKS_ON(oFakeItemBall, 437)
SPHERE_BREAKS_ON(oFakeItemBall, 435)
#undef SPHERE_BREAKS_ON

// The opening: the pickup of the held number, the flash, the number kept
// as the last sphere opened.
void qvl_Object_oItemBall_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBall_Other_10"};
    const rt::Val held = HeldItem(c);
    if (const rt::Asset* pickup = items::PickupOf(held)) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], *pickup);
    }
    OpeningEffect(c);
    MARK(c); c[gv::veyra_message_item_id] = held;
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oItemBall_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBall_Other_4"};
    if (c[gv::item][HeldItem(c)] > 0.5) {
        items::MarkMapCell(c);
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); const rt::Val name = bi::room_get_name(c, c[bv::room]);
    if (name == rt::Val("rm_a2a07")) {
        MARK(c); c[bv::image_speed] = 0;
    }
}

void qvl_Object_oFakeItemBall_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFakeItemBall_Create_0"};
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[iv::myblock] = bi::instance_create(c, c[bv::x], c[bv::y] - 16, obj::oSolid1);
}

void qvl_Object_oFakeItemBall_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFakeItemBall_Destroy_0"};
    RemoveBlock(c);
}

void qvl_Object_oFakeItemBall_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFakeItemBall_Other_10"};
    OpeningEffect(c);
    MARK(c); bi::instance_destroy(c);
}
