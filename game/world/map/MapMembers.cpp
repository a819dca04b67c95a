#include "world/map/MapMembers.h"

namespace worldmap {

const rt::Script* const TABLE_MEMBERS[MEMBER_COUNT] = {
    &scr::map_init_01, &scr::map_init_02, &scr::map_init_03, &scr::map_init_04, &scr::map_init_05, &scr::map_init_06,
    &scr::map_init_07, &scr::map_init_08, &scr::map_init_09, &scr::map_init_10, &scr::map_init_11, &scr::map_init_12,
    &scr::map_init_13, &scr::map_init_14, &scr::map_init_15, &scr::map_init_16, &scr::map_init_17,
};

const rt::Script* const DRAW_LISTS[MEMBER_COUNT] = {
    &scr::map_draw_01, &scr::map_draw_02, &scr::map_draw_03, &scr::map_draw_04, &scr::map_draw_05, &scr::map_draw_06,
    &scr::map_draw_07, &scr::map_draw_08, &scr::map_draw_09, &scr::map_draw_10, &scr::map_draw_11, &scr::map_draw_12,
    &scr::map_draw_13, &scr::map_draw_14, &scr::map_draw_15, &scr::map_draw_16, &scr::map_draw_17,
};

void RunMembers(rt::Ctx& c, const rt::Script* const (&members)[MEMBER_COUNT], int32_t firstLine) noexcept {
    for (int32_t n = 0; n < MEMBER_COUNT; ++n) {
        c.line(firstLine + n); (*members[n])(c);
    }
}

}  // namespace worldmap
