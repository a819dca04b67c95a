// The seventeen members of the world map table and of the drawing lists, as
// init_map and draw_surface_map run them: in order, each without arguments.
#pragma once

#include "world/map/MapCells.h"

namespace worldmap {

extern const rt::Script* const TABLE_MEMBERS[MEMBER_COUNT];
extern const rt::Script* const DRAW_LISTS[MEMBER_COUNT];

// Member n (from 0) runs on line firstLine + n.
void RunMembers(rt::Ctx& c, const rt::Script* const (&members)[MEMBER_COUNT], int32_t firstLine) noexcept;

}  // namespace worldmap
