// Breakable blocks are invisible; the tile linked to a block is what the
// player sees of it, and the block deletes exactly that tile when it
// breaks. Also the linked shot-block groups, the ground-tile lookup, the
// block-object test and the chain of sprites.
#include <cmath>

namespace {

// The tile layers a ground tile may lie on, the preferred first.
const double GROUND_LAYERS[] = {-100, -90, -99, -101, -105, -110, -120};

}  // namespace

DynValue* qvl_Script_link_tile(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_link_tile", result, argc, args};
    MARK(c); c[iv::tileid] = bi::tile_add(c, c.arg(0), c.arg(1), c.arg(2), 16, 16, c[bv::x], c[bv::y], -100);
    return c.ret();
}

// The surface rooms' blocks follow the time of day.
DynValue* qvl_Script_link_surface_tile(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_link_surface_tile", result, argc, args};
    rt::Val background;
    if (c[gv::timeofday] == 0) {
        MARK(c); background = bg::tlSurface1;
    }
    if (c[gv::timeofday] == 1) {
        MARK(c); background = bg::tlSurface1Twilight;
    }
    if (c[gv::timeofday] == 2) {
        MARK(c); background = bg::tlSurface1Night;
    }
    MARK(c); c[iv::tileid] = bi::tile_add(c, background, c.arg(0), c.arg(1), 16, 16, c[bv::x], c[bv::y], -150);
    return c.ret();
}

// One hit breaks every shot block of the hit block's group, itself included.
DynValue* qvl_Script_check_linkid(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_check_linkid", result, argc, args};
    MARK(c); c[gv::link_id] = c[iv::link_id];
    if (c[gv::link_id] != 0) {
        WITH(c, obj::oBlockShoot) {
            if (c[iv::link_id] == c[gv::link_id]) {
                MARK(c); bi::event_user(c, 0);
            }
        }
    }
    return c.ret();
}

DynValue* qvl_Script_get_ground_tile(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_ground_tile", result, argc, args};
    for (double depth : GROUND_LAYERS) {
        MARK(c); rt::Val tile = bi::tile_layer_find(c, depth, c.arg(0), c.arg(1));
        if (tile != -1) return c.ret(tile);
    }
    MARK(c); return c.ret(-1);
}

// The object indices from oBlockShoot (25) to oDestroyedBlock (38).
DynValue* qvl_Script_is_breakable_block(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_is_breakable_block", result, argc, args};
    const double object = std::trunc(c.arg(0).real());
    MARK(c); return c.ret(object >= 25 && object <= 38 ? 1 : 0);
}

// Links spaced `step` apart from the first point; no link at either end.
DynValue* qvl_Script_scrDraw_chain(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scrDraw_chain", result, argc, args};
    const rt::Val x1 = c.arg(2), y1 = c.arg(3), x2 = c.arg(4), y2 = c.arg(5), count = c.arg(6);
    MARK(c); rt::Val distance = bi::point_distance(c, x1, y1, x2, y2);
    MARK(c); rt::Val step = bi::ceil(c, distance / count);
    MARK(c); rt::Val direction = bi::point_direction(c, x1, y1, x2, y2);
    for (c[iv::i] = step; c[iv::i] < step * count; c[iv::i] += step) {
        MARK(c); rt::Val dx = bi::lengthdir_x(c, c[iv::i], direction);
        MARK(c); rt::Val dy = bi::lengthdir_y(c, c[iv::i], direction);
        MARK(c); bi::draw_sprite(c, c.arg(0), c.arg(1), x1 + dx, y1 + dy);
    }
    return c.ret();
}
