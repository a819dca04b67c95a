#include "modes/modifiers/ItemLocations.h"

#include <cmath>

namespace modifiers {

const ItemLocation LOCATIONS[LOCATION_COUNT] = {
    {0, iv::mod_bombs, &obj::oItemBomb},
    {2, iv::mod_spider, &obj::oItemSpiderBall},
    {3, iv::mod_jumpball, &obj::oItemJumpBall},
    {4, iv::mod_hijump, &obj::oItemHijump},
    {5, iv::mod_ostrel, &obj::oItemOstrel},
    {6, iv::mod_spacejump, &obj::oItemSpaceJump},
    {7, iv::mod_speedbooster, &obj::oItemSpeedBooster},
    {8, iv::mod_screwattack, &obj::oItemScrewAttack},
    {9, iv::mod_gravity, &obj::oItemGravity},
    {10, iv::mod_charge, &obj::oItemCBeam},
    {11, iv::mod_ice, &obj::oItemIBeam},
    {12, iv::mod_wave, &obj::oItemWBeam},
    {13, iv::mod_kirvex, &obj::oItemSBeam},
    {14, iv::mod_plasma, &obj::oItemPBeam},
    {52, iv::mod_52, &obj::oItemM_52},
    {53, iv::mod_53, &obj::oItemM_53},
    {54, iv::mod_54, &obj::oItemM_54},
    {55, iv::mod_55, &obj::oItemM_55},
    {56, iv::mod_56, &obj::oItemM_56},
    {57, iv::mod_57, &obj::oItemM_57},
    {60, iv::mod_60, &obj::oItemM_60},
    {100, iv::mod_100, &obj::oItemM_100},
    {101, iv::mod_101, &obj::oItemM_101},
    {102, iv::mod_102, &obj::oItemM_102},
    {104, iv::mod_104, &obj::oItemM_104},
    {105, iv::mod_105, &obj::oItemM_105},
    {106, iv::mod_106, &obj::oItemM_106},
    {107, iv::mod_107, &obj::oItemM_107},
    {109, iv::mod_109, &obj::oItemM_109},
    {111, iv::mod_111, &obj::oItemM_111},
    {150, iv::mod_150, &obj::oItemM_150},
    {151, iv::mod_151, &obj::oItemM_151},
    {152, iv::mod_152, &obj::oItemM_152},
    {153, iv::mod_153, &obj::oItemM_153},
    {154, iv::mod_154, &obj::oItemM_154},
    {155, iv::mod_155, &obj::oItemM_155},
    {156, iv::mod_156, &obj::oItemM_156},
    {159, iv::mod_159, &obj::oItemM_159},
    {161, iv::mod_161, &obj::oItemM_161},
    {163, iv::mod_163, &obj::oItemM_163},
    {202, iv::mod_202, &obj::oItemM_202},
    {203, iv::mod_203, &obj::oItemM_203},
    {204, iv::mod_204, &obj::oItemM_204},
    {205, iv::mod_205, &obj::oItemM_205},
    {208, iv::mod_208, &obj::oItemM_208},
    {210, iv::mod_210, &obj::oItemM_210},
    {211, iv::mod_211, &obj::oItemM_211},
    {214, iv::mod_214, &obj::oItemM_214},
    {250, iv::mod_250, &obj::oItemM_250},
    {252, iv::mod_252, &obj::oItemM_252},
    {255, iv::mod_255, &obj::oItemM_255},
    {257, iv::mod_257, &obj::oItemM_257},
    {259, iv::mod_259, &obj::oItemM_259},
    {303, iv::mod_303, &obj::oItemM_303},
    {304, iv::mod_304, &obj::oItemM_304},
    {307, iv::mod_307, &obj::oItemM_307},
    {308, iv::mod_308, &obj::oItemM_308},
    {309, iv::mod_309, &obj::oItemM_309},
    {51, iv::mod_51, &obj::oItemSM_51},
    {110, iv::mod_110, &obj::oItemSM_110},
    {162, iv::mod_162, &obj::oItemSM_162},
    {206, iv::mod_206, &obj::oItemSM_206},
    {207, iv::mod_207, &obj::oItemSM_207},
    {209, iv::mod_209, &obj::oItemSM_209},
    {215, iv::mod_215, &obj::oItemSM_215},
    {256, iv::mod_256, &obj::oItemSM_256},
    {300, iv::mod_300, &obj::oItemSM_300},
    {305, iv::mod_305, &obj::oItemSM_305},
    {50, iv::mod_50, &obj::oItemETank_50},
    {103, iv::mod_103, &obj::oItemETank_103},
    {108, iv::mod_108, &obj::oItemETank_108},
    {157, iv::mod_157, &obj::oItemETank_157},
    {158, iv::mod_158, &obj::oItemETank_158},
    {200, iv::mod_200, &obj::oItemETank_200},
    {201, iv::mod_201, &obj::oItemETank_201},
    {251, iv::mod_251, &obj::oItemETank_251},
    {254, iv::mod_254, &obj::oItemETank_254},
    {306, iv::mod_306, &obj::oItemETank_306},
    {58, iv::mod_58, &obj::oItemPB_58},
    {59, iv::mod_59, &obj::oItemPB_59},
    {112, iv::mod_112, &obj::oItemPB_112},
    {160, iv::mod_160, &obj::oItemPB_160},
    {212, iv::mod_212, &obj::oItemPB_212},
    {213, iv::mod_213, &obj::oItemPB_213},
    {253, iv::mod_253, &obj::oItemPB_253},
    {258, iv::mod_258, &obj::oItemPB_258},
    {301, iv::mod_301, &obj::oItemPB_301},
    {302, iv::mod_302, &obj::oItemPB_302},
};

const ItemLocation* LocationOf(const rt::Val& n) {
    switch (n.kind()) {
    case VALUE_REAL: case VALUE_INT32: case VALUE_INT64: case VALUE_BOOL: break;
    default: return nullptr;
    }
    const double whole = std::trunc(n.real());
    for (const ItemLocation& location : LOCATIONS)
        if (location.number == whole) return &location;
    return nullptr;
}

}  // namespace modifiers
