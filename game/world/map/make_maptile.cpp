// One seen map cell turned into tiles of tlMap for the pause sub-screen's
// map page: its edges, then its marker, all 8 x 8 at the cell's place and
// depth 0. Only a cell seen plainly (value 1) gets tiles.

#include "world/map/MapGrid.h"

namespace {

using worldmap::IsChar;

enum Arg { X, Y, WALL_U, WALL_R, WALL_D, WALL_L, COLOR, SPECIAL, SEEN, ARG_COUNT };

struct Piece {
    int32_t line;
    Arg position;
    char ch;
    int32_t left, top;  // the tile in tlMap
};
// The fills answer letters no world cell carries: the codes' fill digits
// stay without a tile.
constexpr Piece PIECES[] = {
    {3, COLOR, 'B', 0, 0},       {4, COLOR, 'G', 8, 0},       {5, COLOR, 'R', 16, 0},
    {6, WALL_U, '1', 8, 8},      {7, WALL_D, '1', 24, 8},     {8, WALL_L, '1', 0, 8},
    {9, WALL_R, '1', 16, 8},     {10, WALL_U, '2', 8, 16},    {11, WALL_D, '2', 24, 16},
    {12, WALL_L, '2', 0, 16},    {13, WALL_R, '2', 16, 16},   {14, SPECIAL, '1', 0, 24},
    {15, SPECIAL, '2', 8, 24},   {16, SPECIAL, '3', 16, 24},  {17, SPECIAL, '4', 24, 24},
    {18, SPECIAL, '5', 0, 32},
};

}  // namespace

DynValue* qvl_Script_make_maptile(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_maptile", result, argc, args};
    rt::Val a[ARG_COUNT];
    for (int n = 0; n < ARG_COUNT; ++n) a[n] = c.arg(n);

    c.line(2); if (!(a[SEEN] == 1)) return c.ret();
    for (const Piece& p : PIECES) {
        c.line(p.line); if (IsChar(a[p.position], p.ch)) bi::tile_add(c, bg::tlMap, p.left, p.top, 8, 8, a[X], a[Y], 0);
    }
    return c.ret();
}
