// The world's map cells in table order: the one list from which the table
// scripts fill `map` and the drawing lists paint the map surface, so the two
// always name the same cells in the same order, member for member.
//
// Member NN (01 … 17) holds the cells from place 100 × (NN − 1) on: a
// hundred each, and member 17 the rest. The cell in place k of its member
// stands on line k of it, except the table's last cell, whose store stands
// two lines further and whose drawing call three.
#pragma once

#include <cstdint>
#include <span>

namespace worldmap {

struct MapCell {
    int32_t x, y;      // the cell in the grid: column, row
    const char* code;  // its seven-character code
};

constexpr int32_t GRID_SIZE = 80;
constexpr int32_t MEMBER_COUNT = 17;
constexpr int32_t MEMBER_CELLS = 100;

// The cells the map scripts use; a test may put a list of its own here for
// a while.
extern std::span<const MapCell> g_Cells;

// The cells of member 1 … MEMBER_COUNT, and the lines of the table's and the
// drawing list's statement for the cell in place k (from 1) of a member.
std::span<const MapCell> MemberCells(int32_t member);
int32_t StoreLine(int32_t member, int32_t k);
int32_t DrawLine(int32_t member, int32_t k);

}  // namespace worldmap
