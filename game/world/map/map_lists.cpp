// The world map table and the map drawing lists: seventeen scripts each,
// member NN of both naming the same cells of the one cell list in the same
// order. A table member stores each of its cells' codes into `map`; a
// drawing list hands each of its cells to draw_map_surf.

#include "Code/ValueArray.h"
#include "world/map/MapCells.h"
#include "world/map/MapGrid.h"

namespace {

using worldmap::MapCell;

DynValue* StoreMember(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                      const char* name, int32_t member) {
    rt::Ctx c{self, other, name, result, argc, args};
    int32_t k = 0;
    for (const MapCell& cell : worldmap::MemberCells(member)) {
        ++k;
        c.line(worldmap::StoreLine(member, k));
        worldmap::SetGridText(gv::map, cell.x * ARRAY_ROW_STRIDE + cell.y, cell.code);
    }
    return c.ret();
}

DynValue* DrawList(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args, const char* name,
                   int32_t member) {
    rt::Ctx c{self, other, name, result, argc, args};
    int32_t k = 0;
    for (const MapCell& cell : worldmap::MemberCells(member)) {
        ++k;
        c.line(worldmap::DrawLine(member, k)); scr::draw_map_surf(c, cell.x, cell.y);
    }
    return c.ret();
}

}  // namespace

#define MAP_MEMBER(NN, n)                                                                                      \
    DynValue* qvl_Script_map_init_##NN(CInstance* self, CInstance* other, DynValue* result, int argc,          \
                                       DynValue** args) {                                                       \
        return StoreMember(self, other, result, argc, args, "qvl_Script_map_init_" #NN, n);                     \
    }                                                                                                           \
    DynValue* qvl_Script_map_draw_##NN(CInstance* self, CInstance* other, DynValue* result, int argc,          \
                                       DynValue** args) {                                                       \
        return DrawList(self, other, result, argc, args, "qvl_Script_map_draw_" #NN, n);                        \
    }

MAP_MEMBER(01, 1)
MAP_MEMBER(02, 2)
MAP_MEMBER(03, 3)
MAP_MEMBER(04, 4)
MAP_MEMBER(05, 5)
MAP_MEMBER(06, 6)
MAP_MEMBER(07, 7)
MAP_MEMBER(08, 8)
MAP_MEMBER(09, 9)
MAP_MEMBER(10, 10)
MAP_MEMBER(11, 11)
MAP_MEMBER(12, 12)
MAP_MEMBER(13, 13)
MAP_MEMBER(14, 14)
MAP_MEMBER(15, 15)
MAP_MEMBER(16, 16)
MAP_MEMBER(17, 17)

#undef MAP_MEMBER
