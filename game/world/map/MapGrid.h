// Reads of one cell of the map grids, as the map scripts make them: straight
// from the global's array, so a grid that is not yet an array, or a cell
// outside it, raises the array read's own error.
#pragma once

namespace worldmap {

// The single index of cell (x, y), each truncated toward zero.
int32_t GridIndex(const rt::Val& x, const rt::Val& y) noexcept;

// A copy of cell (x, y) of `grid` (`map` or `dmap`); undefined after an error.
rt::Val GridCell(rt::GVar grid, const rt::Val& x, const rt::Val& y) noexcept;

// Writes in place: the grid becomes an array, and grows to hold the cell,
// where it must; the cell's old value is released first. A text is the
// cell's own new copy.
void SetGridText(rt::GVar grid, int32_t index, const char* text) noexcept;
void SetGridReal(rt::GVar grid, int32_t index, double value) noexcept;

// The text of a string value is exactly `ch` alone; other kinds never are.
bool IsChar(const rt::Val& v, char ch) noexcept;

}  // namespace worldmap
