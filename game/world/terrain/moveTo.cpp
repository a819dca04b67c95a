// The platform engine's mover: whole pixels, one at a time, horizontal axis
// first, each axis stopping at the first pixel where a collision test sees
// terrain ahead, so a character never sinks into a solid. Fractional speeds
// become an extra pixel on the calls where the step counter is a multiple
// of round(1 / fraction), not an accumulated remainder.
#include <cmath>

namespace {

// round(1 / fraction) overflows the runner's 32-bit round below a fraction
// of about 4.7e-10; such a speed gets its extra pixel as rarely as a 32-bit
// period allows.
constexpr double LONGEST_PERIOD = 2147483647.0;

// 1 when the step counter calls for this axis's extra pixel, else 0.
rt::Val ExtraPixel(rt::Ctx& c, const rt::Val& fraction) {
    const rt::Val period = 1 / fraction;
    rt::Val n = LONGEST_PERIOD;
    if (period < LONGEST_PERIOD) {
        MARK(c); n = bi::round(c, period);
    }
    const rt::Val remainder = std::fmod(c[iv::time].get().real(), n.real());
    return rt::Val(remainder == 0 ? 1 : 0);
}

}  // namespace

DynValue* qvl_Script_moveTo(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_moveTo", result, argc, args};
    const rt::Val vx = c.arg(0), vy = c.arg(1);
    // The screen shown during a room change: nothing moves, not even the counter.
    if (c[bv::room] == 17) return c.ret();
    MARK(c); c[iv::mtXPrev] = c[bv::x];
    MARK(c); c[iv::mtYPrev] = c[bv::y];
    MARK(c); c[iv::time] += 1;
    if (c[iv::time] > 100000000) {
        MARK(c); c[iv::time] = 0;
    }
    MARK(c); const rt::Val xSpeed = bi::abs(c, vx);
    MARK(c); c[iv::xVelFrac] = bi::frac(c, xSpeed);
    MARK(c); const rt::Val ySpeed = bi::abs(c, vy);
    MARK(c); c[iv::yVelFrac] = bi::frac(c, ySpeed);
    MARK(c); c[iv::xVelInteger] = 0;
    MARK(c); c[iv::yVelInteger] = 0;
    if (c[iv::xVelFrac] != 0) {
        MARK(c); c[iv::xVelInteger] = ExtraPixel(c, c[iv::xVelFrac]);
    }
    if (c[iv::yVelFrac] != 0) {
        MARK(c); c[iv::yVelInteger] = ExtraPixel(c, c[iv::yVelFrac]);
    }
    MARK(c); const rt::Val xWhole = bi::floor(c, xSpeed);
    MARK(c); c[iv::xVelInteger] += xWhole;
    MARK(c); const rt::Val yWhole = bi::floor(c, ySpeed);
    MARK(c); c[iv::yVelInteger] += yWhole;
    if (vx < 0) {
        MARK(c); c[iv::xVelInteger] = -c[iv::xVelInteger].get();
    }
    if (vy < 0) {
        MARK(c); c[iv::yVelInteger] = -c[iv::yVelInteger].get();
    }
    MARK(c); c[iv::xVelInteger] = bi::round(c, c[iv::xVelInteger]);
    MARK(c); c[iv::yVelInteger] = bi::round(c, c[iv::yVelInteger]);

    if (c[iv::xVelInteger] > 0) {
        while (c[bv::x] < c[iv::mtXPrev] + c[iv::xVelInteger]) {
            MARK(c); const rt::Val wall = scr::isCollisionRight(c, 1);
            if (rt::set(wall)) break;
            MARK(c); c[bv::x] += 1;
        }
    } else if (c[iv::xVelInteger] < 0) {
        while (c[bv::x] > c[iv::mtXPrev] + c[iv::xVelInteger]) {
            MARK(c); const rt::Val wall = scr::isCollisionLeft(c, 1);
            if (rt::set(wall)) break;
            MARK(c); c[bv::x] -= 1;
        }
    }

    if (c[iv::yVelInteger] > 0) {
        while (c[bv::y] < c[iv::mtYPrev] + c[iv::yVelInteger]) {
            MARK(c); const rt::Val floor = scr::isCollisionBottom(c, 1);
            if (rt::set(floor)) break;
            // Only the player lands on one-way platforms; its descendants fall through.
            if (c[bv::object_index] == obj::oCharacter) {
                MARK(c); const rt::Val platform = scr::isCollisionPlatformBottom(c, 1);
                if (rt::set(platform)) break;
            }
            MARK(c); c[bv::y] += 1;
        }
    } else if (c[iv::yVelInteger] < 0) {
        while (c[bv::y] > c[iv::mtYPrev] + c[iv::yVelInteger]) {
            MARK(c); const rt::Val ceiling = scr::isCollisionTop(c, 1);
            if (rt::set(ceiling)) break;
            MARK(c); c[bv::y] -= 1;
        }
    }
    return c.ret();
}
