// The fifteen upgrade pickups and the four generic tanks. An upgrade's
// Create names it and its message; its Collision collects it through the
// parent and then grants it. A generic tank removes itself as it is made.

namespace {

// The parent's Create, the item number and the message of an upgrade.
void UpgradeCreate(rt::Ctx& c, int number, const char* nameKey, const char* textKey, const char* button) {
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::itemid] = number;
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", nameKey);
    MARK(c); c[iv::text2] = scr::get_text(c, "Items", textKey);
    MARK(c); c[iv::btn1_name] = button;
    MARK(c); c[iv::btn2_name] = "";
}

// Collected through the parent, then the flag granted.
void GrantFlag(rt::Ctx& c, rt::GVar flag) {
    MARK(c); bi::event_inherited(c);
    if (c[iv::active] > 0.5) {
        MARK(c); c[flag] = 1;
    }
}

// The spin-jump sound stops while the player touches the pickup.
void StopSpinJump(rt::Ctx& c) {
    WITH(c, obj::oCharacter) {
        MARK(c); scr::sfx_stop(c, c[iv::spinjump_sound]);
    }
}

// A suit: the change sequence plays only for a pickup resting on the floor
// with room above it; otherwise the suit is simply put on after the item
// scene.
void SuitCollision(rt::Ctx& c, int gravity, int alarm) {
    MARK(c); bi::event_inherited(c);
    MARK(c); c[gv::SuitChange] = 1;
    const rt::Val x = c[bv::x], y = c[bv::y];
    MARK(c); const rt::Val ceiling = bi::collision_line(c, x + 8, y - 8, x + 8, y - 32, obj::oSolid, false, true);
    if (rt::set(ceiling)) {
        MARK(c); c[gv::SuitChange] = 0;
    }
    MARK(c); const rt::Val floor = bi::collision_point(c, x + 8, y + 8, obj::oSolid, false, true);
    if (!rt::set(floor)) {
        MARK(c); c[gv::SuitChange] = 0;
    }
    MARK(c); c[gv::SuitChangeX] = x;
    MARK(c); c[gv::SuitChangeY] = y;
    MARK(c); c[gv::SuitChangeGravity] = gravity;
    if (c[iv::active] > 0.5) {
        WITH(c, obj::oCharacter) {
            MARK(c); c[bv::alarm][alarm] = 1;
        }
    }
}

}  // namespace

#define UPGRADE_CREATE(OBJECT, NUMBER, NAME_KEY, TEXT_KEY, BUTTON)           \
    void qvl_Object_##OBJECT##_Create_0(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Create_0"};           \
        UpgradeCreate(c, NUMBER, NAME_KEY, TEXT_KEY, BUTTON);                \
    }
UPGRADE_CREATE(oItemBomb, 0, "Bombs", "Bombs_Text", "Fire")
UPGRADE_CREATE(oItemPowergrip, 1, "PowerGrip", "PowerGrip_Text", "")
UPGRADE_CREATE(oItemJumpBall, 3, "JumpBall", "JumpBall_Text", "Jump")
UPGRADE_CREATE(oItemHijump, 4, "HiJump", "HiJump_Text", "")
UPGRADE_CREATE(oItemOstrel, 5, "OstrelSuit", "OstrelSuit_Text", "")
UPGRADE_CREATE(oItemSpaceJump, 6, "SpaceJump", "SpaceJump_Text", "")
UPGRADE_CREATE(oItemScrewAttack, 8, "ScrewAttack", "ScrewAttack_Text", "")
UPGRADE_CREATE(oItemGravity, 9, "GravitySuit", "GravitySuit_Text", "")
UPGRADE_CREATE(oItemCBeam, 10, "ChargeBeam", "ChargeBeam_Text", "Fire")
UPGRADE_CREATE(oItemIBeam, 11, "IceBeam", "IceBeam_Text", "")
UPGRADE_CREATE(oItemWBeam, 12, "WaveBeam", "WaveBeam_Text", "")
UPGRADE_CREATE(oItemSBeam, 13, "KirvexBeam", "KirvexBeam_Text", "")
UPGRADE_CREATE(oItemPBeam, 14, "PlasmaBeam", "PlasmaBeam_Text", "")
#undef UPGRADE_CREATE

void qvl_Object_oItemSpeedBooster_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemSpeedBooster_Create_0"};
    UpgradeCreate(c, 7, "SpeedBooster", "SpeedBooster_Text", "");
    MARK(c); c[bv::image_speed] = 0.5;
}

// The second line names the controls of the player's spider-ball and aiming
// options as they stand when the pickup is made.
void qvl_Object_oItemSpiderBall_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemSpiderBall_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::itemid] = 2;
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", "SpiderBall");
    const bool oneAim = c[gv::opaimstyle] == 0;
    if (c[gv::opspdstyle] == 0) {
        MARK(c); c[iv::text2] = scr::get_text(c, "Items", oneAim ? "SpiderBallPress_Text1" : "SpiderBallPress_Text2");
        MARK(c); c[iv::btn1_name] = "Aim";
        MARK(c); c[iv::btn2_name] = oneAim ? "" : "Aim2";
    }
    if (c[gv::opspdstyle] == 1) {
        MARK(c); c[iv::text2] = scr::get_text(c, "Items", "SpiderBallPress_Text1");
        MARK(c); c[iv::btn1_name] = "Down";
        MARK(c); c[iv::btn2_name] = "";
    }
    if (c[gv::opspdstyle] == 2) {
        MARK(c); c[iv::text2] = scr::get_text(c, "Items", oneAim ? "SpiderBallHold_Text1" : "SpiderBallHold_Text2");
        MARK(c); c[iv::btn1_name] = "Aim";
        MARK(c); c[iv::btn2_name] = oneAim ? "" : "Aim2";
    }
}

#define UPGRADE_GRANT(OBJECT, FLAG)                                                \
    void qvl_Object_##OBJECT##_Collision_267(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Collision_267"};            \
        GrantFlag(c, gv::FLAG);                                                    \
    }
UPGRADE_GRANT(oItemPowergrip, powergrip)
UPGRADE_GRANT(oItemSpiderBall, spiderball)
UPGRADE_GRANT(oItemJumpBall, jumpball)
UPGRADE_GRANT(oItemHijump, hijump)
UPGRADE_GRANT(oItemSpeedBooster, speedbooster)
UPGRADE_GRANT(oItemCBeam, cbeam)
UPGRADE_GRANT(oItemIBeam, ibeam)
UPGRADE_GRANT(oItemWBeam, wbeam)
UPGRADE_GRANT(oItemSBeam, sbeam)
UPGRADE_GRANT(oItemPBeam, pbeam)
#undef UPGRADE_GRANT

void qvl_Object_oItemBomb_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemBomb_Collision_267"};
    GrantFlag(c, gv::bomb);
    MARK(c); c[gv::event][50] = 1;
}

void qvl_Object_oItemSpaceJump_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemSpaceJump_Collision_267"};
    MARK(c); bi::event_inherited(c);
    StopSpinJump(c);
    if (c[iv::active] > 0.5) {
        MARK(c); c[gv::spacejump] = 1;
    }
}

void qvl_Object_oItemScrewAttack_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemScrewAttack_Collision_267"};
    GrantFlag(c, gv::screwattack);
    StopSpinJump(c);
}

void qvl_Object_oItemOstrel_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemOstrel_Collision_267"};
    SuitCollision(c, 0, 1);
}

void qvl_Object_oItemGravity_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItemGravity_Collision_267"};
    SuitCollision(c, 1, 4);
}

#define GENERIC_TANK(OBJECT, CREATE, COLLIDE)                                      \
    void qvl_Object_##OBJECT##_Create_0(CInstance* self, CInstance* other) {       \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Create_0"};                 \
        MARK(c); bi::instance_destroy(c);                                          \
        MARK(c); bi::event_inherited(c);                                           \
        MARK(c); scr::CREATE(c);                                                   \
    }                                                                              \
    void qvl_Object_##OBJECT##_Collision_267(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Collision_267"};            \
        MARK(c); scr::COLLIDE(c);                                                  \
    }
GENERIC_TANK(oItemMissileTank, scr_missile_create, scr_missile_character_event)
GENERIC_TANK(oItemSMissileTank, scr_supermissile_create, scr_supermissile_character_event)
GENERIC_TANK(oItemPBombTank, scr_powerbomb_create, scr_powerbomb_character_event)
GENERIC_TANK(oItemEnergyTank, scr_energytank_create, scr_energytank_character_event)
#undef GENERIC_TANK
