// The ball's wall crawl: one pixel per step along floors, walls and
// ceilings and round inner and outer corners. The contact of the step is
// classified into one of twelve cases; the direction controls pick a sense
// of travel round the terrain (+1 with the surface on the ball's right,
// -1 on its left), latched while any control stays held, so the ball keeps
// going round corners without the player changing keys.

namespace {

constexpr int CASES = 13;

// The sense each control gives in each contact case (0: that control does
// nothing there), controls in the order right, left, up, down.
constexpr int SENSE[CASES][4] = {
    {0, 0, 0, 0},     // no contact
    {1, -1, 0, 0},    // floor
    {0, 0, 1, -1},    // wall on the right
    {-1, 1, 0, 0},    // ceiling
    {0, 0, -1, 1},    // wall on the left
    {1, -1, 1, -1},   // floor and right wall
    {-1, 1, 1, -1},   // ceiling and right wall
    {-1, 1, -1, 1},   // ceiling and left wall
    {1, -1, -1, 1},   // floor and left wall
    {1, -1, -1, 1},   // solid below left
    {-1, 1, -1, 1},   // solid above left
    {-1, 1, 1, -1},   // solid above right
    {1, -1, 1, -1},   // solid below right
};

// The pixel a corner case moves by, for sense +1 and for -1.
struct Pixel {
    int dx, dy;
};
struct CornerMove {
    Pixel plus, minus;
};
constexpr CornerMove CORNER_MOVE[CASES] = {
    {}, {}, {}, {}, {},
    {{0, -1}, {-1, 0}},  // up the wall, or back along the floor
    {{-1, 0}, {0, 1}},    // along the ceiling, or down the wall
    {{0, 1}, {1, 0}},     // down the wall, or along the ceiling
    {{1, 0}, {0, -1}},   // along the floor, or up the wall
    {{0, 1}, {-1, 0}},   // down round the corner, or back onto the top
    {{-1, 0}, {0, -1}},  // round under the block, or up its side
    {{0, -1}, {1, 0}},   // up its side, or round under the block
    {{1, 0}, {0, 1}},     // onto the top, or down its side
};

// Whether a solid covers the point, as 1 or 0.
rt::Val Solid(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    MARK(c); const rt::Val found = bi::position_meeting(c, x, y, obj::oSolid);
    return rt::Val(rt::set(found) ? 1 : 0);
}

// The contact case of the ball where it stands now; later rules overwrite
// earlier ones.
int ContactCase(rt::Ctx& c) {
    MARK(c); const bool below = rt::set(scr::isCollisionBottom(c, 1));
    MARK(c); const bool above = rt::set(scr::isCollisionTop(c, 1));
    MARK(c); const bool left = rt::set(scr::isCollisionLeft(c, 1));
    MARK(c); const bool right = rt::set(scr::isCollisionRight(c, 1));
    MARK(c); const bool platform = rt::set(scr::isCollisionPlatformBottom(c, 1));
    int found = 0;
    if ((below || platform) && !left && !right) found = 1;
    if (right && !above && !below) found = 2;
    if (above && !left && !right) found = 3;
    if (left && !above && !below) found = 4;
    if (below && right) found = 5;
    if (above && right) found = 6;
    if (above && left) found = 7;
    if (below && left) found = 8;
    if (below || above || left || right) return found;

    const bool dl = c[iv::edgedl] == 1, dr = c[iv::edgedr] == 1;
    const bool ul = c[iv::edgeul] == 1, ur = c[iv::edgeur] == 1;
    if (dl && !dr && !ul && !ur) found = 9;
    if (ul && !dl && !dr && !ur) found = 10;
    if (ur && !dl && !dr && !ul) found = 11;
    if (dr && !dl && !ul && !ur) found = 12;
    if (dl && dr && !ul && !ur) found = 1;
    if (dr && ur && !dl && !ul) found = 2;
    if (ul && ur && !dl && !dr) found = 3;
    if (dl && ul && !dr && !ur) found = 4;
    return found;
}

void Move(rt::Ctx& c, Pixel pixel) {
    if (pixel.dx != 0) {
        MARK(c); c[bv::x] += pixel.dx;
    }
    if (pixel.dy != 0) {
        MARK(c); c[bv::y] += pixel.dy;
    }
}

void Crawl(rt::Ctx& c) {
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::sbstate] = 0;
    MARK(c); c[iv::edgedl] = Solid(c, c[bv::x] - 7, c[bv::y] + 1);
    MARK(c); c[iv::edgedr] = Solid(c, c[bv::x] + 7, c[bv::y] + 1);
    MARK(c); c[iv::edgeul] = Solid(c, c[bv::x] - 7, c[bv::y] - 15);
    MARK(c); c[iv::edgeur] = Solid(c, c[bv::x] + 7, c[bv::y] - 15);

    // Out of the terrain the ball sank into, one pixel per side.
    MARK(c); const rt::Val inFloor = scr::isCollisionBottom(c, 0);
    if (rt::set(inFloor)) {
        MARK(c); c[bv::y] -= 1;
    }
    MARK(c); const rt::Val inCeiling = scr::isCollisionTop(c, 0);
    if (rt::set(inCeiling)) {
        MARK(c); c[bv::y] += 1;
    }
    MARK(c); const rt::Val inLeftWall = scr::isCollisionLeft(c, 0);
    if (rt::set(inLeftWall)) {
        MARK(c); c[bv::x] += 1;
    }
    MARK(c); const rt::Val inRightWall = scr::isCollisionRight(c, 0);
    if (rt::set(inRightWall)) {
        MARK(c); c[bv::x] -= 1;
    }

    const int contact = ContactCase(c);
    MARK(c); c[iv::sbstate] = contact;
    if (contact == 0) {
        MARK(c); c[iv::state] = c[iv::AIRBALL];
        MARK(c); c[iv::sball] = 1;
    }

    const bool held[4] = {c[iv::kRight] > 0, c[iv::kLeft] > 0, c[iv::kUp] > 0, c[iv::kDown] > 0};
    for (int control = 0; control < 4; ++control) {
        if (held[control] && c[iv::sbmove] == 0) {
            MARK(c); c[iv::sbmove] = SENSE[contact][control];
        }
    }
    if (!held[0] && !held[1] && !held[2] && !held[3]) {
        MARK(c); c[iv::sbmove] = 0;
    }

    const rt::Val sense = c[iv::sbmove];
    switch (contact) {
    case 0:
        break;
    case 1:
        MARK(c); c[bv::x] += sense;
        break;
    case 2:
        MARK(c); c[bv::y] -= sense;
        break;
    case 3:
        MARK(c); c[bv::x] -= sense;
        break;
    case 4:
        MARK(c); c[bv::y] += sense;
        break;
    default: {
        if (sense == 1) Move(c, CORNER_MOVE[contact].plus);
        if (sense == -1) Move(c, CORNER_MOVE[contact].minus);
    }
    }
}

}  // namespace

DynValue* qvl_Script_chStepSpiderBall(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_chStepSpiderBall", result, argc, args};
    if (c[iv::state] == c[iv::SPIDERBALL]) Crawl(c);
    // A falling armed ball catches onto whatever solid it touches; one-way
    // platforms do not catch it.
    if (c[iv::state] == c[iv::AIRBALL] && c[iv::sball] == 1) {
        MARK(c); const rt::Val above = scr::isCollisionTop(c, 1);
        MARK(c); const rt::Val below = scr::isCollisionBottom(c, 1);
        MARK(c); const rt::Val right = scr::isCollisionRight(c, 1);
        MARK(c); const rt::Val left = scr::isCollisionLeft(c, 1);
        if (rt::set(above) || rt::set(below) || rt::set(right) || rt::set(left)) {
            MARK(c); c[iv::state] = c[iv::SPIDERBALL];
        }
    }
    return c.ret();
}
