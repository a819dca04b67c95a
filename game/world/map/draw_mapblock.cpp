// One map cell, 8 x 8 pixels from its top-left corner, for the HUD's
// mini-map and the map surface: fill, overlay, edges, marker and the Vorlak
// mark, each over the one before, and nothing for a cell not yet seen.
// Every test is made, in this order, even after one of its group matched.

#include "world/map/MapGrid.h"

namespace {

using worldmap::IsChar;

enum Arg { X, Y, WALL_U, WALL_R, WALL_D, WALL_L, COLOR, SPECIAL, SEEN, CORNER, ARG_COUNT };

// The overlays, by frame of sMapCorner.
constexpr char OVERLAYS[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh";

struct Edge {
    int32_t line;
    Arg wall;
    char ch;
    const rt::Asset* sprite;
    int32_t dx, dy;
};
const Edge EDGES[] = {
    {53, WALL_U, '1', &spr::sMapHLine, 0, 0}, {54, WALL_D, '1', &spr::sMapHLine, 0, 7},
    {55, WALL_L, '1', &spr::sMapVLine, 0, 0}, {56, WALL_R, '1', &spr::sMapVLine, 7, 0},
    {57, WALL_U, '2', &spr::sMapHPass, 0, 0}, {58, WALL_D, '2', &spr::sMapHPass, 0, 7},
    {59, WALL_L, '2', &spr::sMapVPass, 0, 0}, {60, WALL_R, '2', &spr::sMapVPass, 7, 0},
};

// A marker of sMapSP; `seen` 0 draws it at any seen value.
struct Marker {
    char ch;
    int32_t seen;
    int32_t frame;
};
constexpr Marker MARKERS[] = {
    {'1', 0, 0}, {'2', 0, 1}, {'3', 1, 2}, {'3', 2, 5}, {'4', 1, 2}, {'4', 2, 3}, {'5', 0, 4},
    {'U', 0, 8}, {'D', 0, 9}, {'L', 0, 10}, {'R', 0, 11}, {'H', 0, 12}, {'V', 0, 13}, {'C', 0, 14},
};
constexpr int32_t FIRST_MARKER_LINE = 61;

}  // namespace

DynValue* qvl_Script_draw_mapblock(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_mapblock", result, argc, args};
    rt::Val a[ARG_COUNT];
    for (int n = 0; n < ARG_COUNT; ++n) a[n] = c.arg(n);
    const rt::Val& x = a[X];
    const rt::Val& y = a[Y];
    const rt::Val& seen = a[SEEN];

    c.line(1); if (!(seen > 0)) return c.ret();
    for (int32_t frame = 0; frame < 4; ++frame) {
        c.line(2 + frame);
        if (IsChar(a[COLOR], char('1' + frame))) bi::draw_sprite_direct(c, spr::sMapBlock, frame, x, y);
    }
    for (int32_t frame = 0; OVERLAYS[frame]; ++frame) {
        c.line(8 + frame);
        if (IsChar(a[CORNER], OVERLAYS[frame])) bi::draw_sprite_direct(c, spr::sMapCorner, frame, x, y);
    }
    for (const Edge& e : EDGES) {
        c.line(e.line);
        if (IsChar(a[e.wall], e.ch)) bi::draw_sprite_direct(c, *e.sprite, 0, e.dx ? x + e.dx : x, e.dy ? y + e.dy : y);
    }
    int32_t line = FIRST_MARKER_LINE;
    for (const Marker& m : MARKERS) {
        c.line(line++);
        if (IsChar(a[SPECIAL], m.ch) && (m.seen == 0 || seen == m.seen))
            bi::draw_sprite_direct(c, spr::sMapSP, m.frame, x, y);
    }
    c.line(75); if (seen == 10) bi::draw_sprite_direct(c, spr::sMapSP, 6, x, y);
    c.line(76); if (seen == 11) bi::draw_sprite_direct(c, spr::sMapSP, 7, x, y);
    return c.ret();
}
