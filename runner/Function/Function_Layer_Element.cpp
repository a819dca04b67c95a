// Built-ins over background, sprite and single-tile elements, and the
// tile-map built-ins beyond reading and writing cells.
#include <cmath>
#include <cstdio>

#include "Background/Background_Main.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Function/Function_Layer.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"

using namespace LayerArgs;

namespace {

template <typename T>
T* FindKind(DynValue* args, uint32_t kind, CLayer** layer = nullptr) {
    CLayerElement* e = Layer_FindElementById(Layer_GetTargetRoom(), Arg_GetInt32(args, 0), layer);
    return e && e->kind == kind ? static_cast<T*>(e) : nullptr;
}

LayerBackgroundData* Background(DynValue* args) {
    auto* e = FindKind<CLayerBackgroundElement>(args, LAYER_ELEMENT_BACKGROUND);
    return e ? e->data : nullptr;
}
CLayerSpriteElement* Sprite(DynValue* args) { return FindKind<CLayerSpriteElement>(args, LAYER_ELEMENT_SPRITE); }
CLayerTileElement* Tile(DynValue* args) { return FindKind<CLayerTileElement>(args, LAYER_ELEMENT_TILE); }
CLayerTilemapElement* Map(DynValue* args) { return FindKind<CLayerTilemapElement>(args, LAYER_ELEMENT_TILEMAP); }

// The first element of the layer named by args[0] whose name is `name`,
// when it has the kind; else -1.
double NamedId(DynValue* args, const char* name, uint32_t kind) {
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    CLayerElement* e = Layer_FindElementByName(layer, name);
    return e && e->kind == kind ? double(e->id) : -1.0;
}

// 1 when the layer's first element with the id has the kind.
double ExistsIn(CLayer* layer, int32_t id, uint32_t kind) {
    CLayerElement* e = Layer_FindElementInLayer(layer, id);
    return e && e->kind == kind ? 1.0 : 0.0;
}

double Blend(DynValue* args) { return double(uint32_t(int64_t(std::trunc(Arg_GetReal(args, 1))))); }

}  // namespace

// Setters: -1, nothing on a missing or foreign element. Getters: default.
#define SETTER(fn, text, count, find, stmt)                                            \
    LAYER_BUILTIN(fn) {                                                                 \
        Value_SetReal(result, -1.0);                                                    \
        if (WrongCount(argc, count, text "() - wrong number of arguments")) return;     \
        if (auto* e = find(args)) { stmt; }                                             \
    }
#define GETTER(fn, text, find, preset, expr)                                           \
    LAYER_BUILTIN(fn) {                                                                 \
        Value_SetReal(result, -1.0);                                                    \
        if (WrongCount(argc, 1, text "() - wrong number of arguments")) return;         \
        Value_SetReal(result, preset);                                                  \
        if (auto* e = find(args)) Value_SetReal(result, double(expr));                  \
    }

// ---- backgrounds ----------------------------------------------------------------------

LAYER_BUILTIN(F_LayerBackgroundGetId) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_background_get_id() - wrong number of arguments")) return;
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    if (layer) Value_SetReal(result, NamedId(args, layer->name, LAYER_ELEMENT_BACKGROUND));
}
LAYER_BUILTIN(F_LayerBackgroundExists) {
    Value_SetReal(result, 0.0);
    if (WrongCount(argc, 2, "layer_background_exists() - wrong number of arguments")) return;
    Value_SetReal(result, ExistsIn(FindLayer(Layer_GetTargetRoom(), &args[0]), Arg_GetInt32(args, 1),
                                   LAYER_ELEMENT_BACKGROUND));
}
LAYER_BUILTIN(F_LayerBackgroundCreate) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "layer_background_create() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = FindLayer(room, &args[0]);
    if (!layer) return;
    auto* e = static_cast<CLayerBackgroundElement*>(Layer_NewElement(LAYER_ELEMENT_BACKGROUND));
    e->data = new LayerBackgroundData();
    e->data->sprite = Arg_GetInt32(args, 1);
    Value_SetReal(result, double(Layer_AddElement(room, layer, e, room == Run_CurrentRoom)));
}
SETTER(F_LayerBackgroundVisible, "layer_background_visible", 2, Background, e->visible = Arg_GetBool(args, 1))
SETTER(F_LayerBackgroundChange, "layer_background_change", 2, Background, e->sprite = Arg_GetInt32(args, 1))
SETTER(F_LayerBackgroundHtiled, "layer_background_htiled", 2, Background, e->htiled = Arg_GetBool(args, 1))
SETTER(F_LayerBackgroundVtiled, "layer_background_vtiled", 2, Background, e->vtiled = Arg_GetBool(args, 1))
SETTER(F_LayerBackgroundXscale, "layer_background_xscale", 2, Background, e->xscale = Arg_GetFloat(args, 1))
SETTER(F_LayerBackgroundYscale, "layer_background_yscale", 2, Background, e->yscale = Arg_GetFloat(args, 1))
SETTER(F_LayerBackgroundBlend, "layer_background_blend", 2, Background, e->blend = uint32_t(Arg_GetInt32(args, 1)))
SETTER(F_LayerBackgroundAlpha, "layer_background_alpha", 2, Background, e->alpha = Arg_GetFloat(args, 1))
SETTER(F_LayerBackgroundIndex, "layer_background_index", 2, Background, e->frame = Arg_GetFloat(args, 1))
SETTER(F_LayerBackgroundSpeed, "layer_background_speed", 2, Background, e->speed = Arg_GetFloat(args, 1))
GETTER(F_LayerBackgroundGetVisible, "layer_background_get_visible", Background, 1.0, e->visible ? 1 : 0)
GETTER(F_LayerBackgroundGetSprite, "layer_background_get_sprite", Background, -1.0, e->sprite)
GETTER(F_LayerBackgroundGetHtiled, "layer_background_get_htiled", Background, 0.0, e->htiled ? 1 : 0)
GETTER(F_LayerBackgroundGetVtiled, "layer_background_get_vtiled", Background, 0.0, e->vtiled ? 1 : 0)
GETTER(F_LayerBackgroundGetXscale, "layer_background_get_xscale", Background, 1.0, e->xscale)
GETTER(F_LayerBackgroundGetYscale, "layer_background_get_yscale", Background, 1.0, e->yscale)
GETTER(F_LayerBackgroundGetBlend, "layer_background_get_blend", Background, 0.0, int32_t(e->blend))
GETTER(F_LayerBackgroundGetAlpha, "layer_background_get_alpha", Background, 0.0, e->alpha)
GETTER(F_LayerBackgroundGetIndex, "layer_background_get_index", Background, -1.0, e->frame)
GETTER(F_LayerBackgroundGetSpeed, "layer_background_get_speed", Background, 0.0, e->speed)

// ---- sprites --------------------------------------------------------------------------

LAYER_BUILTIN(F_LayerSpriteGetId) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "layer_sprite_get_id() - wrong number of arguments")) return;
    Value_SetReal(result, NamedId(args, Arg_GetString(args, 1), LAYER_ELEMENT_SPRITE));
}
LAYER_BUILTIN(F_LayerSpriteExists) {
    Value_SetReal(result, 0.0);
    if (WrongCount(argc, 2, "layer_sprite_exists() - wrong number of arguments")) return;
    Value_SetReal(result,
                  ExistsIn(FindLayer(Layer_GetTargetRoom(), &args[0]), Arg_GetInt32(args, 1), LAYER_ELEMENT_SPRITE));
}
LAYER_BUILTIN(F_LayerSpriteCreate) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 4, "layer_sprite_create() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = FindLayer(room, &args[0]);
    if (!layer) {
        Console("layer_sprite_create() - could not find specified layer in current room\n");
        return;
    }
    auto* e = static_cast<CLayerSpriteElement*>(Layer_NewElement(LAYER_ELEMENT_SPRITE));
    e->x = Arg_GetFloat(args, 1);
    e->y = Arg_GetFloat(args, 2);
    e->sprite = Arg_GetInt32(args, 3);
    Value_SetReal(result, double(Layer_AddElement(room, layer, e, room == Run_CurrentRoom)));
}
SETTER(F_LayerSpriteChange, "layer_sprite_change", 2, Sprite, e->sprite = Arg_GetInt32(args, 1))
SETTER(F_LayerSpriteIndex, "layer_sprite_index", 2, Sprite, e->frame = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteSpeed, "layer_sprite_speed", 2, Sprite, e->speed = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteXscale, "layer_sprite_xscale", 2, Sprite, e->xscale = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteYscale, "layer_sprite_yscale", 2, Sprite, e->yscale = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteAngle, "layer_sprite_angle", 2, Sprite, e->angle = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteBlend, "layer_sprite_blend", 2, Sprite, e->blend = uint32_t(Arg_GetInt32(args, 1)))
SETTER(F_LayerSpriteAlpha, "layer_sprite_alpha", 2, Sprite, e->alpha = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteX, "layer_sprite_x", 2, Sprite, e->x = Arg_GetFloat(args, 1))
SETTER(F_LayerSpriteY, "layer_sprite_y", 2, Sprite, e->y = Arg_GetFloat(args, 1))
GETTER(F_LayerSpriteGetSprite, "layer_sprite_get_sprite", Sprite, -1.0, e->sprite)
GETTER(F_LayerSpriteGetIndex, "layer_sprite_get_index", Sprite, -1.0, e->frame)
GETTER(F_LayerSpriteGetSpeed, "layer_sprite_get_speed", Sprite, 0.0, e->speed)
GETTER(F_LayerSpriteGetXscale, "layer_sprite_get_xscale", Sprite, 1.0, e->xscale)
GETTER(F_LayerSpriteGetYscale, "layer_sprite_get_yscale", Sprite, 1.0, e->yscale)
GETTER(F_LayerSpriteGetAngle, "layer_sprite_get_angle", Sprite, 0.0, e->angle)
GETTER(F_LayerSpriteGetBlend, "layer_sprite_get_blend", Sprite, 0.0, e->blend)
GETTER(F_LayerSpriteGetAlpha, "layer_sprite_get_alpha", Sprite, 0.0, e->alpha)
GETTER(F_LayerSpriteGetX, "layer_sprite_get_x", Sprite, 0.0, e->x)
GETTER(F_LayerSpriteGetY, "layer_sprite_get_y", Sprite, 0.0, e->y)

// ---- single tiles ---------------------------------------------------------------------

LAYER_BUILTIN(F_LayerTileCreate) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 8, "layer_tile_create() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = FindLayer(room, &args[0]);
    if (!layer) {
        Console("layer_tile_create() - could not find specified layer in current room\n");
        return;
    }
    auto* e = static_cast<CLayerTileElement*>(Layer_NewElement(LAYER_ELEMENT_TILE));
    e->visible = true;
    e->x = Arg_GetFloat(args, 1);
    e->y = Arg_GetFloat(args, 2);
    e->sprite = Arg_GetInt32(args, 3);
    e->left = Arg_GetInt32(args, 4);
    e->top = Arg_GetInt32(args, 5);
    e->width = Arg_GetInt32(args, 6);
    e->height = Arg_GetInt32(args, 7);
    Value_SetReal(result, double(Layer_AddElement(room, layer, e, room == Run_CurrentRoom)));
}
LAYER_BUILTIN(F_LayerTileExists) {
    Value_SetReal(result, 0.0);
    CRoom* room = Layer_GetTargetRoom();
    if (argc == 1)
        Value_SetReal(result, Layer_FindElementById(room, Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
    else if (argc == 2)
        Value_SetReal(result, ExistsIn(FindLayer(room, &args[0]), Arg_GetInt32(args, 1), LAYER_ELEMENT_TILE));
    else
        ShowErrorMessage("layer_tile_exists() - takes one or two parameters", false);
}
SETTER(F_LayerTileChange, "\"layer_tile_change\"", 2, Tile, e->sprite = Arg_GetInt32(args, 1))
SETTER(F_LayerTileXscale, "\"layer_tile_xscale\"", 2, Tile, e->xscale = Arg_GetFloat(args, 1))
SETTER(F_LayerTileYscale, "\"layer_tile_yscale\"", 2, Tile, e->yscale = Arg_GetFloat(args, 1))
SETTER(F_LayerTileBlend, "\"layer_tile_blend\"", 2, Tile, e->blend = uint32_t(Blend(args)))
SETTER(F_LayerTileAlpha, "\"layer_tile_alpha\"", 2, Tile, e->alpha = Arg_GetFloat(args, 1))
SETTER(F_LayerTileX, "\"layer_tile_x\"", 2, Tile, e->x = Arg_GetFloat(args, 1))
SETTER(F_LayerTileY, "\"layer_tile_y\"", 2, Tile, e->y = Arg_GetFloat(args, 1))
SETTER(F_LayerTileVisible, "\"layer_tile_visible\"", 2, Tile, e->visible = Arg_GetFloat(args, 1) != 0.0f)
SETTER(F_LayerTileRegion, "layer_tile_region", 5, Tile,
       e->left = Arg_GetInt32(args, 1);
       e->top = Arg_GetInt32(args, 2); e->width = Arg_GetInt32(args, 3); e->height = Arg_GetInt32(args, 4))
GETTER(F_LayerTileGetSprite, "\"layer_tile_get_sprite\"", Tile, -1.0, e->sprite)
GETTER(F_LayerTileGetXscale, "\"layer_tile_get_xscale\"", Tile, 1.0, e->xscale)
GETTER(F_LayerTileGetYscale, "\"layer_tile_get_yscale\"", Tile, 1.0, e->yscale)
GETTER(F_LayerTileGetBlend, "\"layer_tile_get_blend\"", Tile, 0.0, e->blend)
GETTER(F_LayerTileGetAlpha, "\"layer_tile_get_alpha\"", Tile, 0.0, e->alpha)
GETTER(F_LayerTileGetX, "\"layer_tile_get_x\"", Tile, 0.0, e->x)
GETTER(F_LayerTileGetY, "\"layer_tile_get_y\"", Tile, 0.0, e->y)
GETTER(F_LayerTileGetVisible, "\"layer_tile_get_visible\"", Tile, 0.0, e->visible ? 1 : 0)
LAYER_BUILTIN(F_LayerTileGetRegion) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_tile_get_region() - wrong number of arguments")) return;
    if (CLayerTileElement* e = Tile(args)) {
        const double region[4] = {double(e->left), double(e->top), double(e->width), double(e->height)};
        Array_CreateFromReals(result, 4, region);
    }
}

// ---- tile maps ------------------------------------------------------------------------

LAYER_BUILTIN(F_LayerTilemapGetId) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_tilemap_get_id() - wrong number of arguments")) return;
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    if (!layer) {
        Console("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    Value_SetReal(result, NamedId(args, layer->name, LAYER_ELEMENT_TILEMAP));
}
LAYER_BUILTIN(F_LayerTilemapExists) {
    Value_SetReal(result, 0.0);
    if (WrongCount(argc, 2, "layer_tilemap_exists() - wrong number of arguments")) return;
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    if (!layer) {
        Console("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    Value_SetReal(result, ExistsIn(layer, Arg_GetInt32(args, 1), LAYER_ELEMENT_TILEMAP));
}
SETTER(F_TilemapTileset, "tilemap_tileset", 2, Map, e->tileset = Arg_GetInt32(args, 1))
SETTER(F_TilemapX, "tilemap_x", 2, Map, e->x = Arg_GetFloat(args, 1))
SETTER(F_TilemapY, "tilemap_y", 2, Map, e->y = Arg_GetFloat(args, 1))

LAYER_BUILTIN(F_TilemapSetMask) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "tilemap_set_mask() - wrong number of arguments")) return;
    if (CLayerTilemapElement* e = Map(args))
        e->mask = Arg_GetUInt32(args, 1);
    else
        Console("tilemap_set_mask() - couldn't find specified tilemap\n");
}
LAYER_BUILTIN(F_TilemapGetFrame) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "tilemap_get_frame() - wrong number of arguments")) return;
    if (CLayerTilemapElement* e = Map(args))
        Value_SetReal(result, double(e->frame));
    else
        Console("tilemap_get_frame() - couldn't find specified tilemap\n");
}

#define TILE_SIZE(fn, text, getter)                                                               \
    LAYER_BUILTIN(fn) {                                                                            \
        Value_SetReal(result, -1.0);                                                               \
        if (WrongCount(argc, 1, text "() - wrong number of arguments")) return;                    \
        CLayerTilemapElement* e = Map(args);                                                       \
        if (!e) return;                                                                            \
        if (CBackground* set = Background_Get(e->tileset))                                         \
            Value_SetReal(result, double(set->getter()));                                          \
        else                                                                                       \
            ShowErrorMessage(text "() - could not find tileset for this map", false);              \
    }
TILE_SIZE(F_TilemapGetTileWidth, "tilemap_get_tile_width", GetTileWidth)
TILE_SIZE(F_TilemapGetTileHeight, "tilemap_get_tile_height", GetTileHeight)

namespace {

// The pixel-to-cell steps shared by the four pixel built-ins. False after
// reporting; `outside` when the pixel misses the map (no message).
bool PixelCell(const char* name, bool errorBreak, DynValue* args, int xArg, CLayerTilemapElement** outMap,
               int32_t* column, int32_t* row, bool* outside) {
    char line[160];
    CLayer* layer = nullptr;
    CLayerTilemapElement* map = FindKind<CLayerTilemapElement>(args, LAYER_ELEMENT_TILEMAP, &layer);
    *outside = false;
    if (!map || !layer) {
        snprintf(line, sizeof line, "%s() - couldn't find specified tilemap\n", name);
        Console(line);
        return false;
    }
    if (!map->cells) {
        snprintf(line, sizeof line, "%s() - tilemap element corrupted%s", name, errorBreak ? "\n" : "");
        ShowErrorMessage(line, false);
        return false;
    }
    CBackground* set = Background_Get(map->tileset);
    if (!set) {
        snprintf(line, sizeof line, "%s() - could not find tileset for this map%s", name, errorBreak ? "\n" : "");
        ShowErrorMessage(line, false);
        return false;
    }
    const float ox = map->x + layer->x;
    const float oy = map->y + layer->y;
    const float px = Arg_GetFloat(args, xArg) - ox;
    const float py = Arg_GetFloat(args, xArg + 1) - oy;
    const int32_t tw = set->GetTileWidth();
    const int32_t th = set->GetTileHeight();
    if (tw <= 0 || th <= 0 || px < 0.0f || px >= float(tw * map->width) || py < 0.0f ||
        py >= float(th * map->height)) {
        *outside = true;
        return false;
    }
    *column = int32_t(std::floor(px * float(1.0 / double(tw))));
    *row = int32_t(std::floor(py * float(1.0 / double(th))));
    *outMap = map;
    return true;
}

int32_t Clamp(int32_t v, int32_t hi) { return v < 0 ? 0 : v > hi ? hi : v; }

}  // namespace

#define CELL_AT_PIXEL(fn, text, expr)                                                              \
    LAYER_BUILTIN(fn) {                                                                             \
        Value_SetReal(result, -1.0);                                                                \
        if (WrongCount(argc, 3, text "() - wrong number of arguments")) return;                     \
        CLayerTilemapElement* map;                                                                  \
        int32_t column, row;                                                                        \
        bool outside;                                                                               \
        if (PixelCell(text, false, args, 1, &map, &column, &row, &outside))                          \
            Value_SetReal(result, double(expr));                                                    \
    }
CELL_AT_PIXEL(F_TilemapGetCellXAtPixel, "tilemap_get_cell_x_at_pixel", column)
CELL_AT_PIXEL(F_TilemapGetCellYAtPixel, "tilemap_get_cell_y_at_pixel", row)
CELL_AT_PIXEL(F_TilemapGetAtPixel, "tilemap_get_at_pixel",
              map->cells[Clamp(column, map->width - 1) + Clamp(row, map->height - 1) * map->width])

LAYER_BUILTIN(F_TilemapSetAtPixel) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 4, "tilemap_set_at_pixel() - wrong number of arguments")) return;
    CLayerTilemapElement* map;
    int32_t column, row;
    bool outside;
    if (!PixelCell("tilemap_set_at_pixel", true, args, 2, &map, &column, &row, &outside)) return;
    const uint32_t word = uint32_t(Arg_GetInt32(args, 1));
    CBackground* set = Background_Get(map->tileset);
    if ((word & TILE_INDEX_MASK) >= uint32_t(set->GetTileCount())) {
        Console("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    map->cells[Clamp(column, map->width - 1) + Clamp(row, map->height - 1) * map->width] = word;
}
