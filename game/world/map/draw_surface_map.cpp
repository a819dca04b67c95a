// The pause sub-screen's map surface: the whole world map painted at once
// onto the current drawing target, cell (3, 3) at its origin. The cell's
// working values stay in the running instance.

#include "world/map/MapGrid.h"
#include "world/map/MapMembers.h"

DynValue* qvl_Script_draw_map_surf(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_map_surf", result, argc, args};
    const rt::Val cx = c.arg(0), cy = c.arg(1);
    c.line(2); c[bv::x] = (cx - 3) * 8;
    c.line(3); c[bv::y] = (cy - 3) * 8;
    c.line(4); const rt::Val cell = worldmap::GridCell(gv::map, cx, cy);
    c.line(4); c[iv::mystr] = bi::string(c, cell);
    c.line(5); if (worldmap::IsChar(c[iv::mystr], '0')) return c.ret();
    c.line(6); c[iv::wallU] = bi::string_char_at(c, c[iv::mystr], 1);
    c.line(7); c[iv::wallR] = bi::string_char_at(c, c[iv::mystr], 2);
    c.line(8); c[iv::wallD] = bi::string_char_at(c, c[iv::mystr], 3);
    c.line(9); c[iv::wallL] = bi::string_char_at(c, c[iv::mystr], 4);
    c.line(10); c[iv::color] = bi::string_char_at(c, c[iv::mystr], 5);
    // The display filters recolour the map, so every cell then takes the one fill.
    c.line(11); if (c.of(obj::oControl)[iv::shader_on] == 1) c[iv::color] = "2";
    c.line(12); c[iv::special] = bi::string_char_at(c, c[iv::mystr], 6);
    c.line(13); c[iv::corner] = bi::string_char_at(c, c[iv::mystr], 7);
    c.line(14); const rt::Val seen = worldmap::GridCell(gv::dmap, cx, cy);
    c.line(14); scr::draw_mapblock(c, c[bv::x], c[bv::y], c[iv::wallU], c[iv::wallR], c[iv::wallD], c[iv::wallL],
                                   c[iv::color], c[iv::special], seen, c[iv::corner]);
    return c.ret();
}

DynValue* qvl_Script_draw_surface_map(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_surface_map", result, argc, args};
    c.line(1); bi::draw_clear(c, 0);
    c.line(2); bi::draw_background_tiled(c, bg::bgMapScreenBG, 0, 0);
    worldmap::RunMembers(c, worldmap::DRAW_LISTS, 3);
    return c.ret();
}
