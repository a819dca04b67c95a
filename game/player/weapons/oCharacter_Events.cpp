// The player object's alarms, user events, the bomb throw of the ball form,
// the end of a pose's animation, room start and end, and the developer
// toggle of the quorel mode.
#include <initializer_list>

namespace {

// The suit-change sequences leave the player facing the screen, idle and at
// rest while the effect object takes over.
void Hold(rt::Ctx& c, double juststarted) {
    MARK(c); c[iv::state] = c[iv::IDLE];
    MARK(c); c[iv::facing] = 0;
    MARK(c); c[iv::juststarted] = juststarted;
    MARK(c); c[iv::canrun] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::yVel] = 0;
}

void Turnable(rt::Ctx& c) {
    if (c[iv::aimlock] == 0) {
        MARK(c); c[iv::canturn] = 1;
    }
}

}  // namespace

// Death: the controller's death sequence.
void qvl_Object_oCharacter_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Alarm_0"};
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 1);
    }
}

// The heat-resistant suit: through the sequence from the power suit, or at
// once.
void qvl_Object_oCharacter_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Alarm_1"};
    if (rt::set(c[gv::SuitChange])) {
        if (c[gv::currentsuit] == 0) {
            MARK(c); bi::event_user(c, 0);
        }
    } else {
        MARK(c); scr::scr_ostrelsuitswap(c);
    }
}

// The speed dash's start sound gives way to its loop.
void qvl_Object_oCharacter_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Alarm_2"};
    if (rt::set(c[iv::speedboost])) {
        MARK(c); scr::sfx_stop(c, snd::sndSBStart);
        MARK(c); scr::sfx_loop(c, snd::sndSBLoop);
    }
}

void qvl_Object_oCharacter_Alarm_3(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Alarm_3"};
    MARK(c); c[gv::enablecontrol] = 1;
}

// The gravity suit: through the sequence, or at once.
void qvl_Object_oCharacter_Alarm_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Alarm_4"};
    if (rt::set(c[gv::SuitChange])) {
        MARK(c); bi::event_user(c, 0);
    } else {
        MARK(c); c[gv::currentsuit] = 2;
    }
}

// Re-arms the activation pass every 12 steps.
void qvl_Object_oCharacter_Alarm_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Alarm_11"};
    MARK(c); c[iv::activation_code] = 1;
    MARK(c); c[bv::alarm][11] = 12;
}

// A bomb's blast throws the ball up, as high as the room above allows, and
// away from the blast.
void qvl_Object_oCharacter_Collision_435(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Collision_435"};
    const bool ball = c[iv::state] == c[iv::BALL] || c[iv::state] == c[iv::AIRBALL] ||
                      c[iv::state] == c[iv::SPIDERBALL];
    if (!(ball && c.of(rt::OTHER)[bv::image_index] == 1 && c[iv::monster_drain] == 0)) return;
    for (int room = 6; room >= 2; --room) {
        MARK(c); const bool blocked = rt::set(scr::isCollisionTop(c, room));
        if (!blocked) {
            MARK(c); c[iv::yVel] = 1 - room;
            break;
        }
    }
    MARK(c); c[iv::state] = c[iv::AIRBALL];
    MARK(c); c[iv::sball] = 0;
    MARK(c); c[iv::statetime] = 0;
    if (c[bv::x] < c.of(rt::OTHER)[bv::x] - 2) {
        MARK(c); c[iv::facing] = c[iv::LEFT];
        MARK(c); c[iv::fixedx] = 12;
    }
    if (c[bv::x] > c.of(rt::OTHER)[bv::x] + 2) {
        MARK(c); c[iv::facing] = c[iv::RIGHT];
        MARK(c); c[iv::fixedx] = 12;
    }
    MARK(c); c[iv::fixedy] = 20;
}

// The suit-change sequence.
void qvl_Object_oCharacter_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Other_10"};
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oSuitChangeFX);
    Hold(c, 400);
}

// The gravity chamber's suit-change sequence, at the chamber's fixed place.
void qvl_Object_oCharacter_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Other_11"};
    MARK(c); bi::instance_create(c, 160, 160, obj::oGravitySuitChangeFX);
    Hold(c, 150);
}

// A pose's animation has played once: the one-shot poses end, the wall
// jump's kick goes on into the spin, and finished states move on.
void qvl_Object_oCharacter_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Other_7"};
    for (const rt::IVar pose : {iv::turning, iv::landing, iv::morphing, iv::unmorphing}) {
        if (c[pose] == 1) {
            MARK(c); c[pose] = 0;
        }
    }
    if (c[iv::walljumping] == 1) {
        MARK(c); c[iv::walljumping] = 0;
        Turnable(c);
        const double w = c[iv::inwater] >= 1 && c[gv::currentsuit] != 2 ? 1 : 0;
        MARK(c); c[iv::yVel] = -6 + 1.5 * w;
        if (c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c[iv::xAcc] = -2;
            MARK(c); c[bv::x] -= 2;
        }
        if (c[iv::facing] == c[iv::RIGHT]) {
            MARK(c); c[iv::xAcc] = 2;
            MARK(c); c[bv::x] += 2;
        }
        MARK(c); c[bv::image_index] = 2;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::hijump] = 1;
        MARK(c); scr::LoopSoundMono(c, c[iv::spinjump_sound]);
    }
    if (c[iv::state] == c[iv::JUMPING] && c[iv::vjump] == 1) {
        MARK(c); c[bv::image_single] = 4;
        MARK(c); c[bv::image_speed] = 0;
    }
    if (c[iv::state] == c[iv::BRAKING]) {
        MARK(c); c[iv::state] = c[iv::STANDING];
        MARK(c); c[iv::statetime] = 0;
        Turnable(c);
    }
    if (c[iv::state] == c[iv::SJSTART]) {
        MARK(c); c[bv::image_index] = 3;
        MARK(c); c[bv::image_speed] = 0;
    }
    if (c[iv::state] == c[iv::SUPERJUMP] && c[iv::sjdir] == 0) {
        MARK(c); c[bv::image_index] = 1;
    }
    if (c[iv::state] == c[iv::HURT]) {
        if (c[iv::sjball] == 0) {
            MARK(c); c[iv::state] = c[iv::JUMPING];
            MARK(c); c[iv::vjump] = 1;
        }
        if (c[iv::sjball] == 1) {
            MARK(c); c[iv::state] = c[iv::AIRBALL];
        }
        MARK(c); c[iv::statetime] = 20;
        Turnable(c);
        MARK(c); c[iv::sjball] = 0;
        MARK(c); c[iv::savedone] = 20;
    }
    if (c[iv::state] == c[iv::IDLE] && c[iv::facing] != 0) {
        MARK(c); c[iv::canrun] = 1;
        MARK(c); c[iv::state] = c[iv::RUNNING];
        MARK(c); c[iv::statetime] = 0;
    }
}

// Entering a room: the player stands at the entry point, the hatchling comes
// along, small Bramwicks may appear, and the activation pass is armed.
void qvl_Object_oCharacter_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Other_4"};
    if (c[bv::room] != rm::rm_transition) {
        MARK(c); c[bv::x] = c[gv::targetx] + c[gv::offsetx];
        MARK(c); c[bv::y] = c[gv::targety] + c[gv::offsety];
        if (c[gv::event][304] == 1) {
            MARK(c); const bool hatchling = rt::set(bi::instance_exists(c, obj::oHatchling));
            MARK(c); const bool intro = rt::set(bi::instance_exists(c, obj::oHatchlingIntro));
            if (!hatchling && !intro) {
                MARK(c); bi::instance_create(c, c[bv::x], c[bv::y] - 16, obj::oHatchling);
            }
        }
        if (c.of(obj::oControl)[iv::mod_earlybaby] == 1 && c[gv::event][304] == 0) {
            MARK(c); const bool hatchling = rt::set(bi::instance_exists(c, obj::oHatchling));
            MARK(c); const rt::Val name = bi::room_get_name(c, c[bv::room]);
            if (!hatchling && name != "rm_a7c01") {
                MARK(c); bi::instance_create(c, c[bv::x], c[bv::y] - 16, obj::oHatchling);
            }
        }
        MARK(c); const rt::Val wide = bi::floor(c, c[bv::room_width] / 500);
        MARK(c); const rt::Val high = bi::floor(c, c[bv::room_height] / 500);
        MARK(c); const rt::Val most = bi::max(c, 1, wide, high);
        MARK(c); scr::spawn_random_bramwick(c, 1, most, 18);
        MARK(c); c[bv::alarm][11] = 1;
    }
    MARK(c); c[iv::xGlow] = 0;
}

// Two sounds never carry over into the next room.
void qvl_Object_oCharacter_Other_5(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_Other_5"};
    MARK(c); scr::sfx_stop(c, snd::sndXMorph1);
    MARK(c); scr::sfx_stop(c, snd::sndAbsorbX);
}

// Page Down toggles the quorel mode while the marker file exists.
void qvl_Object_oCharacter_KeyPress_34(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacter_KeyPress_34"};
    const rt::Val path = c[bv::working_directory] + "cheats/quorel";
    MARK(c); const bool marker = rt::set(bi::file_exists(c, path));
    if (!marker) return;
    if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
        MARK(c); c.of(obj::oControl)[iv::mod_quorel] = 0;
    } else {
        MARK(c); c.of(obj::oControl)[iv::mod_quorel] = 1;
    }
}
