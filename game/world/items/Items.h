// What the pickups and spheres share: the mark of a collected item's map
// cell.
#pragma once

namespace items {

// Works out the caller's screen and map cell (sx, sy, mapcellx, mapcelly)
// and marks the cell collected unless another pickup stands within 180
// pixels of the caller.
void MarkMapCell(rt::Ctx& c);

}  // namespace items
