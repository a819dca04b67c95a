#include "world/map/MapCells.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace worldmap {

namespace {

// Listed in any order: the table order is made below while the program
// compiles. Areas add their cells here as their rooms are built.
constexpr MapCell LISTED[] = {
#include "world/map/MapCells.table"
};

// Seven cells close the table, in this order, after the sequence of all the
// others by column and then row.
constexpr std::pair<int32_t, int32_t> CLOSING[] = {{8, 34}, {9, 23}, {10, 23}, {11, 23}, {31, 23}, {30, 23}, {23, 53}};

constexpr int32_t ClosingPlace(const MapCell& cell) {
    for (int32_t n = 0; n < int32_t(std::size(CLOSING)); ++n)
        if (CLOSING[n] == std::pair{cell.x, cell.y}) return n + 1;
    return 0;
}

constexpr bool Before(const MapCell& a, const MapCell& b) {
    const int32_t pa = ClosingPlace(a), pb = ClosingPlace(b);
    if (pa != pb) return pa < pb;
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

constexpr auto InTableOrder() {
    std::array<MapCell, std::size(LISTED)> cells{};
    std::copy(std::begin(LISTED), std::end(LISTED), cells.begin());
    std::sort(cells.begin(), cells.end(), Before);
    return cells;
}

constexpr auto CELLS = InTableOrder();

constexpr bool Sound() {
    for (size_t n = 0; n < CELLS.size(); ++n) {
        const MapCell& c = CELLS[n];
        if (c.x < 0 || c.x >= GRID_SIZE || c.y < 0 || c.y >= GRID_SIZE) return false;
        if (std::string_view(c.code).size() != 7) return false;
        if (n > 0 && CELLS[n - 1].x == c.x && CELLS[n - 1].y == c.y) return false;
    }
    return true;
}
static_assert(Sound(), "every map cell lies in the grid, once, with a code of seven characters");
static_assert(CELLS.size() <= size_t(MEMBER_COUNT * MEMBER_CELLS), "the table has room for at most 1,700 cells");

}  // namespace

std::span<const MapCell> g_Cells{CELLS};

std::span<const MapCell> MemberCells(int32_t member) {
    const size_t first = size_t(member - 1) * MEMBER_CELLS;
    if (member < 1 || member > MEMBER_COUNT || first >= g_Cells.size()) return {};
    const size_t rest = g_Cells.size() - first;
    return g_Cells.subspan(first, member == MEMBER_COUNT ? rest : std::min<size_t>(MEMBER_CELLS, rest));
}

namespace {
bool IsLastCell(int32_t member, int32_t k) {
    return size_t(member - 1) * MEMBER_CELLS + size_t(k) == g_Cells.size();
}
}  // namespace

int32_t StoreLine(int32_t member, int32_t k) { return IsLastCell(member, k) ? k + 2 : k; }
int32_t DrawLine(int32_t member, int32_t k) { return IsLastCell(member, k) ? k + 3 : k; }

}  // namespace worldmap
