// The player object: creation, the activation pass at the start of a step,
// the step with the map cell, the crumbling step blocks and the EMP spark,
// the end of the step that redraws the look, and the drawing.

namespace {

// Marks the player's map cell seen and tells the controller when the cell
// changed. A player left of the room or above its first screen in a room at
// map offset 0 lies outside the map: no cell is marked there.
void TrackMapCell(rt::Ctx& c) {
    MARK(c); c[iv::prevmapposx] = c[gv::mapposx];
    MARK(c); c[iv::prevmapposy] = c[gv::mapposy];
    MARK(c); c[gv::myposx] = bi::floor(c, c[bv::x] / 320);
    MARK(c); c[gv::myposy] = bi::floor(c, (c[bv::y] - 8) / 240);
    MARK(c); c[gv::mapposx] = c[gv::myposx] + c[gv::mapoffsetx];
    MARK(c); c[gv::mapposy] = c[gv::myposy] + c[gv::mapoffsety];
    if (c[gv::mapposx] >= 0 && c[gv::mapposy] >= 0 && c[gv::dmap](c[gv::mapposx], c[gv::mapposy]) == 0) {
        MARK(c); c[gv::dmap](c[gv::mapposx], c[gv::mapposy]) = 1;
    }
    if (c[iv::prevmapposx] != c[gv::mapposx] || c[iv::prevmapposy] != c[gv::mapposy]) {
        WITH(c, obj::oControl) {
            MARK(c); bi::event_user(c, 2);
        }
    }
}

bool IsInstance(const rt::Val& found) { return found != rt::NOONE; }

// A step block under the feet (the line under them, or only the point under
// the centre while dashing, which marks the block) or at the hand on a ledge
// starts crumbling.
void StepBlocks(rt::Ctx& c) {
    rt::Val block = rt::NOONE;
    MARK(c); const bool blocks = rt::set(bi::instance_exists(c, obj::oBlockStep));
    if (!blocks) return;
    MARK(c); const bool onGround = rt::set(scr::platformCharacterIs(c, c[iv::ON_GROUND]));
    if (onGround) {
        if (c[iv::dash] == 0) {
            MARK(c); block = bi::collision_line(c, c[bv::x] - 6, c[bv::y] + 1, c[bv::x] + 6, c[bv::y] + 1,
                                                obj::oBlockStep, false, true);
        } else {
            MARK(c); block = bi::collision_point(c, c[bv::x], c[bv::y] + 1, obj::oBlockStep, false, true);
            if (IsInstance(block) && c[bv::y] < c.of(block)[bv::y] + 2) {
                MARK(c); c.of(block)[iv::sboost] = 1;
            }
        }
        if (IsInstance(block) && c[bv::y] < c.of(block)[bv::y] + 2) {
            WITH(c, block) {
                MARK(c); bi::event_user(c, 0);
            }
        }
    } else if (c[iv::state] == c[iv::GRIP]) {
        const rt::Val hand = c[iv::facing] == c[iv::RIGHT] ? c[bv::x] + 8 : c[bv::x] - 8;
        MARK(c); block = bi::collision_point(c, hand, c[bv::y] - 24, obj::oBlockStep, false, true);
        if (IsInstance(block)) {
            WITH(c, block) {
                MARK(c); bi::event_user(c, 0);
            }
        }
    }
}

// The EMP field's spark stays on the arm cannon's tip in the poses in which
// the field attaches it.
void EmpSpark(rt::Ctx& c) {
    MARK(c); const bool spark = rt::set(bi::instance_exists(c, c[iv::empspark]));
    if (!spark) return;
    const bool steady = c[iv::turning] == 0 && c[iv::morphing] == 0 && c[iv::unmorphing] == 0 &&
                        c[iv::walljumping] == 0 &&
                        (c[iv::state] == c[iv::STANDING] || c[iv::state] == c[iv::RUNNING] ||
                         c[iv::state] == c[iv::DUCKING] || (c[iv::state] == c[iv::JUMPING] && c[iv::vjump] == 1));
    const bool hanging = c[iv::state] == c[iv::GRIP] &&
                         ((c[iv::facing] == c[iv::RIGHT] && c[iv::aimdirection] != 0) ||
                          (c[iv::facing] == c[iv::LEFT] && c[iv::aimdirection] != 1));
    if (steady || hanging) {
        MARK(c); c.of(c[iv::empspark])[bv::x] = c[bv::x] + c[iv::aspr2x];
        MARK(c); c.of(c[iv::empspark])[bv::y] = c[bv::y] + c[iv::aspr2y];
    }
}

}  // namespace

void qvl_Object_oCharacter_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Create_0"};
    MARK(c); scr::characterCreateEvent(c);
    MARK(c); c[iv::activation_code] = 0;
}

void qvl_Object_oCharacter_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Destroy_0"};
    MARK(c); bi::surface_free(c, c[iv::surf]);
}

// The activation pass: near the view everything wakes, farther out room
// exits (and, where the room allows, solids and enemies) sleep; moving
// solids and the Borlins always wake.
void qvl_Object_oCharacter_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Step_1"};
    if (!rt::set(c[iv::activation_code])) return;
    const rt::Val vx = c[bv::view_xview][0], vy = c[bv::view_yview][0];
    const rt::Val vw = c[bv::view_wview][0], vh = c[bv::view_hview][0];
    MARK(c); bi::instance_activate_region(c, vx - 300, vy - 300, vw + 600, vh + 600, true);
    if (rt::set(c[gv::objdeactivate])) {
        MARK(c); bi::instance_deactivate_object(c, obj::oSolid);
    }
    MARK(c); bi::instance_activate_object(c, obj::oMovingSolid);
    if (rt::set(c[gv::objdeactivate])) {
        MARK(c); bi::instance_deactivate_object(c, obj::oEnemy);
    }
    MARK(c); bi::instance_deactivate_object(c, obj::oGotoRoom);
    MARK(c); bi::instance_activate_region(c, vx - 200, vy - 200, vw + 400, vh + 400, true);
    MARK(c); bi::instance_activate_region(c, c[bv::x] - 64, c[bv::y] - 64, 128, 128, true);
    MARK(c); bi::instance_activate_object(c, obj::oBorlin);
    MARK(c); c[iv::activation_code] = 0;
}

void qvl_Object_oCharacter_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Step_0"};
    if (c[bv::room] == rm::rm_transition) {
        MARK(c); c[bv::image_speed] = 0;
    } else {
        MARK(c); scr::characterStepEvent(c);
        TrackMapCell(c);
    }
    StepBlocks(c);
    EmpSpark(c);
}

void qvl_Object_oCharacter_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Step_2"};
    if (c[iv::facing] == c[iv::RIGHT] || c[iv::facing] == 0) {
        MARK(c); c[iv::mirror] = 1;
    }
    if (c[iv::facing] == c[iv::LEFT]) {
        MARK(c); c[iv::mirror] = -1;
    }
    MARK(c); scr::draw_character_to_surface(c);
    if (rt::set(c[gv::godmode])) {
        MARK(c); c[gv::missiles] = c[gv::maxmissiles];
        MARK(c); c[gv::smissiles] = c[gv::maxsmissiles];
        MARK(c); c[gv::pbombs] = c[gv::maxpbombs];
        MARK(c); c[gv::playerhealth] = c[gv::maxhealth];
    }
}

void qvl_Object_oCharacter_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Draw_0"};
    MARK(c); scr::characterDrawEvent(c);
}
