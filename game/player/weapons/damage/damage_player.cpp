// The three ways anything takes energy from the player. The attacker runs
// them from its own contact with the player: the ordinary hit throws the
// player back into the hurt state; the push and the knock-down of the late
// bosses throw it into their own knock-back state, in a direction and for an
// invincibility time the attacker chooses.

namespace {

constexpr double KNOCKBACK1 = 39;
constexpr double KNOCKBACK2 = 41;

// The energy a hit of `argument0` costs: the heat suit halves it and the
// gravity suit quarters it once the heat suit is owned, each rounded up
// before the difficulty's multiplier; the suit bypass (`argument3` 1; any
// other value counts as 0) and the power suit take neither. God mode spares
// the player the energy of the bosses' pushes only.
rt::Val Amount(rt::Ctx& c, bool godmodeCounts) {
    const rt::Val a = c.arg(0);
    const rt::Val m = c.of(obj::oControl)[iv::mod_diffmult];
    const bool bypass = c.arg(3) == 1;
    rt::Val amount = a * m;
    if (!bypass) {
        if (c[gv::currentsuit] == 1) {
            MARK(c); amount = bi::ceil(c, a * 0.5) * m;
        }
        if (c[gv::currentsuit] == 2 && c[gv::item][5] == 0) {
            MARK(c); amount = bi::ceil(c, a * 0.5) * m;
        }
        if (c[gv::currentsuit] == 2 && c[gv::item][5] != 0) {
            MARK(c); amount = bi::ceil(c, a * 0.25) * m;
        }
    }
    if (godmodeCounts && rt::set(c[gv::godmode])) amount = 0;
    return amount;
}

bool InBallForm(rt::Ctx& c) {
    return c[iv::state] == c[iv::BALL] || c[iv::state] == c[iv::AIRBALL] || c[iv::state] == c[iv::SPIDERBALL];
}

// The player is the current instance, the attacker `other`.
bool AttackerOnOrRightOfPlayer(rt::Ctx& c) { return c.of(rt::OTHER)[bv::x] >= c[bv::x]; }

// A hit in a liquid sends up three to five bubbles from the body.
void BubbleBurst(rt::Ctx& c) {
    MARK(c); const rt::Val extra = bi::random(c, 3);
    MARK(c); const rt::Val n = 3 + bi::floor(c, extra);
    REPEAT(n) {
        MARK(c); const rt::Val rise = bi::random(c, 20);
        MARK(c); c[iv::bubble] = bi::instance_create(c, c[bv::x], c[bv::y] - 6 - rise, obj::oLBubble);
        MARK(c); const bool made = rt::set(bi::instance_exists(c, c[iv::bubble]));
        if (made) {
            const rt::Target bubble = c.of(c[iv::bubble]);
            MARK(c); const rt::Val drift = bi::random(c, 2);
            MARK(c); bubble[bv::hspeed] = 1 - drift;
            MARK(c); const rt::Val lift = bi::random(c, 1);
            MARK(c); bubble[bv::vspeed] = -0.1 - lift;
        }
    }
}

// Checked whether or not the hit landed: the energy may have run out before.
void DeathCheck(rt::Ctx& c) {
    if (c[gv::playerhealth] <= 0 && c[iv::state] != c[iv::DEFEATED]) {
        MARK(c); c[bv::alarm][0] = 6;
        MARK(c); c[iv::state] = c[iv::DEFEATED];
    }
}

// The push and the knock-down differ only in their knock-back state.
void KnockBack(rt::Ctx& c, double knockback) {
    const rt::Val amount = Amount(c, true);
    if (!(c[gv::playerhealth] > 0)) return;
    // Run from anything but the player's own contact, the script leaves that
    // instance alone.
    if (c.other == nullptr || c.of(rt::OTHER)[bv::object_index] != obj::oCharacter) return;
    WITH(c, rt::OTHER) {
        if (c[iv::state] != knockback && c[iv::walljumping] == 0 && rt::set(c[iv::canbehit])) {
            const bool superJumpBall = (c[iv::state] == c[iv::SJSTART] || c[iv::state] == c[iv::SUPERJUMP] ||
                                        c[iv::state] == c[iv::SJEND]) &&
                                       c[iv::sjball] == 1;
            if (!InBallForm(c) && !superJumpBall) {
                MARK(c); c[iv::sjball] = 0;
                MARK(c); c[iv::state] = knockback;
                if (c.arg(1) == 1) {
                    MARK(c); c[iv::facing] = c[iv::LEFT];
                    MARK(c); c[iv::xVel] = c.arg(4);
                }
                if (c.arg(1) == -1) {
                    MARK(c); c[iv::facing] = c[iv::RIGHT];
                    MARK(c); c[iv::xVel] = -c.arg(4);
                }
            } else {
                MARK(c); c[iv::sjball] = 1;
                MARK(c); c[iv::fixedx] = 8;
                MARK(c); c[iv::sball] = 0;
                MARK(c); c[iv::state] = c[iv::HURT];
                MARK(c); c[iv::canturn] = 0;
                if (AttackerOnOrRightOfPlayer(c)) {
                    MARK(c); c[iv::xVel] = -c.arg(4);
                } else {
                    MARK(c); c[iv::xVel] = c.arg(4);
                }
                MARK(c); c[iv::yVel] = -3;
            }
            MARK(c); c[bv::image_index] = 0;
            MARK(c); c[iv::statetime] = 0;
            MARK(c); scr::sfx_play(c, snd::sndHurt);
            MARK(c); c[iv::invincible] = c.arg(2);
            MARK(c); scr::ctrl_vibrate(c, 1, 1, 15);
            if (c[iv::inwater] > 0.5) BubbleBurst(c);
            MARK(c); c[gv::playerhealth] = c[gv::playerhealth] - amount;
        }
        DeathCheck(c);
    }
}

}  // namespace

DynValue* qvl_Script_damage_player(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_damage_player", result, argc, args};
    const rt::Val amount = Amount(c, false);
    if (!(c[gv::playerhealth] > 0)) return c.ret();
    WITH(c, obj::oCharacter) {
        const bool open = c[iv::state] != c[iv::HURT] && c[iv::invincible] == 0;
        const bool again = c.arg(4) == 1 && c[iv::statetime] > 2;
        if ((open || again) && rt::set(c[iv::canbehit])) {
            if (InBallForm(c) || c[iv::sjball] == 1) {
                MARK(c); c[iv::sjball] = 1;
                MARK(c); c[iv::fixedx] = 12;
                MARK(c); c[iv::sball] = 0;
            } else {
                MARK(c); c[iv::sjball] = 0;
            }
            MARK(c); c[iv::state] = c[iv::HURT];
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::canturn] = 0;
            MARK(c); c[bv::image_index] = 0;
            if (AttackerOnOrRightOfPlayer(c)) {
                MARK(c); c[iv::xVel] = -c.arg(1);
            } else {
                MARK(c); c[iv::xVel] = c.arg(1);
            }
            MARK(c); c[iv::yVel] = c.arg(2);
            MARK(c); scr::sfx_play(c, snd::sndHurt);
            MARK(c); scr::ctrl_vibrate(c, 0.5, 0.5, 10);
            MARK(c); c[iv::invincible] = 60;
            if (c[iv::inwater] > 0.5) BubbleBurst(c);
            MARK(c); c[gv::playerhealth] = c[gv::playerhealth] - amount;
        }
        DeathCheck(c);
    }
    return c.ret();
}

DynValue* qvl_Script_damage_player_push(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_damage_player_push", result, argc, args};
    KnockBack(c, KNOCKBACK2);
    return c.ret();
}

DynValue* qvl_Script_damage_player_knockdown(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_damage_player_knockdown", result, argc, args};
    KnockBack(c, KNOCKBACK1);
    return c.ret();
}
