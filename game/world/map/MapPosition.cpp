#include "world/map/MapPosition.h"

namespace worldmap {

CellPosition CellOf(rt::Ctx& c, const rt::Val& x, const rt::Val& y) noexcept {
    CellPosition cell;
    MARK(c); cell.x = bi::floor(c, x / 320);
    MARK(c); cell.x = c[gv::mapoffsetx] + cell.x;
    MARK(c); cell.y = bi::floor(c, (y - 8) / 240);
    MARK(c); cell.y = c[gv::mapoffsety] + cell.y;
    return cell;
}

}  // namespace worldmap
