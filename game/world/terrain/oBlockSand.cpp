// Sand blocks draw themselves: an edge tile chosen by which of the four
// direct neighbours are sand, and inner-corner tiles where two sand sides
// meet round a gap; they redraw when a neighbour goes. A break puffs smoke
// and is final: no destroyed block, no regrowth. In rm_a3h04, with its
// hundreds of sand blocks, the room-start tiles come from the stored maps.

namespace {

constexpr int CORNERS = 4;
const rt::IVar CORNER_TILE[CORNERS] = {iv::tilesandcrn0, iv::tilesandcrn1, iv::tilesandcrn2, iv::tilesandcrn3};
const rt::IVar CORNER_FLAG[CORNERS] = {iv::sandcrn0, iv::sandcrn1, iv::sandcrn2, iv::sandcrn3};
const rt::GVar CORNER_MAP[CORNERS] = {gv::sandcrn0_map, gv::sandcrn1_map, gv::sandcrn2_map, gv::sandcrn3_map};

// The edge tile by the direct neighbours that are not sand: bit 1 above,
// 2 right, 4 below, 8 left.
constexpr int EDGE_TILE[16] = {0, 1, 2, 5, 3, 9, 6, 13, 4, 8, 10, 12, 7, 11, 14, 15};

// The eight neighbour cells, as the retile reads them.
struct Cell {
    rt::IVar sand;
    int dx, dy;
};
const Cell NEIGHBOURS[] = {{iv::sandu, 0, -16},   {iv::sandr, 16, 0},    {iv::sandd, 0, 16},
                           {iv::sandl, -16, 0},   {iv::sandur, 16, -16}, {iv::sandul, -16, -16},
                           {iv::sanddr, 16, 16},  {iv::sanddl, -16, 16}};
// The order in which a going block wakes them.
const int WAKE_DX[] = {0, 16, 0, -16, 16, 16, -16, -16};
const int WAKE_DY[] = {-16, 0, 16, 0, -16, 16, 16, -16};

void DeleteIfExists(rt::Ctx& c, rt::IVar tile) {
    MARK(c); const rt::Val exists = bi::tile_exists(c, c[tile]);
    if (rt::set(exists)) {
        MARK(c); bi::tile_delete(c, c[tile]);
        MARK(c); c[tile] = -1;
    }
}

void DeleteTiles(rt::Ctx& c) {
    DeleteIfExists(c, iv::tileid);
    for (rt::IVar tile : CORNER_TILE) DeleteIfExists(c, tile);
}

// Neighbours outside the active area must be seen.
void ActivateSurroundings(rt::Ctx& c) {
    MARK(c); bi::instance_activate_region(c, c[bv::x] - 32, c[bv::y] - 32, 64, 64, 1);
}

bool Corner(rt::Ctx& c, rt::IVar side1, rt::IVar side2, rt::IVar diagonal) {
    return rt::tr(c[side1]) && rt::tr(c[side2]) && !rt::tr(c[diagonal]);
}

// The edge tile, then each corner whose flag is set.
void AddTiles(rt::Ctx& c, const rt::Val& edge, const rt::Val (&corner)[CORNERS]) {
    MARK(c); c[iv::tileid] = bi::tile_add(c, bg::tlSandBlocks, edge * 16, 0, 16, 16, c[bv::x], c[bv::y], -100);
    for (int n = 0; n < CORNERS; ++n) {
        if (rt::set(corner[n])) {
            MARK(c); c[CORNER_TILE[n]] =
                bi::tile_add(c, bg::tlSandCorners, 16 * n, 0, 16, 16, c[bv::x], c[bv::y], -101);
        }
    }
}

}  // namespace

void qvl_Object_oBlockSand_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[iv::tileid] = -1;
    for (rt::IVar tile : CORNER_TILE) {
        MARK(c); c[tile] = -1;
    }
    MARK(c); const rt::Val column = bi::string(c, c[bv::x]);
    MARK(c); const rt::Val row = bi::string(c, c[bv::y]);
    MARK(c); c[iv::pos] = column + "," + row;
    if (c[bv::room] == rm::rm_a3h04) {
        MARK(c); c[bv::alarm][2] = 1;
    } else {
        MARK(c); bi::event_user(c, 1);
    }
}

// Retile: works out the neighbours and draws one step later.
void qvl_Object_oBlockSand_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Other_11"};
    DeleteTiles(c);
    ActivateSurroundings(c);
    for (const Cell& cell : NEIGHBOURS) {
        MARK(c); const rt::Val found = bi::instance_position(c, c[bv::x] + cell.dx, c[bv::y] + cell.dy, obj::oBlockSand);
        MARK(c); c[cell.sand] = found > 0 ? 1 : 0;
    }
    MARK(c); c[iv::sandcrn2] = Corner(c, iv::sandu, iv::sandr, iv::sandur) ? 1 : 0;
    MARK(c); c[iv::sandcrn3] = Corner(c, iv::sandu, iv::sandl, iv::sandul) ? 1 : 0;
    MARK(c); c[iv::sandcrn0] = Corner(c, iv::sandd, iv::sandr, iv::sanddr) ? 1 : 0;
    MARK(c); c[iv::sandcrn1] = Corner(c, iv::sandd, iv::sandl, iv::sanddl) ? 1 : 0;
    const int missing = (c[iv::sandu] == 0 ? 1 : 0) | (c[iv::sandr] == 0 ? 2 : 0) | (c[iv::sandd] == 0 ? 4 : 0) |
                        (c[iv::sandl] == 0 ? 8 : 0);
    MARK(c); c[bv::image_index] = EDGE_TILE[missing];
    MARK(c); c[bv::alarm][1] = 1;
}

void qvl_Object_oBlockSand_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Alarm_1"};
    const rt::Val corner[CORNERS] = {c[iv::sandcrn0], c[iv::sandcrn1], c[iv::sandcrn2], c[iv::sandcrn3]};
    AddTiles(c, c[bv::image_index], corner);
}

// The stored tiles of rm_a3h04; a block the maps do not know works its
// tiles out itself.
void qvl_Object_oBlockSand_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Alarm_2"};
    MARK(c); const rt::Val known = bi::ds_map_exists(c, c[gv::sand_map], c[iv::pos]);
    if (!rt::set(known)) {
        MARK(c); bi::event_user(c, 1);
        return;
    }
    MARK(c); const rt::Val edge = bi::ds_map_find_value(c, c[gv::sand_map], c[iv::pos]);
    rt::Val corner[CORNERS];
    for (int n = 0; n < CORNERS; ++n) {
        MARK(c); corner[n] = bi::ds_map_find_value(c, c[CORNER_MAP[n]], c[iv::pos]);
    }
    AddTiles(c, edge, corner);
}

// A neighbour has gone.
void qvl_Object_oBlockSand_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Alarm_0"};
    MARK(c); bi::event_user(c, 1);
}

// The break: two puffs of smoke drifting slowly down, and the block is gone.
void qvl_Object_oBlockSand_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Other_10"};
    for (int puff = 0; puff < 2; ++puff) {
        MARK(c); const rt::Val dy = bi::random(c, 10);
        MARK(c); const rt::Val dx = bi::random(c, 10);
        MARK(c); c[iv::smk] = bi::instance_create(c, c[bv::x] + 2 + dx, c[bv::y] + 2 + dy, obj::oFXAnimSpark);
        const rt::Target smoke = c.of(c[iv::smk]);
        MARK(c); const rt::Val pace = bi::random(c, 0.7);
        MARK(c); smoke[bv::image_speed] = pace + 0.6;
        MARK(c); smoke[iv::additive] = 0;
        MARK(c); smoke[bv::sprite_index] = spr::sSmoke1;
        MARK(c); smoke[bv::image_alpha] = 0.4;
        MARK(c); const rt::Val turn = bi::random(c, 40);
        MARK(c); smoke[bv::direction] = turn + 250;
        MARK(c); smoke[bv::speed] = bi::random(c, 1);
        MARK(c); smoke[bv::depth] = -101;
    }
    DeleteTiles(c);
    MARK(c); scr::sfx_stop(c, snd::sndBlockDestroy);
    MARK(c); scr::sfx_play(c, snd::sndBlockDestroy);
    MARK(c); bi::instance_destroy(c);
}

// Wakes the eight neighbours, which retile once this block has left the
// room's instance list.
void qvl_Object_oBlockSand_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSand_Destroy_0"};
    ActivateSurroundings(c);
    for (int n = 0; n < 8; ++n) {
        MARK(c); const rt::Val found =
            bi::instance_position(c, c[bv::x] + WAKE_DX[n], c[bv::y] + WAKE_DY[n], obj::oBlockSand);
        if (found > 0) {
            MARK(c); c.of(found)[bv::alarm][0] = 1;
        }
    }
}
