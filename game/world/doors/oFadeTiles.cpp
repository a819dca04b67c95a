// Tile fades: the cover tiles over a hidden passage fade out while the
// player is inside the passage's rectangle and back in when they leave; a
// flickering layer gets one new random alpha for all its tiles every step.
// The tile ids are taken once at room start.
#include "world/doors/Doors.h"

namespace {

// A listed tile that has left the room is passed over: setting its alpha
// would be a runtime error.
void SetAlpha(rt::Ctx& c, const rt::Val& tile) {
    MARK(c); const rt::Val exists = bi::tile_exists(c, tile);
    if (!rt::set(exists)) return;
    MARK(c); bi::tile_set_alpha(c, tile, c[iv::falpha]);
}

// The instance's depth label, shown only when made visible.
void DrawLayerLabel(rt::Ctx& c) {
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall]);
    MARK(c); const rt::Val label = bi::string(c, c[iv::layer]);
    MARK(c); scr::draw_text_shadow(c, c[bv::x], c[bv::y], label);
}

// No player counts as outside.
bool PlayerInside(rt::Ctx& c) {
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return false;
    const rt::Val px = c.of(obj::oCharacter)[bv::x];
    const rt::Val py = c.of(obj::oCharacter)[bv::y];
    const rt::Val x = c[bv::x], y = c[bv::y];
    return px >= x && px <= x + c[iv::areax] && py > y && py <= y + c[iv::areay];
}

}  // namespace

void qvl_Object_oFadeTiles_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeTiles_Create_0"};
    MARK(c); c[iv::targetalpha] = 0;
    MARK(c); c[iv::falpha] = 1;
    MARK(c); c[iv::layer] = -101;
}

void qvl_Object_oFadeTiles_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeTiles_Other_4"};
    MARK(c); c[iv::tile_list] = bi::tile_get_ids_at_depth(c, c[iv::layer]);
}

void qvl_Object_oFadeTiles_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeTiles_Step_0"};
    if (PlayerInside(c)) {
        if (c[iv::falpha] > c[iv::targetalpha]) {
            MARK(c); c[iv::falpha] = bi::max(c, c[iv::falpha] - 0.1, c[iv::targetalpha]);
            MARK(c); bi::event_user(c, 0);
        }
    } else if (c[iv::falpha] < 1) {
        MARK(c); c[iv::falpha] = bi::min(c, c[iv::falpha] + 0.1, 1);
        MARK(c); bi::event_user(c, 0);
    }
}

void qvl_Object_oFadeTiles_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeTiles_Other_10"};
    for (rt::Val i = 0;; ++i) {
        MARK(c); const rt::Val count = bi::array_length_1d(c, c[iv::tile_list]);
        if (!(i < count)) break;
        SetAlpha(c, c[iv::tile_list][i]);
    }
}

void qvl_Object_oFadeTiles_Other_5(CInstance*, CInstance*) {}

void qvl_Object_oFadeTiles_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeTiles_Draw_0"};
    DrawLayerLabel(c);
}

void qvl_Object_oTilesRandomAlpha_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTilesRandomAlpha_Create_0"};
    MARK(c); c[iv::falpha] = 1;
    MARK(c); c[iv::layer] = 99;
}

// The layer's tiles on a 16-pixel grid, column by column; the last partial
// column and row count too.
void qvl_Object_oTilesRandomAlpha_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTilesRandomAlpha_Other_4"};
    MARK(c); c[iv::tile_list] = bi::ds_list_create(c);
    for (rt::Val i = 0; i < c[bv::room_width] / 16; ++i) {
        for (rt::Val j = 0; j < c[bv::room_height] / 16; ++j) {
            MARK(c); const rt::Val t = bi::tile_layer_find(c, c[iv::layer], i * 16, j * 16);
            if (t != -1) {
                MARK(c); bi::ds_list_add(c, c[iv::tile_list], t);
            }
        }
    }
}

void qvl_Object_oTilesRandomAlpha_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTilesRandomAlpha_Step_0"};
    MARK(c); c[iv::falpha] = bi::random(c, 1);
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oTilesRandomAlpha_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTilesRandomAlpha_Other_10"};
    for (rt::Val i = 0;; ++i) {
        MARK(c); const rt::Val count = bi::ds_list_size(c, c[iv::tile_list]);
        if (!(i < count)) break;
        MARK(c); const rt::Val tile = bi::ds_list_find_value(c, c[iv::tile_list], i);
        SetAlpha(c, tile);
    }
}

void qvl_Object_oTilesRandomAlpha_Other_5(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTilesRandomAlpha_Other_5"};
    MARK(c); bi::ds_list_destroy(c, c[iv::tile_list]);
}

void qvl_Object_oTilesRandomAlpha_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTilesRandomAlpha_Draw_0"};
    DrawLayerLabel(c);
}
