// The solid all terrain inherits: its set-up one step after
// creation (material, and hiding behind the tile that draws it), and the
// uncovering of that tile and of the decoration tiles at its corner when it
// is destroyed or a weapon shows what it hides. Also the code-less shapes'
// material variants, the item-hiding solid and the pushable solid.

namespace {

// Deletes the tile when it still exists.
void DeleteTile(rt::Ctx& c, const rt::Val& tile) {
    MARK(c); const rt::Val exists = bi::tile_exists(c, tile);
    if (rt::set(exists)) {
        MARK(c); bi::tile_delete(c, tile);
    }
}

// The tile of the layer at that depth that covers the solid's corner.
void DeleteLayerTile(rt::Ctx& c, const rt::Val& depth) {
    MARK(c); const rt::Val tile = bi::tile_layer_find(c, depth, c[bv::x], c[bv::y]);
    if (tile != -1) DeleteTile(c, tile);
}

}  // namespace

void qvl_Object_oSolid_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSolid_Create_0"};
    MARK(c); c[iv::active] = 0;
    MARK(c); c[bv::alarm][5] = 1;
    MARK(c); c[iv::tileid] = 0;
    MARK(c); c[iv::material] = -1;
    MARK(c); c[iv::regentime] = 240;
    MARK(c); c[iv::link_id] = 0;
    MARK(c); c[iv::delay] = 0;
    MARK(c); c[iv::tl1_delete_layer] = -111;
    MARK(c); c[iv::tl2_delete_layer] = -112;
}

void qvl_Object_oSolid_Alarm_5(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSolid_Alarm_5"};
    MARK(c); c[iv::active] = 1;
    if (c[iv::material] == -1) {
        MARK(c); c[iv::material] = c[gv::floormaterial];
    }
    // The linked tile draws the solid.
    if (c[iv::tileid] != 0) {
        MARK(c); c[bv::visible] = 0;
    }
}

void qvl_Object_oSolid_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSolid_Destroy_0"};
    MARK(c); bi::event_user(c, 1);
}

// Uncovering: the solid's own sprite shows where its tile was.
void qvl_Object_oSolid_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSolid_Other_11"};
    if (c[iv::tileid] != 0) {
        MARK(c); const rt::Val exists = bi::tile_exists(c, c[iv::tileid]);
        if (rt::set(exists)) {
            MARK(c); bi::tile_delete(c, c[iv::tileid]);
            MARK(c); c[iv::tileid] = -1;
            MARK(c); c[bv::visible] = 1;
        }
    }
    DeleteLayerTile(c, c[iv::tl1_delete_layer]);
    DeleteLayerTile(c, c[iv::tl2_delete_layer]);
}

// A material variant's Create sets its material and nothing else: no
// set-up alarm, no tile, no regrowth.
#define MATERIAL_VARIANT(OBJECT, MATERIAL)                                        \
    void qvl_Object_##OBJECT##_Create_0(CInstance* self, CInstance* other) {      \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Create_0"};                \
        MARK(c); c[iv::material] = MATERIAL;                                      \
    }
#define MATERIAL_VARIANTS(SHAPE)      \
    MATERIAL_VARIANT(SHAPE##Normal, 0) \
    MATERIAL_VARIANT(SHAPE##Rock, 1)   \
    MATERIAL_VARIANT(SHAPE##Grass, 2)  \
    MATERIAL_VARIANT(SHAPE##Stone, 3)  \
    MATERIAL_VARIANT(SHAPE##Metal, 4)  \
    MATERIAL_VARIANT(SHAPE##Wet, 5)
MATERIAL_VARIANTS(oSolid1)
MATERIAL_VARIANTS(oSolid2x1)
MATERIAL_VARIANTS(oSolid4x1)
MATERIAL_VARIANTS(oSolid8x1)
MATERIAL_VARIANTS(oSolid2x2)
MATERIAL_VARIANTS(oSlope1)
MATERIAL_VARIANTS(oSlope2)
MATERIAL_VARIANTS(oSlope1B)
MATERIAL_VARIANTS(oSlope2B)
#undef MATERIAL_VARIANTS
#undef MATERIAL_VARIANT

// A beam shot, or the spark it leaves where it hits, opens the solid in
// front of an item.
void qvl_Object_oSolidItem_Collision_439(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSolidItem_Collision_439"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oSolidItem_Collision_379(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSolidItem_Collision_379"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oMoveableSolid_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMoveableSolid_Create_0"};
    MARK(c); c[iv::yVel] = 0;
}
