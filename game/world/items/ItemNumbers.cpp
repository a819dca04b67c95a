#include "world/items/ItemNumbers.h"

#include <cmath>

namespace items {

namespace {

struct Pickup {
    int32_t number;
    const rt::Asset* object;
};

#define ITEM_EXPANSION_PICKUP(KIND, N) {N, &obj::oItem##KIND##_##N},
constexpr Pickup PICKUPS[] = {
    {0, &obj::oItemBomb},         {2, &obj::oItemSpiderBall},   {3, &obj::oItemJumpBall},
    {4, &obj::oItemHijump},       {5, &obj::oItemOstrel},       {6, &obj::oItemSpaceJump},
    {7, &obj::oItemSpeedBooster}, {8, &obj::oItemScrewAttack},  {9, &obj::oItemGravity},
    {10, &obj::oItemCBeam},       {11, &obj::oItemIBeam},       {12, &obj::oItemWBeam},
    {13, &obj::oItemSBeam},       {14, &obj::oItemPBeam},
    ITEM_EXPANSIONS(ITEM_EXPANSION_PICKUP)
};
#undef ITEM_EXPANSION_PICKUP

}  // namespace

const rt::Asset* PickupOf(const rt::Val& n) {
    if (n.kind() != VALUE_REAL && n.kind() != VALUE_BOOL && n.kind() != VALUE_INT32 && n.kind() != VALUE_INT64)
        return nullptr;
    for (const Pickup& pickup : PICKUPS)
        if (n == pickup.number) return pickup.object;
    return nullptr;
}

}  // namespace items
