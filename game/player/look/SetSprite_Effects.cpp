// The closing steps of the look: the screw attack's flash, hit box,
// afterimage and spark; the ball, space-jump and speed trails; the
// speed-boost hit boxes; the super-jump, speed-boost and burning sparks.
#include "player/look/Look.h"

namespace {

constexpr double WHITE = 16777215;

bool ScrewAttacking(rt::Ctx& c) {
    return c[gv::screwattack] == 1 && Look_Is(c, iv::JUMPING) && c[iv::vjump] == 0 && c[iv::walljumping] == 0 &&
           (c[iv::inwater] == 0 || c[gv::currentsuit] >= 2);
}

void Flash(rt::Ctx& c, double timer, int r, int g, int b) {
    if (c[iv::fxtimer] == timer) {
        MARK(c); c[bv::image_blend] = bi::make_colour_rgb(c, r, g, b);
    }
}

void ScrewAttack(rt::Ctx& c) {
    Flash(c, 0, 120, 0, 160);
    Flash(c, 2, 150, 200, 150);
    Flash(c, 4, 180, 255, 200);
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oScrewAttack);
    MARK(c); c[iv::mytrail] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXTrail);
    const rt::Target after = c.of(c[iv::mytrail]);
    MARK(c); after[bv::sprite_index] = c[bv::sprite_index];
    MARK(c); after[bv::image_speed] = c[bv::image_speed];
    MARK(c); after[bv::image_index] = c[bv::image_index];
    MARK(c); after[bv::image_alpha] = 0.3 + c[iv::fxtimer] * 0.1;
    MARK(c); after[iv::additive] = 1;
    MARK(c); after[iv::fadespeed] = 0.4;
    MARK(c); after[bv::depth] = -10;
    if (c[iv::facing] == c[iv::LEFT]) {
        MARK(c); after[bv::image_xscale] = -1;
    }
    MARK(c); c[iv::mytrail] = bi::instance_create(c, c[bv::x], c[bv::y] - 15, obj::oFXTrail);
    const rt::Target spark = c.of(c[iv::mytrail]);
    MARK(c); spark[bv::sprite_index] = spr::sScrewSpark;
    MARK(c); const rt::Val frame = bi::random(c, 2);
    MARK(c); spark[bv::image_index] = bi::round(c, frame);
    MARK(c); spark[bv::image_alpha] = 1 + c[iv::fxtimer] * 0.1;
    MARK(c); const rt::Val blue = 50 + bi::random(c, 200);
    MARK(c); const rt::Val red = 50 + bi::random(c, 200);
    MARK(c); spark[bv::image_blend] = bi::make_colour_rgb(c, red, 255, blue);
    MARK(c); const rt::Val white = bi::random(c, 10);
    if (white < 1) {
        MARK(c); spark[bv::image_blend] = WHITE;
    }
    MARK(c); spark[iv::additive] = 1;
    MARK(c); spark[iv::fadespeed] = 0.5;
    MARK(c); spark[bv::depth] = -11;
    MARK(c); const rt::Val flipX = bi::random(c, 10);
    if (flipX < 5) {
        MARK(c); spark[bv::image_xscale] = -1;
    }
    MARK(c); const rt::Val flipY = bi::random(c, 10);
    if (flipY < 5) {
        MARK(c); spark[bv::image_yscale] = -1;
    }
}

// At most one trail of its kind follows the player.
void OneTrail(rt::Ctx& c, const rt::Asset& trail) {
    MARK(c); const bool exists = rt::set(bi::instance_exists(c, trail));
    if (!exists) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], trail);
    }
}

// Rules 1 to 5 of the box's shape for one facing (sign +1 right, -1 left).
void ShapeBoxes(rt::Ctx& c, double sign) {
    const rt::Target box = c.of(c[iv::mysb]);
    if (Look_Is(c, iv::SJSTART)) {
        if (c[iv::sjdir] == 0) {
            MARK(c); box[bv::image_yscale] = 1.2;
        } else {
            MARK(c); box[bv::x] = c[bv::x] + 8 * sign;
            MARK(c); box[bv::y] = c[bv::y] - 2;
            if (c[iv::sjball] == 0) {
                MARK(c); box[bv::image_yscale] = 1;
            }
            if (c[iv::sjball] == 1) {
                MARK(c); box[bv::image_yscale] = 0.4;
            }
        }
    }
    if (Look_Is(c, iv::SUPERJUMP) && c[iv::sjball] == 0) {
        if (c[iv::xVel] != 0) {
            MARK(c); box[bv::image_xscale] = 1.8;
        }
        if (c[iv::yVel] == 0) {
            MARK(c); box[bv::image_yscale] = 0.8;
        }
    }
    if (Look_Is(c, iv::SUPERJUMP) && c[iv::sjball] == 1) {
        if (c[iv::xVel] != 0) {
            MARK(c); box[bv::image_xscale] = 2;
        }
        MARK(c); box[bv::image_yscale] = c[iv::yVel] != 0 && c[iv::xVel] == 0 ? 0.7 : 0.6;
        if (c[iv::yVel] == 0) {
            MARK(c); box[bv::image_yscale] = 0.4;
        }
    }
    if (Look_Is(c, iv::JUMPING)) {
        MARK(c); box[bv::x] = c[bv::x] + 8 * sign;
        MARK(c); box[bv::y] = c[bv::y] - 4;
        MARK(c); box[bv::image_yscale] = 1;
        MARK(c); box[bv::image_xscale] = 2.2;
        MARK(c); c[iv::mysb2] = bi::instance_create(c, c[bv::x] + 4 * sign, c[bv::y] + 6, obj::oSpeedBoost);
        MARK(c); c.of(c[iv::mysb2])[bv::image_xscale] = 1.8;
        MARK(c); c.of(c[iv::mysb2])[bv::image_yscale] = 0.2;
    }
    if (Look_Is(c, iv::AIRBALL) && Look_Set(c[iv::speedboost])) {
        MARK(c); box[bv::x] = c[bv::x] + c[iv::xVel];
        MARK(c); box[bv::y] = c[bv::y] + c[iv::yVel] * 2;
        MARK(c); box[bv::image_yscale] = 0.4;
        MARK(c); box[bv::image_xscale] = 2;
    }
    if ((Look_Is(c, iv::RUNNING) || Look_Is(c, iv::BALL)) && Look_Set(c[iv::speedboost])) {
        MARK(c); box[bv::x] = c[bv::x] + 8 * sign;
        MARK(c); box[bv::y] = c[bv::y] - 2;
        MARK(c); box[bv::image_yscale] = 0.8;
        if (Look_Is(c, iv::BALL)) {
            MARK(c); box[bv::image_yscale] = 0.4;
        }
        MARK(c); c[iv::mysb2] = bi::instance_create(c, c[bv::x] - 12 * sign, c[bv::y] + 2, obj::oSpeedBoost);
        MARK(c); c.of(c[iv::mysb2])[bv::image_xscale] = 0.1;
        MARK(c); c.of(c[iv::mysb2])[bv::image_yscale] = 0.1;
    }
}

// Where the super jump's spark starts, standing and as a ball, by sjdir.
struct SparkRow {
    double sjdir;
    double standX, standY, ballX, ballY;
    double angle;  // 0: not set
};
constexpr SparkRow SPARKS[] = {
    {0, 0, -32, 0, -15, 90}, {1, 12, -12, 10, -6, 0}, {3, 12, -16, 10, -8, 20},
    {2, -12, -12, -10, -6, 0}, {4, -12, -16, -10, -8, 340},
};

// Only a spark made by this call is set up: with an sjdir outside 0 to 4 no
// spark is made, and myspark may name an instance long gone or reused.
void SuperJumpSparks(rt::Ctx& c, double ball) {
    if (!(Look_Is(c, iv::SUPERJUMP) && c[iv::fxtimer] == 0 && c[iv::sjball] == ball)) return;
    bool made = false;
    for (const SparkRow& row : SPARKS) {
        if (c[iv::sjdir] != row.sjdir) continue;
        const double dx = ball == 0 ? row.standX : row.ballX;
        const double dy = ball == 0 ? row.standY : row.ballY;
        MARK(c); c[iv::myspark] = bi::instance_create(c, c[bv::x] + dx, c[bv::y] + dy, obj::oFXAnimSpark);
        made = true;
        if (row.angle != 0) {
            MARK(c); c.of(c[iv::myspark])[bv::image_angle] = row.angle;
        }
        if (row.sjdir == 0) {
            MARK(c); c.of(c[iv::myspark])[iv::additive] = 1;
        }
    }
    if (!made) return;
    const rt::Target spark = c.of(c[iv::myspark]);
    MARK(c); spark[bv::image_speed] = 1;
    MARK(c); spark[iv::additive] = 1;
    if (c[iv::facing] == c[iv::LEFT] && c[iv::sjdir] != 0) {
        MARK(c); spark[bv::image_xscale] = -1;
    }
}

}  // namespace

void SetSprite_Effects(rt::Ctx& c) {
    if (ScrewAttacking(c)) {
        ScrewAttack(c);
    } else {
        MARK(c); c[bv::image_blend] = WHITE;
    }
    if (Look_Is(c, iv::AIRBALL) || (Look_Is(c, iv::BALL) && c[iv::charge] == 0)) OneTrail(c, obj::oMBTrail);
    if (Look_Is(c, iv::JUMPING) && c[gv::spacejump] == 1 && c[iv::vjump] == 0 && c[iv::dash] == 0 &&
        c[iv::charge] == 0 && c[iv::speedboost] == 0 && (c[iv::inwater] == 0 || c[gv::currentsuit] >= 2)) {
        MARK(c); c[iv::mytrail] = bi::instance_create(c, c[bv::x], c[bv::y] - 17, obj::oSpaceJumpTrail);
        MARK(c); c.of(c[iv::mytrail])[bv::image_angle] = c[bv::image_index] * -45;
        if (c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c.of(c[iv::mytrail])[bv::image_xscale] = -1;
        }
    }
    if (c[iv::speedboost] == 1 || c[iv::charge] > 0 || Look_Is(c, iv::SJSTART) || Look_Is(c, iv::SUPERJUMP) ||
        (Look_Is(c, iv::SJEND) && c[iv::statetime] < 10)) {
        if (c[iv::fxtimer] == 0) {
            MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oCharacterTrail);
        }
        OneTrail(c, obj::oSBTrail);
    }
}

void SetSprite_SpeedBoostBoxes(rt::Ctx& c) {
    if (!(Look_Is(c, iv::SUPERJUMP) || Look_Set(c[iv::speedboost]) ||
          (Look_Is(c, iv::SJSTART) && c[iv::statetime] > 16)))
        return;
    MARK(c); c[iv::mysb] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oSpeedBoost);
    if (c[iv::facing] == c[iv::RIGHT]) ShapeBoxes(c, 1);
    if (c[iv::facing] == c[iv::LEFT]) ShapeBoxes(c, -1);
}

void SetSprite_Sparks(rt::Ctx& c) {
    SuperJumpSparks(c, 0);
    SuperJumpSparks(c, 1);
    if (Look_Is(c, iv::RUNNING) && Look_Set(c[iv::speedboost]) &&
        (c[iv::fxtimer] == 0 || c[iv::fxtimer] == 2 || c[iv::fxtimer] == 4)) {
        MARK(c); const rt::Val height = bi::random(c, 36);
        MARK(c); c[iv::myspark] = bi::instance_create(c, c[bv::x], c[bv::y] - height, obj::oSBSpark);
    }
    if (Look_Set(c[iv::onfire]) && c[iv::fxtimer] == 0) {
        const double spread = c[bv::mask_index] == spr::sMask1 ? 28 : 16;
        MARK(c); const rt::Val rise = bi::random(c, spread);
        MARK(c); const rt::Val across = bi::random_range(c, -8, 8);
        MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x] + across, c[bv::y] - rise, obj::oFXAnimSpark);
        const rt::Target spark = c.of(c[iv::expl]);
        MARK(c); spark[bv::image_speed] = 0.5;
        MARK(c); spark[iv::additive] = 0;
        MARK(c); spark[bv::sprite_index] = spr::sExpl1;
        MARK(c); spark[bv::depth] = -10;
        MARK(c); spark[bv::image_xscale] = 0.5;
        MARK(c); spark[bv::image_yscale] = 0.5;
    }
}
