// The platform engine's eyes: each test asks one question about the terrain
// around the calling instance's collision box or origin through the
// runner's collision queries, always precise and never finding the caller
// itself. A query of an object also finds its descendants, so oSolid stands
// for every kind of solid terrain.

namespace {

enum class Edge { Left, Right, Top, Bottom };

// The first instance of `target` on the one-pixel line d pixels beyond an
// edge of the box (d = 0: the box's own outermost line), or noone. The box
// is refreshed from the current position first; its right and bottom edges
// are exclusive, hence the - 1.
rt::Val EdgeProbe(rt::Ctx& c, Edge edge, const rt::Val& d, const rt::Val& target) {
    MARK(c); scr::calculateCollisionBounds(c);
    rt::Val x1, y1, x2, y2;
    switch (edge) {
    case Edge::Left:
        MARK(c); x1 = c[iv::lb] - d;
        MARK(c); y1 = c[iv::tb];
        MARK(c); x2 = x1;
        MARK(c); y2 = c[iv::bb] - 1;
        break;
    case Edge::Right:
        MARK(c); x1 = c[iv::rb] + d - 1;
        MARK(c); y1 = c[iv::tb];
        MARK(c); x2 = x1;
        MARK(c); y2 = c[iv::bb] - 1;
        break;
    case Edge::Top:
        MARK(c); x1 = c[iv::lb];
        MARK(c); y1 = c[iv::tb] - d;
        MARK(c); x2 = c[iv::rb] - 1;
        MARK(c); y2 = y1;
        break;
    case Edge::Bottom:
        MARK(c); x1 = c[iv::lb];
        MARK(c); y1 = c[iv::bb] + d - 1;
        MARK(c); x2 = c[iv::rb] - 1;
        MARK(c); y2 = y1;
        break;
    }
    MARK(c); x1 = bi::round(c, x1);
    MARK(c); y1 = bi::round(c, y1);
    MARK(c); x2 = bi::round(c, x2);
    MARK(c); y2 = bi::round(c, y2);
    MARK(c); return bi::collision_line(c, x1, y1, x2, y2, target, 1, 1);
}

// A query's answer as the tests give it: an instance id (100000 or more)
// is a hit, noone is not.
int Hit(const rt::Val& found) { return found > 0 ? 1 : 0; }

DynValue* EdgeTest(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                   const char* name, Edge edge, const rt::Asset& target) {
    rt::Ctx c{self, other, name, result, argc, args};
    MARK(c); const rt::Val found = EdgeProbe(c, edge, c.arg(0), target);
    MARK(c); return c.ret(Hit(found));
}

// Looks from the characters' side: each character probes one edge of its
// own box for the caller, whose id it is handed in tempId, so the caller's
// mask decides and it needs no box of its own.
DynValue* CharacterTest(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                        const char* name, Edge characterEdge) {
    rt::Ctx c{self, other, name, result, argc, args};
    const rt::Val d = c.arg(0);
    MARK(c); c.of(obj::oCharacter)[iv::tempId] = c[bv::id];
    WITH(c, obj::oCharacter) {
        MARK(c); const rt::Val found = EdgeProbe(c, characterEdge, d, c[iv::tempId]);
        if (Hit(found)) {
            MARK(c); return c.ret(1);
        }
    }
    MARK(c); return c.ret(0);
}

// The whole box against the target, unrounded.
DynValue* OverlapTest(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                      const char* name, const rt::Asset& target) {
    rt::Ctx c{self, other, name, result, argc, args};
    MARK(c); scr::calculateCollisionBounds(c);
    MARK(c); const rt::Val found =
        bi::collision_rectangle(c, c[iv::lb], c[iv::tb], c[iv::rb] - 1, c[iv::bb] - 1, target, 1, 1);
    MARK(c); return c.ret(Hit(found));
}

// Slopes beside the origin: mode 0 the row above the origin, 10 pixels out;
// mode 1 a standing box's height 8 pixels out. `side` is -1 left, 1 right.
DynValue* SlopeTest(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                    const char* name, double side) {
    rt::Ctx c{self, other, name, result, argc, args};
    const rt::Val mode = c.arg(0);
    rt::Val x1, y1, x2, y2;
    if (mode == 0) {
        MARK(c); x1 = c[bv::x];
        MARK(c); y1 = c[bv::y] - 1;
        MARK(c); x2 = c[bv::x] + side * 10;
        MARK(c); y2 = y1;
    } else if (mode == 1) {
        MARK(c); x1 = c[bv::x] + side * 8;
        MARK(c); y1 = c[bv::y];
        MARK(c); x2 = x1;
        MARK(c); y2 = c[bv::y] - 27;
    } else {
        MARK(c); return c.ret(0);
    }
    MARK(c); x1 = bi::round(c, x1);
    MARK(c); y1 = bi::round(c, y1);
    MARK(c); x2 = bi::round(c, x2);
    MARK(c); y2 = bi::round(c, y2);
    MARK(c); const rt::Val found = bi::collision_line(c, x1, y1, x2, y2, obj::oSlope, 1, 1);
    MARK(c); return c.ret(Hit(found));
}

// A ledge: ground under the origin and none in the five pixels from d to
// d + 4 ahead on that side (`side` -1 left, 1 right).
DynValue* LedgeTest(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                    const char* name, double side) {
    rt::Ctx c{self, other, name, result, argc, args};
    const rt::Val d = c.arg(0);
    MARK(c); const rt::Val ground = bi::collision_point(c, c[bv::x], c[bv::y] + 2, obj::oSolid, 1, 1);
    if (!Hit(ground)) {
        MARK(c); return c.ret(0);
    }
    MARK(c); const rt::Val near = c[bv::x] + side * d;
    MARK(c); const rt::Val far = c[bv::x] + side * (d + 4);
    rt::Val ahead;
    if (side < 0) {
        MARK(c); ahead = bi::collision_line(c, far, c[bv::y] + 2, near, c[bv::y] + 2, obj::oSolid, 1, 1);
    } else {
        MARK(c); ahead = bi::collision_line(c, near, c[bv::y] + 2, far, c[bv::y] + 2, obj::oSolid, 1, 1);
    }
    MARK(c); return c.ret(Hit(ahead) ? 0 : 1);
}

// A rising character whose origin column is free above its box but whose
// top corner column on that side runs into a solid within twice its rise.
DynValue* CeilingCornerTest(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                            const char* name, bool right) {
    rt::Ctx c{self, other, name, result, argc, args};
    if (c[iv::yVel] > 0) {
        MARK(c); return c.ret(0);
    }
    MARK(c); const rt::Val reach = c[iv::yVel] * 2 - 1;
    MARK(c); const rt::Val top = c[bv::y] + c[iv::collisionBoundsOffsetTopY];
    MARK(c); const rt::Val middle = bi::collision_line(c, c[bv::x], top, c[bv::x], top + reach, obj::oSolid, 1, 1);
    if (Hit(middle)) {
        MARK(c); return c.ret(0);
    }
    rt::Val column;
    if (right) {
        MARK(c); column = c[bv::x] + c[iv::collisionBoundsOffsetRightX] - 1;
    } else {
        MARK(c); column = c[bv::x] + c[iv::collisionBoundsOffsetLeftX];
    }
    MARK(c); const rt::Val corner = bi::collision_line(c, column, top, column, top + reach, obj::oSolid, 1, 1);
    MARK(c); return c.ret(Hit(corner));
}

}  // namespace

#define EDGE_TEST(NAME, EDGE, TARGET)                                                                         \
    DynValue* qvl_Script_##NAME(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) { \
        return EdgeTest(self, other, result, argc, args, "qvl_Script_" #NAME, EDGE, TARGET);                   \
    }
EDGE_TEST(isCollisionLeft, Edge::Left, obj::oSolid)
EDGE_TEST(isCollisionRight, Edge::Right, obj::oSolid)
EDGE_TEST(isCollisionTop, Edge::Top, obj::oSolid)
EDGE_TEST(isCollisionBottom, Edge::Bottom, obj::oSolid)
EDGE_TEST(isCollisionMoveableSolidLeft, Edge::Left, obj::oMoveableSolid)
EDGE_TEST(isCollisionMoveableSolidRight, Edge::Right, obj::oMoveableSolid)
EDGE_TEST(isCollisionMovingSolidBottom, Edge::Bottom, obj::oMovingSolid)
EDGE_TEST(isCollisionPlatformBottom, Edge::Bottom, obj::oPlatform)
#undef EDGE_TEST

DynValue* qvl_Script_getIdCollisionLeft(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_getIdCollisionLeft", result, argc, args};
    MARK(c); return c.ret(EdgeProbe(c, Edge::Left, c.arg(0), obj::oSolid));
}

DynValue* qvl_Script_getIdCollisionRight(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_getIdCollisionRight", result, argc, args};
    MARK(c); return c.ret(EdgeProbe(c, Edge::Right, c.arg(0), obj::oSolid));
}

#define CHARACTER_TEST(NAME, EDGE)                                                                            \
    DynValue* qvl_Script_##NAME(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) { \
        return CharacterTest(self, other, result, argc, args, "qvl_Script_" #NAME, EDGE);                      \
    }
CHARACTER_TEST(isCollisionCharacterLeft, Edge::Right)
CHARACTER_TEST(isCollisionCharacterRight, Edge::Left)
CHARACTER_TEST(isCollisionCharacterTop, Edge::Bottom)
CHARACTER_TEST(isCollisionCharacterBottom, Edge::Top)
#undef CHARACTER_TEST

DynValue* qvl_Script_isCollisionSolid(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    return OverlapTest(self, other, result, argc, args, "qvl_Script_isCollisionSolid", obj::oSolid);
}

DynValue* qvl_Script_isCollisionLadder(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    return OverlapTest(self, other, result, argc, args, "qvl_Script_isCollisionLadder", obj::oLadder);
}

DynValue* qvl_Script_isCollisionPlatform(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    return OverlapTest(self, other, result, argc, args, "qvl_Script_isCollisionPlatform", obj::oPlatform);
}

DynValue* qvl_Script_isCollisionLeftSlope(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    return SlopeTest(self, other, result, argc, args, "qvl_Script_isCollisionLeftSlope", -1);
}

DynValue* qvl_Script_isCollisionRightSlope(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    return SlopeTest(self, other, result, argc, args, "qvl_Script_isCollisionRightSlope", 1);
}

DynValue* qvl_Script_isCollisionEdgeLeft(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    return LedgeTest(self, other, result, argc, args, "qvl_Script_isCollisionEdgeLeft", -1);
}

DynValue* qvl_Script_isCollisionEdgeRight(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    return LedgeTest(self, other, result, argc, args, "qvl_Script_isCollisionEdgeRight", 1);
}

DynValue* qvl_Script_isCollisionUpLeft(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    return CeilingCornerTest(self, other, result, argc, args, "qvl_Script_isCollisionUpLeft", false);
}

DynValue* qvl_Script_isCollisionUpRight(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    return CeilingCornerTest(self, other, result, argc, args, "qvl_Script_isCollisionUpRight", true);
}

// Whether the ball has room to stand up, on the standing box's top row:
// 1 room, 2 or 3 only the outer right or left point blocked (the caller
// steps aside), 0 no room.
DynValue* qvl_Script_isCollisionUnmorph(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_isCollisionUnmorph", result, argc, args};
    MARK(c); const rt::Val top = c[bv::y] - 27;
    MARK(c); const rt::Val upl = bi::position_meeting(c, c[bv::x] - 3, top, obj::oSolid);
    MARK(c); c[iv::checkupl] = rt::set(upl) ? 1 : 0;
    MARK(c); const rt::Val upr = bi::position_meeting(c, c[bv::x] + 3, top, obj::oSolid);
    MARK(c); c[iv::checkupr] = rt::set(upr) ? 1 : 0;
    MARK(c); const rt::Val l = bi::position_meeting(c, c[bv::x] - 6, top, obj::oSolid);
    MARK(c); c[iv::checkl] = rt::set(l) ? 1 : 0;
    MARK(c); const rt::Val r = bi::position_meeting(c, c[bv::x] + 5, top, obj::oSolid);
    MARK(c); c[iv::checkr] = rt::set(r) ? 1 : 0;
    if (c[iv::checkl] == 1 && c[iv::checkr] == 1) {
        MARK(c); return c.ret(0);
    }
    if (c[iv::checkupl] == 0 && c[iv::checkupr] == 0 && c[iv::checkl] == 0 && c[iv::checkr] == 0) {
        MARK(c); return c.ret(1);
    }
    if (c[iv::checkupr] == 0 && c[iv::checkr] == 1) {
        MARK(c); return c.ret(2);
    }
    if (c[iv::checkupl] == 0 && c[iv::checkl] == 1) {
        MARK(c); return c.ret(3);
    }
    MARK(c); return c.ret(0);
}

// The opposite sense to the other tests: 1 when the point is free.
DynValue* qvl_Script_isCollisionDown(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_isCollisionDown", result, argc, args};
    MARK(c); const rt::Val covered = bi::position_meeting(c, c[bv::x], c[bv::y] + 8, obj::oSolid);
    MARK(c); return c.ret(rt::set(covered) ? 0 : 1);
}

// Two rectangles given by corners; touching edges do not overlap, and an
// empty or inverted rectangle overlaps nothing.
DynValue* qvl_Script_isCollisionRectangle(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_isCollisionRectangle", result, argc, args};
    const rt::Val x1 = c.arg(0), y1 = c.arg(1), x2 = c.arg(2), y2 = c.arg(3);
    const rt::Val x3 = c.arg(4), y3 = c.arg(5), x4 = c.arg(6), y4 = c.arg(7);
    MARK(c); c[iv::w1] = x2 - x1;
    MARK(c); c[iv::h1] = y2 - y1;
    MARK(c); c[iv::w2] = x4 - x3;
    MARK(c); c[iv::h2] = y4 - y3;
    if (c[iv::w2] <= 0 || c[iv::h2] <= 0 || c[iv::w1] <= 0 || c[iv::h1] <= 0) {
        MARK(c); return c.ret(0);
    }
    MARK(c); c[iv::w2] += x3;
    MARK(c); c[iv::h2] += y3;
    MARK(c); c[iv::w1] += x1;
    MARK(c); c[iv::h1] += y1;
    MARK(c); return c.ret(x4 > x1 && y4 > y1 && x2 > x3 && y2 > y3 ? 1 : 0);
}
