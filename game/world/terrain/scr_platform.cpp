// What makes an instance a platform-engine character: its motion state, its
// collision box (four offsets from the origin, set by its own code rather
// than taken from its sprite, so a character can change shape while its
// sprite stays) and the box edges derived from them; the right and bottom
// edges are exclusive.

DynValue* qvl_Script_makeActive(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_makeActive", result, argc, args};
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::xAcc] = 0;
    MARK(c); c[iv::yAcc] = 0;
    MARK(c); c[iv::time] = 0;
    MARK(c); c[iv::platform_engine_active] = 1;
    return c.ret();
}

DynValue* qvl_Script_setCollisionBounds(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_setCollisionBounds", result, argc, args};
    MARK(c); c[iv::collisionBoundsOffsetLeftX] = c.arg(0);
    MARK(c); c[iv::collisionBoundsOffsetTopY] = c.arg(1);
    MARK(c); c[iv::collisionBoundsOffsetRightX] = c.arg(2);
    MARK(c); c[iv::collisionBoundsOffsetBottomY] = c.arg(3);
    return c.ret();
}

DynValue* qvl_Script_calculateCollisionBounds(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_calculateCollisionBounds", result, argc, args};
    MARK(c); c[iv::lb] = c[bv::x] + c[iv::collisionBoundsOffsetLeftX];
    MARK(c); c[iv::tb] = c[bv::y] + c[iv::collisionBoundsOffsetTopY];
    MARK(c); c[iv::rb] = c[bv::x] + c[iv::collisionBoundsOffsetRightX];
    MARK(c); c[iv::bb] = c[bv::y] + c[iv::collisionBoundsOffsetBottomY];
    return c.ret();
}

DynValue* qvl_Script_platformCharacterIs(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_platformCharacterIs", result, argc, args};
    const rt::Val kind = c.arg(0);
    const rt::Val state = c[iv::state];
    if (kind == c[iv::ON_GROUND] && (state == c[iv::RUNNING] || state == c[iv::STANDING] ||
                                     state == c[iv::DUCKING] || state == c[iv::BALL])) {
        MARK(c); return c.ret(1);
    }
    if (kind == c[iv::IN_AIR] && (state == c[iv::JUMPING] || state == c[iv::FALLING] || state == c[iv::AIRBALL])) {
        MARK(c); return c.ret(1);
    }
    if (kind == c[iv::ON_LADDER] && state == c[iv::CLIMBING]) {
        MARK(c); return c.ret(1);
    }
    MARK(c); return c.ret(0);
}

DynValue* qvl_Script_approximatelyZero(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_approximatelyZero", result, argc, args};
    const rt::Val v = c.arg(0);
    MARK(c); return c.ret(v + 0.1 > 0 && v - 0.1 < 0 ? 1 : 0);
}
