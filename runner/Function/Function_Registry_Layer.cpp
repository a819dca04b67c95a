// Room layers, their elements and tile maps: the last registrar of all,
// registered whatever the data format.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

// Routines of the layer family (Function_Layer*.cpp).
void F_LayerGetId(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetDepth(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerCreate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerDestroy(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerAddInstance(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerRemoveInstance(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerHasInstance(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSetVisible(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetVisible(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerExists(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerHspeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerVspeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetHspeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetVspeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerScriptBegin(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerScriptEnd(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerShader(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetScriptBegin(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetScriptEnd(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetShader(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSetTargetRoom(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetTargetRoom(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerResetTargetRoom(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetAll(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetAllElements(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetName(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerDepth(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetElementLayer(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetElementType(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerElementMove(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerForceDrawDepth(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerIsDrawDepthForced(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerGetForcedDepth(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundDestroy(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteDestroy(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTilemapCreate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTilemapDestroy(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileDestroy(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapSet(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGet(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapClear(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetTileset(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetWidth(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetHeight(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetMask(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapSetGlobalMask(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetGlobalMask(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileSetEmpty(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileSetIndex(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileSetFlip(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileSetMirror(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileSetRotate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileGetEmpty(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileGetIndex(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileGetFlip(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileGetMirror(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TileGetRotate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetId(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundExists(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundCreate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundVisible(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundChange(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundHtiled(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundVtiled(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundXscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundYscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundBlend(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundAlpha(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundIndex(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundSpeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetVisible(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetSprite(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetHtiled(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetVtiled(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetXscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetYscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetBlend(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetAlpha(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetIndex(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerBackgroundGetSpeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetId(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteExists(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteCreate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteChange(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteIndex(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteSpeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteXscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteYscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteAngle(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteBlend(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteAlpha(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetSprite(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetIndex(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetSpeed(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetXscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetYscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetAngle(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetBlend(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetAlpha(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerSpriteGetY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTilemapGetId(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTilemapExists(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapTileset(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapSetAtPixel(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetTileWidth(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetTileHeight(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetAtPixel(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetCellXAtPixel(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetCellYAtPixel(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapSetMask(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapGetFrame(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_TilemapDraw(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_DrawTile(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileExists(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileCreate(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileChange(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileXscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileYscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileBlend(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileAlpha(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileRegion(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileVisible(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetSprite(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetXscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetYscale(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetBlend(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetAlpha(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetX(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetY(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetRegion(DynValue*, CInstance*, CInstance*, int, DynValue*);
void F_LayerTileGetVisible(DynValue*, CInstance*, CInstance*, int, DynValue*);

namespace {

constexpr RegistryRow LAYER_BUILTINS[] = {
    {"layer_get_id", F_LayerGetId, 1, 1},
    {"layer_get_depth", F_LayerGetDepth, 1, 1},
    {"layer_create", F_LayerCreate, 2, 1},
    {"layer_destroy", F_LayerDestroy, 1, 1},
    {"layer_add_instance", F_LayerAddInstance, 2, 1},
    {"layer_remove_instance", F_LayerRemoveInstance, 2, 1},
    {"layer_has_instance", F_LayerHasInstance, 2, 1},
    {"layer_set_visible", F_LayerSetVisible, 2, 1},
    {"layer_get_visible", F_LayerGetVisible, 1, 1},
    {"layer_exists", F_LayerExists, 1, 1},
    {"layer_x", F_LayerX, 2, 1},
    {"layer_y", F_LayerY, 2, 1},
    {"layer_get_x", F_LayerGetX, 1, 1},
    {"layer_get_y", F_LayerGetY, 1, 1},
    {"layer_hspeed", F_LayerHspeed, 2, 1},
    {"layer_vspeed", F_LayerVspeed, 2, 1},
    {"layer_get_hspeed", F_LayerGetHspeed, 1, 1},
    {"layer_get_vspeed", F_LayerGetVspeed, 1, 1},
    {"layer_script_begin", F_LayerScriptBegin, 2, 1},
    {"layer_script_end", F_LayerScriptEnd, 2, 1},
    {"layer_shader", F_LayerShader, 2, 1},
    {"layer_get_script_begin", F_LayerGetScriptBegin, 1, 1},
    {"layer_get_script_end", F_LayerGetScriptEnd, 1, 1},
    {"layer_get_shader", F_LayerGetShader, 1, 1},
    {"layer_set_target_room", F_LayerSetTargetRoom, 1, 1},
    {"layer_get_target_room", F_LayerGetTargetRoom, 0, 1},
    {"layer_reset_target_room", F_LayerResetTargetRoom, 0, 1},
    {"layer_get_all", F_LayerGetAll, 0, 1},
    {"layer_get_all_elements", F_LayerGetAllElements, 1, 1},
    {"layer_get_name", F_LayerGetName, 1, 1},
    {"layer_depth", F_LayerDepth, 2, 1},
    {"layer_get_element_layer", F_LayerGetElementLayer, 1, 1},
    {"layer_get_element_type", F_LayerGetElementType, 1, 1},
    {"layer_element_move", F_LayerElementMove, 2, 1},
    {"layer_force_draw_depth", F_LayerForceDrawDepth, 2, 1},
    {"layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0, 1},
    {"layer_get_forced_depth", F_LayerGetForcedDepth, 0, 1},
    {"layer_background_get_id", F_LayerBackgroundGetId, 1, 1},
    {"layer_background_exists", F_LayerBackgroundExists, 2, 1},
    {"layer_background_create", F_LayerBackgroundCreate, 2, 1},
    {"layer_background_destroy", F_LayerBackgroundDestroy, 1, 1},
    {"layer_background_visible", F_LayerBackgroundVisible, 2, 1},
    {"layer_background_change", F_LayerBackgroundChange, 2, 1},
    {"layer_background_htiled", F_LayerBackgroundHtiled, 2, 1},
    {"layer_background_vtiled", F_LayerBackgroundVtiled, 2, 1},
    {"layer_background_xscale", F_LayerBackgroundXscale, 2, 1},
    {"layer_background_yscale", F_LayerBackgroundYscale, 2, 1},
    {"layer_background_blend", F_LayerBackgroundBlend, 2, 1},
    {"layer_background_alpha", F_LayerBackgroundAlpha, 2, 1},
    {"layer_background_index", F_LayerBackgroundIndex, 2, 1},
    {"layer_background_speed", F_LayerBackgroundSpeed, 2, 1},
    {"layer_background_get_visible", F_LayerBackgroundGetVisible, 1, 1},
    {"layer_background_get_sprite", F_LayerBackgroundGetSprite, 1, 1},
    {"layer_background_get_htiled", F_LayerBackgroundGetHtiled, 1, 1},
    {"layer_background_get_vtiled", F_LayerBackgroundGetVtiled, 1, 1},
    {"layer_background_get_xscale", F_LayerBackgroundGetXscale, 1, 1},
    {"layer_background_get_yscale", F_LayerBackgroundGetYscale, 1, 1},
    {"layer_background_get_blend", F_LayerBackgroundGetBlend, 1, 1},
    {"layer_background_get_alpha", F_LayerBackgroundGetAlpha, 1, 1},
    {"layer_background_get_index", F_LayerBackgroundGetIndex, 1, 1},
    {"layer_background_get_speed", F_LayerBackgroundGetSpeed, 1, 1},
    {"layer_sprite_get_id", F_LayerSpriteGetId, 2, 1},
    {"layer_sprite_exists", F_LayerSpriteExists, 2, 1},
    {"layer_sprite_create", F_LayerSpriteCreate, 4, 1},
    {"layer_sprite_destroy", F_LayerSpriteDestroy, 1, 1},
    {"layer_sprite_change", F_LayerSpriteChange, 2, 1},
    {"layer_sprite_index", F_LayerSpriteIndex, 2, 1},
    {"layer_sprite_speed", F_LayerSpriteSpeed, 2, 1},
    {"layer_sprite_xscale", F_LayerSpriteXscale, 2, 1},
    {"layer_sprite_yscale", F_LayerSpriteYscale, 2, 1},
    {"layer_sprite_angle", F_LayerSpriteAngle, 2, 1},
    {"layer_sprite_blend", F_LayerSpriteBlend, 2, 1},
    {"layer_sprite_alpha", F_LayerSpriteAlpha, 2, 1},
    {"layer_sprite_x", F_LayerSpriteX, 2, 1},
    {"layer_sprite_y", F_LayerSpriteY, 2, 1},
    {"layer_sprite_get_sprite", F_LayerSpriteGetSprite, 1, 1},
    {"layer_sprite_get_index", F_LayerSpriteGetIndex, 1, 1},
    {"layer_sprite_get_speed", F_LayerSpriteGetSpeed, 1, 1},
    {"layer_sprite_get_xscale", F_LayerSpriteGetXscale, 1, 1},
    {"layer_sprite_get_yscale", F_LayerSpriteGetYscale, 1, 1},
    {"layer_sprite_get_angle", F_LayerSpriteGetAngle, 1, 1},
    {"layer_sprite_get_blend", F_LayerSpriteGetBlend, 1, 1},
    {"layer_sprite_get_alpha", F_LayerSpriteGetAlpha, 1, 1},
    {"layer_sprite_get_x", F_LayerSpriteGetX, 1, 1},
    {"layer_sprite_get_y", F_LayerSpriteGetY, 1, 1},
    {"layer_tilemap_get_id", F_LayerTilemapGetId, 1, 1},
    {"layer_tilemap_exists", F_LayerTilemapExists, 2, 1},
    {"layer_tilemap_create", F_LayerTilemapCreate, 6, 1},
    {"layer_tilemap_destroy", F_LayerTilemapDestroy, 1, 1},
    {"tilemap_tileset", F_TilemapTileset, 2, 1},
    {"tilemap_x", F_TilemapX, 2, 1},
    {"tilemap_y", F_TilemapY, 2, 1},
    {"tilemap_set", F_TilemapSet, 4, 1},
    {"tilemap_set_at_pixel", F_TilemapSetAtPixel, 4, 1},
    {"tilemap_get_tileset", F_TilemapGetTileset, 1, 1},
    {"tilemap_get_tile_width", F_TilemapGetTileWidth, 1, 1},
    {"tilemap_get_tile_height", F_TilemapGetTileHeight, 1, 1},
    {"tilemap_get_width", F_TilemapGetWidth, 1, 1},
    {"tilemap_get_height", F_TilemapGetHeight, 1, 1},
    {"tilemap_get_x", F_TilemapGetX, 1, 1},
    {"tilemap_get_y", F_TilemapGetY, 1, 1},
    {"tilemap_get", F_TilemapGet, 3, 1},
    {"tilemap_get_at_pixel", F_TilemapGetAtPixel, 3, 1},
    {"tilemap_get_cell_x_at_pixel", F_TilemapGetCellXAtPixel, 3, 1},
    {"tilemap_get_cell_y_at_pixel", F_TilemapGetCellYAtPixel, 3, 1},
    {"tilemap_clear", F_TilemapClear, 2, 1},
    {"tilemap_draw", F_TilemapDraw, 3, 1},
    {"draw_tile", F_DrawTile, 5, 1},
    {"tilemap_set_global_mask", F_TilemapSetGlobalMask, 1, 1},
    {"tilemap_get_global_mask", F_TilemapGetGlobalMask, 0, 1},
    {"tilemap_set_mask", F_TilemapSetMask, 2, 1},
    {"tilemap_get_mask", F_TilemapGetMask, 1, 1},
    {"tilemap_get_frame", F_TilemapGetFrame, 1, 1},
    {"tile_set_empty", F_TileSetEmpty, 1, 1},
    {"tile_set_index", F_TileSetIndex, 2, 1},
    {"tile_set_flip", F_TileSetFlip, 2, 1},
    {"tile_set_mirror", F_TileSetMirror, 2, 1},
    {"tile_set_rotate", F_TileSetRotate, 2, 1},
    {"tile_get_empty", F_TileGetEmpty, 1, 1},
    {"tile_get_index", F_TileGetIndex, 1, 1},
    {"tile_get_flip", F_TileGetFlip, 1, 1},
    {"tile_get_mirror", F_TileGetMirror, 1, 1},
    {"tile_get_rotate", F_TileGetRotate, 1, 1},
    {"layer_tile_exists", F_LayerTileExists, 2, 1},
    {"layer_tile_create", F_LayerTileCreate, 8, 1},
    {"layer_tile_destroy", F_LayerTileDestroy, 1, 1},
    {"layer_tile_change", F_LayerTileChange, 2, 1},
    {"layer_tile_xscale", F_LayerTileXscale, 2, 1},
    {"layer_tile_yscale", F_LayerTileYscale, 2, 1},
    {"layer_tile_blend", F_LayerTileBlend, 2, 1},
    {"layer_tile_alpha", F_LayerTileAlpha, 2, 1},
    {"layer_tile_x", F_LayerTileX, 2, 1},
    {"layer_tile_y", F_LayerTileY, 2, 1},
    {"layer_tile_region", F_LayerTileRegion, 5, 1},
    {"layer_tile_visible", F_LayerTileVisible, 2, 1},
    {"layer_tile_get_sprite", F_LayerTileGetSprite, 1, 1},
    {"layer_tile_get_xscale", F_LayerTileGetXscale, 1, 1},
    {"layer_tile_get_yscale", F_LayerTileGetYscale, 1, 1},
    {"layer_tile_get_blend", F_LayerTileGetBlend, 1, 1},
    {"layer_tile_get_alpha", F_LayerTileGetAlpha, 1, 1},
    {"layer_tile_get_x", F_LayerTileGetX, 1, 1},
    {"layer_tile_get_y", F_LayerTileGetY, 1, 1},
    {"layer_tile_get_region", F_LayerTileGetRegion, 1, 1},
    {"layer_tile_get_visible", F_LayerTileGetVisible, 1, 1},
};

}  // namespace

void InitLayerFunctions() { Registry_Add(LAYER_BUILTINS); }
