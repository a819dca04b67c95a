// Cell-word arithmetic, tile maps, and the general element built-ins.
#include <cstdio>
#include <vector>

#include "Background/Background_Main.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Function/Function_Layer.h"
#include "Graphics/Graphics_3D.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"

using namespace LayerArgs;

namespace {

uint32_t Word(DynValue* args) { return uint32_t(Arg_GetInt32(args, 0)); }

double SetBit(DynValue* args, uint32_t bit) {
    const uint32_t word = Word(args);
    return double(int32_t(Arg_GetFloat(args, 1) > 0.5f ? word | bit : word & ~bit));
}

CLayerTilemapElement* FindMap(DynValue* args, CLayer** layer = nullptr) {
    CLayerElement* e = Layer_FindElementById(Layer_GetTargetRoom(), Arg_GetInt32(args, 0), layer);
    return e && e->kind == LAYER_ELEMENT_TILEMAP ? static_cast<CLayerTilemapElement*>(e) : nullptr;
}

CBackground* Tileset(const CLayerTilemapElement* map) { return Background_Get(map->tileset); }

// The checks shared by tilemap_set and tilemap_get; the cell index or -1.
int64_t CheckedCell(const char* name, CLayerTilemapElement* map, DynValue* args, int xArg, bool corruptBreak) {
    char line[160];
    if (!map) {
        snprintf(line, sizeof line, "%s() - couldn't find specified tilemap\n", name);
        Console(line);
        return -1;
    }
    if (!map->cells) {
        snprintf(line, sizeof line, "%s() - tilemap element corrupted%s", name, corruptBreak ? "\n" : "");
        ShowErrorMessage(line, false);
        return -1;
    }
    const int32_t x = Arg_GetInt32(args, xArg);
    const int32_t y = Arg_GetInt32(args, xArg + 1);
    const char* fault = x < 0               ? "x coordinate smaller than 0"
                        : x >= map->width  ? "x coordinate larger than tilemap width"
                        : y < 0            ? "y coordinate smaller than 0"
                        : y >= map->height ? "y coordinate larger than tilemap height"
                                           : nullptr;
    if (fault) {
        snprintf(line, sizeof line, "%s() - %s\n", name, fault);
        Console(line);
        return -1;
    }
    return int64_t(x) + int64_t(y) * map->width;
}

}  // namespace

#define WORD_GETTER(fn, countName, expr)                                               \
    LAYER_BUILTIN(fn) {                                                                 \
        Value_SetReal(result, -1.0);                                                    \
        if (WrongCount(argc, 1, countName "() - wrong number of arguments")) return;    \
        const uint32_t word = Word(args);                                               \
        Value_SetReal(result, double(expr));                                            \
    }

WORD_GETTER(F_TileGetEmpty, "tilemap_tile_get_empty", (word & TILE_INDEX_MASK) == 0 ? 1 : 0)
WORD_GETTER(F_TileGetIndex, "tilemap_tile_get_index", word& TILE_INDEX_MASK)
WORD_GETTER(F_TileGetFlip, "tilemap_tile_get_flip", (word >> 29) & 1)
WORD_GETTER(F_TileGetMirror, "tilemap_tile_get_mirror", (word >> 28) & 1)
WORD_GETTER(F_TileGetRotate, "tilemap_tile_get_rotate", (word >> 30) & 1)

LAYER_BUILTIN(F_TileSetEmpty) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "tile_set_empty() - wrong number of arguments")) return;
    Value_SetReal(result, double(int32_t(Word(args) & ~TILE_INDEX_MASK)));
}
LAYER_BUILTIN(F_TileSetIndex) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "tile_set_index() - wrong number of arguments")) return;
    Value_SetReal(result, double(int32_t((Word(args) & ~TILE_INDEX_MASK) | uint32_t(Arg_GetInt32(args, 1)))));
}
LAYER_BUILTIN(F_TileSetFlip) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "tile_set_flip() - wrong number of arguments")) return;
    Value_SetReal(result, SetBit(args, TILE_FLIP));
}
LAYER_BUILTIN(F_TileSetMirror) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "tile_set_mirror() - wrong number of arguments")) return;
    Value_SetReal(result, SetBit(args, TILE_MIRROR));
}
LAYER_BUILTIN(F_TileSetRotate) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "tile_set_rotate() - wrong number of arguments")) return;
    Value_SetReal(result, SetBit(args, TILE_ROTATE));
}

LAYER_BUILTIN(F_TilemapSetGlobalMask) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "tilemap_set_global_mask() - wrong number of arguments")) return;
    TilemapGlobalMask = Arg_GetUInt32(args, 0);
}
LAYER_BUILTIN(F_TilemapGetGlobalMask) { Value_SetReal(result, double(TilemapGlobalMask)); }

LAYER_BUILTIN(F_LayerTilemapCreate) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 6, "layer_tilemap_create() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = FindLayer(room, &args[0]);
    if (!layer) {
        Console("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    auto* map = static_cast<CLayerTilemapElement*>(Layer_NewElement(LAYER_ELEMENT_TILEMAP));
    map->x = Arg_GetFloat(args, 1);
    map->y = Arg_GetFloat(args, 2);
    map->tileset = Arg_GetInt32(args, 3);
    // A negative size gives an empty map, which the cell built-ins report.
    const int32_t width = Arg_GetInt32(args, 4);
    const int32_t height = Arg_GetInt32(args, 5);
    map->width = width > 0 ? width : 0;
    map->height = height > 0 ? height : 0;
    if (map->width > 0 && map->height > 0) {
        map->cells = new uint32_t[size_t(map->width) * size_t(map->height)]();
        map->ownsCells = true;
    }
    Value_SetReal(result, double(Layer_AddElement(room, layer, map, room == Run_CurrentRoom)));
}

LAYER_BUILTIN(F_TilemapSet) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 4, "tilemap_set() - wrong number of arguments\n")) return;
    CLayerTilemapElement* map = FindMap(args);
    const int64_t cell = CheckedCell("tilemap_set", map, args, 2, true);
    if (cell < 0) return;
    const uint32_t word = uint32_t(Arg_GetInt32(args, 1));
    if (CBackground* set = Tileset(map))
        if ((word & TILE_INDEX_MASK) >= uint32_t(set->GetTileCount())) {
            Console("tilemap_set() - tile index outside tile set count\n");
            return;
        }
    map->cells[cell] = word;
}

LAYER_BUILTIN(F_TilemapGet) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 3, "tilemap_get() - wrong number of arguments")) return;
    CLayerTilemapElement* map = FindMap(args);
    const int64_t cell = CheckedCell("tilemap_get", map, args, 1, false);
    if (cell >= 0) Value_SetReal(result, double(map->cells[cell]));
}

LAYER_BUILTIN(F_TilemapClear) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "tilemap_clear() - wrong number of arguments")) return;
    CLayerTilemapElement* map = FindMap(args);
    if (!map) return;
    if (!map->cells) {
        ShowErrorMessage("tilemap_clear() - tilemap element corrupted", false);
        return;
    }
    const uint32_t word = uint32_t(Arg_GetInt32(args, 1));
    for (int64_t i = 0, n = int64_t(map->width) * map->height; i < n; ++i) map->cells[i] = word;
}

#define MAP_GETTER(fn, text, expr)                                                 \
    LAYER_BUILTIN(fn) {                                                             \
        Value_SetReal(result, -1.0);                                                \
        if (WrongCount(argc, 1, text "() - wrong number of arguments")) return;     \
        if (CLayerTilemapElement* map = FindMap(args)) Value_SetReal(result, double(expr)); \
    }
MAP_GETTER(F_TilemapGetTileset, "tilemap_get_tileset", map->tileset)
MAP_GETTER(F_TilemapGetWidth, "tilemap_get_width", map->width)
MAP_GETTER(F_TilemapGetHeight, "tilemap_get_height", map->height)
MAP_GETTER(F_TilemapGetX, "tilemap_get_x", map->x)
MAP_GETTER(F_TilemapGetY, "tilemap_get_y", map->y)
MAP_GETTER(F_TilemapGetMask, "tilemap_get_mask", map->mask)

LAYER_BUILTIN(F_TilemapDraw) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 3, "tilemap_draw() - wrong number of arguments")) return;
    CLayerTilemapElement* map = FindMap(args);
    if (!map) {
        Console("tilemap_draw() - couldn't find specified tilemap\n");
        return;
    }
    if (!map->cells) {
        ShowErrorMessage("tilemap_draw() - tilemap element corrupted", false);
        return;
    }
    // Drawn at the caller's depth; the depth of the pass in progress comes back after.
    const float depth = GR_Depth;
    if (self) GR_Set_Depth(self->depth);
    Layer_DrawTilemap(nullptr, map, Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
    GR_Depth = depth;
}

LAYER_BUILTIN(F_DrawTile) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 5, "draw_tile() - wrong number of arguments")) return;
    const CBackground* set = Background_Get(Arg_GetInt32(args, 0));
    if (!set) {
        Console("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const uint32_t word = uint32_t(Arg_GetInt32(args, 1));
    if (int64_t(word & 0x7FFFFu) >= int64_t(set->GetTileCount())) {
        Console("draw_tile() - tile index outside tile set count\n");
        return;
    }
    const float depth = GR_Depth;
    if (self) GR_Set_Depth(self->depth);
    Layer_DrawTile(set, word, Arg_GetInt32(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4));
    GR_Depth = depth;
}

LAYER_BUILTIN(F_LayerGetElementType) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_get_element_type() - takes a single parameter")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (!room) {
        Console("layer_get_element_type() - room is invalid\n");
        return;
    }
    CLayerElement* e = Layer_FindElementById(room, Arg_GetInt32(args, 0));
    if (!e) {
        Console("layer_get_element_type() - can't find specified element\n");
        return;
    }
    Value_SetReal(result, double(e->kind));
}

LAYER_BUILTIN(F_LayerGetElementLayer) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_get_element_layer() - takes a single parameter")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (!room) {
        Console("layer_get_element_layer() - room is invalid\n");
        return;
    }
    CLayer* layer = nullptr;
    if (!Layer_FindElementById(room, Arg_GetInt32(args, 0), &layer)) {
        Console("layer_get_element_layer() - can't find specified element\n");
        return;
    }
    if (!layer) {
        Console("layer_get_element_layer() - element is not on a valid layer\n");
        return;
    }
    Value_SetReal(result, double(layer->id));
}

LAYER_BUILTIN(F_LayerElementMove) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "layer_element_move() - takes two parameters")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (!room) {
        Console("layer_element_move() - room is invalid\n");
        return;
    }
    CLayerElement* e = Layer_FindElementById(room, Arg_GetInt32(args, 0));
    if (!e) {
        Console("layer_element_move() - can't find specified element\n");
        return;
    }
    CLayer* target = Layer_FindById(room, Arg_GetInt32(args, 1));
    if (!target) {
        Console("layer_element_move() - can't find target layer\n");
        return;
    }
    Layer_MoveElement(room, e, target);
}

LAYER_BUILTIN(F_LayerGetAllElements) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_get_all_elements() - takes one argument")) return;
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    if (!layer) {
        Console("layer_get_all_elements() - can't find specified layer\n");
        return;
    }
    std::vector<double> ids;
    for (CLayerElement* e = layer->elements.head; e; e = e->next) ids.push_back(double(e->id));
    Array_CreateFromReals(result, int(ids.size()), ids.data());
}

// Destroys the element with the id whatever its kind.
#define ELEMENT_DESTROY(fn, text)                                                     \
    LAYER_BUILTIN(fn) {                                                                \
        Value_SetReal(result, -1.0);                                                   \
        if (WrongCount(argc, 1, text "() - wrong number of arguments")) return;        \
        Layer_DestroyElementById(Layer_GetTargetRoom(), Arg_GetInt32(args, 0), true);  \
    }
ELEMENT_DESTROY(F_LayerTilemapDestroy, "layer_tilemap_destroy")
ELEMENT_DESTROY(F_LayerTileDestroy, "layer_tile_destroy")
ELEMENT_DESTROY(F_LayerBackgroundDestroy, "layer_background_destroy")
ELEMENT_DESTROY(F_LayerSpriteDestroy, "layer_sprite_destroy")
