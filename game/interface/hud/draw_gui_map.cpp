// The HUD's mini-map: five by three map cells around the player's cell, the
// fading highlight over it, and the map marker in its cell or on the edge of
// the window towards it. The controller keeps the cells' codes up to date.

#include <string_view>

namespace {

struct MapCell {
    rt::IVar code, seen;
    int dx, dy;  // the corner's offset from the origin
};

const MapCell CELLS[15] = {
    {iv::m1, iv::dm1, 16, 12},   {iv::m2, iv::dm2, 0, 4},     {iv::m3, iv::dm3, 8, 4},     {iv::m4, iv::dm4, 16, 4},
    {iv::m5, iv::dm5, 24, 4},    {iv::m6, iv::dm6, 32, 4},    {iv::m7, iv::dm7, 0, 12},    {iv::m8, iv::dm8, 8, 12},
    {iv::m9, iv::dm9, 24, 12},   {iv::m10, iv::dm10, 32, 12}, {iv::m11, iv::dm11, 0, 20},  {iv::m12, iv::dm12, 8, 20},
    {iv::m13, iv::dm13, 16, 20}, {iv::m14, iv::dm14, 24, 20}, {iv::m15, iv::dm15, 32, 20},
};

void DrawCell(rt::Ctx& c, const MapCell& cell, const rt::Val& x, const rt::Val& y) {
    const rt::Val code = c.of(obj::oControl)[cell.code];
    if (code.text() && std::string_view(code.text()) == "0") return;
    rt::Val ch[8];
    for (int k = 1; k <= 7; ++k) {
        MARK(c); ch[k] = bi::string_char_at(c, code, k);
    }
    MARK(c); scr::draw_mapblock(c, x + cell.dx, y + cell.dy, ch[1], ch[2], ch[3], ch[4], ch[5], ch[6],
                                c.of(obj::oControl)[cell.seen], ch[7]);
}

void DrawMarker(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    const rt::Val mx = c.of(obj::oControl)[iv::moffx];
    const rt::Val my = c.of(obj::oControl)[iv::moffy];
    const rt::Val frame = double(c.of(obj::oControl)[iv::markfr].get().i64());
    const bool inRow = my >= -1 && my <= 1, inColumn = mx >= -2 && mx <= 2;
    const bool right = mx > 2, left = mx < -2, above = my < -1, below = my > 1;
    if (inColumn && inRow) {
        MARK(c); bi::draw_sprite(c, spr::sMapMarker, frame, x + 16 + 8 * mx, y + 12 + 8 * my);
    } else if (right && inRow) {
        MARK(c); bi::draw_sprite(c, spr::sHUDMapMarkA, frame, x + 32, y + 12 + 8 * my);
    } else if (left && inRow) {
        MARK(c); bi::draw_sprite_ext(c, spr::sHUDMapMarkA, frame, x + 8, y + 12 + 8 * my, -1, 1, 0, -1, 1);
    } else if (above && inColumn) {
        MARK(c); bi::draw_sprite_ext(c, spr::sHUDMapMarkA, frame, x + 24 + 8 * mx, y + 12, -1, 1, -90, -1, 1);
    } else if (below && inColumn) {
        MARK(c); bi::draw_sprite_ext(c, spr::sHUDMapMarkA, frame, x + 16 + 8 * mx, y + 20, -1, 1, 90, -1, 1);
    } else if (above && right) {
        MARK(c); bi::draw_sprite(c, spr::sHUDMapMarkB, frame, x + 32, y + 4);
    } else if (above && left) {
        MARK(c); bi::draw_sprite_ext(c, spr::sHUDMapMarkB, frame, x + 8, y + 4, -1, 1, 0, -1, 1);
    } else if (below && right) {
        MARK(c); bi::draw_sprite_ext(c, spr::sHUDMapMarkB, frame, x + 32, y + 28, 1, -1, 0, -1, 1);
    } else if (below && left) {
        MARK(c); bi::draw_sprite_ext(c, spr::sHUDMapMarkB, frame, x + 8, y + 28, -1, -1, 0, -1, 1);
    }
}

}  // namespace

DynValue* qvl_Script_draw_gui_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_gui_map", result, argc, args};
    const rt::Val x = c.arg(0), y = c.arg(1);
    MARK(c); bi::draw_background(c, bg::bgGUIMapBG, x, y + 4);
    for (const MapCell& cell : CELLS) DrawCell(c, cell, x, y);
    // The highlight tints the player's cell and leaves the target's alpha alone.
    MARK(c); bi::draw_set_colour_write_enable(c, true, true, true, false);
    MARK(c); bi::draw_sprite_ext(c, spr::sMapHilight, -1, x + 16, y + 12, 1, 1, 0, -1,
                                 c.of(obj::oControl)[iv::malpha]);
    MARK(c); bi::draw_set_colour_write_enable(c, true, true, true, true);
    if (c[gv::mapmarker] > 0.5) DrawMarker(c, x, y);
    return c.ret();
}
