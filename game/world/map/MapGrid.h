// Reads of one cell of the map grids, as the map scripts make them: straight
// from the global's array, so a grid that is not yet an array, or a cell
// outside it, raises the array read's own error.
#pragma once

namespace worldmap {

// A copy of cell (x, y) of `grid` (`map` or `dmap`); undefined after an error.
rt::Val GridCell(rt::GVar grid, const rt::Val& x, const rt::Val& y) noexcept;

// The text of a string value is exactly `ch` alone; other kinds never are.
bool IsChar(const rt::Val& v, char ch) noexcept;

}  // namespace worldmap
