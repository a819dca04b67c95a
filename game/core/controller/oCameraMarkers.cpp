// The camera markers rooms place: limits hold the camera on a target while
// the player is inside their rectangle, walls stop it from scrolling past a
// line. They only write the camera's control variables; the camera eases
// itself and its alarms 2 and 3 release the locks.

namespace {

// The player's reference point (x, y - 12) inside the marker's rectangle,
// edges included; the rectangle runs right by areax and up by -areay.
bool PlayerInside(rt::Ctx& c) {
    const rt::Val px = c.of(obj::oCharacter)[bv::x];
    const rt::Val py = c.of(obj::oCharacter)[bv::y] - 12;
    return px >= c[bv::x] && px <= c[bv::x] + c[iv::areax] && py <= c[bv::y] && py >= c[bv::y] + c[iv::areay];
}

// The camera's focus starts over when it was off, then counts this step.
void Focus(rt::Ctx& c, double start) {
    const rt::Target camera = c.of(obj::oCamera);
    if (camera[iv::focus] == 0) {
        MARK(c); camera[iv::focus] = 1;
        MARK(c); camera[iv::focustime] = start;
    }
    MARK(c); camera[iv::focustime] += 1;
}

// The walls: which axis they hold, where their line lies and when a camera
// that reached the line is put back onto it at once.
enum class Wall { RIGHT, LEFT, DOWN };

bool Snaps(rt::Ctx& c, Wall wall, const rt::Val& line, bool firstStep) {
    const rt::Target camera = c.of(obj::oCamera);
    switch (wall) {
    case Wall::RIGHT: return camera[bv::xprevious] < line;
    case Wall::LEFT: return camera[bv::xprevious] > line;
    case Wall::DOWN:
        if (firstStep) return camera[bv::yprevious] > line;
        return camera[bv::y] > line && camera[bv::yprevious] < line;
    }
    return false;
}

void WallPass(rt::Ctx& c, Wall wall, bool firstStep) {
    const rt::Target camera = c.of(obj::oCamera);
    Focus(c, wall == Wall::RIGHT && firstStep ? 1 : 0);
    const bool horizontal = wall != Wall::DOWN;
    const rt::IVar lock = horizontal ? iv::lockx : iv::locky;
    const rt::IVar target = horizontal ? iv::targetx : iv::targety;
    const rt::IVar snap = horizontal ? iv::snapx : iv::snapy;
    const rt::IVar ratio = horizontal ? iv::ratiox : iv::ratioy;
    const rt::BVar& position = horizontal ? bv::x : bv::y;
    MARK(c); camera[lock] = 1;
    rt::Val line;
    switch (wall) {
    case Wall::RIGHT: line = c[bv::x]; break;
    case Wall::LEFT: line = c[bv::x] + c[iv::areax]; break;
    case Wall::DOWN: line = c[bv::y] + c[iv::areay]; break;
    }
    const bool reached = wall == Wall::LEFT ? camera[position] <= line : camera[position] >= line;
    if (reached) {
        MARK(c); camera[lock] = 1;
        MARK(c); camera[target] = line;
        MARK(c); camera[snap] = 0;
        MARK(c); camera[ratio] = 2;
        if (Snaps(c, wall, line, firstStep)) {
            MARK(c); camera[position] = line;
        }
    }
    MARK(c); camera[bv::alarm][horizontal ? 2 : 3] = 2;
    MARK(c); camera[iv::smoothout] = 15;
    MARK(c); camera[iv::smoothin] = 15;
}

void WallCreate(rt::Ctx& c) {
    MARK(c); c[iv::first_step] = 1;
}

// The first step's pass places the camera before the room's first Step.
void WallBeginStep(rt::Ctx& c, Wall wall) {
    if (c[iv::first_step] != 1) return;
    if (PlayerInside(c)) WallPass(c, wall, true);
    MARK(c); c[iv::first_step] = 0;
}

void WallEndStep(rt::Ctx& c, Wall wall) {
    if (PlayerInside(c)) WallPass(c, wall, false);
}

}  // namespace

void qvl_Object_oCameraLimit_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraLimit_Create_0"};
    MARK(c); c[iv::lockx] = 0;
    MARK(c); c[iv::locky] = 0;
}

void qvl_Object_oCameraLimit_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraLimit_Step_0"};
    if (!PlayerInside(c)) return;
    const rt::Target camera = c.of(obj::oCamera);
    MARK(c); camera[iv::smoothin] = c[iv::smoothin];
    Focus(c, 0);
    if (c[iv::lockx] != 0) {
        MARK(c); camera[iv::lockx] = 1;
        MARK(c); camera[iv::targetx] = c[iv::lockx];
        MARK(c); camera[iv::snapx] = 0;
        MARK(c); camera[bv::alarm][2] = 1;
    }
    if (c[iv::locky] != 0) {
        MARK(c); camera[iv::locky] = 1;
        MARK(c); camera[iv::targety] = c[iv::locky];
        MARK(c); camera[iv::snapy] = 0;
        MARK(c); camera[bv::alarm][3] = 1;
    }
    MARK(c); camera[iv::smoothout] = c[iv::smoothout] * 2.5;
}

void qvl_Object_oCameraLimitV_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraLimitV_Step_0"};
    if (c[gv::classicmode] != 0) return;
    if (!PlayerInside(c)) return;
    const rt::Target camera = c.of(obj::oCamera);
    MARK(c); camera[iv::smoothin] = c[iv::smoothin] * 2;
    Focus(c, 0);
    MARK(c); camera[iv::locky] = 1;
    MARK(c); camera[iv::targety] = c[iv::locky];
    MARK(c); camera[iv::snapy] = 0;
    MARK(c); camera[iv::smoothout] = c[iv::smoothout] * 2.5;
    MARK(c); camera[bv::alarm][3] = 2;
}

void qvl_Object_oCameraWallR_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallR_Create_0"};
    WallCreate(c);
}

void qvl_Object_oCameraWallR_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallR_Step_1"};
    WallBeginStep(c, Wall::RIGHT);
}

void qvl_Object_oCameraWallR_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallR_Step_2"};
    WallEndStep(c, Wall::RIGHT);
}

void qvl_Object_oCameraWallL_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallL_Create_0"};
    WallCreate(c);
}

void qvl_Object_oCameraWallL_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallL_Step_1"};
    WallBeginStep(c, Wall::LEFT);
}

void qvl_Object_oCameraWallL_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallL_Step_2"};
    WallEndStep(c, Wall::LEFT);
}

void qvl_Object_oCameraWallD_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallD_Create_0"};
    WallCreate(c);
}

void qvl_Object_oCameraWallD_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallD_Step_1"};
    WallBeginStep(c, Wall::DOWN);
}

void qvl_Object_oCameraWallD_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCameraWallD_Step_2"};
    WallEndStep(c, Wall::DOWN);
}
