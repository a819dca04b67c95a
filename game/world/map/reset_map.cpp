// The two map grids as a whole: emptied at every new game and load, filled
// from the world's cells, or all marked seen. The counters stay in the
// caller's `i` and `j`.

#include <string>

#include "world/map/MapGrid.h"
#include "world/map/MapMembers.h"

namespace {

// "Resetting x,y": built in place, since a reset makes 6,400 of them whether
// or not the log is on.
rt::Val CellLine(const rt::Val& column, const rt::Val& row) {
    std::string text = "Resetting ";
    text += column.text() ? column.text() : "";
    text += ',';
    text += row.text() ? row.text() : "";
    return rt::Val(text.c_str());
}

}  // namespace

DynValue* qvl_Script_reset_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_reset_map", result, argc, args};
    c.line(1); scr::writelog(c, "Reset map start");
    c.line(2); c[iv::i] = 0;
    c.line(3); REPEAT(80) {
        c.line(4); c[iv::j] = 0;
        c.line(5); REPEAT(80) {
            c.line(6); const rt::Val column = bi::string(c, c[iv::i]);
            c.line(6); const rt::Val row = bi::string(c, c[iv::j]);
            c.line(6); scr::writelog(c, CellLine(column, row));
            c.line(7); worldmap::SetGridText(gv::map, worldmap::GridIndex(c[iv::i], c[iv::j]), "0");
            c.line(8); worldmap::SetGridReal(gv::dmap, worldmap::GridIndex(c[iv::i], c[iv::j]), 0);
            c.line(9); ++c[iv::j];
        }
        c.line(11); ++c[iv::i];
    }
    c.line(13); scr::writelog(c, "Reset map end");
    return c.ret();
}

DynValue* qvl_Script_init_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_map", result, argc, args};
    worldmap::RunMembers(c, worldmap::TABLE_MEMBERS, 1);
    return c.ret();
}

DynValue* qvl_Script_show_all_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_show_all_map", result, argc, args};
    c.line(1); c[iv::i] = 0;
    c.line(2); REPEAT(80) {
        c.line(3); c[iv::j] = 0;
        c.line(4); REPEAT(80) {
            c.line(5); worldmap::SetGridReal(gv::dmap, worldmap::GridIndex(c[iv::i], c[iv::j]), 1);
            c.line(6); ++c[iv::j];
        }
        c.line(8); ++c[iv::i];
    }
    return c.ret();
}
