// The map cell a position of the current room lies on, as everything that
// marks the map finds it (the player, item pickups, Vorlak creatures): one
// cell per 320 x 240 screen from the room's map offset. The row is taken 8
// pixels up, half a pickup's height, since a pickup's origin is at its bottom.
#pragma once

namespace worldmap {

struct CellPosition {
    rt::Val x, y;
};

CellPosition CellOf(rt::Ctx& c, const rt::Val& x, const rt::Val& y) noexcept;

}  // namespace worldmap
