// The spinning jump's and the speed dash's hit boxes (oScrewAttack and
// oSpeedBoost): invisible instances the player's look makes anew in every
// step an ability is active. Each lives through the collision pass of the
// step that made it and goes in the next step's alarm pass, so the boxes
// follow the player by being made again, never by moving. A block is broken
// from its own side (a with on it), so its events see the box as other.

namespace {

void Live(rt::Ctx& c) {
    MARK(c); c[bv::alarm][0] = 1;
}

void End(rt::Ctx& c) {
    MARK(c); bi::instance_destroy(c);
}

void Break(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, 0);
    }
}

// A shot block breaks with the rest of its link group.
void BreakGroup(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); scr::check_linkid(c);
        MARK(c); bi::event_user(c, 0);
    }
}

}  // namespace

void qvl_Object_oScrewAttack_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrewAttack_Create_0"};
    Live(c);
}

void qvl_Object_oScrewAttack_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrewAttack_Alarm_0"};
    End(c);
}

void qvl_Object_oScrewAttack_Collision_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrewAttack_Collision_25"};
    BreakGroup(c);
}

void qvl_Object_oScrewAttack_Collision_26(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrewAttack_Collision_26"};
    Break(c);
}

void qvl_Object_oScrewAttack_Collision_30(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrewAttack_Collision_30"};
    Break(c);
}

void qvl_Object_oScrewAttack_Collision_36(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrewAttack_Collision_36"};
    Break(c);
}

void qvl_Object_oSpeedBoost_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Create_0"};
    Live(c);
}

void qvl_Object_oSpeedBoost_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Alarm_0"};
    End(c);
}

void qvl_Object_oSpeedBoost_Collision_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Collision_25"};
    BreakGroup(c);
}

void qvl_Object_oSpeedBoost_Collision_26(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Collision_26"};
    Break(c);
}

void qvl_Object_oSpeedBoost_Collision_36(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Collision_36"};
    Break(c);
}

// A box raised above the player's feet (the dash's front box, a rising
// ball) breaks a speed block at once; one at or below them, a step later
// through the block's own alarm.
void qvl_Object_oSpeedBoost_Collision_35(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Collision_35"};
    WITH(c, rt::OTHER) {
        if (c.of(rt::OTHER)[bv::y] < c.of(obj::oCharacter)[bv::y]) {
            MARK(c); bi::event_user(c, 0);
        } else {
            MARK(c); c[bv::alarm][0] = 1;
        }
    }
}

// Only a box below the player's feet sets a step block off.
void qvl_Object_oSpeedBoost_Collision_37(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpeedBoost_Collision_37"};
    WITH(c, rt::OTHER) {
        if (c.of(rt::OTHER)[bv::y] > c.of(obj::oCharacter)[bv::y]) {
            MARK(c); c[bv::alarm][0] = 1;
        }
    }
}
